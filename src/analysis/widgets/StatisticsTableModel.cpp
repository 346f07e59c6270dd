/*
 * Serves a StatisticsTable to a view with one extra footer row at index rows.size(), after the
 * drawing rows, which repeats the headings. headings_ holds each column heading as shown,
 * translated when its text is a key. SetTable and LanguageChanged refresh headings_, and both the
 * header and the footer read from it. sort reorders the drawing rows in place and moves persistent
 * indexes with them, leaving the footer last.
 */
#include "analysis/widgets/StatisticsTableModel.h"

#include "app/widgets/Localization.h"

#include <QBrush>
#include <QColor>

namespace tesseron {

namespace {
QColor ColourOf(const Rgb& colour) { return QColor(colour.red, colour.green, colour.blue); }
}  // namespace

StatisticsTableModel::StatisticsTableModel(const Localization& localization, QObject* parent)
    : QAbstractTableModel(parent), localization_(localization) {}

void StatisticsTableModel::SetTable(StatisticsTable table) {
    beginResetModel();
    table_ = std::move(table);
    // Called inside the reset, so views that query the header after endResetModel see the new
    // headings.
    ReadHeadings();
    endResetModel();
}

void StatisticsTableModel::ReadHeadings() {
    headings_.clear();
    for (const TableColumn& column : table_.columns) {
        // A key is looked up in the current language; any other text is shown as given.
        headings_ << (column.heading.isKey ? localization_.Text(column.heading.text)
                                           : QString::fromStdString(column.heading.text));
    }
}

void StatisticsTableModel::LanguageChanged() {
    // With no columns there are no rows and no footer, and last would be -1.
    if (table_.columns.empty()) return;
    ReadHeadings();
    const int last = columnCount() - 1;
    emit headerDataChanged(Qt::Horizontal, 0, last);
    // The footer sits right after the drawing rows: with 10 rows it is row 10.
    const int footer = static_cast<int>(table_.rows.size());
    emit dataChanged(index(footer, 0), index(footer, last));
}

void StatisticsTableModel::sort(int column, Qt::SortOrder order) {
    // An out-of-range column leaves the order unchanged.
    if (column < 0 || column >= columnCount()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // rows[place] is the old index of the row that moves to place.
    const std::vector<std::size_t> rows =
        StatisticsRowOrder(table_, static_cast<std::size_t>(column), order == Qt::DescendingOrder);
    std::vector<int> newPlace(rows.size());
    std::vector<std::vector<TableCell>> sorted;
    sorted.reserve(rows.size());
    for (std::size_t place = 0; place < rows.size(); ++place) {
        // Builds the inverse map: rows {2, 0, 1} give newPlace {1, 2, 0}.
        newPlace[rows[place]] = static_cast<int>(place);
        // Each old row is moved out exactly once, so table_.rows is replaced whole below.
        sorted.push_back(std::move(table_.rows[rows[place]]));
    }
    table_.rows = std::move(sorted);
    // The selection and the current cell move with their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& kept : before) {
        // Rows past the drawing rows, that is the footer, keep their place.
        const bool drawing = kept.row() < static_cast<int>(newPlace.size());
        after << index(drawing ? newPlace[static_cast<std::size_t>(kept.row())] : kept.row(), kept.column());
    }
    // This must happen between the two layout signals, so views keep the selection and current
    // cell on the moved rows.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString StatisticsTableModel::HeadingText(int column) const { return headings_.value(column); }

int StatisticsTableModel::rowCount(const QModelIndex& parent) const {
    // An empty table shows no rows at all, not even the footer.
    if (parent.isValid() || table_.columns.empty()) return 0;
    return static_cast<int>(table_.rows.size()) + 1;  // the footer
}

int StatisticsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.columns.size());
}

QVariant StatisticsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    if (column >= table_.columns.size()) return {};
    // Alignment applies to the footer as well as to the drawing rows.
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment alignment =
            table_.columns[column].centred ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignVCenter);
        return static_cast<int>(alignment);
    }
    if (row == table_.rows.size()) {  // the footer
        if (role == Qt::DisplayRole) return headings_.value(index.column());
        if (role == Qt::ForegroundRole && table_.footerForeground) return QBrush(ColourOf(*table_.footerForeground));
        return {};
    }
    // Rows past the footer give nothing, so table_.rows is indexed only in range.
    if (row > table_.rows.size()) return {};
    const TableCell& cell = table_.rows[row][column];
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(cell.text);
        // Cells without a colour leave it to the view.
        case Qt::ForegroundRole: return cell.foreground ? QVariant(QBrush(ColourOf(*cell.foreground))) : QVariant();
        case Qt::BackgroundRole: return cell.background ? QVariant(QBrush(ColourOf(*cell.background))) : QVariant();
        default: return {};
    }
}

QVariant StatisticsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headings_.value(section);
    // Headings are centred whatever the column's cell alignment.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace tesseron
