#pragma once
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <utility>

namespace sim {

// The one player account of the stand-in servers. Routes run on the server's threads while tests
// read on theirs: every access goes through With (or Snapshot), under the account's lock.
class Account {
public:
    struct Data {
        std::string userId = "10001";
        std::string token = "stand-in-token";
        std::string countryCode = "US";
        double coin = 0;
        double cash = 0;
        // Whatever a feature keeps beyond these (counters, flags, records), by its own key.
        nlohmann::json values = nlohmann::json::object();
    };

    // Runs `fn(Data&)` under the lock and returns what it returns. Do not call back into the
    // account from inside.
    template <class Fn>
    decltype(auto) With(Fn&& fn) {
        std::lock_guard lock(mutex_);
        return std::forward<Fn>(fn)(data_);
    }
    Data Snapshot() const {
        std::lock_guard lock(mutex_);
        return data_;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        data_ = Data{};
    }

private:
    mutable std::mutex mutex_;
    Data data_;
};

} // namespace sim
