#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace sim {

// The coin service's routes (the coin types of the SDK configuration, the player's coins per type)
// and the game service's custom-coin and bonus-pool routes, all signed. They answer from the
// account; a test sets these account values to change an answer (unset: the defaults below):
//   "coin_config_list"          array, replaces the coin types (and so which sysCodes are known)
//   "coin_balance"              {sysCode: number}, the player's coins of each type (default 0)
//   "coin_user_info"            {sysCode: {...}}, members laid over that type's "userCoin"
//   "coin_generate"             {sysCode: {...}}, members laid over that type's generateCoin answer
//   "custom_coin"               the custom-coin balance (default 0), raised by each take
//   "custom_coin_display_rate"  "displayRate" (default 1)
//   "custom_coin_take_amount"   what one take grants (default TakeAmount)
//   "custom_coin_takes_per_day" how many takes a day (UTC) are granted (default TakesPerDay)
//   "custom_coin_taken"         {"day": days since 1970, "count": takes that day}, kept by the take
//   "ad_rebate_coin_info"       {...}, members laid over the bonus pool's coin information
// Values a test sets are answered as set; only a take needs its stored numbers to be numbers.
class CoinRoutes {
public:
    static constexpr const char* CoinConfigListPath = "/overseas_coin_service/api/coin/config/getCoinConfigList";
    static constexpr const char* UserCoinInfoPath = "/overseas_coin_service/api/user/coin/getUserCoinInfo";
    static constexpr const char* GenerateCoinPath = "/overseas_coin_service/api/user/coin/generateCoin";
    static constexpr const char* CoinConfigPath = "/overseas_coin_service/api/coin/config/getCoinConfig";
    static constexpr const char* CustomCoinPath = "/overseas_game_service/api/custom_coin";
    static constexpr const char* CustomCoinTakePath = "/overseas_game_service/api/custom_coin/take";
    static constexpr const char* AdRebateCoinInfoPath = "/overseas_game_service/api/ad_rebate/coin_info";

    // Envelope codes of refusals: a malformed body or field, a coin type nobody configured, stored
    // values a take cannot add up.
    static constexpr int BadRequestCode = 400;
    static constexpr int UnknownCoinCode = 404;
    static constexpr int BadStateCode = 500;
    // A take beyond the day's limit.
    static constexpr int LimitCode = 429;
    static constexpr double TakeAmount = 10;
    static constexpr int TakesPerDay = 10;

    // The coin types of a fresh account, one record per `currencyConfig` entry of the SDK
    // configuration: {configName, icon, sysCode, withdrawAble, convertCoin}.
    static nlohmann::json DefaultCoinConfigList();
    // The bonus pool's coin information of a fresh account, "curTime" from the servers' clock now.
    static nlohmann::json DefaultAdRebateCoinInfo();
};

} // namespace sim
