#include "shared/widgets/DrawingPanels.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/DrawDatabaseConnection.h"
#include "common/NumberText.h"
#include "data/core/DrawRecord.h"
#include "data/core/DrawLabel.h"
#include "shared/widgets/RecentDrawingPanel.h"

#include <QDate>
#include <QLocale>

namespace tesseron {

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
        connect(panel, &RecentDrawingPanel::OlderRequested, this, [this] {
            cursor_.MoveOlder();
            YiDongDisp();
        });
        connect(panel, &RecentDrawingPanel::NewerRequested, this, [this] {
            cursor_.MoveNewer();
            YiDongDisp();
        });
    }
}

void DrawingPanels::Display() {
    const Database* database = database_.Get();
    if (database == nullptr) return;
    auto drawings = ReadDrawings(*database, context_.currentGame.cpid);
    if (!drawings) return;
    if (drawings->empty()) {
        cursor_ = DrawCursor();
        for (RecentDrawingPanel* panel : panels_) panel->Clear();
        return;
    }
    cursor_.Reload(std::move(*drawings));
    YiDongDisp();
}

void DrawingPanels::YiDongDisp() {
    const DrawRecord* drawing = cursor_.Current();
    if (drawing == nullptr) return;
    const int match = context_.currentGame.match;
    const ParsedResult parsed = ParseResult(TrimBlanks(drawing->result));
    std::vector<QString> numbers;
    for (int position = 0; position < std::min(match, parsed.count); ++position) {
        numbers.push_back(QString::fromStdString(TwoDigit(parsed.numbers[static_cast<std::size_t>(position)])));
    }
    const std::vector<int> averages = FiveDrawAverage(cursor_.Drawings(), cursor_.Position(), match);
    const QString label = LabelText(drawing->lotissue);
    const QString bonus = QString::fromStdString(std::string(TrimBlanks(drawing->result2)));
    for (RecentDrawingPanel* panel : panels_) {
        panel->ShowLabel(label);
        panel->ShowBonus(bonus);
        panel->ShowNumbers(numbers);
        panel->ShowAverages(averages);
    }
}

void DrawingPanels::FitToGame(int match) {
    for (RecentDrawingPanel* panel : panels_) panel->FitToGame(match);
}

}  // namespace tesseron
