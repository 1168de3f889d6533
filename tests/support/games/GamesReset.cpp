// The games' shared state, reset around every test of a program that links the games: the tables
// are read again by the next test that asks (a test may point the resources at tables of its own),
// and no game is chosen.
#include "tests/support/SharedState.h"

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
}

const testsupport::LayerReset gamesReset(3, ResetGames);

} // namespace
