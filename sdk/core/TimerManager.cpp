/*
 * Keeps timers in two tables and runs their actions from DoUpdate() and DoFixUpdate(), which
 * refresh their clock reading and pass their table to Serve(). Both tables draw ids from one
 * counter, so an id names one timer across them and the other methods can look in both. New timers
 * are due relative to the last stored clock reading, which Init(), UpdateTimeStamp() or the
 * matching update sets.
 */
#include "sdk/core/TimerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

#include <exception>
#include <memory>

namespace sdk {

TimerManager* TimerManager::Instance() {
    static std::unique_ptr<TimerManager> instance = [] {
        auto manager = std::make_unique<TimerManager>();
        manager->Init();
        return manager;
    }();
    return instance.get();
}

bool TimerManager::Init() {
    timerid = 0;
    UpdateTimeStamp();
    return true;
}

void TimerManager::UpdateTimeStamp() {
    // Despite its name, deltaTime holds the total game time, which due times are compared with.
    deltaTime = engine::Time::TotalTime();
    unscaledTime = engine::Time::UnscaledTotalTime();
}

int TimerManager::CallActionDelay(std::function<void()> func, float interval, int count, float start) {
    if (start == 0) start = interval;
    if (interval < 0 || count < 0 || start < 0) {
        engine::Log::Error("error add timer args:" + engine::ToText(interval) + engine::ToText(count) +
                           engine::ToText(start));
        return 0;
    }
    // Ids start at 1 because the counter rises first, leaving 0 for a refusal. At unscaledTime 10,
    // interval 2 with start 0 gives a first firing at 12.
    Tick tick{++timerid, unscaledTime + start, count, interval, std::move(func), false, false};
    std::lock_guard lock(locker);
    tickDict[tick.tid] = std::move(tick);
    return timerid;
}

int TimerManager::CallActionDelta(std::function<void()> func, float interval, int count, float start) {
    if (start == 0) start = interval;
    if (interval < 0 || count < 0) {
        engine::Log::Error(engine::Format("error add timer args:{0},{1},{2}", interval, count, start));
        return 0;
    }
    Tick tick{++timerid, deltaTime + start, count, interval, std::move(func), false, false};
    std::lock_guard lock(deltaTickDicLocker);
    deltaTickDic[tick.tid] = std::move(tick);
    return timerid;
}

Tick* TimerManager::FindTick(int tid) {
    if (auto it = tickDict.find(tid); it != tickDict.end()) return &it->second;
    if (auto it = deltaTickDic.find(tid); it != deltaTickDic.end()) return &it->second;
    engine::Log::Error("pause timer no id:" + std::to_string(tid));
    return nullptr;
}

void TimerManager::SetFixTimerStatus(int tid, bool value) {
    if (Tick* tick = FindTick(tid)) tick->fix = value;
}
void TimerManager::PauseTimer(int tid) {
    if (Tick* tick = FindTick(tid)) tick->pause = true;
}
void TimerManager::RecoverTimer(int tid) {
    // A pause does not move the due time, so a timer that came due meanwhile fires on the next
    // pass.
    if (Tick* tick = FindTick(tid)) tick->pause = false;
}
void TimerManager::PauseAllTimer() {
    for (auto& [id, tick] : tickDict) tick.pause = true;
    for (auto& [id, tick] : deltaTickDic) tick.pause = true;
}
void TimerManager::RecoverAllTimer() {
    for (auto& [id, tick] : tickDict) tick.pause = false;
    for (auto& [id, tick] : deltaTickDic) tick.pause = false;
}

void TimerManager::DeleteTimer(int tid) {
    {
        // The block frees this lock before the next is taken, so the two are not held together
        // here.
        std::lock_guard lock(locker);
        tickDict.erase(tid);
    }
    std::lock_guard lock(deltaTickDicLocker);
    deltaTickDic.erase(tid);
}

void TimerManager::CancelAllTime() {
    {
        std::lock_guard lock(locker);
        std::erase_if(tickDict, [](const auto& entry) { return !entry.second.fix; });
    }
    std::lock_guard lock(deltaTickDicLocker);
    std::erase_if(deltaTickDic, [](const auto& entry) { return !entry.second.fix; });
}

bool TimerManager::ContainTimer(int tid) { return tickDict.contains(tid) || deltaTickDic.contains(tid); }

void TimerManager::DoUpdate() {
    deltaTime = engine::Time::TotalTime();
    Serve(deltaTickDic, deltaTickDicLocker, deltaTime, updateVisit_, updateRemove_);
}

void TimerManager::DoFixUpdate() {
    unscaledTime = engine::Time::UnscaledTotalTime();
    Serve(tickDict, locker, unscaledTime, fixedVisit_, fixedRemove_);
}

void TimerManager::Serve(std::map<int, Tick>& table, std::mutex& lock, float now, std::vector<int>& visit,
                         std::vector<int>& remove) {
    if (table.empty()) return;
    remove.clear();
    visit.clear();
    // Walks a copy of the ids, since an action that erases entries could break an iterator over
    // the table.
    for (const auto& [id, tick] : table) visit.push_back(id);
    for (int id : visit) {
        auto it = table.find(id);
        if (it == table.end() || it->second.pause || now < it->second.start) continue;
        // The action may add or delete timers; copy it so the table may change under it.
        auto action = it->second.cbfunc;
        // The lock is not held here: an action may call CallActionDelta() or DeleteTimer(), which
        // lock the same non-recursive mutex. An action that throws still uses up a firing.
        try {
            if (action) action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("timer ") + std::to_string(id) + " threw: " + e.what());
        } catch (...) {
            engine::Log::Error("timer " + std::to_string(id) + " threw an unknown exception");
        }
        it = table.find(id);
        if (it == table.end()) continue;  // the action deleted its own timer
        // A count of 1 reaches 0 and ends the timer; a count of 0 becomes -1 and so passes by the
        // test for 0 below.
        it->second.count -= 1;
        // Counted from now, so missed firings are not made up: with interval 1, a timer due at 5.0
        // but served at 5.3 is next due at 6.3.
        it->second.start = now + it->second.interval;
        if (it->second.count == 0) remove.push_back(id);
    }
    for (int id : remove) {
        std::lock_guard guard(lock);
        table.erase(id);
    }
}

} // namespace sdk
