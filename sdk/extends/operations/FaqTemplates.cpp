// The templates of the help pages, under the resource paths of SDKExtendsResConfig: the question
// list with its six entries, and the answer page with the question, the answer, the address and the
// mail button. The operations panel's FAQ tab is no page of its own: its template is the tab's
// content, which the panel puts in its tab area, the same questions with their answer in a panel.
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/extends/operations/JQQuestionView.h"
#include "sdk/pages/withdraw/PayPageParts.h"

#include <fmt/format.h>

#include <string>

namespace sdk {
namespace {

using engine::GameObject;
using namespace paypage;

const engine::Color Row{0.9f, 0.92f, 0.97f, 1};

// The page's title beside its close button; a long title (Thai) shrinks to stay on one line.
void Title(GameObject* body, engine::Vector2 position, float width) {
    auto* title = Label(body, "Title", position, {width, 70}, 44, "FAQTitle");
    title->SetResizeTextForBestFit(true);
    title->SetResizeTextMinSize(24);
    title->SetResizeTextMaxSize(44);
}

// The five questions as rows and the mail entry under them, on the list page and in the tab.
template <class View>
void QuestionRows(GameObject* body, View& view, float top) {
    for (int i = 0; i < 5; ++i) {
        // Built with fmt: g++ 12 warns, wrongly, of an overlapping copy in "q" + std::to_string(i).
        auto* row = Button(body, fmt::format("q{}", i), "", {0, top - i * 150.0f}, {620, 130}, Row);
        Label(row, "Question", {0, 0}, {580, 120}, 30, fmt::format("Question{}Q", i));
        view.q[i] = engine::Ref<GameObject>(row);
    }
    view.q[5] = engine::Ref<GameObject>(Button(body, "q5", "FAQContactUs", {0, top - 770}, {620, 100}));
}

// One answer: the question, its answer, the address it mails to, the mail button and the close, on
// the answer page and in the tab.
template <class View>
void AnswerParts(GameObject* body, View& view) {
    view.close = engine::Ref<GameObject>(Button(body, "close", "FAQClose", {250, 430}, {140, 64}, Quiet));
    view.questionText = engine::Ref<engine::Text>(Label(body, "questionText", {-40, 330}, {560, 120}, 36, ""));
    view.desText = engine::Ref<engine::Text>(Label(body, "desText", {0, 40}, {600, 420}, 30, ""));
    Label(body, "MailTo", {0, -230}, {600, 50}, 28, "FAQMailTo", Quiet);
    view.mailText = engine::Ref<engine::Text>(Label(body, "mailText", {0, -285}, {600, 56}, 32, "", Accent));
    view.sendMall = engine::Ref<GameObject>(Button(body, "sendMall", "FAQSendMail", {0, -400}, {400, 100}));
}

engine::TemplateRegistration questionTemplate("UI/SDKExtends/Question", [] {
    auto* root = PageRoot("JQQuestionView");
    auto* page = root->AddComponent<JQQuestionView>();
    Shade(root);
    auto* body = Panel(root, "Body", {0, 0}, {680, 1080}, Card);
    Title(body, {-40, 470}, 400);
    page->close = engine::Ref<GameObject>(Button(body, "close", "FAQClose", {250, 470}, {140, 64}, Quiet));
    QuestionRows(body, *page, 330);
    return root;
});

engine::TemplateRegistration answerTemplate("UI/SDKExtends/Answer", [] {
    auto* root = PageRoot("JQAnswerView");
    auto* page = root->AddComponent<JQAnswerView>();
    Shade(root);
    auto* body = Panel(root, "Body", {0, 0}, {680, 1000}, Card);
    AnswerParts(body, *page);
    return root;
});

engine::TemplateRegistration qaTabTemplate("UI/SDKExtends/OperationalQA", [] {
    auto* tab = engine::ui::MakeRect(nullptr, "JQOPQAView", {0, 0}, {680, 1060});
    auto* view = tab->AddComponent<JQOPQAView>();
    auto* list = Panel(tab, "Questions", {0, 0}, {680, 1060}, Card);
    Title(list, {-40, 460}, 400);
    QuestionRows(list, *view, 310);
    // The answer over the list; its close goes back to the questions.
    auto* answer = Panel(tab, "AnswerObj", {0, 0}, {680, 1060}, Card);
    AnswerParts(answer, *view);
    view->AnswerObj = engine::Ref<GameObject>(answer);
    return tab;
});

} // namespace
} // namespace sdk
