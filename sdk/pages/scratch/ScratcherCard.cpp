/*
 * Prepares one scratch card for a card index and passes the page's calls on to its grid and cover.
 * Layout stores the index first, because the symbol layout reads it back from cardId. References
 * are looked up at each use, and a missing part is skipped.
 */
#include "sdk/pages/scratch/ScratcherCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "sdk/pages/scratch/CardItem.h"
#include "sdk/pages/scratch/CardLayout.h"
#include "sdk/pages/scratch/EraseMask.h"

#include <utility>

namespace sdk {

// The remainder keeps the sign of a negative index in C++, hence the second step: -1 gives -1,
// then 7, while 9 gives 1.
int ScratcherCard::Wrapped(int cardIndex) { return ((cardIndex % CoverCount) + CoverCount) % CoverCount; }

// A card that is not current gets only its cover; its symbols are laid once it is laid out as the
// current one.
void ScratcherCard::Layout(int cardIndex, bool isCurrentCard) {
    cardId = cardIndex;
    isAwardCard = isCurrentCard;
    const int index = Wrapped(cardIndex);
    auto* mask = scratchers.Get();
    if (mask && index < static_cast<int>(cards.size())) mask->EraseInit(cards[static_cast<std::size_t>(index)]);
    if (isCurrentCard) {
        UpdateWinlayout();
        StartCoroutine(SpaceWinLine());
        UpdateCardLayout();
    }
    // Stops a win pulse still running from the card's previous use.
    if (auto* layout = cardLayout.Get())
        for (auto& item : layout->items)
            if (auto* cell = item.Get()) cell->StopAni();
    if (mask) mask->GetGameObject()->SetActive(true);
}

void ScratcherCard::UpdateCardLayout() {
    if (auto* layout = cardLayout.Get()) layout->Layout(Wrapped(cardId));
}

void ScratcherCard::UpdateWinlayout() {
    if (auto* rect = winLayout.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The win line settles into its spacing a moment after the new grid is laid.
engine::Coroutine ScratcherCard::SpaceWinLine() {
    co_await engine::Seconds(0.1f);
    // The rect is looked up after the wait, since it may have gone in the meantime.
    auto* rect = winLayout.Get();
    if (!rect) co_return;
    if (auto* group = rect->GetGameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) {
        group->SetSpacing(20);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void ScratcherCard::BindEraseEvent(std::function<void()> easerStart, std::function<void()> easerEnd,
                                   std::function<void(double)> easerProgressUpdate) {
    auto* mask = scratchers.Get();
    if (!mask) return;
    // Each bind replaces the handlers of the one before; they do not add up.
    mask->eraserStartEvent = std::move(easerStart);
    mask->eraserEndEvent = std::move(easerEnd);
    mask->eraserProgressEvent = std::move(easerProgressUpdate);
}

void ScratcherCard::SetCurCardEraseLock(bool isLock) {
    if (auto* mask = scratchers.Get()) mask->SetLock(isLock);
}

void ScratcherCard::PlayCardAwardAni() {
    if (auto* layout = cardLayout.Get()) layout->PlayAwardCardAni();
}

} // namespace sdk
