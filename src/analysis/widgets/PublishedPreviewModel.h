#pragma once
// The first lines of a published drawing file as the import will read them: line number, date,
// main numbers, bonus numbers, and "drawing", "header" or why the line will be refused.

#include "analysis/core/PublishedDrawings.h"

#include <QAbstractTableModel>

#include <vector>

namespace tesseron {

class Localization;

class PublishedPreviewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { LineColumn, DateColumn, MainColumn, BonusColumn, ReadAsColumn, ColumnCount };

    PublishedPreviewModel(const Localization& localization, QObject* parent);

    // `skipped`: per line, a drawing the import will skip (stored already, or earlier in the file).
    void SetLines(std::vector<PublishedLine> lines, std::vector<bool> skipped, const CurrentGame& game);
    const std::vector<PublishedLine>& Lines() const { return lines_; }
    QString ReadAsText(const PublishedLine& line, bool skipped = false) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Localization& localization_;
    std::vector<PublishedLine> lines_;
    std::vector<bool> skipped_;
    CurrentGame game_;
};

}  // namespace tesseron
