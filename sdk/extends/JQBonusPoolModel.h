#pragma once
#include "engine/core/Event.h"
#include "sdk/core/ExtendsViewModel.h"
#include "sdk/core/JQAdRebateCoinInfo.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {

// The bonus pool's model: fetches the coin information for the score store and the pool's page, and
// hands an opening over to the host app's own bonus page. Every new coin information is published
// on infoSyncListener after the caller's own success action.
class JQBonusPoolModel : public DEDADUredode::ViewModel<JQBonusPoolModel> {
public:
    using InfoAction = std::function<void(const JQAdRebateCoinInfo&)>;
    using TextAction = std::function<void(const std::string&)>;

    static inline engine::Event<const JQAdRebateCoinInfo&> infoSyncListener;

    JQBonusPoolModel() { sceneType = ExtendsSceneType::BonusPool; }

    // Opens the host app's bonus page; the listener hears nothing.
    void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
    void Show(const JQAdRebateCoinInfo& info, std::shared_ptr<SDKViewLifeListener> listener);
    // With the loading page shown: the coin information into commonData, then `success`; or `fail`.
    void ReqStar(std::function<void()> success, std::function<void()> fail) override;

    // GET of the coin information. `success` and then infoSyncListener on code 0; `fail` (when set)
    // with the server's msg on another code, or with the transfer's error.
    void ReqConfig(InfoAction success, TextAction fail);
};

} // namespace sdk
