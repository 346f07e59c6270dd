#pragma once
// The analysis window's statistics count: how many recent drawings the tables, charts and the
// export look at. It is the text of the count box, kept between runs as one line of
// "qishu.inc" in the program folder.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesseron {

std::filesystem::path StatisticsCountPath(const std::filesystem::path& programFolder);

// The first line of qishu.inc; empty when the file is missing or holds no line.
std::string LoadStatCount(const std::filesystem::path& programFolder);

// Replaces qishu.inc with one line holding `text`.
std::expected<void, std::string> SaveStatCount(const std::filesystem::path& programFolder, std::string_view text);

// The count as export reads it: the leading digits as a decimal value, 0 for none.
long ExportLimit(std::string_view countText);

// The count as tables and charts read it: like ExportLimit, with 0 (or no number) meaning 30.
long StatisticsLimit(std::string_view countText);

}  // namespace tesseron
