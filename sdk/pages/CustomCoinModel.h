#pragma once
#include <functional>

namespace sdk {

// The player's custom coin on the game service: the server-side balance behind the SDK's game-coin
// balance. Each request calls its finish action exactly once; a failure reads as 0.
class CustomCoinModel {
public:
    using Finish = std::function<void(double)>;

    // The balance "coin"; a "displayRate" of 1 or more becomes the game-coin show rate.
    static void ReqTotalCoin(Finish finish);
    // Claims coins: the game-coin balance becomes the answer's "coin", and finish gets the granted
    // "addCoin" times the show rate.
    static void ReqAddCoin(Finish finish);
};

} // namespace sdk
