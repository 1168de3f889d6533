#pragma once
#include "engine/storage/PlayerPrefs.h"
#include "sdk/extends/JQExtendsEntrance.h"

namespace sdk {

// The newcomer-welfare entrance on a game screen's SDK button (hidden while the feature's switch is
// off), and the feature's stored guide flag: 1 while the feature is active for this player, which is
// when the score store counts the newcomer tasks. The key is shared with stored settings of earlier
// runs and must not change.
class JQNewcomerWelfareEntrance : public JQExtendsEntrance<ExtendsSceneType::NewcomerWelfare> {
public:
    static constexpr const char* NewcomerWelfareGuideKey = "NewcomerWelfareGuide";

    static int NewcomerWelfareGuide() { return engine::PlayerPrefs::GetInt(NewcomerWelfareGuideKey, 0); }
    static void SetNewcomerWelfareGuide(int value) { engine::PlayerPrefs::SetInt(NewcomerWelfareGuideKey, value); }
};

} // namespace sdk
