#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQExtendsView.h"

#include <array>

namespace engine {
class Text;
}

namespace sdk {

// The question list: five questions that open their answer page and a sixth entry that writes to
// the feedback address at once.
class JQQuestionView : public JQExtendsView {
public:
    engine::Ref<engine::GameObject> close;
    std::array<engine::Ref<engine::GameObject>, 6> q;  // q0 ... q5
    bool showingEmail = false;

    void OpenAnswer(int index);
    void ResetShow() { showingEmail = false; }
    void CloseView();

protected:
    void Start() override;
};

// The answer page of one question, with the address it mails to and its mail button.
class JQAnswerView : public JQExtendsView {
public:
    static inline engine::Ref<JQAnswerView> Instance;

    engine::Ref<engine::GameObject> close, sendMall;
    engine::Ref<engine::Text> desText, questionText, mailText;
    int questionIndex = 0;
    bool showingEmail = false;

    void Init(int questionIndex);
    void SendMall();
    void ResetShow() { showingEmail = false; }
    void CloseView();

protected:
    void Awake() override;
    void Start() override;
};

// The FAQ tab of the operations panel: the same questions, answered in a panel inside the tab.
class JQOPQAView : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::GameObject>, 6> q;
    engine::Ref<engine::GameObject> AnswerObj, sendMall, close;
    engine::Ref<engine::Text> desText, questionText, mailText;
    int questionIndex = 0;
    bool showingEmail = false;        // the mail entry (q5)
    bool showingAnswerEmail = false;  // the answer panel's mail button

    void OpenAnswer(int index);
    void SetAnswer(int questionIndex);
    void SendMall();
    void CloseAnswer();
    void ResetShow() { showingEmail = false; showingAnswerEmail = false; }

protected:
    void Start() override;
};

} // namespace sdk
