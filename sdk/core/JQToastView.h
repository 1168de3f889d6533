#pragma once
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"

#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}

namespace sdk {

// The toast page: a short text that slides in, stays and slides out. The page is made once and
// reused; a toast while another runs only replaces the text and keeps the running one's timing.
class JQToastView : public JQView {
public:
    static inline engine::Ref<JQToastView> Instance;

    engine::Ref<engine::GameObject> toast;
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float yPos = -100000;
    bool running = false;

    static void Show(const std::string& text, bool flip = false, float duration = 2);
    static void ShowLimitTips();
    static void ShowEmailFail();
    static void ShowNetworkError();
    static void ShowWithdrawSuccess();
    static void ShowWithdrawLimit();
    static void ShowWithdrawFailed();
    static void ShowBindLimit();
    static void ShowWithdrawTotalLimit();

    void PopUp(const std::string& text, bool flip, float duration);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Place(float alpha, float y);
    enum class Phase { Idle, In, Stay, Out };
    Phase phase_ = Phase::Idle;
    float phaseTime_ = 0;
    float duration_ = 2;
    float y_ = 0;
};

// The SDK loading page's two switches. The page is counted: it stays up until every show has had
// its hide, so one request ending never uncovers another that is still running.
class JQSDKCommon {
public:
    static void ShowLoading();
    static void HideLoading();
    static int LoadingCount() { return loadingCount_; }
    static void ResetForTests() { loadingCount_ = 0; }

private:
    static inline int loadingCount_ = 0;
};

} // namespace sdk
