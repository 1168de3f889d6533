/*
 * Names the extension layer's events and declares the two ways to report them. A caller picks a
 * constant and passes it, with optional values, to a facade: SDKExtendsReport hands it to
 * SDKReport, while SDKExtendsAFReport logs it and hands it to TrackModel. Both name lists are
 * plain C strings, so the compiler cannot tell an event of one list from one of the other; the
 * caller has to match list and facade. Nothing here holds state, and no object of these types is
 * needed.
 */
#pragma once
#include "sdk/core/PlatformUtil.h"

#include <string>

namespace sdk {

// The extension layer's event names: each constant is the text of its own name, which the
// analytics back end counts by, odd capitals included.
struct SDKExtendsReportEvent {
    // These four have a Track method of their own in SDKExtendsReport; the other names are passed
    // to Report by the caller. Using the constant rather than a literal lets the compiler catch a
    // misspelling, which Report itself does not check.
    static constexpr const char* invite_entrance_click = "invite_entrance_click";
    static constexpr const char* invite_entrance_show = "invite_entrance_show";
    static constexpr const char* invite_page_show = "invite_page_show";
    static constexpr const char* invite_click = "invite_click";
    // The claim event here is daily_task_click_claim, with its words the other way round from
    // Points_Mall_claim_click. A name put together from a prefix and a usual suffix would
    // therefore miss it; use the constant.
    static constexpr const char* daily_task_entrance_show = "daily_task_entrance_show";
    static constexpr const char* daily_task_page_show = "daily_task_page_show";
    static constexpr const char* daily_task_withdraw_click = "daily_task_withdraw_click";
    static constexpr const char* daily_task_entrance_click = "daily_task_entrance_click";
    static constexpr const char* daily_task_click_claim = "daily_task_click_claim";
    static constexpr const char* email_send = "email_send";
    // These three carry no feature prefix. They are separate texts from the prefixed ones such as
    // novice_task_withdraw_success, so a report under one name does not count under the other.
    static constexpr const char* withdraw_success = "withdraw_success";
    static constexpr const char* withdraw_quit = "withdraw_quit";
    static constexpr const char* withdraw_show = "withdraw_show";
    // Hiding, quitting and failing to show the page are three names (novice_task_page_hide,
    // novice_task_page_quit, novice_task_page_show_fail), so the caller has to pick the one that
    // fits; none of them implies another.
    static constexpr const char* novice_task_page_show = "novice_task_page_show";
    static constexpr const char* novice_task_page_hide = "novice_task_page_hide";
    static constexpr const char* novice_task_page_show_fail = "novice_task_page_show_fail";
    static constexpr const char* novice_task_withdraw_click = "novice_task_withdraw_click";
    static constexpr const char* novice_task_withdraw_close = "novice_task_withdraw_close";
    // The same text stands in SDKExtendsReportAFEvent. The analytics and the attribution event go
    // out by different classes, so reporting one does not send the other.
    static constexpr const char* novice_task_withdraw_success = "novice_task_withdraw_success";
    static constexpr const char* novice_task_page_quit = "novice_task_page_quit";
    // The point_novice and credit_card_novice groups have the same three endings: show,
    // withdraw_click and withdraw_success. Code that chooses between the two groups can map them
    // one to one.
    static constexpr const char* point_novice_show = "point_novice_show";
    static constexpr const char* point_novice_withdraw_click = "point_novice_withdraw_click";
    static constexpr const char* point_novice_withdraw_success = "point_novice_withdraw_success";
    static constexpr const char* credit_card_novice_show = "credit_card_novice_show";
    static constexpr const char* credit_card_novice_withdraw_click = "credit_card_novice_withdraw_click";
    static constexpr const char* credit_card_novice_withdraw_success = "credit_card_novice_withdraw_success";
    // The invitation click of this group is friend_prize_invited_click, with a "d", unlike
    // invite_click. Its friend_prize_rule_click stands further down, after the withdraw_record
    // pair; the place in the list has no effect, because callers go by name.
    static constexpr const char* friend_prize_entrance_click = "friend_prize_entrance_click";
    static constexpr const char* friend_prize_entrance_show = "friend_prize_entrance_show";
    static constexpr const char* friend_prize_withdraw_success = "friend_prize_withdraw_success";
    static constexpr const char* friend_prize_invited_click = "friend_prize_invited_click";
    static constexpr const char* friend_prize_page_show = "friend_prize_page_show";
    static constexpr const char* friend_prize_withdraw_click = "friend_prize_withdraw_click";
    static constexpr const char* withdraw_record_click = "withdraw_record_click";
    static constexpr const char* withdraw_record_page_show = "withdraw_record_page_show";
    static constexpr const char* friend_prize_rule_click = "friend_prize_rule_click";
    static constexpr const char* ad_leaderboard_click = "ad_leaderboard_click";
    static constexpr const char* ad_leaderboard_page_show = "ad_leaderboard_page_show";
    // The entrance, the page and the draw are counted apart: lucky_draw_entrance_click and
    // lucky_draw_click are different events, although their names are close.
    static constexpr const char* lucky_draw_entrance_show = "lucky_draw_entrance_show";
    static constexpr const char* lucky_draw_entrance_click = "lucky_draw_entrance_click";
    static constexpr const char* lucky_draw_page_show = "lucky_draw_page_show";
    static constexpr const char* lucky_draw_task_claim = "lucky_draw_task_claim";
    static constexpr const char* lucky_draw_click = "lucky_draw_click";
    // The record has a click and a show event here, while the rule and the rank have a click only.
    // Its show event is friend_rebate_record_show, without the "page" of
    // withdraw_record_page_show.
    static constexpr const char* friend_rebate_entrance_click = "friend_rebate_entrance_click";
    static constexpr const char* friend_rebate_entrance_show = "friend_rebate_entrance_show";
    static constexpr const char* friend_rebate_rule_click = "friend_rebate_rule_click";
    static constexpr const char* friend_rebate_rank_click = "friend_rebate_rank_click";
    static constexpr const char* friend_rebate_record_click = "friend_rebate_record_click";
    static constexpr const char* friend_rebate_record_show = "friend_rebate_record_show";
    // Ten of these names have a twin with the same ending in the Current_Mall group below. The
    // rule, money, giftcard, goods and information events exist for Points_Mall only, so shared
    // code for both groups cannot assume a twin for each name.
    static constexpr const char* Points_Mall_entrance_click = "Points_Mall_entrance_click";
    static constexpr const char* Points_Mall_entrance_show = "Points_Mall_entrance_show";
    static constexpr const char* Points_Mall_claim_click = "Points_Mall_claim_click";
    static constexpr const char* Points_Mall_claim_success = "Points_Mall_claim_success";
    static constexpr const char* Points_Mall_record_click = "Points_Mall_record_click";
    static constexpr const char* Points_Mall_record_page_show = "Points_Mall_record_page_show";
    static constexpr const char* Points_Mall_rule_click = "Points_Mall_rule_click";
    static constexpr const char* Points_Mall_rule_page_show = "Points_Mall_rule_page_show";
    static constexpr const char* Points_Mall_money_click = "Points_Mall_money_click";
    static constexpr const char* Points_Mall_giftcard_click = "Points_Mall_giftcard_click";
    static constexpr const char* Points_Mall_goods_click = "Points_Mall_goods_click";
    static constexpr const char* Points_Mall_clockin_click = "Points_Mall_clockin_click";
    static constexpr const char* Points_Mall_GO_click = "Points_Mall_GO_click";
    static constexpr const char* Points_Mall_invite_click = "Points_Mall_invite_click";
    static constexpr const char* Points_Mall_other_click = "Points_Mall_other_click";
    static constexpr const char* Points_Mall_information_page_show = "Points_Mall_information_page_show";
    static constexpr const char* Points_Mall_information_click = "Points_Mall_information_click";
    // Two more names with this prefix, the home pair, follow after the bonus_pool group. "Other"
    // has a capital here but a small letter in Points_Mall_other_click; the case is part of the
    // event's text.
    static constexpr const char* Integral_Wall_entrance_click = "Integral_Wall_entrance_click";
    static constexpr const char* Integral_Wall_entrance_show = "Integral_Wall_entrance_show";
    static constexpr const char* Integral_Wall_item_click = "Integral_Wall_item_click";
    static constexpr const char* Integral_Wall_item_claim = "Integral_Wall_item_claim";
    static constexpr const char* Integral_Wall_withdraw_show = "Integral_Wall_withdraw_show";
    static constexpr const char* Integral_Wall_withdraw_click = "Integral_Wall_withdraw_click";
    static constexpr const char* Integral_Wall_Other_show = "Integral_Wall_Other_show";
    static constexpr const char* Integral_Wall_Other_click = "Integral_Wall_Other_click";
    static constexpr const char* bonus_pool_entrance_show = "bonus_pool_entrance_show";
    static constexpr const char* bonus_pool_entrance_click = "bonus_pool_entrance_click";
    // "pageshow" is one word here and in the tree, Dailybonus and ph_withdraw names, but
    // "page_show" in the other groups that report a page. The spelling has to stay as it is, since
    // a changed text would be counted as a new event.
    static constexpr const char* bonus_pool_auto_pageshow = "bonus_pool_auto_pageshow";
    static constexpr const char* bonus_pool_withdraw_click = "bonus_pool_withdraw_click";
    static constexpr const char* Integral_Wall_home_show = "Integral_Wall_home_show";
    static constexpr const char* Integral_Wall_home_click = "Integral_Wall_home_click";
    static constexpr const char* tree_icon_show = "tree_icon_show";
    static constexpr const char* tree_icon_click = "tree_icon_click";
    static constexpr const char* tree_icon_pageshow = "tree_icon_pageshow";
    static constexpr const char* tree_shake_click = "tree_shake_click";
    static constexpr const char* tree_unlock_click = "tree_unlock_click";
    static constexpr const char* tree_morereward_click = "tree_morereward_click";
    static constexpr const char* tree_reward_pageshow = "tree_reward_pageshow";
    static constexpr const char* tree_reward_click = "tree_reward_click";
    static constexpr const char* Dailybonus_icon_click = "Dailybonus_icon_click";
    static constexpr const char* Dailybonus_icon_show = "Dailybonus_icon_show";
    static constexpr const char* Dailybonus_pageshow = "Dailybonus_pageshow";
    static constexpr const char* Dailybonus_pagequit = "Dailybonus_pagequit";
    // A separate event from Dailybonus_pageshow: sending one adds nothing to the count of the
    // other.
    static constexpr const char* Dailybonus_auto_pageshow = "Dailybonus_auto_pageshow";
    static constexpr const char* Dailybonus_withdraw_click = "Dailybonus_withdraw_click";
    static constexpr const char* OldInvited_entrance_show = "OldInvited_entrance_show";
    static constexpr const char* OldInvited_entrance_click = "OldInvited_entrance_click";
    static constexpr const char* OldInvited_page_show = "OldInvited_page_show";
    static constexpr const char* OldInvited_record_click = "OldInvited_record_click";
    static constexpr const char* OldInvited_rule_click = "OldInvited_rule_click";
    static constexpr const char* OldInvited_invite_click = "OldInvited_invite_click";
    static constexpr const char* OldInvited_Claim_show = "OldInvited_Claim_show";
    static constexpr const char* OldInvited_Claim_click = "OldInvited_Claim_click";
    static constexpr const char* NewWheel_entrance_show = "NewWheel_entrance_show";
    static constexpr const char* NewWheel_entrance_click = "NewWheel_entrance_click";
    static constexpr const char* NewWheel_page_show = "NewWheel_page_show";
    static constexpr const char* NewWheel_spin_click = "NewWheel_spin_click";
    static constexpr const char* NewWheel_page_quit = "NewWheel_page_quit";
    // The kind of reward is part of the name here, with one event for diamond and one for money.
    // Guess_Color_reward_get further down has a single name, so there a kind could be told only
    // through the report's values.
    static constexpr const char* NewWheel_diamond_get = "NewWheel_diamond_get";
    static constexpr const char* NewWheel_money_get = "NewWheel_money_get";
    static constexpr const char* PopupAd_show = "PopupAd_show";
    static constexpr const char* PopupAd_install_click = "PopupAd_install_click";
    static constexpr const char* WeMedia_show = "WeMedia_show";
    static constexpr const char* WeMedia_click = "WeMedia_click";
    // Each of these ten has a Points_Mall twin with the same ending. The prefix alone tells the
    // two apart, so code copied from one group to the other must change it in every call.
    static constexpr const char* Current_Mall_entrance_click = "Current_Mall_entrance_click";
    static constexpr const char* Current_Mall_entrance_show = "Current_Mall_entrance_show";
    static constexpr const char* Current_Mall_claim_click = "Current_Mall_claim_click";
    static constexpr const char* Current_Mall_claim_success = "Current_Mall_claim_success";
    static constexpr const char* Current_Mall_record_click = "Current_Mall_record_click";
    static constexpr const char* Current_Mall_record_page_show = "Current_Mall_record_page_show";
    static constexpr const char* Current_Mall_GO_click = "Current_Mall_GO_click";
    static constexpr const char* Current_Mall_invite_click = "Current_Mall_invite_click";
    static constexpr const char* Current_Mall_other_click = "Current_Mall_other_click";
    static constexpr const char* Current_Mall_clockin_click = "Current_Mall_clockin_click";
    static constexpr const char* Guess_Color_entrance_show = "Guess_Color_entrance_show";
    static constexpr const char* Guess_Color_entrance_click = "Guess_Color_entrance_click";
    static constexpr const char* Guess_Color_reward_get = "Guess_Color_reward_get";
    // The two account pages differ in their names by one digit only, so take care not to swap
    // them: both are valid events and neither the compiler nor Report would notice.
    static constexpr const char* ph_withdraw_account1_pageshow = "ph_withdraw_account1_pageshow";
    static constexpr const char* ph_withdraw_account2_pageshow = "ph_withdraw_account2_pageshow";
    static constexpr const char* ph_withdraw_email_pageshow = "ph_withdraw_email_pageshow";
    static constexpr const char* ph_withdraw_email_success_pageshow = "ph_withdraw_email_success_pageshow";
    static constexpr const char* ph_withdraw_close_pageshow = "ph_withdraw_close_pageshow";
};

// The extension layer's attribution events.
struct SDKExtendsReportAFEvent {
    // Equal in text to the analytics event of the same name. Keep this list apart from
    // SDKExtendsReportEvent: it holds what goes to SDKExtendsAFReport::Report.
    static constexpr const char* novice_task_withdraw_success = "novice_task_withdraw_success";
};

// The extension layer's report facade: the same grey log line and device call as SDKReport.
class SDKExtendsReport {
public:
    // Takes any text as the event name and does not compare it with the constants. Leaving out the
    // values reports the event with an empty set.
    static void Report(const std::string& eventName, const ReportValues& values = {});
    // Shorthands for Report with a fixed name and no values. An event that needs values has to
    // call Report directly.
    static void TrackInviteEntranceClick();
    static void TrackInviteEntranceShow();
    static void TrackInvitePageShow();
    static void TrackInviteClick();
};

// Attribution events of the extension layer: the log line "上报AF事件：..." and TrackModel's
// attribution call, which the device service never answers.
class SDKExtendsAFReport {
public:
    // Sends the attribution event only. An event wanted in the analytics as well needs a second
    // call, to SDKExtendsReport::Report.
    static void Report(const std::string& eventName, const ReportValues& values = {});
};

} // namespace sdk
