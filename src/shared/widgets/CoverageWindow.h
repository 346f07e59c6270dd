#pragma once
// frmcoverage: what a set of tickets guarantees over every possible drawing of the current
// game: the table of (drawn numbers in the pool, best ticket, drawings), the same read as
// sentences, and the odds of one ticket. A modeless window the tabs' "Coverage" buttons fill;
// the count runs off its thread with progress and Cancel, and the table copies to the
// clipboard as tab-separated text.

#include "combos/core/TicketCoverage.h"
#include "shared/widgets/CoverageJob.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace tesseron {

struct AppContext;
class BackgroundWork;

class CoverageWindow final : public QWidget {
    Q_OBJECT
public:
    CoverageWindow(AppContext& context, QWidget* parent);
    ~CoverageWindow() override;

    // Counts the job's tickets for the current game; a count still running is dropped.
    void Start(const CoverageJob& job);
    void CancelWork();
    // CmdCoverageCopy and Ctrl+C: the table as tab-separated text, headings first.
    void CopyTable();
    QString TableText() const;

    QTableWidget* Table() const { return table_; }
    BackgroundWork& Work() const { return *work_; }
    // The table last counted, if any.
    const std::optional<CoverageTable>& Counted() const { return counted_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Every text built from the figures, in the current language.
    void ShowFigures();
    void ShowStatus(const QString& text);
    void SetBusy(bool busy);

    AppContext& context_;
    QAction* title_;
    QLabel* status_;
    QTableWidget* table_;
    QPlainTextEdit* sentences_;
    QPlainTextEdit* odds_;
    QPushButton* copyButton_;
    QPushButton* cancelButton_;
    QProgressBar* bar_;
    BackgroundWork* work_;

    std::optional<CoverageTable> counted_;
    int from_ = 0;
    int match_ = 0;
    std::int64_t ticketCount_ = 0;
    int poolSize_ = 0;
    // The status line's text as composed from keys, so that it follows a language switch.
    std::function<QString()> composeStatus_;
};

}  // namespace tesseron
