/*
 * Table model over the lines ReadPublishedLines gave, with one column per Column value. SetLines
 * replaces the lines together with a parallel list of skipped flags and the game. The game's
 * figures go into the refusal texts. ReadAsText names each line's outcome, and the dialog also
 * uses it in the import report for refused lines.
 */
#include "analysis/widgets/PublishedPreviewModel.h"

#include "app/widgets/Localization.h"

#include <QBrush>
#include <QColor>

namespace tesseron {

namespace {

// Each number is padded to two digits and the numbers are joined by spaces: {3, 17} gives "03 17".
// Longer numbers are not cut, so 105 stays "105".
QString NumbersText(const std::vector<int>& numbers) {
    QStringList items;
    for (int number : numbers) items << QString::number(number).rightJustified(2, '0');
    return items.join(' ');
}

}  // namespace

PublishedPreviewModel::PublishedPreviewModel(const Localization& localization, QObject* parent)
    : QAbstractTableModel(parent), localization_(localization) {}

void PublishedPreviewModel::SetLines(std::vector<PublishedLine> lines, std::vector<bool> skipped,
                                     const CurrentGame& game) {
    beginResetModel();
    lines_ = std::move(lines);
    skipped_ = std::move(skipped);
    // Keeps exactly one flag per line so data can index skipped_ by row: missing flags become
    // false and extra ones are dropped.
    skipped_.resize(lines_.size());
    game_ = game;
    endResetModel();
}

QString PublishedPreviewModel::ReadAsText(const PublishedLine& line, bool skipped) const {
    using Outcome = PublishedLine::Outcome;
    switch (line.outcome) {
        case Outcome::Drawing: return localization_.Text(skipped ? "importreadskipped" : "importreaddrawing");
        case Outcome::Header: return localization_.Text("importreadheader");
        case Outcome::NoDate: return localization_.Text("importrefusednodate");
        case Outcome::OrderUnknown: return localization_.Text("importreadneedorder");
        // The argument is game_.match + game_.powerball, so 5 and 1 give 6.
        case Outcome::TooFewNumbers: return localization_.Text("importrefusedfew").arg(game_.match + game_.powerball);
        case Outcome::RepeatedMain: return localization_.Text("importrefusedrepeated");
        case Outcome::MainOutside: return localization_.Text("importrefusedoutside").arg(game_.from);
        case Outcome::LineTooLong: return localization_.Text("importrefusedlong");
    }
    // Reached only for a value outside the enumerators, and gives an empty text.
    return {};
}

int PublishedPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int PublishedPreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PublishedPreviewModel::data(const QModelIndex& index, int role) const {
    // Rows past the stored lines give nothing.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const PublishedLine& line = lines_[static_cast<std::size_t>(index.row())];
    // Numbers are shown for every drawing line, and also for refused lines that still got main
    // numbers, so the user sees what was read.
    const bool read = line.outcome == PublishedLine::Outcome::Drawing || !line.main.empty();
    // Only the reason cell of a refused line is red; the other cells keep the view's colours.
    if (role == Qt::ForegroundRole && index.column() == ReadAsColumn && IsRefusal(line.outcome)) {
        return QBrush(QColor(0xB0, 0x00, 0x20));
    }
    if (role == Qt::TextAlignmentRole && index.column() == LineColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case LineColumn: return line.lineNumber;
        // A line with an empty label shows no date.
        case DateColumn:
            // ISO form whatever the file wrote: the user sees at once whether day and month were read right.
            return line.label.empty() ? QString()
                                      : QStringLiteral("%1-%2-%3")
                                            .arg(line.date.year, 4, 10, QLatin1Char('0'))
                                            .arg(line.date.month, 2, 10, QLatin1Char('0'))
                                            .arg(line.date.day, 2, 10, QLatin1Char('0'));
        case MainColumn: return read ? NumbersText(line.main) : QString();
        case BonusColumn: return read ? NumbersText(line.bonus) : QString();
        case ReadAsColumn: return ReadAsText(line, skipped_[static_cast<std::size_t>(index.row())]);
        default: return {};
    }
}

QVariant PublishedPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles keep the base class behaviour.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The keys are in Column order, so a section number indexes them directly.
    static const char* const keys[ColumnCount] = {"importcolline", "importcoldate", "importcolmain", "importcolbonus",
                                                  "importcolread"};
    // An out-of-range section gives an empty value.
    if (section < 0 || section >= ColumnCount) return {};
    return localization_.Text(keys[section]);
}

}  // namespace tesseron
