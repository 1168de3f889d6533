#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Stored settings: integers, floats and texts by key, in DataFolder::Path()/"prefs.db".
//
// Every Set is its own committed SQLite statement (WAL, synchronous=NORMAL): once it returns, the
// value survives the process being killed; after a power loss the file is consistent but may lack the
// last writes. There is no flush to call. Reading a key as another type than it was stored with gives
// the default and one log line. A folder that cannot be written keeps the settings in memory for the
// run (one log line); a damaged file is moved aside as prefs.db.corrupt-<unix time> and replaced.
// The whole file is checked when it opens only if it was not closed cleanly (a write-ahead log or
// journal is left beside it) or opening it fails; damage found later by a read or write closes it,
// and the next call checks it in full and moves it aside. Safe from any thread; the games use it from the main thread.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Closes the database; the next call opens it again, in the data folder of that moment. The store
    // also moves on its own when DataFolder::Set is called.
    static void Close();

    // False while the settings live in memory only, because the file could not be opened.
    static bool IsPersistent();
};

} // namespace engine
