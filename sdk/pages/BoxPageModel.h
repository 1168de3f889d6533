#pragma once
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/GameCode.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/ViewModel.h"

#include <functional>
#include <memory>
#include <utility>

namespace sdk {

// The opening road that the bubble, float, pop-up and offline boxes and the slot machine share: a
// show is refused at once while the page is open or the scene's switch is off; otherwise the
// enter-SDK configuration gives the scene's rules (the server's entry or the defaults), the model's
// own gate runs, and the show pacing decides. Every show ends in exactly one of the request's two
// actions; a refusal tells the listener OnFail(""). An answer that arrives after the model was
// replaced or forgotten is dropped.
template <class T>
class BoxPageModel : public JQSDK::ViewModel<T> {
public:
    void Show(std::shared_ptr<SDKViewLifeListener> target) override {
        if (this->ViewIsShow(this->sceneType) || !JQSDK::SceneEntrance(this->sceneType)) {
            DropShowData();
            if (target) target->OnFail("");
            return;
        }
        KeepShowData();
        this->listener = target;
        ReqStar(nullptr, [target] {
            if (target) target->OnFail("");
        });
    }

    void ReqStar(std::function<void()> success, std::function<void()> fail) override {
        this->SetReqCallBack(success, fail);
        std::weak_ptr<int> alive = alive_;
        EnterSDKConfigManager::Instance()->GetConfig(
            [this, alive, success = std::move(success), fail = std::move(fail)](std::shared_ptr<const JQEnterSdkConfig> config) {
                if (alive.expired()) return;
                Answered(config != nullptr, success, fail);
            });
    }
    void ReqFinished(std::function<void()>, std::function<void()>) override {}

protected:
    // The data of the Show overload that started this show, kept once the show is let through and
    // dropped when it is refused at once.
    virtual void KeepShowData() {}
    virtual void DropShowData() {}
    // The model's own rule between the scene rules and the pacing; false: not opened.
    virtual bool PassesGate() { return true; }

private:
    void Answered(bool configured, const std::function<void()>& success, const std::function<void()>& fail) {
        if (!configured) return Run(fail);
        const GameCode* code = FrameConst::gameCodeMap.Find(this->sceneType);
        this->SceneConfig = EnterSDKConfigManager::Instance()->GetGameSceneConfig(ToString(code ? *code : GameCode::None));
        if (!PassesGate()) return Run(fail);
        // Two shows asked for while the configuration loaded: the second finds the page open.
        if (this->ViewIsShow(this->sceneType) || !this->IsTimeToShow()) return Run(fail);
        this->ShowView();
        Run(success);
    }
    static void Run(const std::function<void()>& action) {
        if (action) action();
    }

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace sdk
