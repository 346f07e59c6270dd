#pragma once
// One table of the number statistics with what every such table offers: sorting by any
// column (click a heading), copying the selection as tab-separated text (Ctrl+C, the context
// menu or the copy button) and exporting the whole table, in its shown order, as a CSV file.

#include <QWidget>

#include <string_view>

class QAction;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;

namespace tesseron {

struct AppContext;
class CountTableModel;

class StatisticsTablePane final : public QWidget {
    Q_OBJECT
public:
    // `accessibleKey` names the table for screen readers.
    StatisticsTablePane(AppContext& context, std::string_view accessibleKey, QWidget* parent);

    CountTableModel* Model() const { return model_; }
    QTableView* Table() const { return table_; }
    QAction* CopyAction() const { return copy_; }
    QAction* ExportAction() const { return export_; }
    // Where one view shows two panes, their buttons are named for their table ("Copy from
    // the pair grid"), so that a screen reader tells the two "Copy" buttons apart.
    void NameButtons(std::string_view copyKey, std::string_view exportKey);

    // The selected cells, row by row in the shown order, tab-separated; the whole table with its
    // headings when nothing is selected.
    QString SelectionText() const;
    // The headings and every row in the shown order, comma-separated, CR LF line ends.
    QString CommaSeparatedText() const;

    // Widens each column to its heading in the current language (never narrower than the
    // default, so that the pair grid stays compact).
    void FitHeadings();

    void CopySelection();
    void ExportCommaSeparated();

protected:
    // Ctrl+C on the table copies the selection even where the window is not the active one
    // (the view alone would copy only its current cell).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList ShownRow(int row, const QList<int>& columns) const;

    AppContext& context_;
    CountTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    QAction* copy_;
    QAction* export_;
    QToolButton* copyButton_;
    QToolButton* exportButton_;
};

}  // namespace tesseron
