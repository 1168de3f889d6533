#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/IComponent.h"
#include "framework/OrderedDict.h"
#include "games/guide/Guide.h"
#include "games/guide/GuideHandler.h"
#include "games/guide/GuideTrigger.h"

#include <any>
#include <memory>
#include <string>

namespace games {

// The table-driven guide engine, on every game scene's start-up object. A guide is the rows of one
// id in the guide table; it starts when its first step's trigger arrives (at most once with
// trigger-once), runs its steps one by one and ends past its last step. While a guide runs only the
// objects its step points at take taps. Its id and step are stored at every change, so a restarted
// game resumes them. The games never call Init: until something does, the component only records
// itself. Its waits run on unscaled time, so a step that stops the game's time cannot hang it, and a
// guide that ends with the time stopped gives the game its time back.
class GuideManagerComponent : public fw::IComponent {
public:
    static inline engine::Ref<GuideManagerComponent> Instance;
    static constexpr const char* guideStatusKey = "guideStatus";

    fw::OrderedDict<int, Guide> guides;
    int curGuideId = 0;  // 0 or less: no guide runs
    int curDazi = 0;     // index into the running guide's steps
    engine::Ref<engine::GameObject> guildingGo, guildingGo2;
    bool isTriggerOnce = true;
    fw::OrderedDict<int, int> guideStatus;  // 1 once started
    bool isPointDown = false;
    bool isInit = false;
    std::unique_ptr<GuideHandler> handler;
    std::unique_ptr<GuideTrigger> trigger;

    // Set-up: reads the table, the stored state, installs the input hooks and the event listeners.
    // Only the first call works.
    void Init(bool isTriggerOnce);

    void StartGuide(int gId, int step);
    // Runs the given step, or the current one when none is given; a missing step ends the guide.
    void StartGuide(const TableGuide* gstep = nullptr);
    void ToNext();
    void CheckToNext();
    void CheckTriggerToNext();
    void CheckTriggerGuide(int tt, const std::string& t1, const std::string& t2);
    bool CheckContinueGuide();

    const Guide* GetGuide(int id) const;
    // The row, or null (a negative step or one past the end is logged).
    const TableGuide* GetGuideDazi(int id, int step) const;
    const TableGuide* GetCurGuide() const;
    const TableGuide* GetNext() const;
    int GetCurGuideType() const;
    bool IsGuiding() const { return curGuideId > 0; }
    bool CanSuperEven() const { return curGuideId <= 0; }
    bool IsTrigged(int id) const;
    void TokenTrigged(int id);
    void Save();
    void StopGuide();
    void HideGuideWindow();
    // A tap on the pointed object during a step of that handle type.
    void HandleTrigger(int ht);

    // The step's next after `seconds` of unscaled time, unless the guide has moved on meanwhile.
    void NextAfter(float seconds);
    // Remembers that a step stopped the game's time (or started it again).
    void TimeStopped(bool stopped) { stoppedTime_ = stopped; }

    static std::string GuideIdKey();
    static std::string GuideStepKey();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InstallHooks();
    void Listen(const std::string& event, std::function<void(const std::string&)> action);
    static std::string ParameterText(const std::any& parameter);
    static engine::Coroutine Wait(engine::Ref<GuideManagerComponent> self, float seconds, int guideId, int step);
    bool Off() const;

    bool stoppedTime_ = false;
    bool hooksInstalled_ = false;
};

} // namespace games
