#pragma once
// A table of counts for the number statistics (gaps, pairs, positions): whole numbers in
// cells, headings looked up in the language table each time they are shown (so they follow
// a language switch), the numeric value as the sort key, and optional marks: rows shown as
// standing out, and cells shaded by their count.

#include <QAbstractTableModel>
#include <QColor>

#include <string>
#include <vector>

namespace tesseron {

class Localization;

class CountTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Heading {
        std::string key;       // the heading's text key; empty: the argument alone, as a two-digit number
        int argument = -1;     // replaces %1 of the key's text when not negative
        bool numbers = false;  // the column holds pool numbers, written with two digits
    };
    // The sort key of every cell: its value.
    static constexpr int kSortRole = Qt::UserRole;

    CountTableModel(const Localization& localization, QObject* parent);

    // A negative cell stays empty (the pair grid's diagonal).
    void SetTable(std::vector<Heading> headings, std::vector<std::vector<int>> rows);
    // Rows that stand out (bold on a warm ground), with the key of the tip that says why.
    void SetMarkedRows(std::vector<bool> marked, std::string tipKey);
    // Cells from `firstColumn` on get a ground from white to deep red as their count nears `largest`.
    void SetShading(int firstColumn, int largest);
    // The headings are texts of the current language: the view asks for them again.
    void LanguageChanged();

    QString HeadingText(int column) const;
    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Localization& localization_;
    std::vector<Heading> headings_;
    std::vector<std::vector<int>> rows_;
    std::vector<bool> marked_;
    std::string markTipKey_;
    int shadingFrom_ = -1;
    int largest_ = 0;
};

}  // namespace tesseron
