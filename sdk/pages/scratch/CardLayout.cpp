/*
 * Deals award and filler symbols to random cells, then pushes the result into the cell items.
 * Layout stores the award id first, because the reset builds the filler pool around it and the
 * deal then uses up both pools. The same id later decides which cells animate.
 */
#include "sdk/pages/scratch/CardLayout.h"

#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "sdk/pages/scratch/CardItem.h"

namespace sdk {

void CardLayout::Layout(int award) {
    awardId = award;
    ResetLayout();
    SetCardData();
    for (const auto& [cell, symbol] : cardDic) {
        if (cell >= static_cast<int>(items.size())) continue;
        auto* item = items[static_cast<std::size_t>(cell)].Get();
        if (!item) continue;
        // A symbol beyond the sprite list still reaches its cell, with a null sprite.
        auto sprite = symbol < static_cast<int>(randomImages.size()) ? randomImages[static_cast<std::size_t>(symbol)] : nullptr;
        item->SetIcon(symbol, sprite, symbol == awardId ? nullptr : grayMat);
    }
}

void CardLayout::ResetLayout() {
    cardDic.clear();
    cellsLeft_.clear();
    symbolsLeft_.clear();
    for (int cell = 0; cell < CellCount; ++cell) cellsLeft_.push_back(cell);
    for (int symbol = 0; symbol < SymbolCount; ++symbol)
        if (symbol != awardId) symbolsLeft_.push_back(symbol);
}

void CardLayout::SetCardData() {
    for (int dealt = 0; dealt < CellCount && !cellsLeft_.empty(); ++dealt) {
        // Cells and fillers are drawn without replacement, so none repeats. With award 2, the
        // first three draws might put it in cells 4, 0 and 7; the other six take from 0, 1, 3, 4,
        // 5, 6 and 7, leaving one symbol unused.
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cellsLeft_.size())));
        const int cell = cellsLeft_[pick];
        cellsLeft_.erase(cellsLeft_.begin() + static_cast<std::ptrdiff_t>(pick));
        if (dealt < AwardCells || symbolsLeft_.empty()) {
            cardDic[cell] = awardId;
            continue;
        }
        const auto symbolPick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(symbolsLeft_.size())));
        cardDic[cell] = symbolsLeft_[symbolPick];
        symbolsLeft_.erase(symbolsLeft_.begin() + static_cast<std::ptrdiff_t>(symbolPick));
    }
}

void CardLayout::PlayAwardCardAni() {
    for (auto& ref : items) {
        auto* item = ref.Get();
        if (!item) continue;
        // Stopping the other cells also resets their pose and scale.
        if (item->cardId == awardId) item->PlayAni();
        else item->StopAni();
    }
}

} // namespace sdk
