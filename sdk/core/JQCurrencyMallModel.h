#pragma once
#include "engine/core/Event.h"

#include <string>

namespace sdk {

// The game-coin balance, kept by the currency mall's model: stored as invariant-culture number
// texts under fixed keys. Setting the coin tells the listeners the shown balance first, then the
// host app, then stores it, so a listener reading GameCoin still sees the old value.
class JQCurrencyMallModel {
public:
    static constexpr const char* GameCoinKey = "JQ_SDK_GAME_COIN";
    static constexpr const char* GameCoinRateKey = "JQ_SDK_GAME_COIN_RATE";
    static constexpr const char* GameCoinShowRateKey = "JQ_SDK_GAME_COIN_SHOW_RATE";

    // Told the shown balance (coin x show rate) whenever the coin is set.
    static inline engine::Event<double> scoreSyncListener;

    static double GameCoin();
    static void SetGameCoin(double value);
    static double GameCoinRate();
    static void SetGameCoinRate(double value);
    static double GameCoinShowRate();
    static void SetGameCoinShowRate(double value);
    static int GameLevel();
    static void SetGameLevel(int level);
    static void SetGameInfo(int level);

private:
    // A stored text that is not a number reads as the default, with a log line.
    static double Read(const char* key, double defaultValue);
    static void Write(const char* key, double value);
};

} // namespace sdk
