#pragma once
#include "sdk/core/DEDADUredode.h"
#include "sdk/core/SceneType.h"

namespace sdk {

// Stand-in until the Christmas event arrives: the passed-level count the board games report. The
// event's switch is off, so the count never moves; the real model replaces this header in place.
class JQChristmasTaskModel {
public:
    static void AddChristmasTaskLevel() {
        if (!DEDADUredode::SceneEntrance(ExtendsSceneType::ChristmasTask)) return;
    }
};

} // namespace sdk
