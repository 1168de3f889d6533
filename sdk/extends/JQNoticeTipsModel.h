#pragma once
#include "sdk/core/JQEnterSdkConfig.h"

namespace sdk {

// Stand-in until the extension features arrive: the notice ticker's model, to which the login hands
// the marquee of the enter-SDK configuration. Its hand-over does nothing, as the ticker's own does
// not either. The real extension features replace this header in place.
class JQNoticeTipsModel {
public:
    static JQNoticeTipsModel* Instance() {
        static JQNoticeTipsModel model;
        return &model;
    }

    void ReqCallBack(const JQAnnounceMarqueeConfig&) {}
};

} // namespace sdk
