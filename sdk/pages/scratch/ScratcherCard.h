#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class RectTransform;
class Texture;
}

namespace sdk {

class CardLayout;
class EraseMask;

// One card of the scratch-card page: its symbol grid, its scratch-off cover and the eight covers it
// takes by card index. Any index is taken modulo the eight covers and symbols, so a visit of more
// than eight cards never reads past them.
class ScratcherCard : public engine::Behaviour {
public:
    static constexpr int CoverCount = 8;

    engine::Ref<CardLayout> cardLayout;
    engine::Ref<EraseMask> scratchers;
    engine::Ref<engine::RectTransform> winLayout;
    std::vector<std::shared_ptr<engine::Texture>> cards;  // the covers, by card index
    int cardId = 0;
    bool isAwardCard = false;

    // The cover and symbol of a card index.
    static int Wrapped(int cardIndex);

    void Layout(int cardIndex, bool isCurrentCard);
    void BindEraseEvent(std::function<void()> easerStart, std::function<void()> easerEnd,
                        std::function<void(double)> easerProgressUpdate);
    void SetCurCardEraseLock(bool isLock);
    void PlayCardAwardAni();
    void UpdateWinlayout();
    void UpdateCardLayout();

private:
    engine::Coroutine SpaceWinLine();
};

} // namespace sdk
