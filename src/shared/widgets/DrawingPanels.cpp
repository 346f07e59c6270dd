/*
 * Keeps one DrawCursor over the current game's drawings and pushes the drawing under it to every
 * registered RecentDrawingPanel. ShowNewestDrawings reads the newest page and resets the cursor.
 * The panels' Older and Newer signals move the cursor, and ReadOlderPages fetches further pages
 * whenever the cursor stands too near the end of what was read, so the averages and the next Older
 * step have data. ShowDrawingUnderCursor formats label, bonus, numbers and averages once and gives
 * the same texts to all panels.
 */
#include "shared/widgets/DrawingPanels.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/DrawDatabaseConnection.h"
#include "common/NumberText.h"
#include "data/core/DrawLabel.h"
#include "data/core/DrawRecord.h"
#include "data/core/DrawingText.h"
#include "shared/widgets/RecentDrawingPanel.h"

#include <QDate>
#include <QLocale>

namespace tesseron {

namespace {
// Drawings read per store request; each page is appended to what the cursor already holds.
constexpr std::size_t kPanelPageSize = 64;
// The margin handed to NeedsOlder: older pages are read until the cursor holds this many drawings
// beyond its position.
constexpr std::size_t kAverageLookAhead = 5;
}  // namespace

// A label that LabelDate accepts becomes a QDate in the default locale's short form, so a locale
// switch changes the text on the next call; any other label is passed through unchanged.
QString LabelText(const std::string& label) {
    if (const auto date = LabelDate(label)) {
        return QLocale().toString(QDate(date->year, date->month, date->day), QLocale::ShortFormat);
    }
    return QString::fromStdString(label);
}

DrawingPanels::DrawingPanels(AppContext& context, DrawDatabaseConnection& database,
                             std::vector<RecentDrawingPanel*> panels, QObject* parent)
    : QObject(parent), context_(context), database_(database), panels_(std::move(panels)) {
    for (RecentDrawingPanel* panel : panels_) {
        // Reading before the move makes sure an older drawing exists to step to; reading after the
        // move refills the look-ahead at the new position.
        connect(panel, &RecentDrawingPanel::OlderRequested, this, [this] {
            ReadOlderPages();
            cursor_.MoveOlder();
            ReadOlderPages();
            ShowDrawingUnderCursor();
        });
        connect(panel, &RecentDrawingPanel::NewerRequested, this, [this] {
            // Newer reads no page; it only moves within the drawings the cursor already holds.
            cursor_.MoveNewer();
            ShowDrawingUnderCursor();
        });
    }
}

void DrawingPanels::ShowNewestDrawings() {
    const Database* database = database_.Get();
    // Without an open database the panels keep whatever they show.
    if (database == nullptr) return;
    // One page of the newest drawings, not the whole history: the browse buttons read on
    // as they get near its end.
    auto page = ReadDrawingPage(*database, context_.currentGame.cpid, std::nullopt, kPanelPageSize);
    // A failed read leaves cursor and panels as they were; only a successful empty page clears
    // them.
    if (!page) return;
    if (page->drawings.empty()) {
        cursor_ = DrawCursor();
        for (RecentDrawingPanel* panel : panels_) panel->Clear();
        return;
    }
    // Replaces what the cursor held with this page, so drawings of a previously chosen game are
    // dropped.
    cursor_.ReloadPage(std::move(*page));
    ReadOlderPages();
    ShowDrawingUnderCursor();
}

void DrawingPanels::ReadOlderPages() {
    // The averages need the four drawings older than the one shown, and Older one more.
    const Database* database = database_.Get();
    // Reads page after page, each continuing after LastRead, until NeedsOlder is satisfied.
    while (database != nullptr && cursor_.NeedsOlder(kAverageLookAhead)) {
        auto page = ReadDrawingPage(*database, context_.currentGame.cpid, cursor_.LastRead(), kPanelPageSize);
        if (!page) return;  // the panels show what was read; the next press tries again
        cursor_.Append(std::move(*page));
    }
}

void DrawingPanels::ShowDrawingUnderCursor() {
    const DrawRecord* drawing = cursor_.Current();
    // An empty cursor leaves the panels untouched.
    if (drawing == nullptr) return;
    const int match = context_.currentGame.match;
    const ParsedResult parsed = ParseResult(TrimBlanks(drawing->result));
    std::vector<QString> numbers;
    // Capped by both the game size and what was parsed: match 6 with a five-number result fills
    // five texts, and ShowNumbers empties the sixth box.
    for (int position = 0; position < std::min(match, parsed.count); ++position) {
        numbers.push_back(QString::fromStdString(TwoDigit(parsed.numbers[static_cast<std::size_t>(position)])));
    }
    // Averages are taken at the cursor's position, so they move with every Older or Newer step.
    const std::vector<int> averages = FiveDrawAverage(cursor_.Drawings(), cursor_.Position(), match);
    const QString label = LabelText(drawing->lotissue);
    // The bonus comes from result2, apart from the main numbers in result.
    const QString bonus = QString::fromStdString(ShownBonus(drawing->result2));
    for (RecentDrawingPanel* panel : panels_) {
        panel->ShowLabel(label);
        panel->ShowBonus(bonus);
        panel->ShowNumbers(numbers);
        panel->ShowAverages(averages);
    }
}

void DrawingPanels::ShowLabelAgain() {
    const DrawRecord* drawing = cursor_.Current();
    if (drawing == nullptr) return;
    const QString label = LabelText(drawing->lotissue);
    for (RecentDrawingPanel* panel : panels_) panel->ShowLabel(label);
}

void DrawingPanels::FitToGame(int match) {
    for (RecentDrawingPanel* panel : panels_) panel->FitToGame(match);
}

}  // namespace tesseron
