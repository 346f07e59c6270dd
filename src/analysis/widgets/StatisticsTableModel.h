#pragma once
// One statistics table shown in a table view: the headings in the header, one row per drawing
// and a footer row that repeats the headings, with the table's colours and alignment.

#include "analysis/core/StatisticsTable.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace tesseron {

class Localization;

class StatisticsTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    StatisticsTableModel(const Localization& localization, QObject* parent);

    void SetTable(StatisticsTable table);
    const StatisticsTable& Table() const { return table_; }
    QString HeadingText(int column) const;
    // The headings (and the footer that repeats them) in the current language.
    void LanguageChanged();
    // A clicked heading: the drawing rows in that column's order; the footer stays last.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void ReadHeadings();

    const Localization& localization_;
    StatisticsTable table_;
    QStringList headings_;
};

}  // namespace tesseron
