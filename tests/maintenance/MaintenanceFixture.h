#pragma once
// A temporary program folder with the drawing database as a first run creates it, and small
// readers of what the store holds.

#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tesseron::testing {

inline Database OpenStore(const std::filesystem::path& folder) {
    auto database = OpenDrawDatabase(folder);
    EXPECT_TRUE(database.has_value()) << (database ? "" : database.error().message);
    return std::move(*database);
}

inline long CountRows(const Database& database, std::string_view sql, std::vector<SqlValue> parameters = {}) {
    auto rows = database.Query(sql, parameters);
    if (!rows) return -1;
    rows->MoveFirst();
    return static_cast<long>(rows->Number(std::size_t{0}));
}

inline long DrawingCount(const Database& database, std::int32_t cpid) {
    return CountRows(database, "SELECT count(*) FROM FL_Issue WHERE cpid = ?", {std::int64_t{cpid}});
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The two lines of one drawing, as a published script holds them.
inline std::string ScriptLines(std::int32_t cpid, const std::string& label, const std::string& result,
                               const std::string& result2 = "") {
    const std::string game = std::to_string(cpid);
    return "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(" + game + ", '" + label + "')\r\n" +
           "UPDATE FL_Issue SET result='" + result + "', result2='" + result2 + "' where cpid=" + game +
           " and LotIssue='" + label + "'\r\n";
}

// A script of `count` drawings of a game, labels 100000 upwards.
inline std::string NumberedScript(std::int32_t cpid, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += ScriptLines(cpid, std::to_string(100000 + i), "01 02 03 04 05 06", "7");
    return text;
}

}  // namespace tesseron::testing
