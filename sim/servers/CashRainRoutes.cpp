/*
 * Runs the cash rain event of one account: it reports the event's window and plays, starts a play
 * and scores it once. The three routes share one JSON object in the account's values, which
 * EventOf creates when it is absent and the handlers read and change under the account's lock.
 * Play has to come before Upload: it counts the play and stores the highest score the
 * configuration in force allows, and Upload checks the client's score against that stored bound.
 * Refusals go out as envelopes with their own codes and leave the play count as it was.
 */
#include "sim/servers/CashRainRoutes.h"

#include "engine/core/Clock.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Route.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr const char* kEventKey = "money_rain";
constexpr const char* kConfigKey = "config_money_rain";
constexpr std::int64_t kHourMs = 3600LL * 1000;
constexpr std::int64_t kDayMs = 24 * kHourMs;

std::int64_t NowMs() { return engine::Clock::UtcNowSeconds() * 1000; }

// Places the window around the present: OpensLater, for example, runs from now plus one day to now
// plus three. NoPlaysLeft sets playTimes equal to freeTimes, so the next play is refused with
// 1003. The members lastScore and lastRetryable are absent until a play or an upload writes them,
// which is why Upload tests for them.
nlohmann::json MakeEvent(CashRainRoutes::EventState state, int freeTimes) {
    const std::int64_t now = NowMs();
    std::int64_t start = now - kHourMs, end = now + 2 * kDayMs;
    int used = 0;
    switch (state) {
    case CashRainRoutes::EventState::Open: break;
    case CashRainRoutes::EventState::Closed: start = now - 3 * kDayMs; end = now - kDayMs; break;
    case CashRainRoutes::EventState::OpensLater: start = now + kDayMs; end = now + 3 * kDayMs; break;
    case CashRainRoutes::EventState::LongRunning: start = now - kHourMs; end = start + 30 * kDayMs; break;
    case CashRainRoutes::EventState::NoPlaysLeft: used = freeTimes; break;
    }
    return {{"freeTimes", freeTimes}, {"playTimes", used}, {"startTime", start}, {"endTime", end},
            {"pending", false}, {"pendingMax", 0}};
}

// The event, opened on first use; under the account's lock.
nlohmann::json& EventOf(Account::Data& data) {
    // operator[] adds a null member when the key is absent; that, or anything else that is not an
    // object, is replaced by an open event with 3 plays. The returned reference points into the
    // account, so it must not outlive the lock.
    auto& event = data.values[kEventKey];
    if (!event.is_object()) event = MakeEvent(CashRainRoutes::EventState::Open, 3);
    return event;
}

// The answer's five members; the times go out as decimal texts of milliseconds, as the service sends them.
nlohmann::json StateOf(const nlohmann::json& event) {
    const std::string start = std::to_string(event["startTime"].get<std::int64_t>());
    return {{"freeTimes", event["freeTimes"].get<int>()}, {"playTimes", event["playTimes"].get<int>()},
            {"endTime", std::to_string(event["endTime"].get<std::int64_t>())}, {"smallStartTime", start},
            {"startTime", start}};
}

// A missing member, or one that is not a number, counts as 0 instead of throwing.
double Number(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

ServerReply State(const ServerRequest&, Account& account) {
    return ServerReply::Ok(account.With([](Account::Data& data) { return StateOf(EventOf(data)); }));
}

ServerReply Play(const ServerRequest& request, Account& account) {
    if (!request.body.empty()) {
        auto body = request.JsonBody();
        if (!body || !body->is_object()) return ServerReply::Envelope(400, "the body is not a JSON object");
    }
    // Worked out before the lambda below because ConfigOf enters account.With itself. The bound is
    // stored with the play, so a configuration changed during the play does not alter what its
    // upload may claim.
    const std::int64_t maxScore = CashRainRoutes::MaxScore(CashRainRoutes::ConfigOf(account));
    const std::int64_t now = NowMs();
    return account.With([&](Account::Data& data) {
        auto& event = EventOf(data);
        // The start is inclusive and the end exclusive: a play at exactly endTime gets 1002.
        if (now < event["startTime"].get<std::int64_t>()) return ServerReply::Envelope(1001, "the event has not started");
        if (now >= event["endTime"].get<std::int64_t>()) return ServerReply::Envelope(1002, "the event has ended");
        if (event["playTimes"].get<int>() >= event["freeTimes"].get<int>())
            return ServerReply::Envelope(1003, "no plays left");
        // A play that was never uploaded (the event's end cut it short, the app was closed) is
        // forgotten: only the latest play may be scored.
        event["playTimes"] = event["playTimes"].get<int>() + 1;
        event["pending"] = true;
        event["pendingMax"] = maxScore;
        event["lastRetryable"] = false;
        return ServerReply::Ok(StateOf(event));
    });
}

ServerReply Upload(const ServerRequest& request, Account& account) {
    auto body = request.JsonBody();
    if (!body || !body->is_object()) return ServerReply::Envelope(400, "the body is not a JSON object");
    auto score = body->find("score");
    if (score == body->end() || !score->is_number_integer()) return ServerReply::Envelope(400, "score must be an integer");
    const std::int64_t value = score->get<std::int64_t>();
    // The event's window is not checked here, so a play started in time can still be scored after
    // the end.
    return account.With([&](Account::Data& data) {
        auto& event = EventOf(data);
        if (!event["pending"].get<bool>()) {
            // The same score sent again for the play just scored is the client's retry of an answer
            // it never got: it hears the same answer, and the play is still scored once.
            if (event.contains("lastScore") && event["lastScore"] == value && event.value("lastRetryable", false))
                return ServerReply::Ok({{"score", value}});
            return ServerReply::Envelope(1004, "no play to score");
        }
        // A refused score leaves the play pending, so a possible one can still follow it.
        if (value < 0 || value > event["pendingMax"].get<std::int64_t>())
            return ServerReply::Envelope(1005, "the score is not possible in this play");
        event["pending"] = false;
        event["lastScore"] = value;
        event["lastRetryable"] = true;
        return ServerReply::Ok({{"score", value}});
    });
}

// These objects register the handlers while they are constructed, during static initialization;
// nothing else in this file calls the handlers.
const RouteRegistration stateRoute("GET", CashRainRoutes::StatePath, RequestSignature::Signed(&State));
const RouteRegistration playRoute("POST", CashRainRoutes::PlayPath, RequestSignature::Signed(&Play));
const RouteRegistration uploadRoute("POST", CashRainRoutes::UploadPath, RequestSignature::Signed(&Upload));

nlohmann::json Kind(int items, float fallTime, float refresh1, float refresh2, float speed1, float speed2, int score) {
    return {{"Items", items}, {"FallTime", fallTime}, {"refresh_interval1", refresh1}, {"refresh_interval2", refresh2},
            {"speed_interval1", speed1}, {"speed_interval2", speed2}, {"score", score}};
}

nlohmann::json Goal(int id, int goal, double amount) {
    return {{"id", id}, {"Awards", id}, {"goal", goal}, {"get_amount", amount}, {"share_ratio", 0.5}};
}

}  // namespace

void CashRainRoutes::SetEvent(Account& account, EventState state, int freeTimes) {
    auto event = MakeEvent(state, freeTimes);
    account.With([&](Account::Data& data) { data.values[kEventKey] = event; });
}

bool CashRainRoutes::SetEvent(Account& account, const std::string& word) {
    static const std::pair<const char*, EventState> words[] = {
        {"open", EventState::Open},          {"closed", EventState::Closed},
        {"later", EventState::OpensLater},   {"long", EventState::LongRunning},
        {"no-plays", EventState::NoPlaysLeft}};
    for (const auto& [name, state] : words) {
        if (word == name) {
            SetEvent(account, state);
            return true;
        }
    }
    return false;
}

nlohmann::json CashRainRoutes::DefaultConfig() {
    // Small notes, big notes, gold bars and a bomb that costs points; the gold boost halves the pauses.
    return {{"Maximum_times", 3},
            {"game_time", 30},
            {"Protection_times", 2},
            {"CashRainObjectData", nlohmann::json::array({Kind(40, 3.0f, 0.6f, 1.2f, 0.3f, 0.6f, 10),
                                                          Kind(15, 2.5f, 1.5f, 3.0f, 0.8f, 1.5f, 30),
                                                          Kind(6, 2.0f, 4.0f, 6.0f, 2.0f, 3.0f, 100),
                                                          Kind(20, 3.0f, 1.0f, 2.0f, 1.0f, 2.0f, -50)})},
            {"CashRainReward", nlohmann::json::array({Goal(1, 100, 0.1), Goal(2, 500, 0.5), Goal(3, 1000, 1.0)})}};
}

// With the default configuration a play counts as 30 + 1 = 31 seconds. Small notes have a shortest
// pause of 0.3, so they give floor(31 / 0.3) = 103 items of 10 points; big notes give 38 of 30 and
// gold bars 15 of 100, together 1030 + 1140 + 1500 = 3670. The bomb's negative points are skipped.
// Without an array of kinds the bound is 0, and then only a score of 0 passes Upload.
std::int64_t CashRainRoutes::MaxScore(const nlohmann::json& config) {
    if (!config.is_object()) return 0;
    const double seconds = Number(config, "game_time") + 1.0;
    auto kinds = config.find("CashRainObjectData");
    if (kinds == config.end() || !kinds->is_array()) return 0;
    std::int64_t total = 0;
    for (std::size_t k = 0; k < kinds->size() && k < 4; ++k) {
        const auto& kind = (*kinds)[k];
        if (!kind.is_object()) continue;
        const double points = Number(kind, "score");
        if (points <= 0) continue;
        // The shortest pause either rhythm allows; a frame at least, so a zero pause stays bounded.
        double pause = std::min(std::min(Number(kind, "refresh_interval1"), Number(kind, "refresh_interval2")),
                                std::min(Number(kind, "speed_interval1"), Number(kind, "speed_interval2")));
        // An interval missing from the configuration reads as 0 and ends up here too, which
        // loosens the bound to one item per frame.
        pause = std::max(pause, 1.0 / 60.0);
        total += static_cast<std::int64_t>(std::floor(seconds / pause)) * static_cast<std::int64_t>(points);
    }
    return total;
}

nlohmann::json CashRainRoutes::ConfigOf(Account& account) {
    nlohmann::json stored = account.With([](Account::Data& data) {
        auto it = data.values.find(kConfigKey);
        return it == data.values.end() ? nlohmann::json() : *it;
    });
    // The parse is told not to throw: broken text yields a discarded value, which is not an
    // object, so the default takes over.
    if (stored.is_string()) stored = nlohmann::json::parse(stored.get<std::string>(), nullptr, false);
    return stored.is_object() ? stored : DefaultConfig();
}

} // namespace sim
