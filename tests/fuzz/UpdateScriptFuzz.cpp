// Update scripts as a server might send them. What is parsed is applied to the store, the
// script written from the store and parsed again: the drawings must come back the same.
// The first byte picks the game the script is read for.

#include "FuzzStore.h"
#include "maintenance/core/UpdateApply.h"
#include "maintenance/core/UpdateScript.h"
#include "maintenance/core/UpdateScriptWriter.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace tesseron::fuzz {

namespace {

using Row = std::tuple<std::string, std::string, std::string>;

std::vector<Row> Rows(const ParsedUpdateScript& script) {
    std::vector<Row> rows;
    for (const auto& drawing : script.drawings) {
        rows.emplace_back(drawing.lotissue, drawing.result.value_or(""), drawing.result2.value_or(""));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool UniqueLabels(const ParsedUpdateScript& script) {
    std::set<std::string_view> labels;
    for (const auto& drawing : script.drawings) {
        if (!labels.insert(drawing.lotissue).second) return false;
    }
    return true;
}

}  // namespace

void FuzzOneInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return;
    const std::int32_t cpid = 1 + input[0] % 24;
    const ParsedUpdateScript script = ParseUpdateScript(AsText(input.subspan(1)), cpid);
    for (const auto& drawing : script.drawings) {
        for (const std::string* text : {&drawing.lotissue, drawing.result ? &*drawing.result : nullptr,
                                        drawing.result2 ? &*drawing.result2 : nullptr}) {
            if (text != nullptr && text->find_first_of("\r\n") != std::string::npos) FuzzFailure("a text holds a line break");
        }
    }

    const Database& database = FuzzDrawDatabase();
    const auto applied = ApplyUpdateScript(database, cpid, script);
    if (script.drawings.empty()) {
        if (applied) FuzzFailure("a script without drawings of the game was applied");
        return;
    }
    if (!applied) FuzzFailure("a parsed script could not be applied: " + applied.error().detail);
    if (applied->drawingsAfter != static_cast<long>(script.drawings.size())) FuzzFailure("the store does not hold the script's drawings");

    const auto written = WriteUpdateScript(database, cpid);
    if (!written) FuzzFailure("cannot write the script: " + written.error().message);
    if (written->drawingsLeftOut != 0) FuzzFailure("a parsed drawing cannot be written back");
    // With a label twice, a later UPDATE sets both drawings, so only unique labels replay exactly.
    if (!UniqueLabels(script)) return;
    const ParsedUpdateScript again = ParseUpdateScript(written->text, cpid);
    if (again.skippedLines != 0 || Rows(again) != Rows(script)) FuzzFailure("a written script does not read back the same");
}

}  // namespace tesseron::fuzz
