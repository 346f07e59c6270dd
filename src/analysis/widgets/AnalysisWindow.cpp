#include "analysis/widgets/AnalysisWindow.h"

#include "analysis/core/DrawingEntry.h"
#include "analysis/core/DrawingExport.h"
#include "analysis/core/DrawingImport.h"
#include "analysis/core/PublishedLayout.h"
#include "analysis/widgets/PublishedImportDialog.h"
#include "analysis/core/HotColdChart.h"
#include "analysis/core/RecentDrawings.h"
#include "analysis/core/StatisticsCount.h"
#include "analysis/widgets/AnalysisChart.h"
#include "analysis/widgets/HistoryPicture.h"
#include "analysis/widgets/StatisticsTableModel.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/Translation.h"
#include "data/widgets/DrawingPanels.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

namespace tesseron {

namespace {

constexpr int kTwipsPerPixel = 15;
// Design tops are measured from the form's top, toolbar included; the controls below it start here.
constexpr int kContentTopTwips = 720;
constexpr const char* kTextFilter = "txt files(*.txt)|*.txt";
// Files downloaded from a lottery or a data site are mostly .csv.
constexpr const char* kImportFilter = "txt files(*.txt)|*.txt|csv files(*.csv)|*.csv|All files(*.*)|*.*";

int Pixels(int twips) { return twips / kTwipsPerPixel; }
int Top(int designTop) { return Pixels(designTop - kContentTopTwips); }

struct ToolbarButton {
    const char* key;        // nullptr: a spacer
    const char* captionKey;
};
constexpr ToolbarButton kToolbar[] = {
    {nullptr, nullptr},           {"fenxi", "msgToolbar1"},  {"fenxi2", "msgToolbar2"}, {nullptr, nullptr},
    {"fenbu", "msgToolbar3"},     {"ChartDisp", "msgToolbar7"}, {nullptr, nullptr},     {"daoru", "msgToolbar4"},
    {"daochu", "msgToolbar5"},    {nullptr, nullptr},        {"guanbi", "msgToolbar6"},
};

struct ChartButton {
    const char* name;
    std::optional<ChartMetric> metric;  // none: the hot/cold bars
};
// In the order of their tops.
const ChartButton kChartButtons[] = {
    {"CmdHotCold", std::nullopt},          {"CmdSum", ChartMetric::Sum},   {"CmdOdd", ChartMetric::Odd},
    {"CmdAcValue", ChartMetric::AcValue},  {"CmdPrime", ChartMetric::Prime}, {"CmdMin", ChartMetric::Min},
    {"CmdMax", ChartMetric::Max},          {"CmdSmall", ChartMetric::Small}, {"CmdKuadu", ChartMetric::Span},
};

// Pixels from a caption's left edge to the next caption's on its row.
int RoomRightOf(const QLabel* label) {
    int room = 0;
    for (const QLabel* other : label->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (other == label || other->y() != label->y() || other->x() <= label->x()) continue;
        const int gap = other->x() - label->x() - 4;
        if (room == 0 || gap < room) room = gap;
    }
    return room;
}

std::string DisplayLabel(std::string_view label) { return LabelText(std::string(label)).toStdString(); }

QString Trimmed(const QLineEdit* box) { return box->text().trimmed(); }

}  // namespace

AnalysisWindow::AnalysisWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), database_(context, this) {
    setObjectName("frmfenxi");
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildToolbar();
    BuildControls();
    TranslateWindow(this, context_.localization);
    // The captions over the entry boxes end where the next control begins; a longer translation
    // is cut there (and shown whole as a tip) rather than written over its neighbour.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->wordWrap()) continue;
        label->adjustSize();
        label->setToolTip(label->text());
        const int room = RoomRightOf(label);
        if (room > 0 && label->width() > room) label->resize(room, label->height());
    }
    ToolbarCaptions();
    count_->setText(QString::fromStdString(LoadStatCount(context_.programFolder)));
    context_.windows.Add(this);
    resize(1024, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void AnalysisWindow::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolbarButton& button : kToolbar) {
        if (button.key == nullptr) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* action = toolbar_->addAction(QString());
        action->setObjectName(button.key);
        action->setProperty("toolbarKey", true);
        const QString key = QString::fromLatin1(button.key);
        connect(action, &QAction::triggered, this, [this, key] { ButtonClick(key); });
    }
}

void AnalysisWindow::ToolbarCaptions() {
    setWindowTitle(context_.localization.Text("msgToolbar1"));
    for (const ToolbarButton& button : kToolbar) {
        if (button.key == nullptr) continue;
        if (auto* action = findChild<QAction*>(QString::fromLatin1(button.key))) {
            action->setText(context_.localization.Text(button.captionKey));
        }
    }
    checkValue_->setText(context_.localization.Text("checkdisp"));
    NameToolbarOverflow(toolbar_, context_.localization);
}

void AnalysisWindow::BuildControls() {
    auto* area = new QWidget(this);
    area->setObjectName("frmfenxiArea");
    setCentralWidget(area);

    auto label = [&](const char* name, int index, int left, int top) {
        auto* caption = new QLabel(area);
        if (index >= 0) SetControlIndex(caption, name, index); else caption->setObjectName(name);
        caption->move(Pixels(left), Top(top));
        return caption;
    };
    auto box = [&](int left, int top, int width, int height) {
        auto* edit = new QLineEdit(area);
        edit->setGeometry(Pixels(left), Top(top), Pixels(width), Pixels(height) + 4);
        return edit;
    };
    auto button = [&](const char* name, int left, int top, int width) {
        auto* command = new QPushButton(area);
        command->setObjectName(name);
        // Level with the boxes, so that the captions above the boxes stay free.
        command->setGeometry(Pixels(left), Top(top + 120) - 2, Pixels(width), Pixels(405));
        return command;
    };

    QLabel* countCaption = label("LabTongjiNum", -1, 0, 720);
    countCaption->setWordWrap(true);
    // The box holds five digits (up to 99999 drawings); its caption wraps into the room left.
    countCaption->setFixedSize(Pixels(1620) - 4, Pixels(600));
    count_ = box(1620, 960, 375 + 300, 270);
    count_->setObjectName("Text1");
    count_->setText("36");
    count_->setMaxLength(5);
    AcceptDigitsOnly(count_);
    SetAccessibleLabel(count_, countCaption);

    // The captions stand above their boxes; a screen reader hears them as the boxes' names.
    QLabel* const bonusCaption = label("LabTebiehao", 3, 6360, 720);
    QLabel* const entryCaptions[] = {label("LabDrawnNo", 0, 2400, 720), label("LabKaijiangHao", 2, 3600, 720),
                                     bonusCaption, bonusCaption};
    const char* const entryParts[] = {"", "", "acc_first", "acc_second"};
    QLabel* deleteCaption = label("LabDrawnNo", 1, 8520, 720);
    const int entryLeft[] = {2400, 3600, 6360, 6840};
    const int entryWidth[] = {1095, 2535, 375, 375};
    for (int index = 0; index < 4; ++index) {
        QLineEdit* edit = box(entryLeft[index], 960, entryWidth[index], 270);
        SetControlIndex(edit, "Text7", index);
        SelectAllWhenEntered(edit);
        SetAccessibleLabel(edit, entryCaptions[index], entryParts[index]);
        entry_.push_back(edit);
    }
    connect(button("CmdAddDrawn", 7320, 840, 1000), &QPushButton::clicked, this, [this] { AddDrawingClicked(); });
    deleteLabel_ = box(8520, 960, 855, 270);
    deleteLabel_->setObjectName("Text2");
    SelectAllWhenEntered(deleteLabel_);
    SetAccessibleLabel(deleteLabel_, deleteCaption);
    connect(button("CmdDelete", 9360 + 60, 840, 1000), &QPushButton::clicked, this, [this] { DeleteDrawingClicked(); });
    connect(button("CmdDeleteAll", 10440 + 60, 840, 1300), &QPushButton::clicked, this,
            [this] { DeleteAllDrawingsClicked(); });

    picture_ = new HistoryPicture(area);
    picture_->setObjectName("Image1");
    picture_->setGeometry(0, Top(1320), Pixels(7815), Pixels(5295));

    grid_ = new QTableView(area);
    grid_->setObjectName("MSFlexGrid");
    grid_->setGeometry(0, Top(1320), Pixels(7335), Pixels(4935));
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setWordWrap(false);
    model_ = new StatisticsTableModel(context_.localization, grid_);
    grid_->setModel(model_);
    grid_->hide();
    SetAccessibleKey(grid_, "acc_stattable");

    chart_ = new AnalysisChart(area);
    chart_->setObjectName("TChart1");
    chart_->setGeometry(0, Top(1320), Pixels(5775), Pixels(4095));
    chart_->hide();
    SetAccessibleKey(chart_, "acc_chart");

    int top = 1320;
    for (const ChartButton& chartButton : kChartButtons) {
        QPushButton* command = button(chartButton.name, 7800, top, 1575);
        command->hide();
        const auto metric = chartButton.metric;
        connect(command, &QPushButton::clicked, this, [this, metric] {
            if (metric) MetricChartClicked(*metric); else HotColdChartClicked();
        });
        chartButtons_.push_back(command);
        top += 600;
    }
    checkValue_ = new QCheckBox(area);
    checkValue_->setObjectName("CheckValue");
    checkValue_->setChecked(true);
    checkValue_->setGeometry(Pixels(7920), Top(6840), Pixels(1700), Pixels(300));
    checkValue_->hide();
    connect(checkValue_, &QCheckBox::toggled, this, [this](bool checked) { chart_->SetMarksVisible(checked); });

    averageText_ = new QLineEdit(area);
    averageText_->setObjectName("TxtPingjun");
    averageText_->hide();
    averageText_->setFocusPolicy(Qt::NoFocus);  // never shown: it only carries the chart's title
}

void AnalysisWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Relayout();
}

void AnalysisWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Relayout();
}

void AnalysisWindow::Relayout() {
    if (picture_ == nullptr) return;
    const int width = frameGeometry().width() * kTwipsPerPixel;
    const int height = frameGeometry().height() * kTwipsPerPixel;
    const int top = Top(1320);
    // The platform's sizes are of the outer window; keep the bottom edge inside the client area.
    const int room = std::max(0, centralWidget()->height() - top - 4);
    const int tableHeight = std::min(Pixels(height - 1800), room);
    if (width - 130 > 0 && tableHeight > 0) {
        picture_->resize(Pixels(width - 130), tableHeight);
        grid_->resize(Pixels(width - 130), tableHeight);
    }
    if (width - 1800 > 0 && tableHeight > 0) chart_->resize(Pixels(width - 1800), tableHeight);
    if (width - 1700 > 0) {
        for (QPushButton* command : chartButtons_) command->move(Pixels(width - 1700), command->y());
        checkValue_->move(Pixels(width - 1700), checkValue_->y());
    }
}

void AnalysisWindow::ShowChartArea(bool chart) {
    chart_->setVisible(chart);
    for (QPushButton* command : chartButtons_) command->setVisible(chart);
    checkValue_->setVisible(chart);
}

void AnalysisWindow::ButtonClick(const QString& key) {
    // The count is kept whatever the command; a count that cannot be written is no reason to stop.
    (void)SaveStatCount(context_.programFolder, count_->text().toStdString());
    picture_->hide();
    if (key == QLatin1String("fenxi") || key == QLatin1String("fenxi2") || key == QLatin1String("fenbu")) {
        ShowChartArea(false);
        grid_->hide();
        ShowTable(key == QLatin1String("fenxi")    ? TableKind::Analyze
                  : key == QLatin1String("fenxi2") ? TableKind::Analyze2
                                                   : TableKind::Distribute);
        grid_->show();
    } else if (key == QLatin1String("ChartDisp")) {
        ShowChartArea(true);
        grid_->hide();
    } else if (key == QLatin1String("daoru")) {
        ImportDrawingsClicked();
    } else if (key == QLatin1String("daochu")) {
        ExportDrawingsClicked();
    } else if (key == QLatin1String("guanbi")) {
        close();
    }
}

QString AnalysisWindow::DatabaseProblem(const char* key, const std::string& detail) const {
    return context_.localization.Text(key) + '\n' + QString::fromStdString(detail);
}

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

void AnalysisWindow::ShowTable(TableKind kind) {
    const auto drawings = Recent(StatisticsLimit(count_->text().toStdString()));
    model_->SetTable(BuildStatisticsTable(kind, drawings.value_or(std::vector<DrawRecord>{}), context_.currentGame,
                                          DisplayLabel));
    // The design widths, widened where this font needs more room for the heading or a cell
    // (the first and the last row stand for the rest: measuring thousands of rows would stall).
    const auto& table = model_->Table();
    const QFontMetrics metrics(grid_->font());
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        int width = metrics.horizontalAdvance(model_->HeadingText(static_cast<int>(column)));
        for (const auto* row : {table.rows.empty() ? nullptr : &table.rows.front(), table.rows.empty() ? nullptr : &table.rows.back()}) {
            if (row != nullptr) width = std::max(width, metrics.horizontalAdvance(QString::fromStdString((*row)[column].text)));
        }
        grid_->setColumnWidth(static_cast<int>(column), std::max(Pixels(table.columns[column].widthTwips), width + 12));
    }
    grid_->scrollToBottom();
}

void AnalysisWindow::MetricChartClicked(ChartMetric metric) {
    const auto drawings = Recent(StatisticsLimit(count_->text().toStdString()));
    const MetricChartData chartData =
        MetricChart(metric, drawings.value_or(std::vector<DrawRecord>{}), context_.currentGame);
    std::vector<AnalysisChart::Point> points;
    points.reserve(chartData.points.size());
    for (const ChartPoint& point : chartData.points) {
        points.push_back({point.value, LabelText(point.label), QColor(point.colour.red, point.colour.green, point.colour.blue)});
    }
    QString title = context_.localization.Text("pingjunzhi");
    if (chartData.average) {
        title += QString::fromStdString(AverageText(*chartData.average, '.')).replace('.', QLocale().decimalPoint());
    }
    averageText_->setText(title);
    chart_->ShowLine(points, averageText_->text());
}

void AnalysisWindow::HotColdChartClicked() {
    const auto drawings = Recent(StatisticsLimit(count_->text().toStdString()));
    const HotColdChartData chartData = HotColdChart(drawings.value_or(std::vector<DrawRecord>{}), context_.currentGame);
    std::vector<AnalysisChart::Point> points;
    for (const ChartPoint& point : chartData.points) {
        points.push_back({point.value, QString::fromStdString(point.label),
                          QColor(point.colour.red, point.colour.green, point.colour.blue)});
    }
    chart_->ShowBars(points, context_.localization.Text("cmdhotcold"));
}

void AnalysisWindow::AddDrawingClicked() {
    if (Trimmed(entry_[0]).isEmpty() || Trimmed(entry_[1]).isEmpty()) return;
    const Database* database = database_.Get();
    if (database == nullptr) return;
    const CurrentGame& game = context_.currentGame;
    const DrawingEntryInput input{entry_[0]->text().toStdString(), entry_[1]->text().toStdString(),
                                  entry_[2]->text().toStdString(), entry_[3]->text().toStdString()};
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
        case EntryProblem::Kind::MainNumbers: message = text.Text("msgentrynumbers").arg(game.match).arg(game.from); break;
        case EntryProblem::Kind::Bonus: message = text.Text("msgentrybonus").arg(game.from); break;
        case EntryProblem::Kind::StoreFailed: message = DatabaseProblem("msgentryfail", problem.detail); break;
    }
    context_.messages.ShowText(this, message);
    const int field = static_cast<int>(problem.field);
    if (field < static_cast<int>(entry_.size())) {
        entry_[static_cast<std::size_t>(field)]->setFocus();
        entry_[static_cast<std::size_t>(field)]->selectAll();
    }
}

void AnalysisWindow::DeleteDrawingClicked() {
    const Database* database = database_.Get();
    if (database == nullptr) return;
    const auto deleted = DeleteDrawing(*database, context_.currentGame.cpid, deleteLabel_->text().toStdString());
    if (!deleted) {
        context_.messages.ShowText(this, DatabaseProblem("msgdeletefail", deleted.error().message));
    } else if (*deleted == DeleteOutcome::NotFound) {
        context_.messages.Show(this, "msgdeletenone");
    } else {
        context_.messages.Show(this, "message33", Prompts::Icon::Information);
        emit DrawingsChanged();
    }
}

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

void AnalysisWindow::ImportDrawingsClicked() {
    const QString fileName = context_.prompts.ChooseOpenFile(this, QString::fromLatin1(kImportFilter));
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
        auto* dialog = new PublishedImportDialog(context_, *database, fileName, content.toStdString(), this);
        connect(dialog, &PublishedImportDialog::DrawingsImported, this, &AnalysisWindow::DrawingsChanged);
        dialog->open();
        return;
    }
    const auto report = ImportDrawings(*database, game, std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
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
    for (std::size_t index = 0; index < report->rejected.size() && index < kListedLines; ++index) {
        const RejectedLine& line = report->rejected[index];
        message += '\n';
        message += line.reason == RejectedLine::Reason::NoNumbers
                       ? text.Text("msgimportnonumbers").arg(line.lineNumber)
                       : text.Text("msgimportbadnumbers").arg(line.lineNumber).arg(game.match).arg(game.from);
    }
    if (report->rejected.size() > kListedLines) {
        message += '\n' + text.Text("msgimportmore").arg(report->rejected.size() - kListedLines);
    }
    context_.messages.ShowText(this, message, Prompts::Icon::Information);
    if (report->added > 0) emit DrawingsChanged();
}

void AnalysisWindow::ExportDrawingsClicked() {
    const long limit = ExportLimit(count_->text().toStdString());
    const QString fileName = context_.prompts.ChooseSaveFile(this, QString::fromLatin1(kTextFilter));
    if (fileName.isEmpty()) return;
    const Database* database = database_.Get();
    if (database == nullptr) return;
    const auto written = ExportDrawings(*database, context_.currentGame.cpid, limit, fileName.toStdString());
    if (!written) {
        context_.messages.ShowText(this, fileName + ' ' + context_.localization.Text("msgsavefail") + '\n' +
                                             QString::fromStdString(written.error()));
        return;
    }
    context_.messages.Show(this, "message36", Prompts::Icon::Information);
}

}  // namespace tesseron
