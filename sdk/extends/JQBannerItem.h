#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace sdk {

// Stand-in until the extension features arrive: the home banner carousel, which the device service's
// offer-wall readiness message activates. It only keeps its instance. The real extension features
// replace this header in place.
class JQBannerItem : public engine::Behaviour {
public:
    static inline engine::Ref<JQBannerItem> Instance;

protected:
    void Awake() override { Instance = this; }
};

} // namespace sdk
