#pragma once
#include "sdk/core/DEDADUredode.h"
#include "sdk/core/PageModelBase.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/SDKViewLifeListener.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace sdk {

// The base of every extension-page model: the lazily made singleton of T, the page's listener, the
// last parsed answer of the feature's request (`commonData`, read by the page when it is set up) and
// the open helpers. Unlike the reward pages there is no pacing: a model that may open opens.
template <class T>
class DEDADUredode::ViewModel : public PageModelBase {
public:
    static T* Instance() {
        auto& instance = Slot();
        if (!instance) {
            instance = std::make_unique<T>();
            PageModelBase::Record([] { Slot().reset(); });
        }
        return instance.get();
    }

    ExtendsSceneType sceneType = ExtendsSceneType::None;
    std::shared_ptr<SDKViewLifeListener> listener;
    // The last parsed answer, whatever record the feature asks for; empty until it has answered.
    std::any commonData;

    virtual void Show(std::shared_ptr<SDKViewLifeListener> listener) = 0;
    virtual void ReqStar(std::function<void()> success, std::function<void()> fail) = 0;

    bool ViewIsShow(ExtendsSceneType type) { return SDKUIManager::Instance()->IsShow(type); }
    void DestroyView() { SDKUIManager::Instance()->DestroyView(sceneType); }

    // The page's report, then the view manager opens it with the model's listener.
    void ShowView() {
        ReportEvent_pageShow(sceneType);
        SDKUIManager::Instance()->ShowView(sceneType, listener);
    }

    void ReportEvent_pageShow(ExtendsSceneType scene) { SDKReport::ReportLogged("page_show", {{"page_name", ToString(scene)}}); }

protected:
    // The switch-off answer every gated model gives: the listener, when there is one, hears OnFail
    // with the empty text.
    static void FailListener(const std::shared_ptr<SDKViewLifeListener>& target) {
        if (target) target->OnFail("");
    }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

} // namespace sdk
