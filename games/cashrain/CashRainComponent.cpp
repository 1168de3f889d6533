/*
 * Runs a timed game of falling items against a server. GetGameData brings the event window and the
 * plays left, GetGameConfig the item kinds and score goals; PlayGame then asks the server for a
 * play and _PlayGame starts one spawn chain per item kind. Update measures the play and ends it,
 * after which the score is uploaded and _GameOver clears the boosts. Answers and delayed actions
 * may arrive after the component is gone, so their lambdas hold a Ref and test it before touching
 * the component.
 */
#include "games/cashrain/CashRainComponent.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/text/Json.h"
#include "engine/text/Parse.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "games/cashrain/CashRainPieces.h"
#include "games/cashrain/UICashRain.h"
#include "games/shell/UIMain.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/SceneType.h"
#include "sdk/core/TimeMgr.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace games {
namespace {

constexpr const char* kStateFailure = "<color=#FF0000>主界面</color> 返回结果=";
constexpr const char* kConfigFailure = "<color=#FF0000>游戏配置数据失败</color> 返回结果=";
constexpr const char* kPlayFailure = "<color=#FF0000>开始游戏失败</color> 返回结果=";
constexpr const char* kUploadFailure = "<color=#FF0000>结束游戏失败</color> 返回结果=";

// The envelope: on code 0 its `data`, else the failure's text (the server's msg, empty without one,
// or why the answer does not read).
struct Envelope {
    bool ok = false;
    // Can be filled on success too, so callers must test ok and not whether this is empty.
    std::string msg;
    // Stays null when the answer has no data member, even with ok true, so callers that need it
    // must check or decode it themselves.
    nlohmann::json data;
};

Envelope ReadEnvelope(const std::string& answer) {
    Envelope envelope;
    auto parsed = engine::json::ParseValue(answer);
    if (!parsed) {
        envelope.msg = parsed.error();
        return envelope;
    }
    if (!parsed->is_object()) {
        envelope.msg = "the answer is not an object";
        return envelope;
    }
    const nlohmann::json& json = *parsed;
    // Read before the code, so that a non-zero code returns with the server's own text; the format
    // error below overwrites it.
    if (auto it = json.find("msg"); it != json.end() && it->is_string()) envelope.msg = it->get<std::string>();
    auto code = json.find("code");
    // A code sent as text, such as "0" in quotes, is refused as well.
    if (code == json.end() || !code->is_number_integer()) {
        envelope.msg = "code: expected int";
        return envelope;
    }
    if (code->get<long long>() != 0) return envelope;
    envelope.ok = true;
    if (auto it = json.find("data"); it != json.end()) envelope.data = *it;
    return envelope;
}

// Both event times must be whole milliseconds.
std::string TimesProblem(const CashRainData& data) {
    // An empty return means both times parse. GetGameData checks this before InitData, whose
    // fallback to 0 would otherwise turn a bad time into a wrong window.
    if (!engine::ParseLong(data.startTime)) return "startTime is not a number of milliseconds: '" + data.startTime + "'";
    if (!engine::ParseLong(data.endTime)) return "endTime is not a number of milliseconds: '" + data.endTime + "'";
    return {};
}

void Toast(const std::string& text) { sdk::JQToastView::Show(text, false, 2); }

}  // namespace

std::int64_t CashRainComponent::NowTime() {
    // Always the network clock once it is set, whatever the SDK's switch for its own pages says: a
    // play timed on the device's clock would end when the player turns that clock.
    const sdk::TimeMgr* clock = sdk::TimeMgr::Instance();
    // Until the network time has been set, the device's UTC clock stands in.
    if (!clock || !clock->Synchronised()) return engine::Clock::UtcNowMilliseconds();
    const double elapsed = engine::Time::RealtimeAsDouble() - clock->m_LastSyncTime;
    // The network time is a fixed reading, so the real time passed since then is added: a reading
    // of 1,000,000 ms taken 2.5 s ago gives 1,002,500.
    return clock->m_NetTime.ToUnixMilliseconds() + static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
}

// Guards the fixed indexes used later: InitConfig reads goals 0 to 2, BornStart and ScoreTap read
// kinds 0 to 3. These are minimum counts, so longer lists pass. An empty return means the
// configuration is usable.
std::string CashRainComponent::ConfigProblem(const CashRain& cashRain) {
    if (cashRain.CashRainObjectData.size() < 4)
        return "the configuration has " + std::to_string(cashRain.CashRainObjectData.size()) + " item kinds, not 4";
    if (cashRain.CashRainReward.size() < 3)
        return "the configuration has " + std::to_string(cashRain.CashRainReward.size()) + " score goals, not 3";
    if (cashRain.game_time <= 0) return "the configuration's game_time is not positive";
    return {};
}

void CashRainComponent::GetGameData(std::function<void()> success, FailText fail) {
    auto* host = sdk::SDKGaming::instance.Get();
    if (!host) {
        if (fail) fail("no SDK host");
        return;
    }
    // The request runs on the SDK host and not on this component, so its answer can arrive after
    // this object has been destroyed.
    auto self = engine::Ref<CashRainComponent>(this);
    // Shared by the failures after sending: each is logged and passed to fail. A missing host is
    // reported without a log entry.
    auto failWith = [self, fail](const std::string& text) {
        engine::Log::Error(kStateFailure + text);
        if (fail) fail(text);
    };
    host->StartCoroutine(sdk::SDKTool::SendGetRequest(
        sdk::FrameConst::ServerHost() + "/api/money_rain", nullptr,
        [self, success, failWith](const std::string& answer) {
            if (!self) return;
            Envelope envelope = ReadEnvelope(answer);
            if (!envelope.ok) return failWith(envelope.msg);
            auto data = engine::json::FromJson<CashRainData>(envelope.data);
            if (!data) return failWith(data.error());
            if (auto problem = TimesProblem(*data); !problem.empty()) return failWith(problem);
            // Stored before success runs, so that the callback can already read it; gameCount and
            // the window are only updated by InitData afterwards.
            self->_cashRainData = *data;
            if (success) success();
            // The Ref is read again because the success callback may have destroyed the component.
            if (auto* game = self.Get()) game->InitData(*data);
        },
        [self, failWith](const std::string& error) {
            // Once the component is gone, a late error is dropped without a log entry or a call of
            // fail.
            if (self) failWith(error);
        }));
}

// Works like GetGameData, but the answer is decoded twice: data.config is itself a JSON text
// inside the JSON envelope. Nothing is stored unless both layers read and ConfigProblem finds
// nothing, so an earlier configuration survives a failed reload.
void CashRainComponent::GetGameConfig(std::function<void()> finish, FailText fail) {
    auto* host = sdk::SDKGaming::instance.Get();
    if (!host) {
        if (fail) fail("no SDK host");
        return;
    }
    auto self = engine::Ref<CashRainComponent>(this);
    auto failWith = [self, fail](const std::string& text) {
        engine::Log::Error(kConfigFailure + text);
        if (fail) fail(text);
    };
    host->StartCoroutine(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + "/api/game/config", R"({"data":{"gameCode":"money_rain"}})",
        [self, finish, failWith](const std::string& answer) {
            if (!self) return;
            Envelope envelope = ReadEnvelope(answer);
            if (!envelope.ok) return failWith(envelope.msg);
            if (!envelope.data.is_object()) return failWith("data: expected object");
            auto text = envelope.data.find("config");
            if (text == envelope.data.end() || !text->is_string()) return failWith("data.config: expected string");
            // The configuration is text from outside: read with the parser's nesting limit.
            auto config = engine::json::Parse<CashRain>(text->get<std::string>());
            if (!config) return failWith("data.config: " + config.error());
            if (auto problem = ConfigProblem(*config); !problem.empty()) return failWith(problem);
            self->_cashRain = *config;
            if (finish) finish();
            // Runs after finish, so level0 to level2 still hold their earlier values while finish
            // is called.
            if (auto* game = self.Get()) game->InitConfig(*config);
        },
        [self, failWith](const std::string& error) {
            if (self) failWith(error);
        }));
}

void CashRainComponent::StartGame(std::function<void()> finish, FailText fail) {
    auto* host = sdk::SDKGaming::instance.Get();
    if (!host) {
        if (fail) fail("no SDK host");
        return;
    }
    auto self = engine::Ref<CashRainComponent>(this);
    auto failWith = [self, fail](const std::string& text) {
        engine::Log::Error(kPlayFailure + text);
        if (fail) fail(text);
    };
    host->StartCoroutine(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + "/api/money_rain/play", "{}",
        [self, finish, failWith](const std::string& answer) {
            auto* game = self.Get();
            if (!game) return;
            Envelope envelope = ReadEnvelope(answer);
            if (!envelope.ok) return failWith(envelope.msg);
            auto start = engine::json::FromJson<CashRainGameStart>(envelope.data);
            if (!start) return failWith(start.error());
            // The server's count replaces the local one: 3 granted and 1 used leaves 2. The lower
            // limit of 0 covers more used than granted.
            game->gameCount = std::max(0, start->freeTimes - start->playTimes);
            AllGameCount = start->freeTimes;
            if (finish) finish();
        },
        [self, failWith](const std::string& error) {
            if (self) failWith(error);
        }));
}

// Uploads the score behind a loading view. The host check comes before the view is shown, because
// without a request no answer would ever hide it again.
void CashRainComponent::EndGame(int score, std::function<void()> finish, FailText fail) {
    auto* host = sdk::SDKGaming::instance.Get();
    if (!host) {
        if (fail) fail("no SDK host");
        return;
    }
    sdk::SDKUIManager::Instance()->ShowView(sdk::SceneType::Loading, nullptr);
    auto hide = [] { sdk::SDKUIManager::Instance()->HideView(sdk::SceneType::Loading); };
    auto self = engine::Ref<CashRainComponent>(this);
    host->StartCoroutine(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + "/api/money_rain/upload_score", nlohmann::json{{"score", score}}.dump(),
        [self, finish, fail, hide](const std::string& answer) {
            // The view belongs to the SDK and not to this component, so it is hidden even when the
            // component is gone.
            if (!self) return hide();
            Envelope envelope = ReadEnvelope(answer);
            if (envelope.ok) {
                if (finish) finish();
            } else {
                engine::Log::Error(kUploadFailure + envelope.msg);
                if (fail) fail(envelope.msg);
            }
            hide();
        },
        [self, fail, hide](const std::string& error) {
            hide();
            if (!self) return;
            engine::Log::Error(kUploadFailure + error);
            if (fail) fail(error);
        }));
}

// endTime is compared as a length counted from startTime, not as a moment. With startTime 1000 and
// endTime 500 the window is open from 1000 to 1499 and closed at 1500; a time before the start
// also counts as closed.
bool CashRainComponent::WindowClosed(std::int64_t now) const {
    const std::int64_t elapsed = now - startTime;
    return elapsed < 0 || endTime <= elapsed;
}

void CashRainComponent::InitData(const CashRainData& cashRainData) {
    _cashRainData = cashRainData;
    // No plays below zero: a server that counts more used than granted leaves none.
    gameCount = std::max(0, cashRainData.freeTimes - cashRainData.playTimes);
    AllGameCount = cashRainData.freeTimes;
    startTime = engine::ParseLong(cashRainData.startTime).value_or(0);
    // Turns the server's end moment into the window's length, so startTime must be set first: 1000
    // and 1500 are kept as 1000 and 500.
    endTime = engine::ParseLong(cashRainData.endTime).value_or(0) - startTime;
    if (WindowClosed(NowTime())) {
        gameCount = 0;
        // Closed already: the frame's window check has nothing more to say (no play's score to void).
        isEnd = true;
        Toast("The event time is up.");
    }
    // Called after the window check, so listeners get 0 and not the server's count when the event
    // is closed.
    if (gameDataCallBack) gameDataCallBack(gameCount);
    RestoreBoosts();
}

void CashRainComponent::InitConfig(const CashRain& cashRain) {
    _cashRain = cashRain;
    level0 = cashRain.CashRainReward[0].goal;
    level1 = cashRain.CashRainReward[1].goal;
    level2 = cashRain.CashRainReward[2].goal;
    if (gameConfigCallBack) gameConfigCallBack(level0, level1, level2);
    // InitData makes the same call, because the two answers can arrive in either order.
    RestoreBoosts();
}

void CashRainComponent::RestoreBoosts() {
    // CanStart() must be false while _cashRainData is unset, since the lines below dereference it.
    if (!CanStart()) return;
    // The saved value is the startTime of the event the boost was switched on for, so a boost from
    // another event does not match. SetProtect also refills protectCount.
    if (fw::Data::CashRainProtectTime() == _cashRainData->startTime) SetProtect();
    if (fw::Data::CashRainGoldTime() == _cashRainData->startTime) SetGold();
    // Invoked even when neither boost is restored, so listeners learn of that state too.
    gameInitCallBack.Invoke(isProtect, isGold);
}

void CashRainComponent::SetProtect() {
    isProtect = true;
    if (_cashRainData) fw::Data::SetCashRainProtectTime(_cashRainData->startTime);
    // Without a configuration the count stays as it was; the saved time lets RestoreBoosts call
    // this again once the configuration is there.
    if (_cashRain) protectCount = _cashRain->Protection_times;
}

void CashRainComponent::SetGold() {
    // Makes BornStart draw its pauses from the speed_interval pair instead of the refresh_interval
    // pair.
    isGold = true;
    if (_cashRainData) fw::Data::SetCashRainGoldTime(_cashRainData->startTime);
}

// Starts a play once the server has granted it. Without a configuration, or with no plays left, it
// returns without calling either callback, so callers must not wait for one.
void CashRainComponent::PlayGame(std::function<void()> finishCallBack, FailText failCallBack) {
    if (!_cashRain) {
        Toast("游戏配置获取失败");
        return;
    }
    if (gameCount <= 0) return;
    auto self = engine::Ref<CashRainComponent>(this);
    StartGame(
        [self, finishCallBack] {
            if (finishCallBack) finishCallBack();
            // The play begins after the caller's callback, and only if the component survived it.
            if (auto* game = self.Get()) game->_PlayGame();
        },
        [failCallBack](const std::string& text) {
            if (failCallBack) failCallBack(text);
        });
}

// Needs _cashRain to be set, which PlayGame has checked before sending the request.
void CashRainComponent::_PlayGame() {
    // The zero point from which Update measures the play, taken from the same clock.
    clientNow = NowTime();
    _time = 0;
    gameTime = static_cast<float>(_cashRain->game_time);
    // Set before the spawn chains start, because each delayed spawn gives up when it finds this
    // false.
    isGaming = true;
    ChangeGrade(0);
    for (int k = 0; k < 4; ++k) BornStart(k);
}

// Schedules one item of this kind after a random pause; the delayed action then calls this method
// again, which forms an endless chain per kind. The chain ends at the first firing that finds the
// play over or the component gone.
void CashRainComponent::BornStart(int itemIndex) {
    auto* delays = fw::DelayComponent::Instance.Get();
    if (!delays || !_cashRain) return;
    const CashRainObjectData& kind = _cashRain->CashRainObjectData[static_cast<std::size_t>(itemIndex)];
    const float low = isGold ? kind.speed_interval1 : kind.refresh_interval1;
    const float high = isGold ? kind.speed_interval2 : kind.refresh_interval2;
    // A frame at least, so a configuration with no pause cannot spawn without end in one frame.
    const float pause = std::max(engine::Random::Range(std::min(low, high), std::max(low, high)), 1.0f / 60.0f);
    auto self = engine::Ref<CashRainComponent>(this);
    delays->DelayAction(
        [self, itemIndex] {
            auto* game = self.Get();
            if (!game || !game->isGaming) return;
            const float half = widtchs[static_cast<std::size_t>(itemIndex)] / 2;
            // Half the item's width is kept free on both sides, so the whole item stays between
            // -360 and 360: a width of 100 gives x from -310 to 310.
            const float x = engine::Random::Range(-360 + half, 360 - half);
            const float fall = game->_cashRain->CashRainObjectData[static_cast<std::size_t>(itemIndex)].FallTime;
            auto drop = fw::ObjectPoolUtils<DropObj>::GetObj();
            drop->Init({x, game->bornY, 0}, {x, game->endY, 0}, itemIndex, fall, PlayArea(),
                       [self](int kind, const std::shared_ptr<DropObj>& item) {
                           if (auto* rain = self.Get()) rain->DropObjClick(kind, item);
                       },
                       nullptr);
            game->spawnCallBack.Invoke(itemIndex, x, fall);
            // Looks the component up again, since a listener of spawnCallBack may have destroyed
            // it.
            if (auto* again = self.Get()) again->BornStart(itemIndex);
        },
        pause);
}

void CashRainComponent::Update() {
    if (!CanStart()) return;
    const std::int64_t now = NowTime();
    // A length of 0 means there is no window to check. Once isEnd is set the block is skipped, so
    // the message appears once.
    if (endTime != 0 && !isEnd) {
        // Closing the window does not stop a running play: it goes on until its own time is up,
        // and GameOver then sees isEnd and skips the upload.
        isEnd = WindowClosed(now);
        if (isEnd) {
            gameCount = 0;
            Toast("The event time is up. The score is invalid.");
        }
    }
    if (!isGaming) return;
    // The integer division drops the fraction, so listeners see whole seconds: 12,999 ms gives 12,
    // and a play of 30 seconds ends on the first frame at or after 30,000 ms.
    _time = static_cast<float>((now - clientNow) / 1000);
    if (gameTime > _time) {
        timingCallBack.Invoke(gameTime, _time);
    } else {
        // Reports the full time instead of _time, so that a long last frame cannot show 33 of 30
        // seconds.
        timingCallBack.Invoke(gameTime, gameTime);
        GameOver();
    }
}

engine::Transform* CashRainComponent::PlayArea() {
    auto* screen = UICashRain::Instance.Get();
    return screen ? screen->TweenParent.Get() : nullptr;
}

void CashRainComponent::DropObjClick(int itemIndex, const std::shared_ptr<DropObj>& dropObj) {
    if (!dropObj) return;
    // After the play's end an item ignores taps, falls out and goes back to its pool at the bottom.
    if (ScoreTap(itemIndex, dropObj->Position())) fw::ObjectPoolUtils<DropObj>::Recycle(dropObj);
}

// Returns whether the tap counted, which is the caller's signal to take the item away. The index
// check must come before the kind's score is read.
bool CashRainComponent::ScoreTap(int itemIndex, engine::Vector3 position) {
    if (!isGaming || !_cashRain || itemIndex < 0 || itemIndex >= 4) return false;
    const int points = _cashRain->CashRainObjectData[static_cast<std::size_t>(itemIndex)].score;
    // Protection is used up only by items that cost points. With protectCount 1, a first item of
    // -5 lowers the count to 0 and leaves the score alone, and a second one is deducted.
    if (points < 0 && isProtect && protectCount != 0) {
        --protectCount;
        fw::ObjectPoolUtils<CashRainProtect>::GetObj()->Init(position, PlayArea(), nullptr);
        protectFlashCallBack.Invoke(position);
        // Adding 0 keeps the score but still notifies the listeners of gradeChanageCallBack.
        AddGrade(0);
    } else if (points == 0) {
        AddGrade(0);
    } else {
        // Also reached by negative points without protection, so a loss pops up in the same way as
        // a gain.
        fw::ObjectPoolUtils<CashRainGrade>::GetObj()->Init(position, points, PlayArea(), nullptr);
        gradePopCallBack.Invoke(points, position);
        AddGrade(points);
    }
    return true;
}

void CashRainComponent::ChangeGrade(int _grade) {
    grade = _grade;
    gradeChanageCallBack.Invoke(grade);
}

void CashRainComponent::AddGrade(int _grade) {
    // Summed in a wider type so that it cannot overflow before it is limited: 3 plus -5 becomes 0,
    // and a sum above INT32_MAX stays at INT32_MAX.
    const long long sum = static_cast<long long>(grade) + _grade;
    grade = sum < 0 ? 0 : static_cast<int>(std::min<long long>(sum, INT32_MAX));
    gradeChanageCallBack.Invoke(grade);
}

void CashRainComponent::GameOver() {
    // Cleared first, so taps and spawns stop and Update does not end the same play again while the
    // upload is pending.
    isGaming = false;
    // A play that the event's end cut short is not uploaded: the service would refuse it anyway.
    if (isEnd) {
        _GameOver();
        return;
    }
    SendEndGame();
}

// Uploads the score and, on failure, offers a retry that calls this method again. _GameOver runs
// only after a successful upload, so the boosts and the score stay untouched between attempts. The
// score cannot change meanwhile through taps, since isGaming is already false.
void CashRainComponent::SendEndGame() {
    auto self = engine::Ref<CashRainComponent>(this);
    EndGame(
        grade,
        [self] {
            if (auto* game = self.Get()) game->_GameOver();
        },
        [self](const std::string&) {
            auto* main = UIMain::Instance.Get();
            // The component is tested before the dialog opens and again when the player retries,
            // because it may disappear in between.
            if (!main || !self) return;
            main->ShowTryAgain([self] {
                if (auto* game = self.Get()) game->SendEndGame();
            });
        });
}

void CashRainComponent::_GameOver() {
    // Comes before the resets, so listeners can still read which boosts were active in this play.
    gameOverCallBack.Invoke(gameCount);
    protectCount = 0;
    isGold = false;
    isProtect = false;
    engine::Log::Error("GameOver!!!!!!!!!!!!!!!!");
    // Otherwise the saved times would still match this event, and the next RestoreBoosts would
    // switch the used boosts on again.
    fw::Data::SetCashRainProtectTime("");
    fw::Data::SetCashRainGoldTime("");
}

} // namespace games
