#pragma once
#include "engine/core/Behaviour.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/SceneType.h"

#include <string>

namespace sdk {

// The in-game entrance button of a reward page (slot machine, turntable, scratch card): shown only
// while the page's switch is on; a tap asks that page's model to show it.
class JQEntrance : public engine::Behaviour {
public:
    SceneType sceneType = SceneType::Slot;

    void FlushUI();
    void OpenView();

protected:
    void Start() override;
};

// A page listener that only logs its page's life events.
class FriendsPrizeLifeListener : public SDKViewLifeListener {
public:
    explicit FriendsPrizeLifeListener(std::string type) : type_(std::move(type)) {}
    void OnShow() override;
    void OnOpen() override;
    void OnFail(const std::string& error) override;
    void OnHide() override;
    void OnDestroy() override;

private:
    std::string type_;
};

} // namespace sdk
