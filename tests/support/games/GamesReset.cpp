// The games' shared state, reset around every test of a program that links the games: the tables
// are read again by the next test that asks (a test may point the resources at tables of its own),
// no game is chosen, and the pop-star and cash-rain pools are empty with the board unlocked.
#include "tests/support/SharedState.h"

#include "framework/ObjectPoolUtils.h"
#include "games/cashrain/CashRainComponent.h"
#include "games/cashrain/CashRainPieces.h"
#include "games/popstar/PopStarBubble.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/popstar/PopStarEffects.h"
#include "games/shell/GameManager.h"
#include "games/tables/GameTables.h"

namespace {

void ResetGames() {
    games::TableCrazyLevelList::Forget();
    games::TableCrazyGameConfigList::Forget();
    games::TablePopStarLevelList::Forget();
    games::TablePopStarGameConfigList::Forget();
    games::TableGuideList::Forget();
    games::TableCrazyBoxList::Forget();
    games::TableRainList::Forget();
    games::TableRainConfigList::Forget();
    games::TableRainRewardList::Forget();
    games::GameManager::GameIndex = -1;
    games::PopStarBubbleComponent::canProp = true;
    fw::ObjectPoolUtils<games::PopStarBubble>::Cleanup();
    fw::ObjectPoolUtils<games::PopStarBoom>::Cleanup();
    fw::ObjectPoolUtils<games::PopStarLink>::Cleanup();
    fw::ObjectPoolUtils<games::PopStarRedBurst>::Cleanup();
    fw::ObjectPoolUtils<games::PopStarEliminationEffAndIntegral>::Cleanup();
    games::ClearCashRainPools();
    games::CashRainComponent::AllGameCount = 0;
}

const testsupport::LayerReset gamesReset(3, ResetGames);

} // namespace
