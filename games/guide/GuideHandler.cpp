/*
 * Turns one row of the guide table into an action, chosen by its handle type. Most types act and
 * then call the manager's CheckTriggerToNext, which may start the following step inside the same
 * call, so a run of immediate steps nests. Click, Drag and a timed wait return without moving on;
 * a tap on the object or the manager's timer continues from Click and the wait. Objects are found
 * by window name and path, and a step that lacks one stops the guide through the manager.
 */
#include "games/guide/GuideHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Parse.h"
#include "framework/UIComponent.h"
#include "games/guide/GuideManagerComponent.h"
#include "games/guide/GuideType.h"
#include "games/guide/UIGuideComponent.h"
#include "games/shell/UIMain.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace games {

using GuideType::HandleType;

namespace {

// Null when there is no view stack; the steps check for it and still move on or wait without a
// view.
UIGuideComponent* OpenView() {
    auto* stack = fw::UIComponent::instance.Get();
    return stack ? stack->Add<UIGuideComponent>(fw::_UIType::UIGuide) : nullptr;
}

std::string Lower(std::string text) {
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

GuideHandler::GuideHandler(GuideManagerComponent* owner) : manager(owner) { GuideExtendsWrap::handle = this; }

GuideHandler::~GuideHandler() {
    if (GuideExtendsWrap::handle == this) GuideExtendsWrap::handle = nullptr;
}

// Only the two window names below are known; another name leaves the root null and is logged like
// a closed window. The path is relative to the window's own transform.
engine::GameObject* GuideHandler::Find(const std::string& window, const std::string& path) {
    engine::GameObject* root = nullptr;
    if (window == "UIMain") {
        if (auto* view = UIMain::Instance.Get()) root = view->GetGameObject();
    } else if (window == "UIGuide") {
        if (auto* view = UIGuideComponent::Instance.Get()) root = view->GetGameObject();
    }
    if (!root) {
        engine::Log::Error(fmt::format("找不到窗口对象{0}", window));
        return nullptr;
    }
    auto* found = root->GetTransform()->Find(path);
    if (!found) {
        engine::Log::Error(fmt::format("在窗口{0}中找不到路径{1}的对象", window, path));
        return nullptr;
    }
    return found->GetGameObject();
}

void GuideHandler::HandleGuide(const TableGuide& step) {
    auto* m = manager;
    // The previous step's objects are dropped first, so a tap on them no longer counts. Until a
    // Click step sets a new one, the manager's CanControl hook has no object to let through while
    // a guide runs.
    m->guildingGo = {};
    m->guildingGo2 = {};
    // The step is copied: moving on may run further steps before this call returns.
    const TableGuide gDazi = step;
    // Moving on may also mean waiting: the manager holds the guide when the following step has a
    // trigger of its own.
    auto next = [m] { m->CheckTriggerToNext(); };
    // The guide cannot go on without the object its step names.
    auto missing = [m, &gDazi](const std::string& what) {
        engine::Log::Error(fmt::format("guide {0} ends: step {1} has no object {2}", gDazi.id, m->curDazi, what));
        m->StopGuide();
    };

    switch (static_cast<HandleType>(gDazi.handle_type)) {
        case HandleType::None:
        case HandleType::AddCoin:
            next();
            return;
        case HandleType::Talk:
            if (auto* view = OpenView()) view->TalkShow(gDazi.handle_value1);
            next();
            return;
        // The object is recorded before the view points at it, as the manager's input hooks
        // compare each press and click with guildingGo. Without that record the step could not be
        // passed by tapping.
        case HandleType::Click: {
            auto* view = OpenView();
            auto* go = Find(gDazi.handle_value1, gDazi.handle_value2);
            if (!go) return missing(gDazi.handle_value1 + "/" + gDazi.handle_value2);
            m->guildingGo = engine::Ref<engine::GameObject>(go);
            if (view) view->ShowClick(go);
            return;  // the tap on the object moves on
        }
        case HandleType::MaskSet:
            // Case does not matter here: "True" and "TRUE" both turn the mask on, and other text
            // turns it off.
            if (auto* view = OpenView()) view->MaskWindow(Lower(gDazi.handle_value1) == "true");
            next();
            return;
        case HandleType::TalkPos: {
            auto* view = OpenView();
            // Text that is no integer leaves the talk window where it is, and the guide still
            // moves on.
            const auto position = engine::ParseInt(gDazi.handle_value1);
            if (view && position) view->TalkWindowPos(*position);
            next();
            return;
        }
        case HandleType::FangMask:
        case HandleType::YuanMask: {
            auto* view = OpenView();
            auto* go = Find(gDazi.handle_value1, gDazi.handle_value2);
            if (!go) return missing(gDazi.handle_value1 + "/" + gDazi.handle_value2);
            if (view) {
                if (gDazi.handle_type == static_cast<int>(HandleType::FangMask)) view->InitFangMask(go);
                else view->InitYuanMask(go);
            }
            next();
            return;
        }
        case HandleType::WaitTime: {
            // Exactly "0" moves on within this call and starts no coroutine; a text such as "1.5"
            // goes to NextAfter.
            if (gDazi.handle_value1 == "0") {
                next();
                return;
            }
            const auto seconds = engine::ParseDouble(gDazi.handle_value1);
            // A value that cannot be read or is negative counts as no wait, so a bad row is logged
            // but does not hold the guide up.
            if (!seconds || *seconds < 0) {
                engine::Log::Error(fmt::format("guide {0}: the wait \"{1}\" is no number of seconds", gDazi.id, gDazi.handle_value1));
                next();
                return;
            }
            m->NextAfter(static_cast<float>(*seconds));
            return;
        }
        case HandleType::StopTime: {
            // The comparison is exact: only "true" stops time, and any other text, empty included,
            // sets the scale back to 1.
            const bool stop = gDazi.handle_value1 == "true";
            engine::Time::SetTimeScale(stop ? 0.0f : 1.0f);
            // The manager is told because StopGuide and OnDestroy set the scale back to 1 if the
            // guide ends while time is stopped.
            m->TimeStopped(stop);
            next();
            return;
        }
        case HandleType::ShowGuideImg:
            if (auto* view = OpenView()) view->ShowGuideImage(gDazi.dazi_id);
            next();
            return;
        case HandleType::GuideViewInit:
            if (auto* view = OpenView()) view->Init();
            next();
            return;
        case HandleType::Drag:
            return;  // the guide stays on this step
        case HandleType::ShowSomeOne: {
            engine::Log::Info(fmt::format("在窗口{0}中找路径{1}的对象", gDazi.handle_value1, gDazi.handle_value2));
            auto* go = Find(gDazi.handle_value1, gDazi.handle_value2);
            if (!go) return missing(gDazi.handle_value1 + "/" + gDazi.handle_value2);
            go->SetActive(true);
            next();
            return;
        }
        case HandleType::MaskToTwoGo: {
            auto* view = OpenView();
            // Here each value names a whole object, with window and path joined by a dash. The
            // first dash splits: "UIMain-Panel/Btn-2" gives "UIMain" and "Panel/Btn-2". Without a
            // dash the path is empty.
            auto split = [](const std::string& text) {
                const auto dash = text.find('-');
                return dash == std::string::npos ? std::make_pair(text, std::string())
                                                 : std::make_pair(text.substr(0, dash), text.substr(dash + 1));
            };
            const auto [w1, p1] = split(gDazi.handle_value1);
            const auto [w2, p2] = split(gDazi.handle_value2);
            auto* go1 = Find(w1, p1);
            auto* go2 = Find(w2, p2);
            // Both objects are needed. If both are missing, the message names the first.
            if (!go1 || !go2) return missing(go1 ? gDazi.handle_value2 : gDazi.handle_value1);
            if (view) view->InitMaskToTwoGo(go1, go2);
            next();
            return;
        }
    }
    // A handle type the engine does not know does nothing and moves on, like None.
    next();
}

void GuideExtendsWrap::Handle(int, GuideManagerComponent*, const TableGuide&) {}

void GuideExtendsWrap::CloseAllWindow() {
    if (auto* stack = fw::UIComponent::instance.Get()) stack->RemoveExceptMainAllView();
}

} // namespace games
