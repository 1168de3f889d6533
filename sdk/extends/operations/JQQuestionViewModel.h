#pragma once
#include "sdk/core/SDKViewLifeListener.h"

#include <memory>

namespace sdk {

// Stand-in until the questions-and-answers pages arrive: asked to show, it fails its listener with
// the empty text, as a page that cannot open would. The real model replaces this header in place.
class JQQuestionViewModel {
public:
    static JQQuestionViewModel* Instance() {
        static JQQuestionViewModel model;
        return &model;
    }
    void Show(std::shared_ptr<SDKViewLifeListener> listener) {
        if (listener) listener->OnFail("");
    }
};

} // namespace sdk
