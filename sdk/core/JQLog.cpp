/*
 * Feeds an on-screen log page from the engine's log listener and fills a text panel with the
 * current configuration and login. A line travels from the listener, by way of the main-thread
 * queue when a worker logged it, to HandleLog, which masks it, stores it in the shared
 * FrameConst::logList and draws it. The page's own logList tracks the drawn lines, so the two
 * lists are trimmed and cleared side by side. Awake registers the listener, Start binds the
 * buttons and OnDestroy removes the listener.
 */
#include "sdk/core/JQLog.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Json.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/PersonalData.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKExtendsResConfig.h"
#include "sdk/core/SDKGaming.h"

#include <cstdio>

namespace sdk {
namespace {

std::string LocalStamp() {
    const engine::DateTime now = engine::Clock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d ", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

engine::Color LineColor(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: return engine::Color::red();
    case engine::LogType::Warning: return engine::Color::yellow();
    default: return engine::Color::white();
    }
}

// Reuses an EventTrigger already on the button, or adds one, and tolerates a button that is not
// set. The handler tests self before running the action, which is why the lambdas passed in Start
// may dereference self unchecked.
void Bind(const engine::Ref<engine::GameObject>& button, std::function<void()> action, const engine::Ref<JQLog>& self) {
    auto* object = button.Get();
    if (!object) return;
    auto* trigger = object->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = object->AddComponent<engine::EventTrigger>();
    trigger->Add(engine::EventTriggerType::PointerClick, [self, action](engine::BaseEventData&) {
        if (self) action();
    });
}

} // namespace

void JQLog::Awake() {
    Instance = this;
    engine::MainThreadQueue::Install();  // armed from the main thread, before any worker posts
    auto self = engine::Ref<JQLog>(this);
    // The listener holds a Ref, not a bare pointer, and asks it for the page at each use, because
    // a line posted by a worker may be handled after the page is gone.
    listenerId_ = engine::Log::AddListener([self](const std::string& message, const std::string& stack, engine::LogType type) {
        // Workers and the network threads log too: their lines reach the page on the main thread.
        if (!engine::Runtime::IsMainThread()) {
            engine::MainThreadQueue::Post(self, [self, message, stack, type] {
                if (auto* page = self.Get()) page->HandleLog(message, stack, type);
            });
            return;
        }
        if (auto* page = self.Get()) page->HandleLog(message, stack, type);
    });
}

void JQLog::OnDestroy() {
    // -1 stands for no listener, so an OnDestroy without an earlier Awake, or a second one,
    // removes nothing.
    if (listenerId_ >= 0) engine::Log::RemoveListener(listenerId_);
    listenerId_ = -1;
    JQView::OnDestroy();
}

void JQLog::Start() {
    auto self = engine::Ref<JQLog>(this);
    Bind(switchBtn, [self] { self->OnSwitchClick(); }, self);
    Bind(clearBtn, [self] { self->OnClearClick(); }, self);
    Bind(copyBtn, [self] { self->OnCopyClick(); }, self);
    Bind(configCopyBtn, [self] { self->OnConfigCopyClick(); }, self);
    Bind(showAdDebugBtn, [self] { self->OnShowAdDebugClick(); }, self);
    FillConfig();
}

void JQLog::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    // Whatever logged it, the page never shows or keeps the player's personal data.
    LogVO log{PersonalData::Mask(message), type == engine::LogType::Exception ? PersonalData::Mask(stackTrace) : std::string(),
              type};
    auto& list = FrameConst::logList;
    // The size is tested before the new line goes in, so the list settles at maxLogs + 1 entries:
    // with a limit of 100, the 102nd line finds 101 and drops the oldest.
    if (list.size() > static_cast<std::size_t>(FrameConst::maxLogs)) list.erase(list.begin());
    list.push_back(log);
    AddLogToView(log);
}

void JQLog::AddLogToView(const LogVO& log) {
    LogItem item;
    // Once the view is full, the oldest line's object is reused for the newest text and made the
    // last sibling, so the drawn order still follows the log order.
    if (logList.size() > static_cast<std::size_t>(FrameConst::maxLogs)) {
        item = std::move(logList.front());
        logList.erase(logList.begin());
        if (auto* obj = item.obj.Get()) obj->GetTransform()->SetAsLastSibling();
    } else {
        auto* parent = textParent.Get();
        auto* source = logTxtObj.Get();
        // Without a parent or template nothing is drawn, though HandleLog has already stored the
        // line for copying.
        if (!parent || !source) return;
        // A line is a copy of the template line: its own object with its own text.
        auto* line = engine::GameObject::Create<engine::RectTransform>("LogLine", parent);
        auto* sourceText = source->GetComponent<engine::Text>();
        auto* text = line->AddComponent<engine::Text>();
        if (sourceText) {
            text->SetFontSize(sourceText->FontSize());
            text->SetAlignment(sourceText->Alignment());
        }
        if (auto* rect = dynamic_cast<engine::RectTransform*>(line->GetTransform());
            rect && dynamic_cast<engine::RectTransform*>(source->GetTransform()))
            rect->SetSizeDelta(static_cast<engine::RectTransform*>(source->GetTransform())->SizeDelta());
        line->SetActive(true);
        line->GetTransform()->SetLocalScale({1, 1, 1});
        item.obj = line;
        item.text = text;
    }
    item.log = log;
    if (auto* text = item.text.Get()) {
        text->SetText(LocalStamp() + log.message);
        text->SetColor(LineColor(log.type));
    }
    logList.push_back(std::move(item));
}

void JQLog::OnClearClick() {
    // Both lists go: the stored one feeds the copy button, the other tracks the drawn objects.
    FrameConst::logList.clear();
    for (auto& item : logList)
        if (auto* obj = item.obj.Get()) engine::Object::Destroy(obj);
    logList.clear();
}

// Copies the stored messages rather than the drawn text, so the copy has no time prefixes or stack
// traces.
void JQLog::OnCopyClick() {
    std::string all;
    for (const auto& log : FrameConst::logList) all += log.message + "\n";
    // The lines were redacted when they were logged; redacting again covers secrets registered since.
    PlatformUtil::GetInstance()->CopyToClipBoard(PersonalData::Mask(engine::Log::Redact(all)));
}

void JQLog::OnConfigCopyClick() {
    if (auto* text = configText.Get())
        PlatformUtil::GetInstance()->CopyToClipBoard(PersonalData::Mask(engine::Log::Redact(text->GetText())));
}

void JQLog::OnShowAdDebugClick() { PlatformUtil::GetInstance()->ShowMediationDebugger(); }

// A click toggles logRoot, except the third of a quick run, which clears the stored open flag and
// destroys the page. A click counts towards the run when at most 250 ms have passed since the one
// before. Clicks at 1000, 1200 and 1400 count 1, 2 and 3; had the third come at 1500, the count
// would start again at 1.
void JQLog::OnSwitchClick() {
    const std::int64_t now = engine::Clock::UtcNowMilliseconds();
    if (now - lastClickTime > 250) click = 1;
    else ++click;
    if (click >= 3) {
        click = 0;
        engine::PlayerPrefs::SetInt(SDKGaming::LogOpenKey, 0);
        Destroy();
        return;
    }
    lastClickTime = now;
    if (auto* root = logRoot.Get()) root->SetActive(!root->ActiveSelf());
    FillConfig();
}

// Rebuilt from scratch at each call, from Start and after a switch click, so a login that arrives
// while the page exists shows up at the next click.
void JQLog::FillConfig() {
    auto* text = configText.Get();
    if (!text) return;
    const SDKConfig* config = SDKConfig::Instance();
    std::string panel = "<color=#00FF00>SDK版本</color>: " + (config ? config->SDK_VERSION : std::string()) + "\n";
    panel += "\n<color=#00FF00>配置信息</color>\n";
    if (config) {
        const auto& login = config->loginConfig;
        const ApplovinConfig ads = login.applovinConfig.value_or(ApplovinConfig{});
        panel += "<color=#0000FF>rewardUnitId</color>: " + ads.rewardUnitId + "\n";
        panel += "<color=#0000FF>rewardUnitId2</color>: " + ads.rewardUnitId2 + "\n";
        panel += "<color=#0000FF>interUnitId</color>: " + ads.interUnitId + "\n";
        panel += std::string("<color=#0000FF>isDebug</color>: ") + (login.isDebug ? "True" : "False") + " \n";
        panel += std::string("<color=#0000FF>enableInnerTrack</color>: ") + (login.enableInnerTrack ? "True" : "False") + " \n";
    }
    const SDKExtendsResConfig* extendsConfig = SDKExtendsResConfig::Instance();
    panel += "<color=#0000FF>oneLink</color>: " + (extendsConfig ? extendsConfig->shareConfig.OneLinkId_Android : "") + "\n\n";
    if (const auto& info = FrameConst::loginInfo) {
        panel += "<color=#00FF00>登陆信息</color>\n";
        panel += "<color=#0000FF>货币</color>: " + info->accountDto.currency + "\n";
        panel += "<color=#0000FF>userId</color>: " + std::to_string(info->accountDto.userId) + "\n";
        panel += "<color=#0000FF>deviceId</color>: " + info->accountDto.deviceId + "\n";
        panel += "<color=#0000FF>场景配置json</color>: " + engine::json::Serialize(info->configDto.gameScenesMap) + "\n";
    } else {
        panel += "<color=#FF0000>未登录或登陆失败</color>\n";
    }
    text->SetText(engine::Log::Redact(panel));
}

} // namespace sdk
