/*
 * Keeps the generator's results between runs. DesignStore holds one text file of blocks per
 * parameter set and caches each lookup by parameters.Name(), including misses, so a file is read
 * and verified at most once per store. Offer overwrites a file only with a design that verifies
 * and has fewer blocks. ResultsTable reads a tab-separated table keyed by file name and rewrites
 * it in catalogue order. Both writers go through ReplaceFile.
 */
#include "DesignStore.h"

#include "combos/core/WheelCatalogue.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace tesseron::matrixgen {

namespace {
// Writes to "<path>.tmp" and then renames it over the target, so a crash while writing leaves the
// old file in place.
void ReplaceFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
    }
    std::filesystem::rename(temporary, path);
}
}  // namespace

std::filesystem::path DesignStore::PathOf(const DesignParameters& parameters) const {
    return folder_ / (parameters.Name() + ".txt");
}

std::optional<Design> DesignStore::Load(const DesignParameters& parameters) {
    const std::string name = parameters.Name();
    // A cached nullopt is returned too, so a file that appears later is not seen by this store.
    if (auto cached = cache_.find(name); cached != cache_.end()) return cached->second;
    std::optional<Design> loaded;
    std::ifstream stream(PathOf(parameters));
    if (stream) {
        Design design;
        std::string line;
        while (std::getline(stream, line)) {
            std::istringstream items(line);
            Block block;
            int position = 0;
            while (items >> position) block.push_back(position - 1);
            if (!block.empty()) design.push_back(std::move(block));
        }
        Normalize(design);
        // A file that fails verification is cached as absent.
        if (VerifyDesign(parameters, design)) loaded = std::move(design);
    }
    cache_[name] = loaded;
    return loaded;
}

bool DesignStore::Offer(const DesignParameters& parameters, Design design) {
    Normalize(design);
    const auto kept = Load(parameters);
    // A design of equal size is also refused, so a tie never rewrites the file.
    if (kept && kept->size() <= design.size()) return false;
    if (!VerifyDesign(parameters, design)) return false;
    std::ostringstream text;
    for (const Block& block : design) {
        // Points are written back 1-based, matching what Load expects.
        for (std::size_t i = 0; i < block.size(); ++i) text << (i ? " " : "") << block[i] + 1;
        text << '\n';
    }
    std::filesystem::create_directories(folder_);
    ReplaceFile(PathOf(parameters), text.str());
    // The cache is updated directly, so a later Load does not reread the file.
    cache_[parameters.Name()] = std::move(design);
    return true;
}

ResultsTable::ResultsTable(std::filesystem::path path) : path_(std::move(path)) {
    std::ifstream stream(path_);
    std::string line;
    // The first line is discarded as a header; a missing file gives an empty table.
    std::getline(stream, line);  // header
    while (std::getline(stream, line)) {
        std::istringstream fields(line);
        ResultRow row;
        std::string n, advertised, ours, seconds, seed;
        std::getline(fields, row.list, '\t');
        std::getline(fields, n, '\t');
        std::getline(fields, row.file, '\t');
        std::getline(fields, advertised, '\t');
        std::getline(fields, ours, '\t');
        std::getline(fields, seconds, '\t');
        std::getline(fields, seed, '\t');
        std::getline(fields, row.method, '\t');
        // Rows with no file field, such as blank lines, are skipped. A malformed number makes
        // std::stoi or std::stod throw.
        if (row.file.empty()) continue;
        row.n = std::stoi(n);
        row.advertised = std::stoi(advertised);
        row.ours = std::stoi(ours);
        row.seconds = std::stod(seconds);
        row.seed = std::stoull(seed);
        // A later row with the same file replaces an earlier one.
        rows_[row.file] = row;
    }
}

void ResultsTable::Save() const {
    std::ostringstream text;
    text << "list\tn\tfile\tadvertised\tours\tseconds\tseed\tmethod\n";
    for (const WheelItem& item : AllWheelItems()) {
        auto found = rows_.find(item.FileName());
        // Rows whose file is not in AllWheelItems() are not written, so Save drops them from the
        // file.
        if (found == rows_.end()) continue;
        const ResultRow& row = found->second;
        text << row.list << '\t' << row.n << '\t' << row.file << '\t' << row.advertised << '\t' << row.ours << '\t'
             << std::fixed << std::setprecision(1) << row.seconds << '\t' << row.seed << '\t' << row.method << '\n';
    }
    ReplaceFile(path_, text.str());
}

}  // namespace tesseron::matrixgen
