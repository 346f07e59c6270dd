/*
 * A Qt tab that leads the user through a chain of steps. The user loads a prediction file,
 * extracts its numbers into an editable box, takes that box as the list of numbers, and combines
 * them into tickets of the current game's size, or loads a ticket file instead. The list is then
 * filtered in the background with the predictions and the bounds in lowBox_ and highBox_, and the
 * shown list can be saved. Three flags record which of the extract, combine and filter steps is
 * allowed; SetBusy disables every button during a run and afterwards restores those three from the
 * flags. list_ holds the combinations that listView_ shows, and listMatch_ holds the ticket size
 * they were built for. The status text is kept as a function, so that a language change can
 * compose it again.
 */
#include "smart/widgets/MediaPredictionTab.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/OpenDialog.h"
#include "app/widgets/SaveDialog.h"
#include "app/widgets/Translation.h"
#include "common/NumberText.h"
#include "shared/widgets/CombinationListView.h"
#include "shared/widgets/FilterWork.h"
#include "shared/widgets/TicketSaveWork.h"
#include "smart/core/MediaStatistics.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

namespace tesseron {

namespace {
QPushButton* Button(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

QLineEdit* Box(QWidget* parent, const char* name, const QString& text = {}, bool readOnly = false) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    return box;
}

// The lambda holds the Localization by reference and looks up each key when it is called, so a
// report composed later uses the language current at that moment.
MessageLookup LookupIn(const Localization& localization) {
    return [&localization](std::string_view key) { return localization.Text(key).toStdString(); };
}

CombinationListNames MediaListNames() {
    CombinationListNames names;
    names.lines = "List2";
    names.previous = "CmdPre2";
    names.next = "CmdNext2";
    names.goTo = "CmdGoTo2";
    names.pageBox = "Text17";
    names.pagesCaption = "LabYegong2";
    names.pageCount = "Lab0ye2";
    names.save = "CmdSave3";
    return names;
}
}  // namespace

// The left column gets a stretch of 2 and the list view a stretch of 3. The extract, combine and
// filter buttons start disabled, until the step before each one has succeeded.
MediaPredictionTab::MediaPredictionTab(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* loadPredictions = Button(this, "CmdLoadYuce");
    left->addWidget(loadPredictions);
    predictionList_ = new QListWidget(this);
    predictionList_->setObjectName("List3");
    predictionList_->setUniformItemSizes(true);
    SetAccessibleKey(predictionList_, "acc_predictions");
    left->addWidget(predictionList_, 1);
    loadReport_ = Box(this, "TxtZairu", {}, true);
    SetAccessibleKey(loadReport_, "acc_loadreport");
    left->addWidget(loadReport_);
    extractButton_ = Button(this, "Cmdtiqu");
    left->addWidget(extractButton_);
    numbersBox_ = Box(this, "Text4");
    SetAccessibleKey(numbersBox_, "acc_medianumbers");
    // Only digits and commas can be typed into the number box; the bounds accept digits only and
    // start at 1 and 5.
    numbersBox_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,]*"), numbersBox_));
    left->addWidget(numbersBox_);
    auto* takeList = Button(this, "CmdInput");
    left->addWidget(takeList);
    status_ = Box(this, "Text5", {}, true);
    SetAccessibleKey(status_, "acc_status");
    left->addWidget(status_);
    auto* listButtons = new QHBoxLayout;
    combineButton_ = Button(this, "CmdMozuhe");
    auto* loadTickets = Button(this, "CmdLoad");
    listButtons->addWidget(combineButton_);
    listButtons->addWidget(loadTickets);
    left->addLayout(listButtons);
    auto* bounds = new QHBoxLayout;
    auto* include = new QLabel(this);
    include->setObjectName("LabInclude");
    include->setWordWrap(true);
    lowBox_ = Box(this, "Text6", QStringLiteral("1"));
    highBox_ = Box(this, "Text15", QStringLiteral("5"));
    SetAccessibleLabel(lowBox_, include, "acc_lower");
    SetAccessibleLabel(highBox_, include, "acc_upper");
    for (QLineEdit* bound : {lowBox_, highBox_}) {
        bound->setMaximumWidth(40);
        bound->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), bound));
    }
    auto* to = new QLabel(this);
    to->setObjectName("LabTo");
    // The caption on a line of its own: beside the boxes it would wrap into a narrow column.
    left->addWidget(include);
    bounds->addWidget(lowBox_);
    bounds->addWidget(to);
    bounds->addWidget(highBox_);
    bounds->addStretch(1);
    left->addLayout(bounds);
    auto* run = new QHBoxLayout;
    filterButton_ = Button(this, "CmdMostart");
    cancelButton_ = Button(this, "CmdCancel");
    run->addWidget(filterButton_);
    run->addWidget(cancelButton_);
    left->addLayout(run);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("Bar2");
    // Both keep their room while hidden: nothing below them moves when a run starts or ends.
    for (QWidget* busyOnly : std::initializer_list<QWidget*>{cancelButton_, bar_}) {
        QSizePolicy policy = busyOnly->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        busyOnly->setSizePolicy(policy);
        busyOnly->hide();
    }
    left->addWidget(bar_);
    layout->addLayout(left, 2);

    // The format lambda reads listMatch_ each time it is called, so the shown lines follow the
    // ticket size of the list currently held.
    listView_ = new CombinationListView(
        context_, list_,
        [this] {
            return TicketLineFormat{listMatch_, 0, {}};
        },
        this, MediaListNames());
    layout->addWidget(listView_, 3);
    work_ = new BackgroundWork(bar_, this);
    connect(listView_, &CombinationListView::SaveRequested, this, &MediaPredictionTab::SaveList);

    extractButton_->setEnabled(false);
    combineButton_->setEnabled(false);
    filterButton_->setEnabled(false);

    connect(loadPredictions, &QPushButton::clicked, this, &MediaPredictionTab::LoadPredictions);
    connect(extractButton_, &QPushButton::clicked, this, &MediaPredictionTab::ExtractNumbers);
    connect(takeList, &QPushButton::clicked, this, &MediaPredictionTab::TakeNumberList);
    connect(combineButton_, &QPushButton::clicked, this, &MediaPredictionTab::Combine);
    connect(loadTickets, &QPushButton::clicked, this, &MediaPredictionTab::LoadTickets);
    connect(filterButton_, &QPushButton::clicked, this, &MediaPredictionTab::StatisticsFilter);
    connect(cancelButton_, &QPushButton::clicked, this, &MediaPredictionTab::CancelWork);
    // Called last, once every child widget exists.
    TranslateWindow(this, context_.localization);
}

// Runs first in destruction, while list_ and predictions_ still exist; a running filter reads both
// of them by reference, and its finish handler uses this.
MediaPredictionTab::~MediaPredictionTab() { work_->Abandon(); }

QString MediaPredictionTab::Text(const char* key) const { return context_.localization.Text(key); }

// Empty: nothing in the tab depends on the game until a step reads context_.currentGame.
void MediaPredictionTab::FitToGame() {}

// A null compose clears the box and leaves nothing for changeEvent to redraw.
void MediaPredictionTab::ShowStatus(std::function<QString()> compose) {
    composeStatus_ = std::move(compose);
    status_->setText(composeStatus_ ? composeStatus_() : QString());
}

void MediaPredictionTab::ShowStatusKey(const char* key) {
    ShowStatus([this, key] { return Text(key); });
}

// On a language change, the stored status and the load report are composed again in the new
// language.
void MediaPredictionTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        if (composeStatus_) status_->setText(composeStatus_());
        if (!predictions_.predictions.empty()) {
            loadReport_->setText(
                QString::fromStdString(PredictionLoadReport(predictions_, LookupIn(context_.localization))));
        }
    }
    QWidget::changeEvent(event);
}

// findChildren also reaches the buttons inside listView_. All of them except Cancel are switched
// off. When the run ends, all of them are switched on, and then the three step buttons are set
// back from their flags, so this order matters.
void MediaPredictionTab::SetBusy(bool busy) {
    for (auto* button : findChildren<QPushButton*>()) {
        if (button != cancelButton_) button->setEnabled(!busy);
    }
    numbersBox_->setReadOnly(busy);
    if (!busy) {
        extractButton_->setEnabled(extractEnabled_);
        combineButton_->setEnabled(combineEnabled_);
        filterButton_->setEnabled(filterEnabled_);
    }
    cancelButton_->setVisible(busy);
    emit BusyChanged(busy);
}

// A failed read leaves the previous predictions and the list as they were; each kind of error
// picks its own message, and kUnreadable keeps the general one.
void MediaPredictionTab::LoadPredictions() {
    const QString file = ChooseFileToOpen(context_, this, QStringLiteral("text files(*.txt)|*.txt"));
    if (file.isEmpty()) return;  // a cancelled dialog changes nothing
    const auto load = ReadPredictionFile(file.toStdString());
    if (!load) {
        const PredictionFileError& error = load.error();
        QString reason = Text("msgopenfail");
        switch (error.kind) {
            case PredictionFileError::Kind::kTooManyNumbers: reason = Text("msgpredictionline").arg(error.line); break;
            case PredictionFileError::Kind::kNumberTooLarge:
                reason = Text("msgpredictionnumber").arg(error.line).arg(QString::fromStdString(error.number));
                break;
            case PredictionFileError::Kind::kTooManyPredictions:
                reason = Text("msgpredictionmany").arg(static_cast<qulonglong>(kMaxMediaPredictions));
                break;
            case PredictionFileError::Kind::kUnreadable: break;
        }
        context_.messages.ShowText(this, file + ' ' + reason);
        return;
    }
    // New predictions make the combine and filter steps wait for a new list of numbers; list_
    // itself is not cleared.
    combineEnabled_ = false;
    filterEnabled_ = false;
    combineButton_->setEnabled(false);
    filterButton_->setEnabled(false);
    predictions_ = std::move(*load);
    predictionList_->clear();
    QStringList lines;
    for (const MediaPrediction& prediction : predictions_.predictions) {
        lines << QString::fromStdString(PredictionListLine(prediction));
    }
    predictionList_->addItems(lines);
    loadReport_->setText(QString::fromStdString(PredictionLoadReport(predictions_, LookupIn(context_.localization))));
    extractEnabled_ = true;
    extractButton_->setEnabled(true);
}

// Fills the box and the status only; none of the step flags changes.
void MediaPredictionTab::ExtractNumbers() {
    const std::vector<std::int16_t> numbers = tesseron::ExtractNumbers(predictions_);
    ShowStatus([this, count = numbers.size()] {
        return QString::fromStdString(ExtractReport(count, LookupIn(context_.localization)));
    });
    numbersBox_->setText(QString::fromStdString(JoinPlainNumbers(numbers)));
}

// Three outcomes. Pieces outside the game's range show a message and change nothing else. Another
// kind of error clears the list and shows message1, while mediaNumbers_ keeps its previous numbers
// and the box is rewritten with them. Success replaces the numbers and lists them. Combining is
// allowed after the last two outcomes.
void MediaPredictionTab::TakeNumberList() {
    const int from = context_.currentGame.from;
    const auto numbers = tesseron::TakeNumberList(numbersBox_->text().toStdString(), from);
    if (!numbers && !numbers.error().outside.empty()) {
        // The typed text stays as it is, so the user corrects it instead of typing it again.
        QStringList outside;
        for (const std::string& piece : numbers.error().outside) outside << QString::fromStdString(piece);
        context_.messages.ShowText(this, Text("msgmediaoutside").arg(from).arg(outside.join(QStringLiteral(", "))));
        return;
    }
    combineEnabled_ = false;
    filterEnabled_ = false;
    filterButton_->setEnabled(false);
    listView_->Lines()->clear();
    if (!numbers) {
        ShowStatusKey("message1");
    } else {
        mediaNumbers_ = *numbers;
        QStringList lines;
        for (std::int16_t number : mediaNumbers_) lines << QString::fromStdString(TwoDigit(number));
        listView_->Lines()->addItems(lines);
        ShowStatus([this, count = mediaNumbers_.size()] {
            return QString::fromStdString(NumberListReport(count, LookupIn(context_.localization)));
        });
    }
    numbersBox_->setText(QString::fromStdString(JoinPlainNumbers(mediaNumbers_)));
    combineEnabled_ = true;
    combineButton_->setEnabled(true);
}

// Fails with a message when CombineMediaNumbers returns no list. Otherwise listMatch_ is taken
// from the current game, so that the lines are formatted with the size they were combined with,
// and filtering becomes allowed.
void MediaPredictionTab::Combine() {
    if (work_->IsRunning()) return;
    auto raw = CombineMediaNumbers(mediaNumbers_, context_.currentGame.match);
    if (!raw) {
        context_.messages.Show(this, "msgmediatoomany");
        return;
    }
    listMatch_ = context_.currentGame.match;
    list_.ReplaceRaw(std::move(*raw));
    ShowStatus([this, count = list_.RawCount()] {
        return QString::fromStdString(CombineReport(count, LookupIn(context_.localization)));
    });
    listView_->ShowFirstPage();
    filterEnabled_ = true;
    filterButton_->setEnabled(true);
}

// The ticket size is read before the file, and the same value sets listMatch_. Loaded tickets
// disable combining and allow filtering.
void MediaPredictionTab::LoadTickets() {
    if (work_->IsRunning()) return;
    const QString file = ChooseFileToOpen(context_, this, QStringLiteral("txt files(*.txt)|*.txt"));
    if (file.isEmpty()) return;  // a cancelled dialog changes nothing
    const int match = context_.currentGame.match;
    auto rows = ReadMediaTickets(file.toStdString(), match);
    if (!rows) {
        context_.messages.ShowText(this, file + ' ' + Text("msgopenfail"));
        return;
    }
    combineEnabled_ = false;
    combineButton_->setEnabled(false);
    filterEnabled_ = true;
    filterButton_->setEnabled(true);
    listMatch_ = match;
    list_.ReplaceRaw(std::move(*rows));
    ShowStatus([this, count = list_.RawCount()] {
        return QString::fromStdString(TicketLoadReport(count, LookupIn(context_.localization)));
    });
    listView_->ShowFirstPage();
}

// raw and predictions are captured by reference: SetBusy disables the buttons that would replace
// them, and the number box turns read-only. Each handler that replaces them also returns while
// work_ is running. Bounds that are not numbers are read by their leading value.
void MediaPredictionTab::StatisticsFilter() {
    if (work_->IsRunning()) return;
    if (predictions_.predictions.empty()) return;  // no predictions: the filter stops at once
    const int lo = LeadingInt16(lowBox_->text().toStdString());
    const int hi = LeadingInt16(highBox_->text().toStdString());
    const RawCombinations& raw = list_.Raw();
    const std::vector<MediaPrediction>& predictions = predictions_.predictions;
    const int match = listMatch_;
    SetBusy(true);
    ShowStatus(nullptr);  // the last result is not this run's
    RunFilterInBackground(
        *work_,
        [&raw, &predictions, match, lo, hi](const FilterControl& control) {
            return RunMediaFilter(raw, match, predictions, lo, hi, control);
        },
        [this](FilterRunOutcome& outcome) {
            SetBusy(false);
            if (!outcome && outcome.error() == FilterFailure::OutOfMemory) {
                context_.messages.Show(this, "msgtoolarge");
                return;
            }
            if (!outcome || work_->CancelRequested()) {
                ShowStatusKey("msgcancelled");
                return;
            }
            const std::int64_t removed = outcome->removed;
            const std::int64_t kept = outcome->remaining;
            list_.ReplaceFiltered(std::move(outcome->survivors), true);
            ShowStatus([this, removed, kept] {
                return QString::fromStdString(MediaFilterReport(removed, kept, LookupIn(context_.localization)));
            });
            listView_->ShowFirstPage();
            combineEnabled_ = false;
            combineButton_->setEnabled(false);
        });
}

// The save dialog belongs to the top-level window. A cancelled save only shows the cancelled
// status; any other failure is reported for the chosen file.
void MediaPredictionTab::SaveList() {
    if (work_->IsRunning()) return;
    const QString file = ChooseFileToSave(context_, window(), QStringLiteral("txt files(*.txt)|*.txt"));
    if (file.isEmpty()) return;
    SetBusy(true);
    SaveShownTicketsInBackground(*work_, list_, TicketLineFormat{listMatch_, 0, {}}, file,
                                 [this, file](const TicketSaveOutcome& outcome) {
                                     SetBusy(false);
                                     if (!outcome && outcome.error().cancelled) ShowStatusKey("msgcancelled");
                                     else if (!outcome) ReportSaveFailure(context_, window(), file);
                                 });
}

// Only asks for a stop; the filter's finish handler checks CancelRequested to tell a cancelled run
// from a finished one.
void MediaPredictionTab::CancelWork() { work_->Cancel(); }

}  // namespace tesseron
