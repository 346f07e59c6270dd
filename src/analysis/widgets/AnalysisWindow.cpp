/*
 * Builds the analysis window: a toolbar of commands, an entry row for adding and deleting single
 * drawings, and a stack of four views (history picture, statistics table, chart with its buttons,
 * number statistics), of which one shows at a time. Each toolbar command first saves the count
 * box's value. The table, chart and statistics commands then read up to that many recent drawings
 * of the current game, build their view from them and bring it to the front. The add, delete,
 * import and export commands work on the same database, and all but export emit DrawingsChanged
 * when they succeed. The chart kind last shown and its average are kept so that a language change
 * can retitle the chart without reading the database again, and printing takes whichever of table
 * or chart is in front.
 */
#include "analysis/widgets/AnalysisWindow.h"

#include "analysis/core/DelimitedText.h"
#include "analysis/core/DrawingEntry.h"
#include "analysis/core/DrawingExport.h"
#include "analysis/core/DrawingImport.h"
#include "analysis/core/HotColdChart.h"
#include "analysis/core/PublishedLayout.h"
#include "analysis/core/RecentDrawings.h"
#include "analysis/core/StatisticsCount.h"
#include "analysis/widgets/AnalysisChart.h"
#include "analysis/widgets/ChartPicture.h"
#include "analysis/widgets/HistoryPicture.h"
#include "analysis/widgets/NumberStatisticsView.h"
#include "analysis/widgets/PublishedImportDialog.h"
#include "analysis/widgets/StatisticsTableModel.h"
#include "analysis/widgets/TextLabelQuestion.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/CaptionButton.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/OpenDialog.h"
#include "app/widgets/PlainCaption.h"
#include "app/widgets/SaveDialog.h"
#include "app/widgets/Translation.h"
#include "common/NumberText.h"
#include "data/core/DrawLabel.h"
#include "shared/widgets/DrawingPanels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>
#include <set>

namespace tesseron {

namespace {

// Filters are pairs of description and pattern, joined by '|', as ChooseFileToSave and
// ChooseFileToOpen receive them.
constexpr const char* kTextFilter = "txt files(*.txt)|*.txt";
// Files downloaded from a lottery or a data site are mostly .csv.
constexpr const char* kImportFilter = "txt files(*.txt)|*.txt|csv files(*.csv)|*.csv";

// The sizes of the first design, in its twips (15 to a pixel): the boxes and buttons keep them,
// a longer translation widens a button or a caption's column rather than being cut.
constexpr int Pixels(int twips) { return twips / 15; }
constexpr int kBoxHeight = Pixels(270) + 4;
constexpr int kButtonHeight = Pixels(405);
constexpr int kChartButtonWidth = Pixels(1575);
// Pixels(600) is 40 and a button is 27 high, so the layout leaves 13 pixels between buttons and
// their tops stay 40 pixels apart.
constexpr int kChartButtonGap = Pixels(600) - kButtonHeight;  // one button every 600 twips

// One button of the chart column: BuildChartView gives it this object name and, when clicked,
// draws this metric's line or, with no metric, the hot/cold bars.
struct ChartButton {
    const char* name;
    std::optional<ChartMetric> metric;  // none: the hot/cold bars
};
// In the order of their tops.
const ChartButton kChartButtons[] = {
    {"CmdHotCold", std::nullopt},         {"CmdSum", ChartMetric::Sum},     {"CmdOdd", ChartMetric::Odd},
    {"CmdAcValue", ChartMetric::AcValue}, {"CmdPrime", ChartMetric::Prime}, {"CmdMin", ChartMetric::Min},
    {"CmdMax", ChartMetric::Max},         {"CmdSmall", ChartMetric::Small}, {"CmdKuadu", ChartMetric::Span},
};

// Handed to BuildStatisticsTable so that each drawing's label is shown in its display form rather
// than as stored.
std::string DisplayLabel(std::string_view label) { return LabelText(std::string(label)).toStdString(); }

// A chart over a whole history writes every date one way: a stored date, and a date kept as
// text year first (drawings before 2000), both in the interface's short date form with the
// year in four digits, so that 1982 and 2082 are not both "82".
QString ChartLabel(const std::string& label) {
    // The label is tried as a stored date first; only a label that is neither a date nor made of
    // digits alone is then tried as a day number, so a label of plain digits is always shown as
    // written.
    std::optional<CalendarDate> date = LabelDate(label);
    const std::string_view trimmed = TrimBlanks(label);
    const bool wholeNumber = !trimmed.empty() && trimmed.find_first_not_of("0123456789") == std::string_view::npos;
    if (!date && !wholeNumber) {
        if (const auto day = LabelDayNumber(trimmed)) date = DateOfDayNumber(*day);
    }
    // A label that gives no date in either way is shown unchanged.
    if (!date) return QString::fromStdString(label);
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year is widened, so a short format such as "M/d/yy" becomes "M/d/yyyy"; a format
    // that already has "yyyy" is left alone.
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(QDate(date->year, date->month, date->day), format);
}

}  // namespace

// The order of the steps matters: the entry row creates count_ and the chart view creates
// checkValue_, and ToolbarCaptions and the count loading below both use them, so they can only run
// after BuildEntryRow and BuildViews.
AnalysisWindow::AnalysisWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), database_(context, this) {
    setObjectName("frmfenxi");
    // Without deleting on close, closing the window (the "guanbi" command) only hides it, and its
    // table, chart and count remain for the next time it is shown.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildToolbar();
    auto* area = new QWidget(this);
    area->setObjectName("frmfenxiArea");
    setCentralWidget(area);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(Pixels(90));
    layout->addWidget(BuildEntryRow());
    BuildViews();
    layout->addWidget(views_, 1);
    TranslateWindow(this, context_.localization);
    ToolbarCaptions();
    // The saved count replaces the "36" that BuildEntryRow puts in the box.
    count_->setText(QString::fromStdString(LoadStatCount(context_.programFolder)));
    context_.windows.Add(this);
    // The window opens maximised; this size is the one it takes when the user restores it.
    resize(1024, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The action starts without text. ToolbarCaptions fills it in later from captionKey, at
// construction and again on each language change.
template <typename Command>
QAction* AnalysisWindow::AddToolbarCommand(const char* key, const char* captionKey, Command command) {
    QAction* action = toolbar_->addAction(QString());
    action->setObjectName(key);
    action->setProperty("toolbarKey", true);
    // The toolbar is this window's only way to its tables and charts, so its buttons take
    // Tab like any other control (a toolbar's buttons take no focus by default).
    if (QWidget* button = toolbar_->widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
    toolbarCaptions_.push_back({action, captionKey});
    // Every command first stores the count box through KeepCount, so the count typed before any
    // toolbar command survives, whatever that command does.
    connect(action, &QAction::triggered, this, [this, command] {
        KeepCount();
        command();
    });
    return action;
}

void AnalysisWindow::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar_->addSeparator();
    // "msgToolbar1" also gives the window title in ToolbarCaptions.
    AddToolbarCommand("fenxi", "msgToolbar1", [this] { ShowTable(TableKind::Metrics); });
    AddToolbarCommand("fenxi2", "msgToolbar2", [this] { ShowTable(TableKind::Spread); });
    toolbar_->addSeparator();
    AddToolbarCommand("fenbu", "msgToolbar3", [this] { ShowTable(TableKind::Distribution); });
    AddToolbarCommand("ChartDisp", "msgToolbar7", [this] { ShowCharts(); });
    AddToolbarCommand("tongji", "msgToolbar8", [this] { ShowNumberStatistics(); });
    toolbar_->addSeparator();
    AddToolbarCommand("daoru", "msgToolbar4", [this] { ImportDrawingsClicked(); });
    AddToolbarCommand("daochu", "msgToolbar5", [this] { ExportDrawingsClicked(); });
    toolbar_->addSeparator();
    AddToolbarCommand("dayin", "msgToolbar9", [this] { PrintClicked(); });
    toolbar_->addSeparator();
    AddToolbarCommand("guanbi", "msgToolbar6", [this] { close(); });
}

// Runs at construction and on each LanguageChange. It sets the window title, every toolbar caption
// and the marks check box's caption, and then names the toolbar's overflow control.
void AnalysisWindow::ToolbarCaptions() {
    setWindowTitle(context_.localization.Text("msgToolbar1"));
    for (const ToolbarCaption& caption : toolbarCaptions_) {
        caption.action->setText(context_.localization.Text(caption.captionKey));
    }
    checkValue_->setText(context_.localization.Text("checkdisp"));
    NameToolbarOverflow(toolbar_, context_.localization);
}

// On a language change, captions and table headings are renewed. Columns are refitted only once a
// table has been built (a model with no columns has nothing to fit), and the chart's title and
// legend are redrawn. The base class still receives the event.
void AnalysisWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ToolbarCaptions();
        model_->LanguageChanged();
        if (model_->columnCount() > 0) FitTableColumns();
        RedrawChart();
    }
    QMainWindow::changeEvent(event);
}

// A Copy key press on the grid is answered here with the selection's text. Returning true stops
// the view's own key handling from also acting on it.
bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(TableSelectionText());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// A two-row grid: captions on row 0 and their boxes and buttons on row 1. Column 0 holds the count
// caption across both rows.
QWidget* AnalysisWindow::BuildEntryRow() {
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(0);
    // Captions on the first line, over their boxes on the second.
    auto caption = [&](const char* name, int index, int column, int span = 1) {
        auto* label = new QLabel(row);
        // A non-negative index gives the caption an indexed name through SetControlIndex. A
        // negative one keeps the plain object name.
        if (index >= 0) SetControlIndex(label, name, index);
        else label->setObjectName(name);
        grid->addWidget(label, 0, column, 1, span, Qt::AlignLeft | Qt::AlignBottom);
        return label;
    };
    auto box = [&](int column, int widthTwips) {
        auto* edit = new QLineEdit(row);
        // Boxes keep their design size whatever the font. Only buttons and captions grow with a
        // longer translation.
        edit->setFixedSize(Pixels(widthTwips), kBoxHeight);
        grid->addWidget(edit, 1, column, Qt::AlignLeft);
        return edit;
    };
    auto button = [&](const char* name, int column, int widthTwips) {
        auto* command = new CaptionButton(Pixels(widthTwips), row);
        command->setObjectName(name);
        command->setFixedHeight(kButtonHeight);
        grid->addWidget(command, 1, column);
        return command;
    };

    auto* countCaption = new QLabel(row);
    countCaption->setObjectName("LabTongjiNum");
    countCaption->setWordWrap(true);
    // The box holds five digits (up to 99999 drawings); its caption wraps into the room left.
    countCaption->setFixedSize(Pixels(1620) - 4, Pixels(600));
    grid->addWidget(countCaption, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    // 675 twips: a 45-pixel box.
    count_ = box(1, 375 + 300);
    count_->setObjectName("Text1");
    count_->setText("36");
    count_->setMaxLength(5);
    AcceptDigitsOnly(count_);
    SetAccessibleLabel(count_, countCaption);

    // The captions stand above their boxes; a screen reader hears them as the boxes' names.
    QLabel* const drawnCaption = caption("LabDrawnNo", 0, 2);
    QLabel* const numbersCaption = caption("LabKaijiangHao", 2, 3);
    QLabel* const bonusCaption = caption("LabTebiehao", 3, 4, 2);
    // The last two boxes, the two bonus fields, share one caption that spans both of their
    // columns, so it appears twice here. Their parts, acc_first and acc_second, tell them apart
    // for a screen reader.
    QLabel* const entryCaptions[] = {drawnCaption, numbersCaption, bonusCaption, bonusCaption};
    const char* const entryParts[] = {"", "", "acc_first", "acc_second"};
    // In pixels: 73 for the label, 169 for the main numbers and 25 for each bonus box.
    const int entryWidth[] = {1095, 2535, 375, 375};
    for (int index = 0; index < 4; ++index) {
        QLineEdit* edit = box(2 + index, entryWidth[index]);
        SetControlIndex(edit, "Text7", index);
        SelectAllWhenEntered(edit);
        SetAccessibleLabel(edit, entryCaptions[index], entryParts[index]);
        // entry_ keeps this order: 0 label, 1 main numbers, 2 and 3 bonus. AddDrawingClicked reads
        // them by index, and EntryProblem's field is an index into it.
        entry_.push_back(edit);
    }
    connect(button("CmdAddDrawn", 6, 1000), &QPushButton::clicked, this, [this] { AddDrawingClicked(); });
    // The same caption name as the new drawing's box, with index 1: both read "Drawing No.".
    QLabel* const deleteCaption = caption("LabDrawnNo", 1, 7);
    deleteLabel_ = box(7, 855);
    deleteLabel_->setObjectName("Text2");
    SelectAllWhenEntered(deleteLabel_);
    // Both boxes stand under "Drawing No.": the part tells the one to delete from the new one.
    SetAccessibleLabel(deleteLabel_, deleteCaption, "acc_todelete");
    connect(button("CmdDelete", 8, 1000), &QPushButton::clicked, this, [this] { DeleteDrawingClicked(); });
    connect(button("CmdDeleteAll", 9, 1300), &QPushButton::clicked, this, [this] { DeleteAllDrawingsClicked(); });
    // The stretch after the last button keeps the whole row at the left edge when the window
    // widens.
    grid->setColumnStretch(10, 1);
    return row;
}

// The stack holds, in order, the history picture, the statistics grid, the chart view and the
// number statistics. The picture shows until a command brings another view to the front.
void AnalysisWindow::BuildViews() {
    views_ = new QStackedWidget(this);
    picture_ = new HistoryPicture(views_);
    picture_->setObjectName("Image1");
    views_->addWidget(picture_);

    grid_ = new QTableView(views_);
    PassTabOn(grid_);
    grid_->setObjectName("MSFlexGrid");
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setWordWrap(false);
    model_ = new StatisticsTableModel(context_.localization, grid_);
    grid_->setModel(model_);
    // A clicked heading sorts by that column (the model sorts, the footer stays last); the
    // drawings' order until then.
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid_->setSortingEnabled(true);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetAccessibleKey(grid_, "acc_stattable");
    // Ctrl+A is the view's own; Ctrl+C and the context menu copy what is selected. The action
    // takes its caption from the table by its name, as the other tables' Copy does.
    auto* copy = new QAction(grid_);
    copy->setObjectName("CmdStatCopy");
    copy->setShortcut(QKeySequence::Copy);
    // A widget shortcut fires only while the grid has focus, so Ctrl+C elsewhere in the window is
    // left to the focused control.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(TableSelectionText()); });
    grid_->addAction(copy);
    grid_->installEventFilter(this);
    // With ActionsContextMenu, the grid's right-click menu lists its actions, here only Copy.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    views_->addWidget(grid_);

    chartView_ = BuildChartView();
    views_->addWidget(chartView_);
    numberStatistics_ = new NumberStatisticsView(context_, views_);
    views_->addWidget(numberStatistics_);
    views_->setCurrentWidget(picture_);
}

// The chart fills the left side and stretches. The right side is a fixed-width column: the nine
// chart buttons, the marks check box, the save button, then a stretch that keeps them at the top.
QWidget* AnalysisWindow::BuildChartView() {
    auto* view = new QWidget(views_);
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    chart_ = new AnalysisChart(view);
    chart_->setObjectName("TChart1");
    SetAccessibleKey(chart_, "acc_chart");
    layout->addWidget(chart_, 1);

    auto* column = new QVBoxLayout;
    column->setSpacing(kChartButtonGap);
    for (const ChartButton& chartButton : kChartButtons) {
        auto* command = new CaptionButton(kChartButtonWidth, view);
        command->setObjectName(chartButton.name);
        command->setFixedHeight(kButtonHeight);
        const auto metric = chartButton.metric;
        // The metric is captured by value for each button. An empty metric, the first button's,
        // sends the click to the hot/cold bars instead.
        connect(command, &QPushButton::clicked, this, [this, metric] {
            if (metric) MetricChartClicked(*metric);
            else HotColdChartClicked();
        });
        column->addWidget(command);
    }
    checkValue_ = new QCheckBox(view);
    checkValue_->setObjectName("CheckValue");
    // The box starts checked. Toggling it only shows or hides the value marks on whatever chart is
    // drawn, without redrawing it.
    checkValue_->setChecked(true);
    connect(checkValue_, &QCheckBox::toggled, this, [this](bool checked) { chart_->SetMarksVisible(checked); });
    column->addWidget(checkValue_);
    saveChart_ = new CaptionButton(kChartButtonWidth, view);
    saveChart_->setObjectName("CmdChartSave");
    saveChart_->setFixedHeight(kButtonHeight);
    connect(saveChart_, &QPushButton::clicked, this, [this] { SaveChartPicture(context_, chart_); });
    column->addWidget(saveChart_);
    column->addStretch();
    layout->addLayout(column);

    averageText_ = new QLineEdit(view);
    averageText_->setObjectName("TxtPingjun");
    averageText_->hide();
    averageText_->setFocusPolicy(Qt::NoFocus);  // never shown: it only carries the chart's title
    return view;
}

// Called before every toolbar command runs.
void AnalysisWindow::KeepCount() {
    // The count is kept whatever the command; a count that cannot be written is no reason to stop.
    (void)SaveStatCount(context_.programFolder, count_->text().toStdString());
}

void AnalysisWindow::ShowCharts() { views_->setCurrentWidget(chartView_); }

// The localised message and the database's own detail, on two lines.
QString AnalysisWindow::DatabaseProblem(const char* key, const std::string& detail) const {
    return context_.localization.Text(key) + '\n' + QString::fromStdString(detail);
}

// Returns nothing both when no database is open and when reading fails. Only the read failure
// shows a message here. Callers turn nothing into an empty list, so they still show an empty table
// or chart.
std::optional<std::vector<DrawRecord>> AnalysisWindow::Recent(long limit) {
    const Database* database = database_.Get();
    if (database == nullptr) return std::nullopt;
    auto drawings = RecentDrawings(*database, context_.currentGame.cpid, limit);
    if (!drawings) {
        context_.messages.ShowText(this, DatabaseProblem("msgopenfail", drawings.error().message));
        return std::nullopt;
    }
    return std::move(*drawings);
}

// The caption key is kept for PrintClicked, which titles the printed table with it.
void AnalysisWindow::ShowTable(TableKind kind) {
    tableCaptionKey_ = kind == TableKind::Metrics  ? "msgToolbar1"
                       : kind == TableKind::Spread ? "msgToolbar2"
                                                   : "msgToolbar3";
    // StatisticsLimit turns the count box's text into the number of recent drawings to read.
    const auto drawings = Recent(StatisticsLimit(count_->text().toStdString()));
    // A new table starts in the drawings' order.
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->SetTable(
        BuildStatisticsTable(kind, drawings.value_or(std::vector<DrawRecord>{}), context_.currentGame, DisplayLabel));
    FitTableColumns();
    views_->setCurrentWidget(grid_);
    // Scrolling to the bottom puts the table's last rows in view.
    grid_->scrollToBottom();
}

// A column's width is the largest of its design width and measured text plus 12. Example: a
// 900-twip column is 60 pixels; a heading measuring 70 becomes 86 with its 16 of room, the cells
// are narrower, and 86 plus 12 gives 98, so 98 wins.
void AnalysisWindow::FitTableColumns() {
    // The design widths, widened where this font needs more room for the heading or a cell
    // (the first and the last row stand for the rest: measuring thousands of rows would stall).
    const auto& table = model_->Table();
    const QFontMetrics metrics(grid_->font());
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);  // some styles draw headings in bold, with room for the sort arrow
    const QFontMetrics headingMetrics(bold);
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        int width = headingMetrics.horizontalAdvance(model_->HeadingText(static_cast<int>(column))) + 16;
        for (const auto* row :
             {table.rows.empty() ? nullptr : &table.rows.front(), table.rows.empty() ? nullptr : &table.rows.back()}) {
            if (row != nullptr)
                width = std::max(width, metrics.horizontalAdvance(QString::fromStdString((*row)[column].text)));
        }
        grid_->setColumnWidth(static_cast<int>(column), std::max(Pixels(table.columns[column].widthTwips), width + 12));
    }
}

// With nothing selected, it copies the headings and every row but the last one. With a selection,
// it copies each row that has any selected cell, across every column that has any, in row and
// column order.
QString AnalysisWindow::TableSelectionText() const {
    const auto cell = [this](int row, int column) {
        return model_->data(model_->index(row, column), Qt::DisplayRole).toString().toStdString();
    };
    std::string text;
    const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        std::vector<std::string> headings;
        for (int column = 0; column < model_->columnCount(); ++column)
            headings.push_back(model_->HeadingText(column).toStdString());
        text += TabSeparatedLine(headings);
        // The footer repeats the headings: not copied twice.
        for (int row = 0; row + 1 < model_->rowCount(); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < model_->columnCount(); ++column) cells.push_back(cell(row, column));
            text += TabSeparatedLine(cells);
        }
        return QString::fromStdString(text);
    }
    // A selection that is not a rectangle keeps its columns lined up: unselected cells stay empty.
    // The footer only repeats the headings: a selection of every drawing (Ctrl+A) is copied
    // with its headings first, as a spreadsheet wants them.
    const int footer = model_->rowCount() - 1;
    std::map<int, std::set<int>> rows;
    std::set<int> columns;
    for (const QModelIndex& index : selected) {
        columns.insert(index.column());
        if (index.row() != footer) rows[index.row()].insert(index.column());
    }
    if (static_cast<int>(rows.size()) == footer) {
        std::vector<std::string> headings;
        for (const int column : columns) headings.push_back(model_->HeadingText(column).toStdString());
        text += TabSeparatedLine(headings);
    }
    for (const auto& [row, chosen] : rows) {
        std::vector<std::string> cells;
        // Example: cells (0,1) and (1,2) selected give columns {1,2}. Row 0 copies its column-1
        // cell and an empty one, and row 1 an empty cell and its column-2 cell.
        for (const int column : columns) cells.push_back(chosen.contains(column) ? cell(row, column) : std::string());
        text += TabSeparatedLine(cells);
    }
    return QString::fromStdString(text);
}

// Prints the table when the grid is in front and holds one, prints the chart when the chart view
// is in front, and otherwise only tells the user there is nothing to print.
void AnalysisWindow::PrintClicked() {
    const auto day = Today(context_.clock);
    // The date is year-month-day, with month and day padded to two digits: month 3 becomes "03".
    const std::string date = QStringLiteral("%1-%2-%3")
                                 .arg(static_cast<int>(day.year()))
                                 .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
                                 .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'))
                                 .toStdString();
    // Each printout is titled by its caption, " - " and the current game's name.
    const auto titled = [this](const char* key) {
        return (context_.localization.Text(key) + QStringLiteral(" - ") +
                QString::fromStdString(context_.currentGame.cpname))
            .toStdString();
    };
    if (views_->currentWidget() == grid_ && !model_->Table().columns.empty()) {
        // Every row as the grid shows it, without the footer that repeats the headings: the
        // printout repeats them at the top of each page instead.
        PrintTable table;
        table.title = titled(tableCaptionKey_);
        table.date = date;
        const int columns = model_->columnCount();
        for (int column = 0; column < columns; ++column)
            table.headings.push_back(model_->HeadingText(column).toStdString());
        // The count comes from the table's rows, not from the model's, so the model's extra last
        // row, the footer, is not printed. Each cell is read through the model, as the grid
        // displays it.
        const auto rows = static_cast<int>(model_->Table().rows.size());
        table.rows.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            std::vector<std::string> cells;
            cells.reserve(static_cast<std::size_t>(columns));
            for (int column = 0; column < columns; ++column) {
                cells.push_back(model_->data(model_->index(row, column), Qt::DisplayRole).toString().toStdString());
            }
            table.rows.push_back(std::move(cells));
        }
        emit PrintRequested(PrintSheet(std::move(table)));
        return;
    }
    if (views_->currentWidget() == chartView_) {
        // Drawn at three times the screen's size, so that the paper shows it sharp.
        QImage picture(chart_->size() * 3, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(3);
        picture.fill(Qt::white);
        // QGraphicsView's own render overload hides QWidget::render; the cast calls the widget's
        // version, which paints onto a paint device.
        static_cast<QWidget*>(chart_)->render(&picture);
        emit PrintRequested(PrintSheet(PrintChart{titled("msgToolbar7"), date, std::move(picture)}));
        return;
    }
    // Reached for the history picture, the number statistics, or a grid that has never held a
    // table.
    context_.messages.Show(this, "msgprintnosheet", Prompts::Icon::Information);
}

void AnalysisWindow::ShowNumberStatistics() {
    const auto drawings = Recent(StatisticsLimit(count_->text().toStdString()));
    numberStatistics_->Show(drawings.value_or(std::vector<DrawRecord>{}), context_.currentGame);
    views_->setCurrentWidget(numberStatistics_);
}

// Each point's label is passed through ChartLabel, so dates read the same across a whole history.
// The chart kind and average are remembered so that RedrawChart can retitle it after a language
// change.
void AnalysisWindow::MetricChartClicked(ChartMetric metric) {
    const auto drawings = Recent(StatisticsLimit(count_->text().toStdString()));
    const MetricChartData chartData =
        MetricChart(metric, drawings.value_or(std::vector<DrawRecord>{}), context_.currentGame);
    std::vector<AnalysisChart::Point> points;
    points.reserve(chartData.points.size());
    for (const ChartPoint& point : chartData.points) {
        points.push_back(
            {point.value, ChartLabel(point.label), QColor(point.colour.red, point.colour.green, point.colour.blue)});
    }
    shownChart_ = ShownChart::Metric;
    shownAverage_ = chartData.average;
    chart_->ShowLine(points, MetricTitle());
}

// Bar labels are the numbers themselves and go in unchanged, without ChartLabel.
void AnalysisWindow::HotColdChartClicked() {
    const auto drawings = Recent(StatisticsLimit(count_->text().toStdString()));
    const HotColdChartData chartData = HotColdChart(drawings.value_or(std::vector<DrawRecord>{}), context_.currentGame);
    std::vector<AnalysisChart::Point> points;
    for (const ChartPoint& point : chartData.points) {
        // The first point counts "number 0", which no ticket holds: it gets no bar.
        if (&point == &chartData.points.front()) continue;
        points.push_back({point.value, QString::fromStdString(point.label),
                          QColor(point.colour.red, point.colour.green, point.colour.blue)});
    }
    shownChart_ = ShownChart::HotCold;
    chart_->ShowBars(points, PlainCaption(context_.localization.Text("cmdhotcold")), HotColdLegend());
}

// The caption is followed by the average, when there is one, with its '.' turned into the
// interface's decimal point, so 12.5 reads "12,5" where a comma is used. Without an average, only
// the caption remains.
QString AnalysisWindow::MetricTitle() {
    QString title = context_.localization.Text("pingjunzhi");
    if (shownAverage_) {
        title += QString::fromStdString(AverageText(*shownAverage_, '.')).replace('.', QLocale().decimalPoint());
    }
    // The title passes through the hidden box and is read back from it, so the box always holds
    // the title last shown.
    averageText_->setText(title);
    return averageText_->text();
}

// Four entries in a fixed order: newest drawing, hot, warm, cold. Per AnalysisChart::ShowBars, bar
// colours not among these are left out of the legend.
std::vector<AnalysisChart::LegendEntry> AnalysisWindow::HotColdLegend() const {
    const Localization& text = context_.localization;
    const auto colour = [](const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); };
    return {{colour(kNewestDrawingColour), text.Text("chartnewest")},
            {colour(kHotColour), text.Text("charthot")},
            {colour(kWarmColour), text.Text("chartwarm")},
            {colour(kColdColour), text.Text("chartcold")}};
}

// Only the title of a metric line is renewed; its points and labels stay as drawn. The hot/cold
// bars are drawn again from the points the chart already holds, with the new caption and legend.
void AnalysisWindow::RedrawChart() {
    switch (shownChart_) {
        case ShownChart::None: return;
        case ShownChart::Metric: chart_->SetTitle(MetricTitle()); return;
        case ShownChart::HotCold: {
            // A copy, not a reference into the chart's own list, so ShowBars is not handed the
            // same list that it may replace.
            const std::vector<AnalysisChart::Point> points = chart_->BarPoints();
            chart_->ShowBars(points, PlainCaption(context_.localization.Text("cmdhotcold")), HotColdLegend());
            return;
        }
    }
}

// Reads the four boxes, lets the user refuse a label kept as text, and hands the rest to
// AddDrawing. On success it reports and emits DrawingsChanged. On failure it shows the problem's
// message and puts the cursor in the box at fault.
void AnalysisWindow::AddDrawingClicked() {
    // An empty label or empty numbers are refused by AddDrawing with the message that says so.
    const Database* database = database_.Get();
    if (database == nullptr) return;
    const CurrentGame& game = context_.currentGame;
    const TypedLabel label = ReadTypedLabel(entry_[0]->text().toStdString(), ShownDateReading());
    // A label that will be kept as text needs the user's agreement. A refusal returns the cursor
    // to the label box with its text selected for retyping.
    if (IsKeptAsText(label) && !AskToKeepTextLabels(context_, this, {label.stored}, 1)) {
        entry_[0]->setFocus();
        entry_[0]->selectAll();
        return;
    }
    // A date goes in as its stored form (its day number), which the entry stores as it is.
    const DrawingEntryInput input{label.kind == TypedLabel::Kind::Empty ? std::string() : label.stored,
                                  entry_[1]->text().toStdString(), entry_[2]->text().toStdString(),
                                  entry_[3]->text().toStdString()};
    const auto added = AddDrawing(*database, game, input);
    if (added) {
        context_.messages.Show(this, "message32", Prompts::Icon::Information);
        emit DrawingsChanged();
        return;
    }
    const EntryProblem& problem = added.error();
    const auto& text = context_.localization;
    QString message;
    switch (problem.kind) {
        case EntryProblem::Kind::EmptyLabel: message = text.Text("msgentrylabel"); break;
        case EntryProblem::Kind::LabelExists: message = text.Text("msgentryexists"); break;
        case EntryProblem::Kind::MainNumbers:
            // The numbers message takes the game's count of main numbers and its from value as its
            // two arguments.
            message = text.Text("msgentrynumbers").arg(game.match).arg(game.from);
            break;
        case EntryProblem::Kind::Bonus: message = text.Text("msgentrybonus").arg(game.from); break;
        case EntryProblem::Kind::StoreFailed: message = DatabaseProblem("msgentryfail", problem.detail); break;
    }
    context_.messages.ShowText(this, message);
    const int field = static_cast<int>(problem.field);
    // Only a field that matches one of the four boxes gets focus. A problem with a field beyond
    // them leaves focus where it was.
    if (field < static_cast<int>(entry_.size())) {
        entry_[static_cast<std::size_t>(field)]->setFocus();
        entry_[static_cast<std::size_t>(field)]->selectAll();
    }
}

// Deletes one drawing of the current game by its label. A failed delete, a label that matches
// nothing and a deleted drawing each get their own message, and only the last emits
// DrawingsChanged.
void AnalysisWindow::DeleteDrawingClicked() {
    const Database* database = database_.Get();
    if (database == nullptr) return;
    // The drawing is found under any form of its date the entry reads.
    const TypedLabel label = ReadTypedLabel(deleteLabel_->text().toStdString(), ShownDateReading());
    const auto deleted =
        DeleteDrawing(*database, context_.currentGame.cpid,
                      label.kind == TypedLabel::Kind::Date ? label.stored : deleteLabel_->text().toStdString());
    if (!deleted) {
        context_.messages.ShowText(this, DatabaseProblem("msgdeletefail", deleted.error().message));
    } else if (*deleted == DeleteOutcome::NotFound) {
        context_.messages.Show(this, "msgdeletenone");
    } else {
        context_.messages.Show(this, "message33", Prompts::Icon::Information);
        emit DrawingsChanged();
    }
}

// The question comes first: a refusal returns before the database is even asked for.
void AnalysisWindow::DeleteAllDrawingsClicked() {
    if (!context_.messages.Ask(this, context_.localization.Text("message34"))) return;
    const Database* database = database_.Get();
    if (database == nullptr) return;
    const auto deleted = DeleteAllDrawings(*database, context_.currentGame.cpid);
    if (!deleted) {
        context_.messages.ShowText(this, DatabaseProblem("msgdeletefail", deleted.error().message));
        return;
    }
    emit DrawingsChanged();
}

// Reads the chosen file whole. A published-layout file goes to PublishedImportDialog; any other is
// read as lines of drawings, after the user agrees to keep the labels that would be stored as
// text.
void AnalysisWindow::ImportDrawingsClicked() {
    const QString fileName = ChooseFileToOpen(context_, this, QString::fromLatin1(kImportFilter));
    if (fileName.isEmpty()) return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        context_.messages.ShowText(this, fileName + ' ' + context_.localization.Text("msgopenfail"));
        return;
    }
    const QByteArray content = file.readAll();
    const Database* database = database_.Get();
    if (database == nullptr) return;
    const CurrentGame& game = context_.currentGame;
    if (IsPublishedFile(std::string_view(content.constData(), static_cast<std::size_t>(content.size())))) {
        // The dialog is opened without blocking. Its DrawingsImported signal is passed straight on
        // as this window's DrawingsChanged.
        auto* dialog = new PublishedImportDialog(context_, *database, fileName, content.toStdString(), this);
        connect(dialog, &PublishedImportDialog::DrawingsImported, this, &AnalysisWindow::DrawingsChanged);
        dialog->open();
        return;
    }
    const std::string_view lines(content.constData(), static_cast<std::size_t>(content.size()));
    const LabelReading reading = ShownDateReading();
    constexpr std::size_t kCountedTextLabels = 100000;
    const std::vector<std::string> textLabels = TextLabelsToImport(lines, reading, kCountedTextLabels);
    if (!AskToKeepTextLabels(context_, this, textLabels, textLabels.size())) return;
    // The report counts added, skipped, rejected and unread lines, and the message shows all four
    // before listing the reasons.
    const auto report = ImportDrawings(*database, game, lines, reading);
    if (!report) {
        context_.messages.ShowText(this, DatabaseProblem("msgimportfail", report.error().message));
        return;
    }
    const auto& text = context_.localization;
    QString message = text.Text("message35") + '\n' +
                      text.Text("msgimportreport")
                          .arg(report->added)
                          .arg(report->skipped)
                          .arg(report->rejected.size())
                          .arg(report->unread);
    constexpr std::size_t kListedLines = 15;
    // At most 15 rejected lines are listed, each with its line number. Example: 20 rejected lines
    // list the first 15 and then "msgimportmore" with 5.
    for (std::size_t index = 0; index < report->rejected.size() && index < kListedLines; ++index) {
        const RejectedLine& line = report->rejected[index];
        message += '\n';
        switch (line.reason) {
            case RejectedLine::Reason::NoNumbers:
                message += text.Text("msgimportnonumbers").arg(line.lineNumber);
                break;
            case RejectedLine::Reason::WrongNumbers:
                message += text.Text("msgimportbadnumbers").arg(line.lineNumber).arg(game.match).arg(game.from);
                break;
            case RejectedLine::Reason::TooLong:
                message += text.Text("msgimporttoolong").arg(line.lineNumber).arg(kLongestImportLine);
                break;
            case RejectedLine::Reason::WrongBonus:
                message += text.Text("msgimportbadbonus").arg(line.lineNumber).arg(game.from);
                break;
            case RejectedLine::Reason::BadLabel: message += text.Text("msgimportbadlabel").arg(line.lineNumber); break;
        }
    }
    if (report->rejected.size() > kListedLines) {
        message += '\n' + text.Text("msgimportmore").arg(report->rejected.size() - kListedLines);
    }
    context_.messages.ShowText(this, message, Prompts::Icon::Information);
    // Other windows are told only when at least one drawing was added.
    if (report->added > 0) emit DrawingsChanged();
}

// Writes the current game's most recent drawings, up to the count in the box, to a text file the
// user chooses.
void AnalysisWindow::ExportDrawingsClicked() {
    const long limit = ExportLimit(count_->text().toStdString());
    if (limit <= 0) {
        // An empty or 0 count would write an empty file and call it exported.
        context_.messages.Show(this, "msgexportcount");
        count_->setFocus();
        return;
    }
    // The ticket saves' dialog: ".txt" added to a bare name, an existing file replaced only
    // after the question.
    const QString fileName = ChooseFileToSave(context_, this, QString::fromLatin1(kTextFilter));
    if (fileName.isEmpty()) return;
    const Database* database = database_.Get();
    if (database == nullptr) return;
    // A failure's detail is plain text, shown under the file name and the save failure message.
    const auto written = ExportDrawings(*database, context_.currentGame.cpid, limit, fileName.toStdString());
    if (!written) {
        context_.messages.ShowText(this, fileName + ' ' + context_.localization.Text("msgsavefail") + '\n' +
                                             QString::fromStdString(written.error()));
        return;
    }
    context_.messages.Show(this, "message36", Prompts::Icon::Information);
}

}  // namespace tesseron
