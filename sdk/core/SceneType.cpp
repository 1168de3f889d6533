/*
 * Holds the spelling of each page type and layer and converts between values and names in both
 * directions. Each name's position in its table is the number of its value, so the tables must
 * follow the enumerations entry by entry. The lists of all values are built from the table lengths
 * at compile time, which makes the name tables the one place that decides how many values are
 * listed.
 */
#include "sdk/core/SceneType.h"

#include "sdk/core/EnumNames.h"

#include <array>

namespace sdk {
namespace {

// Sixteen names for the numbers 0 to 15: index 6 is "Slot", matching SceneType::Slot = 6. A name
// inserted in the middle would shift all those after it.
constexpr std::string_view sceneNames[] = {
    "None", "FloatBox", "BubbleBox", "PopupBox", "OfflineBox", "SignIn", "Slot", "Turntable",
    "ScratchCard", "Loading", "Toast", "Settlement", "Balance", "Log", "AdLoad", "Achievement",
};

// This family has no None: index 0 is "Withdraw", so a zero value is a real page here.
constexpr std::string_view commonNames[] = {
    "Withdraw", "CreditCard", "GuideView", "RateView", "RewardView", "Withdraw_BRL", "GuideView_FriendRebate",
    "GuideView_PointsMall", "GuideView_IntegralWall", "Withdraw_THB", "Withdraw_RUB", "Withdraw_NGN",
    "Withdraw_IDR", "GuideView_DailyBonus", "GuideView_ButtonClick", "JQGuideView_OldInvited",
    "JQGuideView_NewWheel", "GuideView_PointsMall_NewUser", "CreditCardMask", "CreditCardGiftView", "Withdraw_PHP",
};

// Position matters as above, from "None" at 0 to "Operational" at 41. A new value needs its name
// appended here, or the list of all values will leave it out.
constexpr std::string_view extendsNames[] = {
    "None", "InviteTask", "DailyTask", "DailyTaskGuide", "NoviceTask", "NoviceTaskReward", "WithdrawPage",
    "WithdrawRecord", "LuckyDrawPhone", "LuckyDrawPhoneRule", "FriendRebate", "FriendRebateRule",
    "FriendRebateRank", "FriendRebateRecord", "PointsMall", "ConfirmInformation", "PointsMallRecord",
    "PointsMallRule", "IntegralWall", "IntegralWallRule", "BonusPool", "BonusPoolRecord", "BonusPoolRule",
    "IntegralWallHome", "NewcomerWelfare", "NewcomerWelfareTask", "ChristmasTask", "ChristmasReward", "DailyBonus",
    "DailyBonusRecord", "OldInvited", "OldInvitedRule", "NewLuckyWheel", "Question", "Answer", "PopUpAd",
    "Announce", "CurrencyMall", "CurrencyMallRecord", "GuessColor", "WeMedia", "Operational",
};

constexpr std::string_view showNames[] = {"Free", "Bottom", "Top"};

// Casts 0 to N - 1 in turn, which gives valid values only while the enumeration starts at 0 and
// has no gaps.
template <class E, std::size_t N>
constexpr std::array<E, N> Sequence() {
    std::array<E, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<E>(i);
    return out;
}

constexpr auto allScenes = Sequence<SceneType, std::size(sceneNames)>();
constexpr auto allCommon = Sequence<SceneCommonType, std::size(commonNames)>();
constexpr auto allExtends = Sequence<ExtendsSceneType, std::size(extendsNames)>();

}  // namespace

std::string ToString(SceneType type) { return detail::EnumName(type, sceneNames); }
std::string ToString(SceneCommonType type) { return detail::EnumName(type, commonNames); }
std::string ToString(ExtendsSceneType type) { return detail::EnumName(type, extendsNames); }
std::string ToString(ShowType type) { return detail::EnumName(type, showNames); }

// "None" is a name like the others, so it yields a value and not an empty result; callers must
// test for SceneType::None separately.
std::optional<SceneType> ParseSceneType(std::string_view name) { return detail::EnumFromName<SceneType>(name, sceneNames); }
std::optional<SceneCommonType> ParseSceneCommonType(std::string_view name) {
    return detail::EnumFromName<SceneCommonType>(name, commonNames);
}
std::optional<ExtendsSceneType> ParseExtendsSceneType(std::string_view name) {
    return detail::EnumFromName<ExtendsSceneType>(name, extendsNames);
}
std::optional<ShowType> ParseShowType(std::string_view name) { return detail::EnumFromName<ShowType>(name, showNames); }

// The span refers to a constant array with static storage, so it stays valid for the whole run and
// callers need not copy it.
std::span<const SceneType> AllSceneTypes() { return allScenes; }
std::span<const SceneCommonType> AllSceneCommonTypes() { return allCommon; }
std::span<const ExtendsSceneType> AllExtendsSceneTypes() { return allExtends; }

} // namespace sdk
