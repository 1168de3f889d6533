#pragma once
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"

namespace engine {
class Text;
}

namespace sdk {

// The advert-loading page: "ad loading" with cycling dots and a countdown. The page only shows; the
// plays themselves give up when the device keeps silent (AdModel), and hide it.
class JQAdLoadView : public JQView {
public:
    engine::Ref<engine::Text> text;
    float interval = 0.5f;
    float curTime = 0;
    float curCount = 0;
    float totalTime = 15;

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace sdk
