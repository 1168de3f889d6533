/*
 * Keeps the coin balance and its two rates as text in the player preferences, while the level is
 * passed through to PlayerInfo. Getters parse the stored text at each call and hold no copy in
 * memory, so a value written is what the next read returns.
 */
#include "sdk/core/JQCurrencyMallModel.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/PlayerInfo.h"

namespace sdk {

// A missing key and an empty text both give the default silently. The invariant culture matches
// Write, so a device language with a decimal comma does not change how "1.5" is read.
double JQCurrencyMallModel::Read(const char* key, double defaultValue) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    auto value = engine::ParseDouble(text, engine::Culture::Invariant());
    if (!value) {
        engine::Log::Warning(std::string("JQCurrencyMallModel: the stored ") + key + " \"" + text +
                             "\" is not a number; read as the default");
        return defaultValue;
    }
    return *value;
}

// Round-trip form: a balance read back is the balance stored, to the last bit (the default text keeps
// only 15 significant digits, so 0.1 + 0.2 would come back as 0.3 and sums would drift).
void JQCurrencyMallModel::Write(const char* key, double value) {
    engine::PlayerPrefs::SetString(key, engine::Format(engine::Culture::Invariant(), "{0:R}", value));
}

double JQCurrencyMallModel::GameCoin() { return Read(GameCoinKey, 0); }

// With a coin of 200 and a show rate of 0.5, listeners hear 100 while DaziHelper and the store get
// 200.
void JQCurrencyMallModel::SetGameCoin(double value) {
    scoreSyncListener.Invoke(value * GameCoinShowRate());
    DaziHelper::GetInstance()->SetCustomCoin(value);
    Write(GameCoinKey, value);
}

double JQCurrencyMallModel::GameCoinRate() { return Read(GameCoinRateKey, 1); }
void JQCurrencyMallModel::SetGameCoinRate(double value) { Write(GameCoinRateKey, value); }
double JQCurrencyMallModel::GameCoinShowRate() { return Read(GameCoinShowRateKey, 1); }
// Listeners are not told here; the new rate reaches them with the next SetGameCoin.
void JQCurrencyMallModel::SetGameCoinShowRate(double value) { Write(GameCoinShowRateKey, value); }
int JQCurrencyMallModel::GameLevel() { return PlayerInfo::GameLevel(); }
void JQCurrencyMallModel::SetGameLevel(int level) { PlayerInfo::SetGameLevel(level); }
void JQCurrencyMallModel::SetGameInfo(int level) { PlayerInfo::SetGameLevel(level); }

} // namespace sdk
