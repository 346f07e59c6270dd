/*
 * Wraps a CountTableModel in a sorting proxy and a table view, with copy and export actions shown
 * both as buttons above the table and in its context menu. Sorting is done by the proxy using the
 * model's kSortRole, so the model keeps its own order. ShownRow maps each shown cell back to the
 * model, so the copied and exported texts follow the order the user sees. FitHeadings widens
 * columns whenever the model is reset or its headings change.
 */
#include "analysis/widgets/StatisticsTablePane.h"

#include "analysis/core/DelimitedText.h"
#include "analysis/widgets/CountTableModel.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/SaveDialog.h"
#include "common/ReplaceFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <set>

namespace tesseron {

namespace {
// Converts each text to UTF-8, the form that TabSeparatedLine and CommaSeparatedLine are given.
std::vector<std::string> Cells(const QStringList& texts) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) cells.push_back(text.toStdString());
    return cells;
}

// The button takes its caption, enabled state and trigger from the action. Strong focus lets Tab
// reach it.
QToolButton* ButtonFor(QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
}  // namespace

StatisticsTablePane::StatisticsTablePane(AppContext& context, std::string_view accessibleKey, QWidget* parent)
    : QWidget(parent), context_(context) {
    model_ = new CountTableModel(context.localization, this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    // The proxy compares the values of the model's sort role, not the displayed text.
    sorted_->setSortRole(CountTableModel::kSortRole);
    // New figures or a new language: the headings may need other widths.
    connect(model_, &QAbstractItemModel::modelReset, this, &StatisticsTablePane::FitHeadings);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &StatisticsTablePane::FitHeadings);

    table_ = new QTableView(this);
    PassTabOn(table_);
    table_->setObjectName("StatisticsTable");
    table_->setModel(sorted_);
    // The model's own order until a heading is clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the current indicator, which is why the indicator is set
    // to -1 first.
    table_->setSortingEnabled(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->horizontalHeader()->setDefaultSectionSize(64);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setWordWrap(false);
    SetAccessibleKey(table_, accessibleKey);

    // The actions' captions come from the language table by their names, like every menu item.
    copy_ = new QAction(this);
    copy_->setObjectName("CmdStatCopy");
    copy_->setShortcut(QKeySequence::Copy);
    // The shortcut is active only while focus is inside the pane, so panes sharing a window do not
    // clash over it.
    copy_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy_, &QAction::triggered, this, &StatisticsTablePane::CopySelection);
    export_ = new QAction(this);
    export_->setObjectName("CmdStatExport");
    connect(export_, &QAction::triggered, this, &StatisticsTablePane::ExportCommaSeparated);
    table_->addAction(copy_);
    table_->addAction(export_);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    copyButton_ = ButtonFor(copy_, this);
    exportButton_ = ButtonFor(export_, this);
    buttons->addWidget(copyButton_);
    buttons->addWidget(exportButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(table_, 1);
}

void StatisticsTablePane::NameButtons(std::string_view copyKey, std::string_view exportKey) {
    SetAccessibleKey(copyButton_, copyKey);
    SetAccessibleKey(exportButton_, exportKey);
}

bool StatisticsTablePane::eventFilter(QObject* watched, QEvent* event) {
    // Catches the copy key on the table before the view handles the key itself. Returning true
    // stops it there, so the copy is always the full SelectionText.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QStringList StatisticsTablePane::ShownRow(int row, const QList<int>& columns) const {
    QStringList texts;
    for (const int column : columns) {
        // Row and column are in the proxy's shown order; the model is asked for the text at the
        // mapped source cell.
        const QModelIndex source = sorted_->mapToSource(sorted_->index(row, column));
        texts << model_->CellText(source.row(), source.column());
    }
    return texts;
}

QString StatisticsTablePane::SelectionText() const {
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    QList<int> allColumns;
    for (int column = 0; column < sorted_->columnCount(); ++column) allColumns << column;
    std::string text;
    // With nothing selected, the whole table is copied: a heading line, then every row in shown
    // order.
    if (selected.isEmpty()) {
        QStringList headings;
        for (const int column : allColumns) headings << model_->HeadingText(column);
        text += TabSeparatedLine(Cells(headings));
        for (int row = 0; row < sorted_->rowCount(); ++row) text += TabSeparatedLine(Cells(ShownRow(row, allColumns)));
        return QString::fromStdString(text);
    }
    // A selection that is not a rectangle keeps its columns lined up: unselected cells stay empty.
    std::map<int, std::set<int>> rows;
    std::set<int> columns;
    // Selected rows come out in shown order, because the map is ordered by proxy row, and no
    // heading line is added. For example, cells (0,1) and (2,3) give two lines over columns 1 and
    // 3. Row 0 has its column-1 text and an empty second cell; row 2 has an empty first cell and
    // its column-3 text.
    for (const QModelIndex& index : selected) {
        rows[index.row()].insert(index.column());
        columns.insert(index.column());
    }
    for (const auto& [row, chosen] : rows) {
        std::vector<std::string> cells;
        const QStringList shown = ShownRow(row, QList<int>(columns.begin(), columns.end()));
        int position = 0;
        for (const int column : columns) {
            // position walks through the columns in the same order ShownRow returned their texts.
            cells.push_back(chosen.contains(column) ? shown[position].toStdString() : std::string());
            ++position;
        }
        text += TabSeparatedLine(cells);
    }
    return QString::fromStdString(text);
}

QString StatisticsTablePane::CommaSeparatedText() const {
    QList<int> columns;
    QStringList headings;
    for (int column = 0; column < sorted_->columnCount(); ++column) {
        columns << column;
        headings << model_->HeadingText(column);
    }
    // Headings come first, then every shown row in shown order, whatever is selected.
    std::string text = CommaSeparatedLine(Cells(headings));
    for (int row = 0; row < sorted_->rowCount(); ++row) text += CommaSeparatedLine(Cells(ShownRow(row, columns)));
    return QString::fromStdString(text);
}

void StatisticsTablePane::FitHeadings() {
    QHeaderView* header = table_->horizontalHeader();
    // Some styles draw headings in bold: measure them so.
    QFont font = header->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    for (int column = 0; column < model_->columnCount(); ++column) {
        // Each column gets its heading's width plus 12 pixels of room, but never less than the
        // default section size. A heading 80 pixels wide gets 92.
        const int needed = metrics.horizontalAdvance(model_->HeadingText(column)) + 12;
        header->resizeSection(column, std::max(header->defaultSectionSize(), needed));
    }
}

void StatisticsTablePane::CopySelection() { QApplication::clipboard()->setText(SelectionText()); }

void StatisticsTablePane::ExportCommaSeparated() {
    const QString file = ChooseFileToSave(context_, this, context_.localization.Text("msgcsvfilter"));
    // An empty name means the user chose no file, so nothing is written.
    if (file.isEmpty()) return;
    // With the byte order mark, spreadsheets read the Chinese and Portuguese headings as UTF-8.
    const std::string content = "\xEF\xBB\xBF" + CommaSeparatedText().toStdString();
    // The whole text, mark included, is written in one call; a failed write is reported to the
    // user.
    if (!ReplaceFileText(file.toStdString(), content)) ReportSaveFailure(context_, this, file);
}

}  // namespace tesseron
