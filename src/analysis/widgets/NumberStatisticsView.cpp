/*
 * Stacks the gaps, pairs and positions pages under a row of three checkable buttons in a
 * QButtonGroup; each button's id is its page index. Show computes all three pages from the same
 * oldest-first drawings and then refreshes the translated texts. LanguageChanged also runs
 * whenever the gaps pane's copy action changes, which the translation walk causes.
 */
#include "analysis/widgets/NumberStatisticsView.h"

#include "analysis/core/NumberGaps.h"
#include "analysis/core/NumberPairs.h"
#include "analysis/core/NumberPositions.h"
#include "analysis/widgets/CountTableModel.h"
#include "analysis/widgets/GapsView.h"
#include "analysis/widgets/PairsView.h"
#include "analysis/widgets/PositionsView.h"
#include "analysis/widgets/StatisticsTablePane.h"
#include "app/widgets/AppContext.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tesseron {

NumberStatisticsView::NumberStatisticsView(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("NumberStatistics");
    auto* choice = new QButtonGroup(this);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    for (const char* name : {"CmdGaps", "CmdPairs", "CmdPositions"}) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setCheckable(true);
        // The id is the button's position, 0 to 2, in the same order as the pages added below, so
        // id and page index are one number.
        choice->addButton(button, static_cast<int>(pageButtons_.size()));
        buttons->addWidget(button);
        pageButtons_.push_back(button);
    }
    summary_ = new QLabel(this);
    summary_->setObjectName("LabStatWindow");
    summary_->setProperty("keepsOwnText", true);  // a count in words, set with the figures
    buttons->addSpacing(12);
    buttons->addWidget(summary_, 1);

    pages_ = new QStackedWidget(this);
    gaps_ = new GapsView(context, pages_);
    pairs_ = new PairsView(context, pages_);
    positions_ = new PositionsView(context, pages_);
    pages_->addWidget(gaps_);
    pages_->addWidget(pairs_);
    pages_->addWidget(positions_);
    // Toggled, not clicked: a screen reader's toggle action checks the button without a click.
    connect(choice, &QButtonGroup::idToggled, this, [this](int page, bool checked) {
        if (checked) ShowPage(page);
    });
    // Starts on the gaps page with CmdGaps checked. The toggle this causes calls ShowPage(0)
    // again, and that second call changes nothing.
    ShowPage(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(pages_, 1);

    // The window's translation walk gives the copy action its caption in the new language; that
    // change is the moment to fetch the headings, the chart's texts and the summary again.
    connect(gaps_->Pane()->CopyAction(), &QAction::changed, this, &NumberStatisticsView::LanguageChanged);
}

void NumberStatisticsView::Show(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game) {
    // The count is kept for the summary, which LanguageChanged writes again on every language
    // switch.
    drawings_ = static_cast<int>(oldestFirst.size());
    gaps_->Show(NumberGaps(oldestFirst, game));
    pairs_->Show(NumberPairs(oldestFirst, game));
    positions_->Show(NumberPositions(oldestFirst, game));
    // Run after filling the pages, so the summary shows the new count and the positions view
    // fetches its texts.
    LanguageChanged();
}

void NumberStatisticsView::ShowPage(int page) {
    if (page < 0 || page >= pages_->count()) return;
    pages_->setCurrentIndex(page);
    // Checking the button keeps the buttons in step when a page is chosen from code. When the
    // choice came from the button itself, it is already checked and nothing further is emitted.
    pageButtons_[static_cast<std::size_t>(page)]->setChecked(true);
}

int NumberStatisticsView::CurrentPage() const { return pages_->currentIndex(); }

void NumberStatisticsView::LanguageChanged() {
    summary_->setText(context_.localization.Text("msgstatwindow").arg(drawings_));
    // The pairs view has two panes, so four models are told to fetch their headings again.
    for (StatisticsTablePane* pane : {gaps_->Pane(), pairs_->Grid(), pairs_->List(), positions_->Pane()}) {
        pane->Model()->LanguageChanged();
    }
    positions_->LanguageChanged();
}

}  // namespace tesseron
