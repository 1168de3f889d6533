#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "sdk/core/DEDADUredode.h"
#include "sdk/core/SceneType.h"

namespace sdk {

// Stand-in until the extension features arrive: the entrance components on the game screens' SDK
// buttons. Each refreshes its own visibility and stays hidden while its feature's switch is off,
// which every switch is; the real entrances replace this header in place.
template <ExtendsSceneType Type>
class JQExtendsEntrance : public engine::Behaviour {
public:
    void FlushUI() { GetGameObject()->SetActive(DEDADUredode::SceneEntrance(Type)); }

protected:
    void Start() override { FlushUI(); }
};

class JQBonusPoolEntrance : public JQExtendsEntrance<ExtendsSceneType::BonusPool> {};
class JQDailyBonusEntrance : public JQExtendsEntrance<ExtendsSceneType::DailyBonus> {};

} // namespace sdk
