#include "smart/widgets/PrizeCheckModels.h"

namespace tesseron {

void TicketLinesModel::SetStore(std::shared_ptr<const TicketStore> store) {
    beginResetModel();
    store_ = std::move(store);
    endResetModel();
}

int TicketLinesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !store_) return 0;
    return static_cast<int>(std::min<std::size_t>(store_->Count(), static_cast<std::size_t>(INT_MAX)));
}

QVariant TicketLinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !store_ || !index.isValid()) return {};
    const std::string line = store_->Line(static_cast<std::size_t>(index.row()));
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

void PrizeLinesModel::SetResult(std::shared_ptr<const TicketStore> store, PrizeCheckOutcome outcome, QString hitWord,
                                QString numbersWord) {
    beginResetModel();
    store_ = std::move(store);
    outcome_ = std::move(outcome);
    hitWord_ = hitWord.toStdString();
    numbersWord_ = numbersWord.toStdString();
    endResetModel();
}

int PrizeLinesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !store_) return 0;
    return static_cast<int>(std::min<std::size_t>(store_->Count(), static_cast<std::size_t>(INT_MAX)));
}

QVariant PrizeLinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !store_ || !index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    return QString::fromStdString(PrizeLine(store_->Line(row), outcome_.Hits(*store_, row), hitWord_, numbersWord_));
}

}  // namespace tesseron
