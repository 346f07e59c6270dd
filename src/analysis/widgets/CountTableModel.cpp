/*
 * Holds a grid of integers with their headings and answers the view's roles from them: text,
 * numeric sort value, centring, and the optional row marks and count shading. SetTable resets
 * everything, marks and shading included, so SetMarkedRows and SetShading must be called after it.
 * Those two, and LanguageChanged, only signal that the existing cells or headings should be
 * fetched again. Heading and tip texts are looked up at every request and never stored.
 */
#include "analysis/widgets/CountTableModel.h"

#include "app/widgets/Localization.h"

#include <QBrush>
#include <QFont>

namespace tesseron {

namespace {
const QColor kMarkedGround(255, 214, 170);
const QColor kShadeGround(255, 255, 255);
// Shading blends each colour channel from kShadeGround towards kShadeDeep in proportion to the
// cell's share of the largest count.
const QColor kShadeDeep(200, 30, 30);

// Zero-padded to width two: 7 gives "07", 12 stays "12", 123 stays "123".
QString TwoDigits(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }
}  // namespace

CountTableModel::CountTableModel(const Localization& localization, QObject* parent)
    : QAbstractTableModel(parent), localization_(localization) {}

void CountTableModel::SetTable(std::vector<Heading> headings, std::vector<std::vector<int>> rows) {
    beginResetModel();
    headings_ = std::move(headings);
    rows_ = std::move(rows);
    // Marks and shading belong to the old table and are cleared inside the reset, so the view sees
    // the new rows unmarked and unshaded.
    marked_.clear();
    shadingFrom_ = -1;
    largest_ = 0;
    endResetModel();
}

void CountTableModel::SetMarkedRows(std::vector<bool> marked, std::string tipKey) {
    marked_ = std::move(marked);
    markTipKey_ = std::move(tipKey);
    // Only a non-empty table signals, since index(0, 0) of an empty model is invalid.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CountTableModel::SetShading(int firstColumn, int largest) {
    shadingFrom_ = firstColumn;
    largest_ = largest;
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CountTableModel::LanguageChanged() {
    if (!headings_.empty()) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // Cell data depend on the language only through the tip of marked rows, so cells are signalled
    // only once marks have been set.
    if (!rows_.empty() && !marked_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString CountTableModel::HeadingText(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    const Heading& heading = headings_[static_cast<std::size_t>(column)];
    if (heading.key.empty()) return TwoDigits(heading.argument);
    QString text = localization_.Text(heading.key);
    // A negative argument leaves the looked-up text untouched, so any %1 in it stays as written.
    return heading.argument >= 0 ? text.arg(heading.argument) : text;
}

QString CountTableModel::CellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    // A row shorter than the headings shows its missing cells empty.
    if (static_cast<std::size_t>(column) >= cells.size()) return {};
    const int value = cells[static_cast<std::size_t>(column)];
    if (value < 0) return {};
    return headings_[static_cast<std::size_t>(column)].numbers ? TwoDigits(value) : QString::number(value);
}

int CountTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CountTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant CountTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto& cells = rows_[row];
    // Missing cells count as -1, so they sort below every real count and get neither shading nor
    // light text.
    const int value =
        static_cast<std::size_t>(index.column()) < cells.size() ? cells[static_cast<std::size_t>(index.column())] : -1;
    const bool marked = row < marked_.size() && marked_[row];
    switch (role) {
        case Qt::DisplayRole: return CellText(index.row(), index.column());
        // The raw integer, not the padded text, is the sort key, so the comparison is numeric.
        case kSortRole: return value;
        case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignCenter);
        case Qt::ToolTipRole:
            return marked && !markTipKey_.empty() ? QVariant(localization_.Text(markTipKey_)) : QVariant();
        case Qt::FontRole: {
            if (!marked) return {};
            QFont font;
            font.setBold(true);
            return font;
        }
        case Qt::BackgroundRole: {
            if (marked) return QBrush(kMarkedGround);
            // Zero and negative counts, columns before shadingFrom_, and a non-positive largest_
            // (which would divide by zero) keep the default ground.
            if (shadingFrom_ < 0 || index.column() < shadingFrom_ || value <= 0 || largest_ <= 0) return {};
            // Example: value 5 with largest 10 gives share 0.5; red is 255 + (200 − 255) × 0.5 +
            // 0.5 = 228 after truncation, green and blue 143, so the ground is (228, 143, 143).
            // The added 0.5 rounds to the nearest value.
            const double share = static_cast<double>(value) / largest_;
            auto blend = [share](int from, int to) { return static_cast<int>(from + (to - from) * share + 0.5); };
            return QBrush(QColor(blend(kShadeGround.red(), kShadeDeep.red()),
                                 blend(kShadeGround.green(), kShadeDeep.green()),
                                 blend(kShadeGround.blue(), kShadeDeep.blue())));
        }
        case Qt::ForegroundRole: {
            // Light text where the ground is deep enough to swallow black.
            if (marked || shadingFrom_ < 0 || index.column() < shadingFrom_ || largest_ <= 0) return {};
            // Light text from just over half the largest count: with largest 10, counts of 6 and
            // more get white, 5 does not. Doubling the value avoids integer division.
            return value * 2 > largest_ ? QVariant(QBrush(Qt::white)) : QVariant();
        }
        default: return {};
    }
}

QVariant CountTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display text comes from this model; vertical headings and every other role
    // fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return HeadingText(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace tesseron
