#pragma once
#include "engine/core/Event.h"
#include "sdk/core/GameCode.h"
#include "sdk/core/PageModelBase.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/SceneType.h"
#include "sdk/pages/RZDataCommon.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// The settlement page's model: the award that the game service granted a page, shown with the new
// balance, and its doubling by the game service after a rewarded advert. `sceneType` is the page
// that granted the award; its name is the placement of the page's adverts and of the board games'
// prop refills, and it stays at the last page shown. A page without a game code cannot be doubled:
// its doubling is refused here rather than sent under another page's code.
class SettlementModel : public PageModelBase {
public:
    static constexpr const char* DoublesPath = "/api/game/doubles";
    // The game service's text for an award that may not be doubled (none, not doublable, done).
    static constexpr const char* NotDoublableText = "202104";

    static SettlementModel* Instance();

    std::optional<RZDataCommon> data;
    SceneType sceneType = SceneType::None;
    GameCode gameCode = GameCode::None;
    // Raised after the page is destroyed.
    engine::Event<> closeCallback;
    bool isGetDoubleAward = false;

    const std::optional<RZDataCommon>& Data() const { return data; }

    // Shows the page with the award; no award only logs. The balance goes to the score system.
    void Show(std::optional<RZDataCommon> postData, SceneType scene, std::shared_ptr<SDKViewLifeListener> listener);
    // Asks for the doubling of the shown award; nothing without one. `fail` gets the server's text.
    void ReqDouble(std::function<void()> success, std::function<void(const std::string&)> fail);

    void ReportEvent_rewardReceive(bool isDouble);
    void ReportEvent_rewardButtomClick(bool isNoThank);
    // The report name of `sceneType`.
    std::string PageName() const;

private:
    void Doubled(const std::string& text, const std::function<void()>& success,
                 const std::function<void(const std::string&)>& fail);
};

} // namespace sdk
