// The help pages as a player reads them, in a few languages on a phone and on a tablet: every
// question, answer and address shows whole (no line cut off by its box), every button on screen,
// and the FAQ tab of the operations panel answers inside itself. MINIGAMES_KEEP_SHOTS=<folder> keeps the pictures.
#include "engine/core/GameObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/extends/operations/JQQuestionView.h"
#include "tests/support/sdk/BoxPagesWorld.h"
#include "tests/support/sdk/PageLook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using sdk::ExtendsSceneType;
using testsupport::ExpectLegiblePage;
using testsupport::ExpectWholeTexts;

void Keep(engine::testing::Harness& game, const std::string& name) {
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS"); folder && *folder)
        game.Screenshot(std::string(folder) + "/" + name + ".png");
}

TEST(FaqPagesLook, EveryQuestionAndAnswerShowsWholeInSeveralLanguagesOnPhonesAndTablets) {
    struct Language { const char* name; sdk::ECountryCode code; };
    const Language languages[] = {{"en", sdk::ECountryCode::EN}, {"ph", sdk::ECountryCode::PH},
                                  {"ru", sdk::ECountryCode::RU}, {"th", sdk::ECountryCode::TH}};
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        testsupport::BoxPagesWorld world({.render = true, .screenWidth = width, .screenHeight = height});
        for (const auto& language : languages) {
            const std::string where = std::string(language.name) + "-" + std::to_string(width);
            SCOPED_TRACE(where);
            sdk::LanguagesTool::Ins()->ChangeLanguages(static_cast<int>(language.code));
            auto* manager = sdk::SDKUIManager::Instance();
            manager->ShowView(ExtendsSceneType::Question, nullptr);
            world.game.Frames(2);
            auto* list = manager->GetView(ExtendsSceneType::Question);
            ExpectLegiblePage(list);
            Keep(world.game, "faq-questions-" + where);
            manager->DestroyView(ExtendsSceneType::Question);

            manager->ShowView(ExtendsSceneType::Answer, nullptr);
            world.game.Frames(1);
            auto* page = manager->GetView(ExtendsSceneType::Answer);
            ASSERT_NE(page, nullptr);
            for (int index = 0; index < 5; ++index) {
                SCOPED_TRACE(index);
                page->GetComponent<sdk::JQAnswerView>()->Init(index);
                world.game.Frames(1);
                EXPECT_FALSE(page->GetComponent<sdk::JQAnswerView>()->desText->GetText().empty());
                ExpectLegiblePage(page);
                if (index == 0 || index == 4) Keep(world.game, "faq-answer" + std::to_string(index) + "-" + where);
            }
            manager->DestroyView(ExtendsSceneType::Answer);
            world.game.Frames(1);
        }
    }
}

// The tab as the operations panel holds it: the questions first; a question opens its answer in the
// tab, whose close brings the questions back.
TEST(FaqPagesLook, TheOperationsPanelsFaqTabAnswersInsideItself) {
    testsupport::BoxPagesWorld world({.render = true});
    auto* panel = engine::ui::MakeCanvasRoot("OperationalPanel");
    auto source = engine::Resources::Load<engine::GameObjectTemplate>("UI/SDKExtends/OperationalQA");
    ASSERT_TRUE(source);
    auto* tab = engine::Instantiate(source, panel->GetTransform());
    auto* qa = tab->GetComponent<sdk::JQOPQAView>();
    ASSERT_NE(qa, nullptr);
    world.game.Frames(1);
    EXPECT_FALSE(qa->AnswerObj->ActiveSelf());
    ExpectWholeTexts(tab);
    Keep(world.game, "faq-tab");

    ASSERT_TRUE(world.game.TapObject("q4"));
    EXPECT_TRUE(qa->AnswerObj->ActiveSelf());
    EXPECT_EQ(qa->questionText->GetText(), sdk::LanguagesTool::Ins()->GetTextByKey("Question4Q"));
    EXPECT_EQ(qa->mailText->GetText(), sdk::SDKConfig::Instance()->supportMail.secondSupport);
    world.game.Frames(1);
    ExpectWholeTexts(tab);
    Keep(world.game, "faq-tab-answer");
    ASSERT_TRUE(world.game.TapObject("close"));
    EXPECT_FALSE(qa->AnswerObj->ActiveSelf());
}

} // namespace
