#pragma once

// What a guide step waits for before it runs (TriggerType) and what it does (HandleType), by the
// numbers of the guide table's trigger_type and handle_type columns.
namespace games::GuideType {

enum class TriggerType : int {
    None = 0, FirstEnterGame = 1, CleanChess = 2, OpenWindow = 3, CloseWindow = 4, OnBonusGuide = 5,
    NewComerIconGuide = 6, CloseDaliyOrClosePointMall = 7
};

enum class HandleType : int {
    None = 0, Talk = 1, Click = 2, MaskSet = 3, TalkPos = 4, FangMask = 5, YuanMask = 6, WaitTime = 7,
    StopTime = 8, ShowGuideImg = 9, GuideViewInit = 10, AddCoin = 11, Drag = 12, ShowSomeOne = 13,
    MaskToTwoGo = 14
};

} // namespace games::GuideType
