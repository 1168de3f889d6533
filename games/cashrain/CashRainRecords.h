#pragma once
#include <string>
#include <vector>

namespace games {

// The records of the cash rain's game service. Times are decimal texts of milliseconds since 1970.

// The event state: plays granted and used, and the event's window.
struct CashRainData {
    int freeTimes = 0;
    int playTimes = 0;
    std::string endTime;
    std::string smallStartTime;
    std::string startTime;  // also the event's identity for the boosts kept in the saved state
    template <class V> void Json(V& v) {
        v("freeTimes", freeTimes); v("playTimes", playTimes); v("endTime", endTime);
        v("smallStartTime", smallStartTime); v("startTime", startTime);
    }
};

// The answer to the start of a play; the same members as the state.
struct CashRainGameStart : CashRainData {};

// One falling item kind.
struct CashRainObjectData {
    int Items = 0;
    float FallTime = 0;
    float refresh_interval1 = 0, refresh_interval2 = 0;
    float speed_interval1 = 0, speed_interval2 = 0;  // while the gold boost is on
    int score = 0;
    template <class V> void Json(V& v) {
        v("Items", Items); v("FallTime", FallTime); v("refresh_interval1", refresh_interval1);
        v("refresh_interval2", refresh_interval2); v("speed_interval1", speed_interval1);
        v("speed_interval2", speed_interval2); v("score", score);
    }
};

// One score goal; only `goal` is read.
struct CashRainReward {
    int id = 0;
    int Awards = 0;
    int goal = 0;
    float get_amount = 0;
    float share_ratio = 0;
    template <class V> void Json(V& v) {
        v("id", id); v("Awards", Awards); v("goal", goal); v("get_amount", get_amount); v("share_ratio", share_ratio);
    }
};

// The game's configuration.
struct CashRain {
    int Maximum_times = 0;
    int game_time = 0;
    int Protection_times = 0;
    std::vector<games::CashRainObjectData> CashRainObjectData;
    std::vector<games::CashRainReward> CashRainReward;
    template <class V> void Json(V& v) {
        v("Maximum_times", Maximum_times); v("game_time", game_time); v("Protection_times", Protection_times);
        v("CashRainObjectData", CashRainObjectData); v("CashRainReward", CashRainReward);
    }
};

struct CashRainConfig {
    int id = 0;
    CashRain config;
    template <class V> void Json(V& v) { v("id", id); v("config", config); }
};

} // namespace games
