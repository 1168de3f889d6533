/*
 * Gives back the time stamp stored with the login; it reads no clock itself.
 */
#include "sdk/bridge/DaziHelperDefault.h"

#include "sdk/core/FrameConst.h"

namespace sdk {

engine::Result<std::int64_t> DaziHelperDefault::GetCurrentTimeStamp() {
    if (!FrameConst::loginInfo) return engine::Fail("no login yet");
    return FrameConst::loginInfo->accountDto.currentTimeStamp;
}

} // namespace sdk
