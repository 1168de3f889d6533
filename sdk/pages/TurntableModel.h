#pragma once
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/ViewModel.h"
#include "sdk/pages/RZDataCommon.h"

#include <functional>
#include <memory>
#include <optional>

namespace sdk {

// The turntable's model (game code "LuckyWheel", report name "spin"). The turntable is switched off
// in this build (JQSDK::SceneEntrance(Turntable) is false): every show ends in its listener's
// OnFail("") at once and nothing is requested. Switched on, a show takes the wheel's rules from the
// enter-SDK configuration and its sectors from the game service, then opens the page; a spin asks
// the game service, which alone draws the sector and pays its award.
class TurntableModel : public JQSDK::ViewModel<TurntableModel> {
public:
    static constexpr const char* StartPath = "/api/game/lucky_wheel/start";
    static constexpr const char* FinishedPath = "/api/game/lucky_wheel/finished";
    // The most sectors a wheel is laid with: beyond it icons and amounts no longer fit a sector.
    static constexpr std::size_t MaxAwards = 12;

    TurntableModel() { sceneType = SceneType::Turntable; }

    // The wheel's sectors, one award each, as the page lays them.
    RZTurntableConfig config;
    // The answer of the last spin: the award won and the balance after it.
    std::optional<RZData_Turntable> result;

    void Show(std::shared_ptr<SDKViewLifeListener> target) override;
    // Switched off: `fail` at once. Switched on: the rules, the sectors, then the page.
    void ReqStar(std::function<void()> success, std::function<void()> fail) override;
    // A spin. Switched off: `fail` at once, so a page never stays busy after its advert. Switched on:
    // `success` once `result` holds an award that is one of the wheel's sectors.
    void ReqFinished(std::function<void()> success, std::function<void()> fail) override;
    // The award of the last spin on the settlement page, which may double it.
    void ShowSettlement() override;

    // The sector of the last spin's award, or -1.
    int ResultIndex() const;

private:
    void Sectors(const std::function<void()>& success, const std::function<void()>& fail);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace sdk
