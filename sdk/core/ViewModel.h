#pragma once
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQEnterSdkConfig.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/PageModelBase.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/TrackModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// The base of every reward-page model: the lazily made singleton of T, its page's scene rules and
// show pacing (first request, lock count, lock interval, daily cap, interstitial pacing) and the
// page's open and report helpers. The counters live in memory and restart with the app; the daily
// count is stored under "{0}_current_level" with the scene type's name, which the daily reset uses.
template <class T>
class JQSDK::ViewModel : public PageModelBase {
public:
    static T* Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            PageModelBase::Record([] { Slot().reset(); });
        }
        return slot.get();
    }
    // Puts `model` in the singleton's place (a test's scripted double of T); null: a fresh T at the
    // next Instance(). Nothing keeps the old instance's address.
    static void SetInstance(std::unique_ptr<T> model) {
        Slot() = std::move(model);
        if (Slot()) PageModelBase::Record([] { Slot().reset(); });
    }

    std::optional<JQGameSceneConfig> SceneConfig;
    std::shared_ptr<SDKViewLifeListener> listener;
    SceneType sceneType = SceneType::None;
    // When the page last appeared (milliseconds since 1970, UTC); unset: the earliest date, so the
    // first interval always passes. Set by the page.
    std::optional<std::int64_t> lastShowTime;

    int currentLevel() const { return engine::PlayerPrefs::GetInt(CurrentLevelKey(), 0); }
    void SetCurrentLevel(int value) { engine::PlayerPrefs::SetInt(CurrentLevelKey(), value); }

    virtual void Show(std::shared_ptr<SDKViewLifeListener> listener) = 0;
    virtual void ReqStar(std::function<void()> success, std::function<void()> fail) = 0;
    virtual void ReqFinished(std::function<void()> success, std::function<void()> fail) = 0;

    // {"data": {"gameCode": "<the scene's game code>"}}, one space after each colon.
    std::string GetReqParam() const {
        const GameCode* code = FrameConst::gameCodeMap.Find(sceneType);
        return std::string(R"({"data": {"gameCode": ")") + ToString(code ? *code : GameCode::None) + "\"}}";
    }

    virtual bool IsUpLimit() {
        return SceneConfig && SceneConfig->levelMaxPerDay >= 0 && currentLevel() >= SceneConfig->levelMaxPerDay;
    }

    bool IsTimeToShow() {
        const std::string name = ToString(sceneType);
        if (SceneConfig && SceneConfig->levelMaxPerDay >= 0 && currentLevel() >= SceneConfig->levelMaxPerDay) {
            engine::Log::Info("<color=#FF0000>" + name + "</color> 已达到单日可玩上限，每日可玩上限次数：<color=#FF0000>" +
                              std::to_string(SceneConfig->levelMaxPerDay) + "</color>");
            return false;
        }
        ++_firstOpenTimes;
        ++_OpenTimes;
        if (SceneConfig) {
            if (_firstOpenTimes == SceneConfig->firstTimes) {
                _OpenTimes = 0;
                return true;
            }
            if (_OpenTimes < SceneConfig->lockTimes) {
                engine::Log::Info("<color=#FF0000>" + name + "</color> 配置间隔出现时机：<color=#FF0000>" +
                                  std::to_string(SceneConfig->lockTimes) + "</color> 当前打开次数：<color=#FF0000>" +
                                  std::to_string(_OpenTimes) + "</color>");
                return false;
            }
        }
        if (SceneConfig && lastShowTime) {
            const double seconds = static_cast<double>(engine::Clock::UtcNowMilliseconds() - *lastShowTime) / 1000.0;
            if (seconds <= SceneConfig->lockInterval) {
                engine::Log::Info("<color=#FF0000>" + name + "</color> 距离上次出现时间：<color=#FF0000>" +
                                  engine::Format("{0:N0}", seconds) + "</color> 要求间隔：<color=#FF0000>" +
                                  std::to_string(SceneConfig->lockInterval) + "</color>");
                return false;
            }
        }
        _OpenTimes = 0;
        return true;
    }

    bool IsShowInterstitialAd() {
        if (!SceneConfig) return false;
        ++_firstSceneCloseTime;
        ++_sceneCloseTime;
        if ((SceneConfig->firstInterstitial > 0 && _firstSceneCloseTime == SceneConfig->firstInterstitial) ||
            (SceneConfig->screenInterstitial > 0 && _sceneCloseTime >= SceneConfig->screenInterstitial)) {
            _sceneCloseTime = 0;
            return true;
        }
        // The third placeholder is the close count.
        engine::Log::Info("<color=#FF0000>" + ToString(sceneType) + "</color> 配置间隔插屏出现时机：<color=#FF0000>" +
                          std::to_string(SceneConfig->screenInterstitial) + "</color> 当前关闭次数：<color=#FF0000>" +
                          std::to_string(_sceneCloseTime) + "</color>");
        return false;
    }

    // The page's report and SDKUIManager::ShowView; at its cap the boxes stay shut (the pop-up
    // box's toast belongs to its own model, which overrides OnUpLimit).
    void ShowView() {
        if (IsUpLimit()) {
            switch (sceneType) {
            case SceneType::FloatBox:
            case SceneType::BubbleBox:
            case SceneType::OfflineBox: return;
            case SceneType::PopupBox: OnUpLimit(); return;
            default: break;
            }
        }
        ReportEvent_pageShow(sceneType);
        SDKUIManager::Instance()->ShowView(sceneType, listener);
    }
    void DestroyView() { SDKUIManager::Instance()->DestroyView(sceneType); }
    virtual void ShowSettlement() {}
    virtual void SyncCoin() {}
    virtual bool IsAdPlay() { return true; }

    bool ViewIsShow(SceneType) { return SDKUIManager::Instance()->IsShow(sceneType); }

    void ReportEvent_pageShow(SceneType scene) { SDKReport::ReportLogged("page_show", {{"page_name", PageName(scene)}}); }
    // "buttom_click" with the spin status and the sign-in day; a missing day goes out as JSON null.
    void ReportEvent_spinClick() {
        const std::optional<std::string> day = GetSignCheckDay();
        SDKReport::ReportLogged("buttom_click", {{"page_name", PageName(sceneType)},
                                      {"buttom_stutas", std::to_string(GetSpinStatus())},
                                      {"check-day", day}});
    }
    int GetSpinStatus() { return IsUpLimit() ? 3 : IsAdPlay() ? 2 : 1; }
    virtual std::optional<std::string> GetSignCheckDay() { return std::nullopt; }

protected:
    // What a pop-up box at its cap does instead of opening.
    virtual void OnUpLimit() {}

    int _firstOpenTimes = 0;
    int _OpenTimes = 0;
    int _firstSceneCloseTime = 0;
    int _sceneCloseTime = 0;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }

    static std::string PageName(SceneType scene) {
        const std::string* name = FrameConst::gameStaticMap.Find(scene);
        return name ? *name : ToString(scene);
    }
    std::string CurrentLevelKey() const { return ToString(sceneType) + "_current_level"; }
};

} // namespace sdk
