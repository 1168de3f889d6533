// The help pages and their support mails as a player meets them: questions answered with the
// right support address, mails handed to the device's composer (recorded by the stand-in, never
// sent), a press repeated within 3 s ignored, and one limit of five mails a local day over every
// help page.
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/extends/operations/JQQuestionView.h"
#include "sdk/extends/operations/JQQuestionViewModel.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using sdk::ExtendsSceneType;
using sdk::JQQuestionViewModel;

// Pages are opened through the SDKUIManager singleton and mails are read back from device->mails,
// so a test can press a button and then check exactly what reached the composer. Rendering is on
// by default because screenshots are taken here; a test that passes its own options has to ask for
// it again.
struct HelpWorld : testsupport::DeviceWorld {
    explicit HelpWorld(engine::testing::HarnessOptions options = {.render = true}) : DeviceWorld("", options) {}
    // The pages open as the demo panel opens them: the extension switch keeps their models shut.
    template <class View>
    View* Open(ExtendsSceneType type) {
        sdk::SDKUIManager::Instance()->ShowView(type, nullptr);
        // The lookup waits until a frame has run. A page the manager does not hold gives null, so
        // callers assert on the result before they use it.
        game.Frames(1);
        auto* page = sdk::SDKUIManager::Instance()->GetView(type);
        return page ? page->GetComponent<View>() : nullptr;
    }
    // Addresses come back in sending order with repeats kept, so a test can compare the whole
    // sequence.
    std::vector<std::string> MailedTo() const {
        std::vector<std::string> to;
        for (const auto& mail : device->mails) to.push_back(mail.to);
        return to;
    }
    static std::string Key(const char* key) { return sdk::LanguagesTool::Ins()->GetTextByKey(key); }
    // Empty both when there is no toast view and when the view has no text object, so a match with
    // a non-empty text also proves that a toast was made.
    static std::string Toast() {
        auto* toast = sdk::JQToastView::Instance.Get();
        return toast && toast->contentText ? toast->contentText->GetText() : "";
    }
    static const sdk::SupportMail& Mail() { return sdk::SDKConfig::Instance()->supportMail; }
};

TEST(HelpPages, QuestionsAnswerWithTheirAddressAndTheLastEntryMailsTheFeedbackAddress) {
    HelpWorld world;
    const auto& mail = HelpWorld::Mail();
    // An empty address would match a blank label, and two equal addresses would hide a wrong
    // choice for question 4.
    ASSERT_FALSE(mail.support.empty());
    ASSERT_NE(mail.support, mail.secondSupport);

    auto* answer = world.Open<sdk::JQAnswerView>(ExtendsSceneType::Answer);
    ASSERT_NE(answer, nullptr);
    // Question 4 has to stay last: the page is left on it, and the tap on sendMall further down
    // expects the mail to go to secondSupport.
    for (int index : {0, 3, 4}) {
        SCOPED_TRACE(index);
        answer->Init(index);
        EXPECT_EQ(answer->questionText->GetText(), HelpWorld::Key(("Question" + std::to_string(index) + "Q").c_str()));
        EXPECT_EQ(answer->desText->GetText(), HelpWorld::Key(("Answer" + std::to_string(index) + "A").c_str()));
        // The comparison above would also hold if the key lookup gave an empty string on both
        // sides, so the text is checked on its own.
        EXPECT_FALSE(answer->desText->GetText().empty());
        EXPECT_EQ(answer->mailText->GetText(), index == 4 ? mail.secondSupport : mail.support);
    }
    world.game.Frames(1);
    world.game.Screenshot(std::filesystem::temp_directory_path() / "help_answer.png");
    ASSERT_TRUE(world.game.TapObject("sendMall"));
    ASSERT_EQ(world.device->mails.size(), 1u);
    EXPECT_EQ(world.device->mails[0].to, mail.secondSupport);
    EXPECT_EQ(world.device->mails[0].title, "");
    EXPECT_EQ(world.device->mails[0].text, HelpWorld::Key("email_tips"));
    sdk::SDKUIManager::Instance()->DestroyView(ExtendsSceneType::Answer);
    // Gives the destroyed page a frame to go, because the checks below expect no answer page at
    // all.
    world.game.Frames(1);

    auto* list = world.Open<sdk::JQQuestionView>(ExtendsSceneType::Question);
    ASSERT_NE(list, nullptr);
    world.game.Screenshot(std::filesystem::temp_directory_path() / "help_questions.png");
    // The answer page's switch entry is off: a question changes nothing.
    ASSERT_TRUE(world.game.TapObject("q2"));
    world.game.Frames(1);
    EXPECT_EQ(sdk::SDKUIManager::Instance()->GetView(ExtendsSceneType::Answer), nullptr);
    ASSERT_TRUE(world.game.TapObject("q5"));
    // The first address is from the answer page's mail, the second from q5. No three-second wait
    // lies between the two presses, so a mail from one page does not hold back the other page.
    EXPECT_EQ(world.MailedTo(), (std::vector<std::string>{mail.secondSupport, mail.feedback}));
    EXPECT_EQ(sdk::SDKUIManager::Instance()->GetView(ExtendsSceneType::Answer), nullptr) << "entry 5 opens no answer";
}

TEST(HelpPages, APressWithinThreeSecondsOfAMailIsIgnoredAndNotCounted) {
    HelpWorld world;
    ASSERT_NE(world.Open<sdk::JQQuestionView>(ExtendsSceneType::Question), nullptr);
    ASSERT_TRUE(world.game.TapObject("q5"));
    world.game.Step(1.0f);
    ASSERT_TRUE(world.game.TapObject("q5"));
    EXPECT_EQ(world.device->mails.size(), 1u);
    EXPECT_EQ(JQQuestionViewModel::QuestionCount(), 1);
    world.game.Step(2.5f);
    ASSERT_TRUE(world.game.TapObject("q5"));
    EXPECT_EQ(world.device->mails.size(), 2u);
    EXPECT_EQ(JQQuestionViewModel::QuestionCount(), 2);
}

// Uses up the limit through two views: three mails from the answer page, one from the tab's
// sendMall and one from its q[5], which makes five. The next attempt has to be refused, and the
// count has to restart once the local date changes.
TEST(HelpPages, FiveMailsADayOverEveryFormAndANewLocalDayStartsAgain) {
    // 23:00 local time: the day ends an hour in.
    HelpWorld world({.utcMilliseconds = 1767268800000 + 8 * 3600000LL, .utcOffsetMinutes = 180, .render = true});
    EXPECT_EQ(JQQuestionViewModel::QuestionDay(), 0) << "never set";
    auto* answer = world.Open<sdk::JQAnswerView>(ExtendsSceneType::Answer);
    ASSERT_NE(answer, nullptr);
    answer->Init(1);
    for (int i = 0; i < 3; ++i) {
        answer->SendMall();
        // 3.1 s takes each mail past the repeat guard, so all three are counted.
        world.game.Step(3.1f);
    }
    EXPECT_EQ(JQQuestionViewModel::QuestionDay(), 1);
    EXPECT_EQ(JQQuestionViewModel::QuestionMonth(), 1);
    EXPECT_EQ(JQQuestionViewModel::QuestionYear(), 2026);

    // The operations panel's FAQ tab, built as the panel holds it.
    auto* tab = engine::ui::MakeCanvasRoot("QATab");
    auto* qa = tab->AddComponent<sdk::JQOPQAView>();
    // The buttons all get the same place and size, so a tap could not tell them apart; they are
    // pressed through onClick instead.
    auto button = [&](const std::string& name) {
        auto* object = engine::ui::MakeImage(tab, name, "", {}, {10, 10});
        object->AddComponent<engine::Button>();
        return engine::Ref<engine::GameObject>(object);
    };
    for (int i = 0; i < 6; ++i) qa->q[i] = button("tab_q" + std::to_string(i));
    qa->AnswerObj = engine::Ref<engine::GameObject>(engine::ui::MakeRect(tab, "AnswerObj"));
    qa->sendMall = button("tab_send");
    qa->mailText = engine::Ref<engine::Text>(
        engine::ui::MakeText(qa->AnswerObj.Get(), "tab_mail", {}, {100, 40}, 20)->GetComponent<engine::Text>());
    // The tab's fields are all set before this first frame, by the end of which AnswerObj must be
    // hidden.
    world.game.Frames(1);
    EXPECT_FALSE(qa->AnswerObj->ActiveSelf());
    qa->q[4]->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(qa->AnswerObj->ActiveSelf());
    EXPECT_EQ(qa->mailText->GetText(), HelpWorld::Mail().secondSupport);
    qa->sendMall->GetComponent<engine::Button>()->onClick.Invoke();
    qa->q[5]->GetComponent<engine::Button>()->onClick.Invoke();  // its own guard: not held by the other
    EXPECT_EQ(JQQuestionViewModel::QuestionCount(), 5);
    // Lets the repeat guards run out, so the refusal below comes from the daily limit alone.
    world.game.Step(3.1f);

    answer->SendMall();
    EXPECT_EQ(world.device->mails.size(), 5u) << "the sixth is refused";
    EXPECT_EQ(JQQuestionViewModel::QuestionCount(), 5);
    EXPECT_EQ(HelpWorld::Toast(), HelpWorld::Key("QuestionToast"));

    // The clock started at 20:00 UTC, which is 23:00 at an offset of 180 minutes. An hour more is
    // still 1 January in UTC but already 2 January locally, so the day 2 expected below shows that
    // the local date counts.
    engine::Clock::SetFixed(engine::Clock::UtcNowMilliseconds() + 3600000);  // past local midnight
    answer->SendMall();
    EXPECT_EQ(world.device->mails.size(), 6u);
    EXPECT_EQ(JQQuestionViewModel::QuestionCount(), 1);
    EXPECT_EQ(JQQuestionViewModel::QuestionDay(), 2);
}

TEST(HelpPages, TheQuestionListsModelIsShutWhileTheSwitchIsOff) {
    HelpWorld world;
    // Only failures are recorded; the test proves that nothing opened by asking the manager for
    // both pages.
    struct Listener : sdk::SDKViewLifeListener {
        std::vector<std::string> fails;
        void OnShow() override {}
        void OnOpen() override {}
        void OnFail(const std::string& text) override { fails.push_back(text); }
        void OnHide() override {}
        void OnDestroy() override {}
    };
    auto listener = std::make_shared<Listener>();
    // These calls go through the models, where the extension switch applies, and not through the
    // manager's ShowView as HelpWorld::Open does.
    JQQuestionViewModel::Instance()->Show(listener);
    sdk::JQAnswerViewModel::Instance()->Show(listener);
    world.game.Frames(1);
    // One failure from each model, both with an empty text.
    EXPECT_EQ(listener->fails, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(sdk::SDKUIManager::Instance()->GetView(ExtendsSceneType::Question), nullptr);
    EXPECT_EQ(sdk::SDKUIManager::Instance()->GetView(ExtendsSceneType::Answer), nullptr);
}

} // namespace
