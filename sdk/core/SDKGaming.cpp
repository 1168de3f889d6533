/*
 * Runs the reward SDK's host object. Awake sets up the page camera, the log view, the audio object
 * and the online clock; after that Update drives the timer table and native messages arrive
 * through the handlers registered in the constructor. A call to the device binds its action under
 * an id, and SDKCallBack finds the action again by the id at the front of the answer. Online time,
 * start, pause and resume times are kept in PlayerPrefs.
 */
#include "sdk/core/SDKGaming.h"

#include "engine/bridge/NativeBridge.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/FeatureCalls.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/TimeUtil.h"
#include "sdk/core/TimerManager.h"

#include <limits>

namespace sdk {

// Both names must match what the native side sends, since messages are found by text.
SDKGaming::SDKGaming() {
    RegisterMessage(CallbackMethod, [this](const std::string& message) { SDKCallBack(message); });
    RegisterMessage(OkSpinReadyMethod, [this](const std::string& placement) { OnOkSpinReady(placement); });
}

void SDKGaming::Awake() {
    // The launcher scene loaded again brings a second host object; the first one keeps the table.
    if (instance && instance.Get() != this) {
        engine::Log::Warning("SDKGaming: a host object already runs; the new one is removed");
        engine::Object::Destroy(GetGameObject());
        // Leaving here keeps the first host's start time and avoids a second audio object and a
        // second online clock.
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(GetGameObject());
    engine::PlayerPrefs::SetString(FrameConst::SDK_GAME_START_TIME, TimeUtil::ToInvariantText(engine::Clock::Now()));

    MakePageCamera();
    // The camera has to exist before this line, and this line has to come before ShowLogView
    // below, which already opens a page through the manager.
    SDKUIManager::Instance()->uiCamera = uiCamera;

    const SDKConfig* config = SDKConfig::Instance();
    // Without a configuration the saved switch alone decides, and only the value 1 turns the log
    // view on.
    if ((config && config->loginConfig.isOpenLog) || engine::PlayerPrefs::GetInt(LogOpenKey, 0) == 1) ShowLogView();

    engine::GameObject* audio = engine::GameObject::Create("AudioManager");
    engine::Object::DontDestroyOnLoad(audio);
    audio->AddComponent<AudioManager>();

    PlatformUtil::GetInstance()->InitApplovinMax();
    StartCoroutine(OnlineClock());
}

void SDKGaming::MakePageCamera() {
    // A camera object set by the scene wins, then one found by path, and only then is a child
    // made.
    if (!uiCamera) uiCamera = engine::GameObject::Find("SDKGaming/SDKCamera");
    if (!uiCamera) uiCamera = engine::GameObject::Create(CameraName, GetGameObject());
    engine::GameObject* object = uiCamera.Get();
    if (object->GetComponent<engine::Camera>()) return;  // the scene's own camera keeps its settings
    object->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(engine::Camera::kReferenceOrthographicSize);
    camera->SetDepth(CameraDepth);
    // Only depth: what the games' cameras drew stays under the pages.
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    // The pages are UI objects; world objects are the games' cameras' to draw, not drawn twice.
    camera->SetCullingMask(1 << engine::ui::kUILayer);
}

void SDKGaming::Update() { TimerManager::Instance()->DoUpdate(); }

std::string SDKGaming::bindCallBack(StringCallback callback) { return bindCallBack(std::move(callback), {}); }

std::string SDKGaming::bindCallBack(StringCallback callback, CallbackOptions options) {
    // Ids stay unique for the run; a run never gets near the end of the range.
    if (callIdentifier == std::numeric_limits<std::int32_t>::max()) callIdentifier = 0;
    std::string id = std::to_string(++callIdentifier);
    // The entry is stored before the id is returned, so an answer can find it as soon as the
    // caller uses the id.
    callbackDic[id] = CallbackEntry{std::move(callback), std::move(options), 0};
    return id;
}

// Splits the message at each bar and rebuilds the payload from at most three parts: "7|a|b|c|d"
// runs action 7 with "a|b|c". A message "7" without a bar still runs the action, with an empty
// payload, and "7|a|" gives "a|", because an empty part keeps its bar.
void SDKGaming::SDKCallBack(const std::string& msgName) {
    std::vector<std::string> pieces;
    for (std::string::size_type start = 0;;) {
        const auto bar = msgName.find('|', start);
        pieces.push_back(msgName.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // The loop pushes one piece even for an empty message, so index 0 always exists.
    const std::string& id = pieces[0];
    auto entry = callbackDic.find(id);

    // An answer of an unknown or sensitive call shows its id only: its payload may carry a token.
    if (entry != callbackDic.end() && !entry->second.options.sensitive) {
        engine::Log::Info("Sdk回调=" + msgName);
    } else {
        // The count includes the bars: "7|abc" is logged as 4 characters.
        engine::Log::Info("Sdk回调=" + id + " (payload of " + std::to_string(msgName.size() - id.size()) +
                          " characters not shown)");
    }

    std::string payload;
    if (pieces.size() >= 2) payload = pieces[1];
    if (pieces.size() >= 3) payload += "|" + pieces[2];
    if (pieces.size() >= 4) payload += "|" + pieces[3];

    if (entry == callbackDic.end()) {
        engine::Log::Error("not find call-> " + id);
        return;
    }
    CallbackEntry& callback = entry->second;
    if (callback.options.singleAnswer && callback.answers > 0) {
        engine::Log::Warning("SDKGaming: another answer to " +
                             (callback.options.operation.empty() ? std::string("a call") : callback.options.operation) +
                             " (callback " + id + ") ignored; only the first one counts");
        return;
    }
    // Counted before the action runs, so a single-answer call that is answered again from inside
    // its own action is already closed.
    ++callback.answers;
    // A copy: the action may bind new callbacks, which may move the table's entries.
    StringCallback action = callback.action;
    // An entry bound with an empty action takes its answer silently.
    if (action) action(payload);
}

// Goes through the same message path as a real answer, so the single-answer rule and the limit of
// three parts apply to this payload too.
void SDKGaming::AnswerLater(const std::string& id, const std::string& payload) {
    engine::NativeBridge::SendMessage(ObjectName, CallbackMethod, id + "|" + payload);
}

// Does nothing unless the home entry is there, its placement is the one that loaded and the
// banner's hook has been set; a placement that loads earlier than that is not remembered here.
void SDKGaming::OnOkSpinReady(const std::string& placementId) {
    const auto& home = ConfigManager::Instance()->homeItem;
    if (!home || home->Placement != placementId || !FeatureCalls::activateHomeBanner) return;
    FeatureCalls::activateHomeBanner();
}

void SDKGaming::ShowLogView() {
    if (!SDKUIManager::Instance()->IsShow(SceneType::Log)) SDKUIManager::Instance()->ShowView(SceneType::Log, nullptr);
}

int SDKGaming::OnlineTotalSeconds() { return engine::PlayerPrefs::GetInt(OnlineSecondsKey, 0); }
void SDKGaming::SetOnlineTotalSeconds(int value) { engine::PlayerPrefs::SetInt(OnlineSecondsKey, value); }
int SDKGaming::UploadOnlineMinutes() { return engine::PlayerPrefs::GetInt(OnlineMinutesKey, 0); }
void SDKGaming::SetUploadOnlineMinutes(int value) { engine::PlayerPrefs::SetInt(OnlineMinutesKey, value); }

// Adds one second and reports when a new whole minute is reached. At 119 stored seconds the total
// becomes 120, so minutes is 2; with 1 stored, 2 is saved and reported. At 121 it is still 2 and
// nothing is sent. Both numbers are persistent, so the count goes on across runs.
void SDKGaming::OnlineTimeUpload() {
    const int total = OnlineTotalSeconds() + 1;
    SetOnlineTotalSeconds(total);
    const int minutes = total / 60;
    if (UploadOnlineMinutes() < minutes) {
        SetUploadOnlineMinutes(minutes);
        SDKReport::TrackOnlineTime(minutes);
    }
}

engine::Coroutine SDKGaming::OnlineClock() {
    while (true) {
        // Waits before it counts, so the first second is added only after it has passed. Each
        // round adds exactly one second, however long the wait really took.
        co_await engine::Seconds(ONESECOND);
        OnlineTimeUpload();
    }
}

// Gaining focus only stores the resume time. Losing it stores the pause time and then passes the
// host's current balances to the score listeners, both together or not at all.
void SDKGaming::OnApplicationFocus(bool hasFocus) {
    engine::Log::Info(engine::Format("the app focus status:{0}", hasFocus));
    if (hasFocus) {
        engine::PlayerPrefs::SetString(FrameConst::SDK_GAME_RESUME_TIME, TimeUtil::ToInvariantText(engine::Clock::Now()));
        return;
    }
    engine::PlayerPrefs::SetString(FrameConst::SDK_GAME_PAUSE_TIME, TimeUtil::ToInvariantText(engine::Clock::Now()));
    auto diamond = DaziHelper::GetInstance()->GetDiamond();
    auto bonus = DaziHelper::GetInstance()->GetBonus();
    // A host that cannot answer leaves the shown balances alone rather than showing 0.
    if (!diamond || !bonus) return;
    PlayerInfo::scoreSyncListener.Invoke(*diamond, *bonus);
}

} // namespace sdk
