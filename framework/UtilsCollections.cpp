/*
 * Holds the stop flag shared by the header's template walks and builds index sequences such as 0,
 * 1, 2 for a length of 3.
 */
#include "framework/UtilsCollections.h"

#include <numeric>

namespace fw {

bool UtilsCollections::isBreak = false;

void UtilsCollections::Break() { isBreak = true; }

std::vector<int> UtilsCollections::GetSortIntArray(int len) {
    // A negative len cast straight to size_t would become a huge size.
    std::vector<int> result(len > 0 ? static_cast<std::size_t>(len) : 0);
    std::iota(result.begin(), result.end(), 0);
    return result;
}

} // namespace fw
