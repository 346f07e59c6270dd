// The main window's commands that reach outside the program: help, mail, about, calculator.

#include "app/core/CalculatorLookup.h"
#include "app/core/HelpFile.h"
#include "app/widgets/AboutBox.h"
#include "app/widgets/AppContext.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/WheelTab.h"
#include "gui/MainWindow.h"
#include "print/core/PrintTickets.h"
#include "print/widgets/PrintDialog.h"

#include <QFileInfo>
#include <QListWidget>

namespace tesseron {

void MainWindow::ShowHelp() {
    const std::filesystem::path manual =
        context_.shippedFolder / std::string(HelpFileName(context_.localization.CurrentLanguage()));
    const QString file = QString::fromStdString(manual.string());
    if (!QFileInfo::exists(file) || !context_.desktop.OpenUrl(QUrl::fromLocalFile(file))) {
        context_.messages.Show(this, "msghelpmissing");
    }
}

namespace {

LotteryGame GameForPrinting(const CurrentGame& current, std::int16_t match) {
    LotteryGame game;
    game.cpid = current.cpid;
    game.cpname = current.cpname;
    game.from = current.from;
    game.match = match;
    return game;
}

// The print dialog over `parent` for the tickets read, or the message that there are none.
void OpenPrintDialog(AppContext& context, std::optional<PrintTickets> tickets, const LotteryGame& game,
                     QWidget* parent) {
    if (!tickets || tickets->Count() == 0 || game.match <= 0) {
        context.messages.Show(parent, "msgprintnone", Prompts::Icon::Information);
        return;
    }
    PrintDocument document;
    document.tickets = std::move(*tickets);
    document.from = game.from;
    document.gameName = game.cpname;
    const auto day = Today(context.clock);
    document.date = QStringLiteral("%1-%2-%3")
                        .arg(static_cast<int>(day.year()))
                        .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
                        .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'))
                        .toStdString();
    PrintDialog dialog(context, std::move(document), parent);
    dialog.exec();
}

}  // namespace

void MainWindow::PrintTickets() {
    const LotteryGame game = GameForPrinting(context_.currentGame, context_.currentGame.match);
    std::optional<tesseron::PrintTickets> tickets;
    QWidget* page = tabs_->currentWidget();
    if (page == CombinationPage()) {
        // The list as shown, filtered or not, in its order.
        const CombinationList& list = combinationTab_->List();
        tesseron::PrintTickets shown(game.match);
        std::vector<std::uint8_t> numbers(static_cast<std::size_t>(std::max<int>(game.match, 0)));
        for (std::int64_t ticket = 1; ticket <= list.ShownCount(); ++ticket) {
            const TicketNumbers positions = list.ShownTicket(ticket);
            for (std::size_t i = 0; i < numbers.size() && i < positions.size(); ++i) {
                numbers[i] = static_cast<std::uint8_t>(positions[i]);
            }
            shown.Add(numbers);
        }
        tickets = std::move(shown);
    } else if (page == WheelPage()) {
        std::vector<std::string> lines;
        const QListWidget* list = wheelTab_->Tickets();
        for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text().toStdString());
        if (auto read = PrintTicketsFromLines(lines, game)) tickets = std::move(*read);
    }
    OpenPrintDialog(context_, std::move(tickets), game, this);
}

void MainWindow::PrintLines(const QStringList& lines, int ticketSize, QWidget* from) {
    // A made wheel's tickets may be shorter or longer than the game's: printed as they are.
    const LotteryGame game = GameForPrinting(context_.currentGame, static_cast<std::int16_t>(ticketSize));
    std::vector<std::string> texts;
    for (const QString& line : lines) texts.push_back(line.toStdString());
    std::optional<tesseron::PrintTickets> tickets;
    if (auto read = PrintTicketsFromLines(texts, game)) tickets = std::move(*read);
    OpenPrintDialog(context_, std::move(tickets), game, from != nullptr ? from : this);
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
    if (!calculator || !context_.desktop.StartProgram(QString::fromStdString(calculator->string()), {})) {
        context_.messages.Show(this, "msgcalcmissing", Prompts::Icon::Information);
    }
}

}  // namespace tesseron
