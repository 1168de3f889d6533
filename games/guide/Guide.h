#pragma once
#include "games/tables/GameTables.h"

#include <vector>

namespace games {

// One guide: the rows of its id in the guide table, in table order.
struct Guide {
    int id = 0;
    std::vector<TableGuide> steps;
};

} // namespace games
