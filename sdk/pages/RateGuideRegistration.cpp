// The device bridge's rating operation opens the rating page; the page lives above the bridges, so
// it hands its opening down to the core when the SDK loads.
#include "sdk/core/PlatformUtil.h"
#include "sdk/pages/score/JQRateView.h"

namespace sdk {
namespace {

const bool rateGuideRegistered = [] {
    PlatformUtil::RegisterRateGuide([] { JQRateView::ShowView(); });
    return true;
}();

}  // namespace
} // namespace sdk
