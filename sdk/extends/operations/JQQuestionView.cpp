/*
 * Wires the buttons of the help pages and fills in the chosen question's texts. A press on entries
 * 0 to 4 leads to an answer, on a page of its own or in the tab's panel, and entry 5 goes straight
 * to a mail. The chosen index is kept in the view, because the mail button later derives the
 * address from it. Mails from the three views go through JQQuestionViewModel::SendMall, each with
 * a guard flag owned by the view that sends.
 */
#include "sdk/extends/operations/JQQuestionView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/extends/operations/JQQuestionViewModel.h"

#include <string>

namespace sdk {
namespace {

// Connects a button to an action on its view. An unset object or one without a Button is skipped,
// so a template may leave a part out. The handler holds a Ref and checks it at each press, so the
// action doesn't run on a view that is gone.
template <class View, class Fn>
void Bind(const engine::Ref<engine::GameObject>& object, View* view, Fn action) {
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    auto self = engine::Ref<View>(view);
    button->onClick.Add(self, [self, action] {
        if (auto* v = self.Get()) action(*v);
    });
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

// What the answer page and the tab's panel show for one question.
void FillAnswer(int index, const engine::Ref<engine::Text>& question, const engine::Ref<engine::Text>& answer,
                const engine::Ref<engine::Text>& mail) {
    // The index becomes part of the text keys: 2 reads "Question2Q" and "Answer2A".
    auto* tool = LanguagesTool::Ins();
    SetText(question, tool->GetTextByKey("Question" + std::to_string(index) + "Q"));
    SetText(answer, tool->GetTextByKey("Answer" + std::to_string(index) + "A"));
    SetText(mail, JQQuestionViewModel::SupportAddress(index));
}

} // namespace

void JQQuestionView::Start() {
    Bind(close, this, [](JQQuestionView& v) { v.CloseView(); });
    // The index is captured by value, so each handler keeps its own entry number after the loop
    // ends.
    for (int i = 0; i < 6; ++i) Bind(q[i], this, [i](JQQuestionView& v) { v.OpenAnswer(i); });
}

void JQQuestionView::OpenAnswer(int index) {
    if (index == 5) {
        JQQuestionViewModel::SendMall(*this, showingEmail, JQQuestionViewModel::FeedbackAddress());
        return;
    }
    if (index < 0 || index > 4) return;
    // Show may refuse to open the page, hence the check before the answer is filled in. If an
    // answer page is already showing, the check passes and that page is refilled with the new
    // question.
    JQAnswerViewModel::Instance()->Show(nullptr);
    if (!SDKUIManager::Instance()->IsShow(ExtendsSceneType::Answer)) return;
    if (auto* answer = JQAnswerView::Instance.Get()) answer->Init(index);
}

void JQQuestionView::CloseView() {
    // A locked view ignores the close press.
    if (isLockView) return;
    Destroy();
}

// Sets Instance ahead of Start, so that OpenAnswer can reach the page right after showing it.
void JQAnswerView::Awake() { Instance = engine::Ref<JQAnswerView>(this); }

void JQAnswerView::Start() {
    Instance = engine::Ref<JQAnswerView>(this);
    Bind(close, this, [](JQAnswerView& v) { v.CloseView(); });
    Bind(sendMall, this, [](JQAnswerView& v) { v.SendMall(); });
}

void JQAnswerView::Init(int index) {
    questionIndex = index;
    FillAnswer(index, questionText, desText, mailText);
}

void JQAnswerView::SendMall() {
    JQQuestionViewModel::SendMall(*this, showingEmail, JQQuestionViewModel::SupportAddress(questionIndex));
}

void JQAnswerView::CloseView() {
    if (isLockView) return;
    Destroy();
}

void JQOPQAView::Start() {
    // The answer panel lies over the questions, so it starts hidden.
    if (auto* panel = AnswerObj.Get()) panel->SetActive(false);
    Bind(sendMall, this, [](JQOPQAView& v) { v.SendMall(); });
    Bind(close, this, [](JQOPQAView& v) { v.CloseAnswer(); });
    for (int i = 0; i < 6; ++i) Bind(q[i], this, [i](JQOPQAView& v) { v.OpenAnswer(i); });
}

void JQOPQAView::OpenAnswer(int index) {
    if (index == 5) {
        JQQuestionViewModel::SendMall(*this, showingEmail, JQQuestionViewModel::FeedbackAddress());
        return;
    }
    if (index < 0 || index > 4) return;
    if (auto* panel = AnswerObj.Get()) panel->SetActive(true);
    SetAnswer(index);
}

void JQOPQAView::SetAnswer(int index) {
    questionIndex = index;
    FillAnswer(index, questionText, desText, mailText);
}

void JQOPQAView::SendMall() {
    // The panel's button has its own guard, so a recent press on entry 5 doesn't block it. Both
    // still count towards the same daily limit.
    JQQuestionViewModel::SendMall(*this, showingAnswerEmail, JQQuestionViewModel::SupportAddress(questionIndex));
}

void JQOPQAView::CloseAnswer() {
    // Only hides the panel; the view and its questionIndex stay for the next answer.
    if (auto* panel = AnswerObj.Get()) panel->SetActive(false);
}

} // namespace sdk
