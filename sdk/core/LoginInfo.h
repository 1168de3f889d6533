#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// The login answer of the device service, read by field name. A member the answer lacks keeps its
// default; a member of the wrong type fails the whole answer (the login then takes its failure path).

// The per-feature switches of the account: 1 on, 0 off (Balance: 0 hidden, 1 shown, 2 shown but not
// clickable). A switch missing from the answer is 0.
struct GameScenesMap {
    int LuckyScratch = 0, Slot = 0, Checkin = 0, LuckyWheel = 0, Openbox__bubble = 0, Openbox__popup = 0,
        Openbox__offline = 0, Openbox__float = 0, Balance = 0, invitation = 0, Achievement = 0, daily_task = 0,
        new_user_envelope = 0, invitation_ad_rebate = 0, ad_rebate = 0, lucky_draw = 0, coin_wall = 0,
        client_json = 0, bonus_pool = 0, newcomer_task = 0, christmas = 0, daily_bonus = 0, old_invited = 0,
        new_lucky_wheel = 0, pop_up_ad = 0, announce = 0, custom_withdraw = 0, guess_color = 0;

    template <class V> void Json(V& v) {
        v("LuckyScratch", LuckyScratch); v("Slot", Slot); v("Checkin", Checkin); v("LuckyWheel", LuckyWheel);
        v("Openbox__bubble", Openbox__bubble); v("Openbox__popup", Openbox__popup);
        v("Openbox__offline", Openbox__offline); v("Openbox__float", Openbox__float); v("Balance", Balance);
        v("invitation", invitation); v("Achievement", Achievement); v("daily_task", daily_task);
        v("new_user_envelope", new_user_envelope); v("invitation_ad_rebate", invitation_ad_rebate);
        v("ad_rebate", ad_rebate); v("lucky_draw", lucky_draw); v("coin_wall", coin_wall);
        v("client_json", client_json); v("bonus_pool", bonus_pool); v("newcomer_task", newcomer_task);
        v("christmas", christmas); v("daily_bonus", daily_bonus); v("old_invited", old_invited);
        v("new_lucky_wheel", new_lucky_wheel); v("pop_up_ad", pop_up_ad); v("announce", announce);
        v("custom_withdraw", custom_withdraw); v("guess_color", guess_color);
    }
};

struct AccountDto {
    std::string accessToken;
    std::string activityChannel;
    std::string countryCode;  // compared in upper case with the currency table
    std::string ctime;
    bool newUser = false;
    std::int64_t userId = 0;
    std::int64_t currentTimeStamp = 0;  // milliseconds since 1970
    std::string inviteCode;
    std::string deviceId;
    std::string email;
    std::string symbol;    // set by the login from the currency table
    std::string currency;  // set by the login from the currency table

    template <class V> void Json(V& v) {
        v("accessToken", accessToken); v("activityChannel", activityChannel); v("countryCode", countryCode);
        v("ctime", ctime); v("newUser", newUser); v("userId", userId); v("currentTimeStamp", currentTimeStamp);
        v("inviteCode", inviteCode); v("deviceId", deviceId); v("email", email); v("symbol", symbol);
        v("currency", currency);
    }
};

struct ConfigDto {
    bool mstatus = false;
    bool withdrawStatus = false;
    GameScenesMap gameScenesMap;

    template <class V> void Json(V& v) {
        v("mstatus", mstatus); v("withdrawStatus", withdrawStatus); v("gameScenesMap", gameScenesMap);
    }
};

struct LoginInfo {
    AccountDto accountDto;
    ConfigDto configDto;

    template <class V> void Json(V& v) { v("accountDto", accountDto); v("configDto", configDto); }
};

} // namespace sdk
