#pragma once
// List4 and List5 as views over the ticket store: a file of millions of lines is shown
// without an item per line. List5's lines are made when they are painted, in the order and
// selection of the view the player chose (all lines, winners only, most hits first).

#include "smart/core/PrizeCheck.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// How a result line is worded, in the language of the moment it was made: plain strings, so
// that a save off the window's thread words its lines as the list shows them.
struct PrizeWords {
    std::string hitWord;                // message31, "Matched"
    std::string numberOne;              // "number"
    std::string numberMany;             // "numbers"
    std::string bonusHit;               // "+ bonus"
    std::vector<std::string> headings;  // ticket, matched, bonus

    std::string Hits(std::uint32_t hits) const {
        return hitWord + ' ' + std::to_string(hits) + ' ' + (hits == 1 ? numberOne : numberMany);
    }
    // The line as the list shows it and a save writes it.
    std::string Line(const PrizeLineHits& line, bool hasBonus) const;
};

// The rows a view shows: the store's line numbers in their order; null shows every line in
// file order.
using PrizeRowList = std::shared_ptr<const std::vector<std::uint32_t>>;

// List5: the ticket, its hits and, for a drawing with bonus numbers, its bonus hit.
class PrizeLinesModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetResult(std::shared_ptr<const TicketStore> store, std::shared_ptr<const PrizeCheckOutcome> outcome,
                   PrizeWords words);
    void SetRows(PrizeRowList rows);
    void SetWords(PrizeWords words);
    const std::shared_ptr<const TicketStore>& Store() const { return store_; }
    const std::shared_ptr<const PrizeCheckOutcome>& Outcome() const { return outcome_; }
    const PrizeRowList& Rows() const { return rows_; }
    const PrizeWords& Words() const { return words_; }
    // The store's line shown in `row`.
    std::size_t LineOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const TicketStore> store_;
    std::shared_ptr<const PrizeCheckOutcome> outcome_;
    PrizeRowList rows_;
    PrizeWords words_;
};

}  // namespace tesseron
