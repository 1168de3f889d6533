#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Material;
class Sprite;
}

namespace sdk {

class CardItem;

// The symbol grid of a scratch card: nine cells dealt so that the award symbol (the card index)
// fills exactly three cells at random and six different other symbols the rest, drawn grey.
class CardLayout : public engine::Behaviour {
public:
    static constexpr int SymbolCount = 8;
    static constexpr int CellCount = 9;
    static constexpr int AwardCells = 3;

    std::vector<std::shared_ptr<engine::Sprite>> randomImages;  // by symbol id 0 .. 7
    std::vector<engine::Ref<CardItem>> items;                    // the nine cells
    std::shared_ptr<engine::Material> grayMat;
    int awardId = 0;
    std::map<int, int> cardDic;  // cell index -> symbol id

    void Layout(int award);
    void SetCardData();
    void PlayAwardCardAni();
    void ResetLayout();

private:
    std::vector<int> cellsLeft_, symbolsLeft_;
};

} // namespace sdk
