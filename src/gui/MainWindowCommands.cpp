// The main window's commands that reach outside the program: help, mail, about, calculator.

#include "app/core/CalculatorLookup.h"
#include "app/core/HelpFile.h"
#include "app/widgets/AboutBox.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/WheelTab.h"
#include "gui/MainWindow.h"
#include "print/core/PrintTickets.h"
#include "print/widgets/PrintDialog.h"
#include "smart/widgets/MediaPredictionTab.h"
#include "smart/widgets/SmartPickTab.h"

#include <QFileInfo>
#include <QListWidget>

namespace tesseron {

void MainWindow::ShowHelp() {
    const std::filesystem::path manual =
        context_.shippedFolder / std::string(HelpFileName(context_.localization.CurrentLanguage()));
    const QString file = QString::fromStdString(manual.string());
    // A missing file is caught before OpenUrl is tried; either failure gives the same message.
    if (!QFileInfo::exists(file) || !context_.desktop.OpenUrl(QUrl::fromLocalFile(file))) {
        context_.messages.Show(this, "msghelpmissing");
    }
}

namespace {

// The tickets a list shows, in its order, gathered off the window's thread in steps that the
// progress bar and Cancel follow. The list stays put meanwhile: the print dialog is modal.
TicketGathering GatherShown(const CombinationList& list, int match) {
    // The list is captured by reference, so it must outlive the gathering.
    return [&list, match](WorkProgress& progress) -> std::optional<tesseron::PrintTickets> {
        // Each step covers 65536 tickets.
        constexpr std::int64_t kStep = 1 << 16;
        const std::int64_t count = list.ShownCount();
        tesseron::PrintTickets tickets(match);
        tickets.Reserve(count);
        std::vector<std::uint8_t> numbers(static_cast<std::size_t>(match));
        // The ranges are 1-based and inclusive: for 150000 tickets the steps are 1–65536,
        // 65537–131072 and 131073–150000. Cancel is checked before each step, and a cancelled run
        // returns nothing, so partly gathered tickets are discarded.
        for (std::int64_t first = 1; first <= count; first += kStep) {
            if (progress.cancel) return std::nullopt;
            const std::int64_t last = std::min(count, first + kStep - 1);
            list.VisitShown(first, last, [&](std::int64_t, const TicketNumbers& positions) {
                // Only as many numbers are copied as both the ticket size and the stored positions
                // allow.
                for (std::size_t i = 0; i < numbers.size() && i < positions.size(); ++i) {
                    numbers[i] = static_cast<std::uint8_t>(positions[i]);
                }
                tickets.Add(numbers);
            });
            progress.Report(last, count);
        }
        return tickets;
    };
}

std::optional<tesseron::PrintTickets> TicketsOfLines(const QStringList& lines, const LotteryGame& game) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) texts.push_back(line.toStdString());
    auto read = PrintTicketsFromLines(texts, game);
    // Lines that cannot be read give no tickets, which OpenPrintDialog then reports as nothing to
    // print.
    if (!read) return std::nullopt;
    return std::move(*read);
}

LotteryGame GameForPrinting(const CurrentGame& current, std::int16_t match) {
    LotteryGame game;
    game.cpid = current.cpid;
    game.cpname = current.cpname;
    game.from = current.from;
    // The match is passed in, so PrintLines can print tickets of a size other than the game's.
    game.match = match;
    return game;
}

}  // namespace

void MainWindow::PrintTickets() {
    const LotteryGame game = GameForPrinting(context_.currentGame, context_.currentGame.match);
    // The tab shown decides which tickets are printed.
    QWidget* page = tabs_->currentWidget();
    std::optional<tesseron::PrintTickets> tickets;
    TicketGathering gather;
    const auto gatherList = [&](const CombinationList& list, int match, bool busy) {
        // Only a busy tab refuses; an empty list or a match of 0 leaves `gather` empty, which ends
        // in the nothing-to-print message.
        if (busy) return false;
        if (list.ShownCount() > 0 && match > 0) gather = GatherShown(list, match);
        return true;
    };
    if (page == CombinationPage()) {
        // The list as shown, filtered or not, in its order.
        if (!gatherList(combinationTab_->List(), game.match, combinationTab_->Work().IsRunning())) {
            context_.messages.Show(this, "msgprintbusy", Prompts::Icon::Information);
            return;
        }
    } else if (page == MediaPredictionPage()) {
        const BackgroundWork* work = mediaPredictionTab_->Work();
        if (!gatherList(mediaPredictionTab_->List(), mediaPredictionTab_->ListMatch(),
                        work != nullptr && work->IsRunning())) {
            context_.messages.Show(this, "msgprintbusy", Prompts::Icon::Information);
            return;
        }
    } else if (page == WheelPage()) {
        QStringList lines;
        const QListWidget* list = wheelTab_->Tickets();
        for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
        tickets = TicketsOfLines(lines, game);
    } else if (page == SmartPickPage()) {
        tickets = TicketsOfLines(smartPickTab_->RandomTicketLines(), game);
    }
    // On any other tab, both `tickets` and `gather` stay empty, so the dialog reports that there
    // is nothing to print.
    OpenPrintDialog(game, std::move(tickets), std::move(gather), this);
}

void MainWindow::PrintLines(const QStringList& lines, int ticketSize, QWidget* from) {
    // A made wheel's tickets may be shorter or longer than the game's: printed as they are.
    const LotteryGame game = GameForPrinting(context_.currentGame, static_cast<std::int16_t>(ticketSize));
    // With no parent given, the main window is used as the dialog's parent.
    OpenPrintDialog(game, TicketsOfLines(lines, game), {}, from != nullptr ? from : this);
}

void MainWindow::OpenPrintDialog(const LotteryGame& game, std::optional<tesseron::PrintTickets> tickets,
                                 TicketGathering gather, QWidget* parent) {
    // When a gathering is present, the dialog opens even with no tickets; otherwise it needs at
    // least one ticket and a positive match.
    if (!gather && (!tickets || tickets->Count() == 0 || game.match <= 0)) {
        context_.messages.Show(parent, "msgprintnone", Prompts::Icon::Information);
        return;
    }
    PrintDocument document;
    if (tickets) document.tickets = std::move(*tickets);
    document.from = game.from;
    document.gameName = game.cpname;
    // Slip settings are kept per game id; a game with none kept starts with the document's default
    // slip.
    if (const auto kept = slipSettings_.find(game.cpid); kept != slipSettings_.end()) document.slip = kept->second;
    const auto day = Today(context_.clock);
    // Month and day are zero-padded to two digits, so month 3, day 5 gives "-03-05".
    document.date = QStringLiteral("%1-%2-%3")
                        .arg(static_cast<int>(day.year()))
                        .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
                        .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'))
                        .toStdString();
    PrintDialog dialog(context_, std::move(document), parent, std::move(gather));
    // The dialog is modal, which is why the list may be read by reference while it gathers.
    dialog.exec();
    // The game's slip settings as the dialog left them, kept with the saved state.
    slipSettings_[game.cpid] = dialog.Document().slip;
}

void MainWindow::OpenMail() {
    // Nothing is reported when no mail handler is installed.
    context_.desktop.OpenUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kVendorSupportMail)));
}

void MainWindow::ShowAbout() {
    AboutBox about(context_.desktop, this);
    about.exec();
}

void MainWindow::StartCalculator() {
    const auto calculator = FindCalculator(context_.shippedFolder, context_.desktop.SearchPath().toStdString());
    // Whether the calculator is not found or fails to start, the same message is shown.
    if (!calculator || !context_.desktop.StartProgram(QString::fromStdString(calculator->string()), {})) {
        context_.messages.Show(this, "msgcalcmissing", Prompts::Icon::Information);
    }
}

}  // namespace tesseron
