#pragma once
#include "sdk/core/PlayerInfo.h"

#include <functional>

namespace sdk {

// The newcomer-welfare task page's model, as far as the score store needs it: the listener the page
// sets to hear a task counter grow (task type, count added). May be unset.
class JQNewcomerWelfareTaskModel {
public:
    static inline std::function<void(PlayerInfo::NewcomerWelfareTaskType, int)> NewcomerWelfareDataListener;
};

} // namespace sdk
