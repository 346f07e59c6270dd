#pragma once
// The generator's resumable state: the best design per parameter set in designs/ (plain
// text, one block of 1-based positions per line) and the table of catalogue results in
// results.tsv (list, n, file, advertised, ours, seconds spent, seed, method).

#include "WheelSearch.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tesseron::matrixgen {

class DesignStore {
public:
    explicit DesignStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The kept design, checked exactly on first load; nullopt when absent or not valid.
    std::optional<Design> Load(const DesignParameters& parameters);
    // Keeps the design when it is valid and smaller than the kept one; true when kept.
    bool Offer(const DesignParameters& parameters, Design design);

private:
    std::filesystem::path PathOf(const DesignParameters& parameters) const;
    std::filesystem::path folder_;
    std::map<std::string, std::optional<Design>> cache_;
};

struct ResultRow {
    std::string list;
    int n = 0;
    std::string file;
    int advertised = 0;
    int ours = 0;
    double seconds = 0;
    std::uint64_t seed = 0;
    std::string method;
};

class ResultsTable {
public:
    explicit ResultsTable(std::filesystem::path path);
    ResultRow& Row(const std::string& file) { return rows_[file]; }
    const ResultRow* Find(const std::string& file) const {
        const auto found = rows_.find(file);
        return found == rows_.end() ? nullptr : &found->second;
    }
    bool Has(const std::string& file) const { return rows_.contains(file); }
    // Rewrites the whole table (through a temporary file) in catalogue order.
    void Save() const;

private:
    std::filesystem::path path_;
    std::map<std::string, ResultRow> rows_;
};

}  // namespace tesseron::matrixgen
