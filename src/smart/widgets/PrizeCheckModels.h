#pragma once
// List4 and List5 as views over the ticket store: a file of millions of lines is shown
// without an item per line. List5's lines are made when they are painted.

#include "smart/core/PrizeCheck.h"

#include <QAbstractListModel>

#include <memory>

namespace tesseron {

// List4: the loaded lines.
class TicketLinesModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void SetStore(std::shared_ptr<const TicketStore> store);
    const std::shared_ptr<const TicketStore>& Store() const { return store_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const TicketStore> store_;
};

// List5: each line, three blanks, message31, its hits and message26.
class PrizeLinesModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void SetResult(std::shared_ptr<const TicketStore> store, PrizeCheckOutcome outcome, QString hitWord,
                   QString numbersWord);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const TicketStore> store_;
    PrizeCheckOutcome outcome_;
    std::string hitWord_;
    std::string numbersWord_;
};

}  // namespace tesseron
