/*
 * Shows a shared, read-only ticket store and a check outcome in Qt item views, making each cell's
 * text only when a view asks for it. TicketLinesModel gives one row per store line;
 * PrizeLinesModel adds hit and optional bonus columns and maps view rows to store lines through an
 * optional row list. Replacing the store, outcome or rows resets the model, while new wording only
 * signals a repaint.
 */
#include "smart/widgets/PrizeCheckModels.h"

namespace tesseron {

namespace {
constexpr int kTicketColumn = 0;
constexpr int kHitsColumn = 1;
constexpr int kBonusColumn = 2;

// Qt counts rows in int, so a store of more than INT_MAX lines shows only its first INT_MAX lines
// rather than a count that wraps negative.
int ShownRows(std::size_t count) {
    return static_cast<int>(std::min<std::size_t>(count, static_cast<std::size_t>(INT_MAX)));
}
}  // namespace

void TicketLinesModel::SetStore(std::shared_ptr<const TicketStore> store) {
    beginResetModel();
    store_ = std::move(store);
    endResetModel();
}

int TicketLinesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !store_) return 0;
    return ShownRows(store_->Count());
}

QVariant TicketLinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !store_ || !index.isValid()) return {};
    const std::string line = store_->Line(static_cast<std::size_t>(index.row()));
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

std::string PrizeWords::Line(const PrizeLineHits& line, bool hasBonus) const {
    std::string text(line.text);
    text += "   ";
    text += Hits(line.hits);
    // The bonus text is appended only for a drawing with bonus numbers and a line that hit one;
    // otherwise the line ends after its hit text, e.g. the ticket, three spaces, then "Matched 3
    // numbers".
    if (hasBonus && line.bonusHits > 0) {
        text += "   ";
        text += bonusHit;
    }
    return text;
}

void PrizeLinesModel::SetResult(std::shared_ptr<const TicketStore> store,
                                std::shared_ptr<const PrizeCheckOutcome> outcome, PrizeWords words) {
    beginResetModel();
    store_ = std::move(store);
    outcome_ = std::move(outcome);
    // A new result drops any earlier row list, since it was built for the previous outcome; the
    // view goes back to every line in file order.
    rows_ = nullptr;
    words_ = std::move(words);
    endResetModel();
}

void PrizeLinesModel::SetRows(PrizeRowList rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void PrizeLinesModel::SetWords(PrizeWords words) {
    words_ = std::move(words);
    // No reset: the rows and their order stay and only texts change, so the views repaint headers
    // and cells without losing their place.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

std::size_t PrizeLinesModel::LineOf(int row) const {
    const auto at = static_cast<std::size_t>(row);
    return rows_ ? (*rows_)[at] : at;
}

int PrizeLinesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !store_ || !outcome_) return 0;
    return ShownRows(rows_ ? rows_->size() : store_->Count());
}

int PrizeLinesModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !outcome_) return 0;
    return outcome_->HasBonus() ? 3 : 2;
}

QVariant PrizeLinesModel::data(const QModelIndex& index, int role) const {
    // The row is checked against rowCount again because a row list can be shorter than the store,
    // and LineOf indexes that list unchecked.
    if (role != Qt::DisplayRole || !store_ || !outcome_ || !index.isValid() || index.row() >= rowCount()) return {};
    const std::size_t line = LineOf(index.row());
    switch (index.column()) {
        case kTicketColumn: {
            const std::string text = store_->Line(line);
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case kHitsColumn: return QString::fromStdString(words_.Hits(outcome_->Hits(*store_, line)));
        case kBonusColumn:
            return outcome_->BonusHits(*store_, line) > 0 ? QString::fromStdString(words_.bonusHit) : QString();
        default: return {};
    }
}

QVariant PrizeLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(words_.headings.size())) {
        return QString::fromStdString(words_.headings[static_cast<std::size_t>(section)]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace tesseron
