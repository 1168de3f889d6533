#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sdk {

// The three page enumerations of the SDK. Their names double as report page names, advert placement
// names, keys of the resource maps and of stored counters: never rename a value or change a number.
enum class SceneType : std::int32_t {
    None = 0, FloatBox = 1, BubbleBox = 2, PopupBox = 3, OfflineBox = 4, SignIn = 5, Slot = 6, Turntable = 7,
    ScratchCard = 8, Loading = 9, Toast = 10, Settlement = 11, Balance = 12, Log = 13, AdLoad = 14, Achievement = 15,
};

enum class SceneCommonType : std::int32_t {
    Withdraw = 0, CreditCard = 1, GuideView = 2, RateView = 3, RewardView = 4, Withdraw_BRL = 5,
    GuideView_FriendRebate = 6, GuideView_PointsMall = 7, GuideView_IntegralWall = 8, Withdraw_THB = 9,
    Withdraw_RUB = 10, Withdraw_NGN = 11, Withdraw_IDR = 12, GuideView_DailyBonus = 13, GuideView_ButtonClick = 14,
    JQGuideView_OldInvited = 15, JQGuideView_NewWheel = 16, GuideView_PointsMall_NewUser = 17, CreditCardMask = 18,
    CreditCardGiftView = 19, Withdraw_PHP = 20,
};

enum class ExtendsSceneType : std::int32_t {
    None = 0, InviteTask = 1, DailyTask = 2, DailyTaskGuide = 3, NoviceTask = 4, NoviceTaskReward = 5,
    WithdrawPage = 6, WithdrawRecord = 7, LuckyDrawPhone = 8, LuckyDrawPhoneRule = 9, FriendRebate = 10,
    FriendRebateRule = 11, FriendRebateRank = 12, FriendRebateRecord = 13, PointsMall = 14, ConfirmInformation = 15,
    PointsMallRecord = 16, PointsMallRule = 17, IntegralWall = 18, IntegralWallRule = 19, BonusPool = 20,
    BonusPoolRecord = 21, BonusPoolRule = 22, IntegralWallHome = 23, NewcomerWelfare = 24, NewcomerWelfareTask = 25,
    ChristmasTask = 26, ChristmasReward = 27, DailyBonus = 28, DailyBonusRecord = 29, OldInvited = 30,
    OldInvitedRule = 31, NewLuckyWheel = 32, Question = 33, Answer = 34, PopUpAd = 35, Announce = 36,
    CurrencyMall = 37, CurrencyMallRecord = 38, GuessColor = 39, WeMedia = 40, Operational = 41,
};

// The layer of a reward page: which sorting base the view manager gives it.
enum class ShowType : std::int32_t { Free = 0, Bottom = 1, Top = 2 };

// A value's name; a number outside the enumeration is named by its decimal digits.
std::string ToString(SceneType type);
std::string ToString(SceneCommonType type);
std::string ToString(ExtendsSceneType type);
std::string ToString(ShowType type);

// The value of a name, exactly as spelt; nothing for any other text.
std::optional<SceneType> ParseSceneType(std::string_view name);
std::optional<SceneCommonType> ParseSceneCommonType(std::string_view name);
std::optional<ExtendsSceneType> ParseExtendsSceneType(std::string_view name);
std::optional<ShowType> ParseShowType(std::string_view name);

// Every value, in number order (None included).
std::span<const SceneType> AllSceneTypes();
std::span<const SceneCommonType> AllSceneCommonTypes();
std::span<const ExtendsSceneType> AllExtendsSceneTypes();

} // namespace sdk
