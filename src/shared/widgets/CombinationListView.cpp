/*
 * A widget that shows a CombinationList one page at a time in a monospace list, with previous,
 * next and go-to buttons and a page-count label. Each button passes the page typed in the box to a
 * PageArithmetic function. That function returns an optional move holding the target page and, if
 * needed, new text for the box. ShowPage asks TicketsOnPage for the page's range and formats each
 * shown ticket with the format that lineFormat_ returns. The owner calls ShowFirstPage after
 * refilling the list, and the save button only emits SaveRequested.
 */
#include "shared/widgets/CombinationListView.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "combos/core/PageArithmetic.h"
#include "common/NumberText.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tesseron {

CombinationListView::CombinationListView(AppContext& context, const CombinationList& list,
                                         std::function<TicketLineFormat()> lineFormat, QWidget* parent,
                                         const CombinationListNames& names)
    : QWidget(parent), context_(context), list_(list), lineFormat_(std::move(lineFormat)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lines_ = new QListWidget(this);
    lines_->setObjectName(names.lines);
    // Every ticket line has the same height, so the list does not need to measure each item.
    lines_->setUniformItemSizes(true);
    SetAccessibleKey(lines_, "acc_ticketlines");
    QFont fixed = lines_->font();
    fixed.setFamily(QStringLiteral("Monospace"));
    // The TypeWriter hint picks a fixed-pitch fallback where no "Monospace" family exists, so the
    // number columns line up.
    fixed.setStyleHint(QFont::TypeWriter);
    lines_->setFont(fixed);
    layout->addWidget(lines_, 0, 0, 1, 4);

    auto* previous = new QPushButton(this);
    previous->setObjectName(names.previous);
    auto* next = new QPushButton(this);
    next->setObjectName(names.next);
    auto* goTo = new QPushButton(this);
    goTo->setObjectName(names.goTo);
    // The box starts at "0", which matches what ShowFirstPage writes for an empty list.
    pageBox_ = new QLineEdit(QStringLiteral("0"), this);
    pageBox_->setObjectName(names.pageBox);
    pageBox_->setMaximumWidth(60);
    SetAccessibleKey(pageBox_, "acc_page");
    auto* pagesCaption = new QLabel(this);
    pagesCaption->setObjectName(names.pagesCaption);
    pageCountLabel_ = new QLabel(this);
    pageCountLabel_->setObjectName(names.pageCount);
    pageCountLabel_->setProperty("keepsOwnText", true);  // shows the live page count
    auto* save = new QPushButton(this);
    save->setObjectName(names.save);
    // "Go to [2] of 5 pages" reads as one phrase in every language, so the page box sits
    // between the go-to button and the count.
    auto* moves = new QHBoxLayout;
    moves->addWidget(previous);
    moves->addWidget(next);
    moves->addStretch(1);
    moves->addWidget(save);
    auto* counter = new QHBoxLayout;
    counter->addWidget(goTo);
    counter->addWidget(pageBox_);
    counter->addWidget(pagesCaption);
    counter->addWidget(pageCountLabel_);
    counter->addStretch(1);
    layout->addLayout(moves, 1, 0, 1, 4);
    layout->addLayout(counter, 2, 0, 1, 4);

    connect(previous, &QPushButton::clicked, this, [this] {
        // With no move, nothing changes. A move without boxValue keeps the typed text and only
        // shows the page.
        if (const auto move = PreviousPage(TypedPage())) {
            if (move->boxValue) pageBox_->setText(QString::fromStdString(PageText(*move->boxValue)));
            ShowPage(move->page);
        }
    });
    connect(next, &QPushButton::clicked, this, [this] {
        // The page count is taken again from ShownCount on every click, so a change in what is
        // shown is respected.
        if (const auto move = NextPage(TypedPage(), PageCount(list_.ShownCount()))) {
            if (move->boxValue) pageBox_->setText(QString::fromStdString(PageText(*move->boxValue)));
            ShowPage(move->page);
        }
    });
    connect(goTo, &QPushButton::clicked, this, [this] {
        if (const auto move = GoToPage(TypedPage(), PageCount(list_.ShownCount()))) {
            if (move->boxValue) pageBox_->setText(QString::fromStdString(PageText(*move->boxValue)));
            ShowPage(move->page);
        }
    });
    connect(save, &QPushButton::clicked, this, &CombinationListView::SaveRequested);
    UpdatePageCountLabel();
}

void CombinationListView::changeEvent(QEvent* event) {
    // "0 pages" in the language just chosen, on every tab that shows a list.
    if (event->type() == QEvent::LanguageChange) UpdatePageCountLabel();
    QWidget::changeEvent(event);
}

// The page is read as a double, and the navigation functions receive it unrounded.
double CombinationListView::TypedPage() const { return LeadingValue(pageBox_->text().toStdString()); }

void CombinationListView::UpdatePageCountLabel() {
    // The count uses only the shown tickets. The count comes before the word because CountWord
    // chooses the word's form for that number.
    const auto pages = PageCount(list_.ShownCount());
    // "5243 pages" with a blank, on both list tabs, although the caption once ran the two together.
    pageCountLabel_->setText(QString::number(pages) + QLatin1Char(' ') +
                             context_.localization.CountWord("message24", static_cast<std::int64_t>(pages)));
}

void CombinationListView::ShowFirstPage() {
    UpdatePageCountLabel();
    // An empty list has no page 1: "0 of 0 pages", not "1 of 0 pages".
    pageBox_->setText(PageCount(list_.ShownCount()) == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    // Page 1 is requested even when the list is empty; what is listed then depends on the range
    // that TicketsOnPage returns.
    ShowPage(1);
}

void CombinationListView::ShowPage(double page) {
    const PageTickets tickets = TicketsOnPage(page, list_.ShownCount());
    // The format is fetched once per page, not once per line.
    const TicketLineFormat format = lineFormat_();
    QStringList lines;
    // One string buffer is reused and cleared for each ticket.
    std::string line;
    list_.VisitShown(tickets.first + 1, tickets.last, [&](std::int64_t ticket, const TicketNumbers& numbers) {
        line.clear();
        AppendTicketLine(line, ticket, numbers, format);
        lines << QString::fromStdString(line);
    });
    // The new lines are built in full before the widget is cleared, so the list is replaced in one
    // batch.
    lines_->clear();
    lines_->addItems(lines);
}

}  // namespace tesseron
