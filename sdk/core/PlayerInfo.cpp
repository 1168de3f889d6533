#include "sdk/core/PlayerInfo.h"

#include "engine/core/Log.h"
#include "sdk/core/FrameConst.h"

namespace sdk {

void PlayerInfo::InitUserScoreInfo() {
    if (!FrameConst::loginInfo || FrameConst::loginInfo->configDto.gameScenesMap.Balance == 0) return;
    engine::Log::Warning("PlayerInfo.InitUserScoreInfo: the score store is not built yet; balances stay as they are");
}

} // namespace sdk
