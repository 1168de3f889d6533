#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace sdk {

// One timer of the SDK's timer table.
struct Tick {
    int tid = 0;
    float start = 0;     // the time at which it next fires
    int count = 0;       // firings left; 0 or less never ends
    float interval = 0;  // seconds between firings
    std::function<void()> cbfunc;
    bool pause = false;
    bool fix = false;    // survives CancelAllTime
};

// The SDK's table of delayed and repeating actions: one table on the game clock, served every frame
// by the SDK host object, and one on the unscaled clock, which nothing serves. A timer fires at most
// once a frame; timers added during a pass wait for the next one. The tables change only under their
// locks; a pass reads without the lock and takes it only to remove finished timers.
class TimerManager {
public:
    static TimerManager* Instance();

    bool Init();
    void UpdateTimeStamp();

    // A timer on the unscaled clock; start 0 means one interval. Answers its id, or 0 (with an error
    // log) for a negative interval, count or start.
    int CallActionDelay(std::function<void()> func, float interval, int count = 1, float start = 0);
    // A timer on the game clock; start 0 means one interval. Answers its id, or 0 (with an error
    // log) for a negative interval or count.
    int CallActionDelta(std::function<void()> func, float interval, int count = 1, float start = 0);

    void SetFixTimerStatus(int tid, bool value);
    void PauseTimer(int tid);
    void RecoverTimer(int tid);
    void PauseAllTimer();
    void RecoverAllTimer();
    void DeleteTimer(int tid);
    void CancelAllTime();
    bool ContainTimer(int tid);

    // Serves the game-clock timers; the SDK host object calls it every frame.
    void DoUpdate();
    // Serves the unscaled timers the same way.
    void DoFixUpdate();

    std::map<int, Tick> tickDict;      // unscaled clock
    std::map<int, Tick> deltaTickDic;  // game clock
    static inline std::mutex locker;
    static inline std::mutex deltaTickDicLocker;
    float deltaTime = 0;
    float unscaledTime = 0;
    int timerid = 0;

private:
    Tick* FindTick(int tid);
    void Serve(std::map<int, Tick>& table, std::mutex& lock, float now, std::vector<int>& visit, std::vector<int>& remove);

    std::vector<int> updateRemove_, updateVisit_, fixedRemove_, fixedVisit_;
};

} // namespace sdk
