/*
 * Keeps the player's place in a guide, as a guide id and a step index, and moves it forward. Init
 * loads the table, reads the saved place, and connects the input hooks and named events, so it has
 * to come before a guide is started. The handler runs a step and calls back into
 * CheckTriggerToNext, as do guided taps, finished waits and the closing of the talk window; that
 * either runs the following step or holds until its trigger fires. Moves to another step are saved
 * before the step runs, and StopGuide clears the id, the guided objects and any stopped time.
 */
#include "games/guide/GuideManagerComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventTrigger.h"
#include "framework/Data.h"
#include "framework/EventDispatcher.h"
#include "framework/MonoEventComponent.h"
#include "framework/UtilsTableData.h"
#include "games/guide/GuideType.h"
#include "games/shell/ViewParts.h"

namespace games {

using GuideType::HandleType;
using GuideType::TriggerType;

void GuideManagerComponent::Awake() { Instance = engine::Ref<GuideManagerComponent>(this); }

void GuideManagerComponent::OnDestroy() {
    // An instance that never installed the hooks leaves them alone, so it cannot remove those of
    // another.
    if (hooksInstalled_) {
        // The hooks are statics of the input-event component, which outlives the scene.
        fw::MonoEventComponent::CanControl = nullptr;
        fw::MonoEventComponent::OnClickGo = nullptr;
        fw::MonoEventComponent::OnDownGo = nullptr;
        fw::MonoEventComponent::OnUpGo = nullptr;
        fw::MonoEventComponent::OnEnterGo = nullptr;
    }
    // The time scale is global and would stay at 0 after this component is gone.
    if (stoppedTime_) engine::Time::SetTimeScale(1);
    if (Instance.Get() == this) Instance = {};
}

std::string GuideManagerComponent::GuideIdKey() { return engine::Application::ProductName() + "_GUIDE_ID"; }
// The spelling is part of the saved data; with another key a stored place would read as step 0.
std::string GuideManagerComponent::GuideStepKey() { return engine::Application::ProductName() + "_GUIDE_SETP"; }

// The value 1 switches guides off, and other values leave them on.
bool GuideManagerComponent::Off() const { return fw::Data::GuideOpen() == 1; }

// Only the first call has an effect; a later one returns at once, even with another argument.
void GuideManagerComponent::Init(bool triggerOnce) {
    if (isInit) return;
    isInit = true;
    for (const auto& row : TableGuideList::inst().list) {
        // The first row of an id creates its guide and later rows are appended, so rows of one id
        // need not be adjacent. A step index is the position in this list, not a number taken from
        // the row.
        auto& guide = guides[row.id];
        guide.id = row.id;
        guide.steps.push_back(row);
    }
    if (isTriggerOnce) {
        guideStatus = fw::UtilsTableData::GetIntIntDatasFromCache(guideStatusKey);
        for (const auto& [id, guide] : guides)
            if (!guideStatus.Contains(id)) guideStatus.Set(id, 0);
    }
    handler = std::make_unique<GuideHandler>(this);
    trigger = std::make_unique<GuideTrigger>(this);
    // With nothing saved both are 0, and 0 is also the id StopGuide stores.
    curGuideId = engine::PlayerPrefs::GetInt(GuideIdKey(), 0);
    curDazi = engine::PlayerPrefs::GetInt(GuideStepKey(), 0);
    InstallHooks();

    const std::pair<const char*, TriggerType> events[] = {
        {"OnFirstEnterGame", TriggerType::FirstEnterGame},
        {"OnCleanChess", TriggerType::CleanChess},
        {"OnOpenWindow", TriggerType::OpenWindow},
        {"OnCloseWindow", TriggerType::CloseWindow},
        {"OnBonusGuide", TriggerType::OnBonusGuide},
        {"OnNewComerIconGuide", TriggerType::NewComerIconGuide},
        {"OnCloseDaliyOrClosePointMall", TriggerType::CloseDaliyOrClosePointMall},
    };
    auto self = engine::Ref<GuideManagerComponent>(this);
    for (const auto& [name, type] : events) {
        // The event's parameter becomes the first trigger text and the second stays empty. The Ref
        // is looked up at each event, so nothing runs if it no longer leads to a manager.
        Listen(name, [self, type](const std::string& parameter) {
            if (auto* manager = self.Get()) manager->CheckTriggerGuide(static_cast<int>(type), parameter, "");
        });
    }
    Listen("TalkWindowHideEvent", [self](const std::string&) {
        if (auto* manager = self.Get()) {
            // Hiding comes first because the following step may open the same view again, and a
            // later hide would close it.
            manager->HideGuideWindow();
            manager->CheckTriggerToNext();
        }
    });
    isTriggerOnce = triggerOnce;
}

void GuideManagerComponent::Listen(const std::string& event, std::function<void(const std::string&)> action) {
    fw::EventDispatcher::AddListener(event, fw::EventHandler(engine::ListenerOwner(this), [action](const std::any& parameter) {
        action(ParameterText(parameter));
    }));
}

// The pointer form of any_cast gives null on another type instead of throwing, and it matches
// exact types only. An int 7 becomes "7"; a null C string, an empty parameter or a type not
// listed, such as long, becomes empty text.
std::string GuideManagerComponent::ParameterText(const std::any& parameter) {
    if (!parameter.has_value()) return {};
    if (const auto* text = std::any_cast<std::string>(&parameter)) return *text;
    if (const auto* text = std::any_cast<const char*>(&parameter)) return *text ? *text : "";
    if (const auto* number = std::any_cast<int>(&parameter)) return std::to_string(*number);
    return {};
}

void GuideManagerComponent::InstallHooks() {
    hooksInstalled_ = true;
    auto self = engine::Ref<GuideManagerComponent>(this);
    // Shared by the hooks: it gives the manager only while guides are on and one is running.
    // Otherwise the hooks leave input as it is.
    auto running = [self]() -> GuideManagerComponent* {
        auto* manager = self.Get();
        return manager && !manager->Off() && manager->IsGuiding() ? manager : nullptr;
    };
    fw::MonoEventComponent::CanControl = [running](engine::GameObject* go, engine::EventTriggerType kind) {
        auto* manager = running();
        if (!manager) return true;
        // During a guide, enter and up events are refused even on the guided object. The other
        // kinds pass only on one of the two guided objects, and with both unset no object passes.
        if (kind == engine::EventTriggerType::PointerEnter || kind == engine::EventTriggerType::PointerUp) return false;
        return go && (go == manager->guildingGo.Get() || go == manager->guildingGo2.Get());
    };
    fw::MonoEventComponent::OnDownGo = [running](engine::GameObject* go) {
        auto* manager = running();
        if (!manager) return;
        manager->isPointDown = true;
        const bool guided = go && go == manager->guildingGo.Get();
        engine::Log::Error(std::string("guide: pointer down on the guided object: ") + (guided ? "true" : "false"));
        // The press already moves the guide on. HandleGuide then clears guildingGo, so the click
        // that ends the same tap matches only if the object is still, or again, the guided one.
        if (guided) manager->HandleTrigger(manager->GetCurGuideType());
    };
    fw::MonoEventComponent::OnClickGo = [running](engine::GameObject* go) {
        auto* manager = running();
        if (manager && go && go == manager->guildingGo.Get()) manager->HandleTrigger(manager->GetCurGuideType());
    };
    fw::MonoEventComponent::OnEnterGo = [](engine::GameObject*) {};
    fw::MonoEventComponent::OnUpGo = [](engine::GameObject*) {};
}

// Replaces whatever guide was running. The step index counts from 0.
void GuideManagerComponent::StartGuide(int gId, int step) {
    if (Off()) return;
    curGuideId = gId;
    curDazi = step;
    Save();
    StartGuide(nullptr);
}

// Null means the step at the saved place. A row passed in runs without changing curGuideId or
// curDazi, so callers set those first.
void GuideManagerComponent::StartGuide(const TableGuide* gstep) {
    const TableGuide* step = gstep ? gstep : GetCurGuide();
    if (!step) {
        StopGuide();
        return;
    }
    if (handler) handler->HandleGuide(*step);
}

// Stepping past the last row is how a guide normally ends. A guide with id 2 and three rows
// reaches index 3, GetGuideDazi logs "2__3__3" and returns null, and the guide stops.
void GuideManagerComponent::ToNext() {
    curDazi += 1;
    Save();
    const TableGuide* step = GetCurGuide();
    if (!step) {
        StopGuide();
        return;
    }
    StartGuide(step);
}

void GuideManagerComponent::CheckToNext() {
    if (IsGuiding()) ToNext();
}

// If the following step has a trigger, only the view is hidden and the place stays on the current
// step until something else advances it. A step without one runs at once. With no following step,
// ToNext ends the guide.
void GuideManagerComponent::CheckTriggerToNext() {
    if (!IsGuiding()) return;
    const TableGuide* next = GetNext();
    if (!next || next->trigger_type == static_cast<int>(TriggerType::None)) {
        ToNext();
        return;
    }
    HideGuideWindow();
}

void GuideManagerComponent::CheckTriggerGuide(int tt, const std::string& t1, const std::string& t2) {
    if (Off() || !trigger) return;
    trigger->CheckTriggerGuide(tt, t1, t2);
}

// Picks up an interrupted guide at the step its current row names in breakBack: broken off at 4
// with a breakBack of 2, it runs again from 2. The result is also true when no guide is running,
// and false when guides are off or the saved step does not exist.
bool GuideManagerComponent::CheckContinueGuide() {
    if (Off()) return false;
    if (!IsGuiding()) return true;
    const TableGuide* step = GetCurGuide();
    if (!step) {
        StopGuide();
        return false;
    }
    curDazi = step->breakBack;
    Save();
    StartGuide(nullptr);
    return true;
}

const Guide* GuideManagerComponent::GetGuide(int id) const { return guides.Find(id); }

// The pointer leads into the guide's own vector, so it holds only while that list is unchanged. An
// unknown id returns null without a log, while an index out of range is logged as id, step and
// count.
const TableGuide* GuideManagerComponent::GetGuideDazi(int id, int step) const {
    const Guide* guide = GetGuide(id);
    if (!guide) return nullptr;
    const int count = static_cast<int>(guide->steps.size());
    if (step < 0 || step >= count) {
        engine::Log::Error(std::to_string(id) + "__" + std::to_string(step) + "__" + std::to_string(count));
        return nullptr;
    }
    return &guide->steps[static_cast<size_t>(step)];
}

const TableGuide* GuideManagerComponent::GetCurGuide() const { return GetGuideDazi(curGuideId, curDazi); }
const TableGuide* GuideManagerComponent::GetNext() const { return GetGuideDazi(curGuideId, curDazi + 1); }

// Gives 0 when there is no guide or no such step, a value HandleTrigger ignores.
int GuideManagerComponent::GetCurGuideType() const {
    if (!IsGuiding()) return 0;
    const TableGuide* step = GetCurGuide();
    return step ? step->handle_type : 0;
}

// When guides are not limited to one run this is false even for an id marked 1, so they may run
// again.
bool GuideManagerComponent::IsTrigged(int id) const {
    const int* status = guideStatus.Find(id);
    return isTriggerOnce && status && *status == 1;
}

// The whole table is written out at once, so the mark does not wait for a later save.
void GuideManagerComponent::TokenTrigged(int id) {
    if (!isTriggerOnce) return;
    guideStatus.Set(id, 1);
    fw::UtilsTableData::SaveDatas(guideStatusKey, guideStatus);
}

void GuideManagerComponent::Save() {
    engine::PlayerPrefs::SetInt(GuideIdKey(), curGuideId);
    engine::PlayerPrefs::SetInt(GuideStepKey(), curDazi);
}

// Only the id is cleared; the step index stays and is saved beside it, and StartGuide sets both
// anew.
void GuideManagerComponent::StopGuide() {
    curGuideId = 0;
    Save();
    guildingGo = {};
    guildingGo2 = {};
    // A guide that stopped the game's time and ended before starting it again must not leave the
    // game frozen.
    if (stoppedTime_) {
        engine::Time::SetTimeScale(1);
        stoppedTime_ = false;
    }
    HideGuideWindow();
}

void GuideManagerComponent::HideGuideWindow() { Close(fw::_UIType::UIGuide); }

void GuideManagerComponent::HandleTrigger(int ht) {
    // A press or click cannot cut a wait short; its coroutine ends it.
    if (ht < 1 || ht > 14 || ht == static_cast<int>(HandleType::WaitTime)) return;
    // The view is hidden before moving on, since the following step may open it again for itself.
    if (ht == static_cast<int>(HandleType::Click) || ht == static_cast<int>(HandleType::Drag)) HideGuideWindow();
    CheckTriggerToNext();
}

// No timer is started on an object that is destroyed or inactive. The place is passed along so
// that the timer can tell later whether it still applies.
void GuideManagerComponent::NextAfter(float seconds) {
    if (IsDestroyed() || !GetGameObject()->ActiveInHierarchy()) return;
    StartCoroutine(Wait(engine::Ref<GuideManagerComponent>(this), seconds, curGuideId, curDazi));
}

engine::Coroutine GuideManagerComponent::Wait(engine::Ref<GuideManagerComponent> self, float seconds, int guideId, int step) {
    co_await engine::RealSeconds(seconds);
    auto* manager = self.Get();
    // The guide may have stopped or moved while the timer ran. A wait begun at guide 2, step 3
    // does nothing if the place is now step 4 or the id is 0; otherwise it would skip a step it
    // does not belong to.
    if (!manager || manager->curGuideId != guideId || manager->curDazi != step) co_return;
    manager->CheckTriggerToNext();
}

} // namespace games
