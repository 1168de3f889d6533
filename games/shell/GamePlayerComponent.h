#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

#include <string>
#include <vector>

namespace games {

// The player's state across plays of one game scene: the count of distinct play days, the first
// run's level, each prop's tutorial state, the board games' goal and score texts, and saving the
// running board when the app loses focus (only once the board's screen has started).
class GamePlayerComponent : public fw::IComponent {
public:
    static inline engine::Ref<GamePlayerComponent> Instance;
    // The stored float of its own that the day counter keeps: seconds of the last play day's local
    // midnight since the local epoch. Whole days of seconds fit a 32-bit float exactly.
    static constexpr const char* LastDayKey = "lastDay";

    bool isInit = false;
    std::vector<int> propGuide;
    std::string pg;

    void InitOver() { isInit = true; }
    void SaveData();
    std::string GetGoalDes() const;
    std::string PopStarGetGoalDes() const;
    std::string GetNowDes() const;
    std::string PopStarGetNowDes() const;
    int GetPropGuideState(int index) const;
    void SetPropGuideState(int index, int num);
    // True on a play day already counted; on a later calendar date, counts it and gives false.
    bool isSameDay();
    static engine::DateTime ConvertLongToDateTime(double timeStamp);
    static void ConvertDateTimeToLong(const engine::DateTime& time);
    // An interstitial advert in the settlement page's placement; its answers are ignored.
    void Interstitial();

protected:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
};

} // namespace games
