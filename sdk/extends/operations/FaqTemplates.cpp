// The templates of the help pages, under the resource paths of SDKExtendsResConfig: the question
// list with its six entries, and the answer page with the question, the answer, the address and the
// mail button.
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

engine::TemplateRegistration questionTemplate("UI/SDKExtends/Question", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQQuestionView");
    auto* page = root->AddComponent<JQQuestionView>();
    Shade(root);
    auto* body = Panel(root, "Body", {0, 0}, {680, 1080}, Card);
    Label(body, "Title", {0, 470}, {500, 70}, 44, "FAQTitle");
    page->close = engine::Ref<GameObject>(Button(body, "close", "FAQClose", {250, 470}, {140, 64}, Quiet));
    for (int i = 0; i < 5; ++i) {
        // Built with fmt: g++ 12 warns, wrongly, of an overlapping copy in "q" + std::to_string(i).
        const std::string name = fmt::format("q{}", i);
        auto* row = Button(body, name, "", {0, 330.0f - i * 150.0f}, {620, 130}, Row);
        Label(row, "Question", {0, 0}, {580, 120}, 30, fmt::format("Question{}Q", i));
        page->q[i] = engine::Ref<GameObject>(row);
    }
    page->q[5] = engine::Ref<GameObject>(Button(body, "q5", "FAQContactUs", {0, -440}, {620, 100}));
    return root;
});

engine::TemplateRegistration answerTemplate("UI/SDKExtends/Answer", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQAnswerView");
    auto* page = root->AddComponent<JQAnswerView>();
    Shade(root);
    auto* body = Panel(root, "Body", {0, 0}, {680, 1000}, Card);
    page->close = engine::Ref<GameObject>(Button(body, "close", "FAQClose", {250, 430}, {140, 64}, Quiet));
    page->questionText = engine::Ref<engine::Text>(Label(body, "questionText", {-40, 330}, {560, 120}, 36, ""));
    page->desText = engine::Ref<engine::Text>(Label(body, "desText", {0, 40}, {600, 420}, 30, ""));
    Label(body, "MailTo", {0, -230}, {600, 50}, 28, "FAQMailTo", Quiet);
    page->mailText = engine::Ref<engine::Text>(Label(body, "mailText", {0, -285}, {600, 56}, 32, "", Accent));
    page->sendMall = engine::Ref<GameObject>(Button(body, "sendMall", "FAQSendMail", {0, -400}, {400, 100}));
    return root;
});

} // namespace
} // namespace sdk
