#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/UI.h"

#include <functional>

namespace games {

// The retry dialog of a failed start-up request: its button runs the request again and closes.
class UITryAgain : public fw::UI {
public:
    static inline engine::Ref<UITryAgain> Instance;
    engine::Ref<engine::GameObject> okBtn;
    std::function<void()> _okCallBack;

    void Init(std::function<void()> okCallBack) { _okCallBack = std::move(okCallBack); }
    void okBtnClickEvent();

protected:
    void Awake() override;
};

} // namespace games
