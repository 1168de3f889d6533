/*
 * Drives the controls as a player would, with taps, drags, the wheel and keys, then reads their
 * state, their tints and what their listeners recorded. The fixture gives every test a new harness
 * and root canvas. Touches made through the harness are mostly checked at once, while typed text,
 * keys and the wheel are followed by a stepped frame before the check. Listeners capture locals by
 * reference, so those locals must stay alive for as long as the control can still call back.
 */
#include "engine/core/GameObject.h"
#include "engine/device/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Canvas units are screen pixels on the default 720 x 1280 screen; (360, 640) is the centre.
Vector2 OnScreen(Vector2 canvasPoint) { return canvasPoint + Vector2(360, 640); }

// Members are initialised in the order they are declared, so the harness exists before the canvas
// is made; keep it first.
class ControlsTest : public ::testing::Test {
protected:
    engine::testing::Harness game;
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
};

TEST_F(ControlsTest, AButtonClicksOnlyWhileItAndItsGroupsAreInteractable) {
    GameObject* object = ui::MakeButton(canvas, "PlayBtn", "Play", {0, 0});
    auto* button = object->GetComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    game.Frames(1);
    ASSERT_TRUE(game.TapObject("PlayBtn"));
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    game.TapObject("PlayBtn");
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The button's own flag is true again by now, so the group alone holds the next click back.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    game.TapObject("PlayBtn");
    EXPECT_EQ(clicks, 1) << "a group above that is not interactable stops it";
    // The state reports the combined result, not just the button's own flag.
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    group->SetInteractable(true);
    game.TapObject("PlayBtn");
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, AButtonTintsItsGraphicByStateWithoutTouchingItsColour) {
    GameObject* object = ui::MakeButton(canvas, "Btn", "Go", {0, 0});
    auto* button = object->GetComponent<Button>();
    auto* image = object->GetComponent<Image>();
    ColorBlock colors;
    // Without a fade the tint changes at once, so the checks below need no time to pass.
    colors.fadeDuration = 0;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->SetColors(colors);
    const Color own = image->GetColor();
    game.Frames(1);
    game.Press(OnScreen({0, 0}));
    // The tint is kept apart from the image's colour, which is compared with the saved one after
    // the release.
    EXPECT_EQ(image->TintColor(), Color(0.5f, 0.5f, 0.5f, 1));
    game.Release(OnScreen({0, 0}));
    EXPECT_EQ(image->TintColor(), Color::white()) << "a finger leaves no highlight behind";
    EXPECT_EQ(image->GetColor(), own);
    button->SetInteractable(false);
    EXPECT_EQ(image->TintColor(), colors.disabledColor);

    // Sprite swap and scale replace the tint.
    button->SetInteractable(true);
    button->SetTransition(Selectable::Transition::Scale);
    // Leaving the tint transition must put the tint back to white, or the last state's tint would
    // stay on the image.
    EXPECT_EQ(image->TintColor(), Color::white());
    game.Press(OnScreen({0, 0}));
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(0.95f, 0.95f, 0.95f));
    game.Release(OnScreen({0, 0}));
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::one());
}

TEST_F(ControlsTest, AClickListenerWhoseOwnerDiedIsSkipped) {
    auto* button = ui::MakeButton(canvas, "Btn", "Go", {0, 0})->GetComponent<Button>();
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    // The listener is tied to the owner: it runs for the first tap, and the second finds the owner
    // gone.
    button->onClick.Add(Ref<GameObject>(owner), [&] { ++calls; });
    game.Frames(1);
    game.TapObject("Btn");
    Object::Destroy(owner);
    // The frame lets Destroy take effect before the second tap.
    game.Frames(1);
    game.TapObject("Btn");
    EXPECT_EQ(calls, 1);
}

TEST_F(ControlsTest, TogglesInAGroupKeepOneOnUnlessSwitchingOffIsAllowed) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Option" + std::to_string(i);
        auto* t = ui::MakeToggle(canvas, name, name, {0, 200.0f - 100.0f * static_cast<float>(i)})->GetComponent<Toggle>();
        t->SetGroup(group);
        // The name is captured by value because the loop's string ends with each pass, while heard
        // outlives the taps.
        t->onValueChanged.Add([&heard, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    game.Frames(2);
    EXPECT_TRUE(toggles[0]->IsOn()) << "a group that does not allow switching off starts with one on";
    // Switching the first one on by itself may already have been reported, so the record starts
    // afresh for the tap.
    heard.clear();
    game.TapObject("Option2");
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(heard, (std::vector<std::string>{"Option0 off", "Option2 on"}));
    game.TapObject("Option2");
    EXPECT_TRUE(toggles[2]->IsOn()) << "the last one on stays on";
    Image* check = static_cast<Image*>(toggles[2]->GetGraphic());
    // Gives the checkmarks time to finish fading, since their alpha does not jump to its end value
    // here.
    game.Frames(10);
    EXPECT_FLOAT_EQ(check->TintColor().a, 1);
    EXPECT_FLOAT_EQ(static_cast<Image*>(toggles[0]->GetGraphic())->TintColor().a, 0) << "its checkmark has faded out";

    group->SetAllowSwitchOff(true);
    // The same tap on the same toggle changed nothing while switching off was not allowed.
    game.TapObject("Option2");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, AScrollViewFollowsTheFingerStaysInsideWhenClampedAndCoastsAfterAFling) {
    GameObject* view = ui::MakeScrollView(canvas, "List", {0, 0}, {400, 600}, true, false, true);
    auto* scroll = view->GetComponent<ScrollRect>();
    RectTransform* content = scroll->Content();
    // Content of 2000 in a view of 600 leaves 1400 units of travel; the normalized position runs
    // from 1 at the top to 0 at the bottom.
    content->SetSizeDelta({0, 2000});
    auto* clicks = ui::MakeButton(content->GetGameObject(), "Row", "Row", {0, -50}, {300, 80})->GetComponent<Button>();
    int rowClicks = 0;
    clicks->onClick.Add([&] { ++rowClicks; });
    std::vector<Vector2> positions;
    scroll->onValueChanged.Add([&](Vector2 p) { positions.push_back(p); });
    game.Frames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "the content starts at its top";
    auto* bar = scroll->VerticalScrollbar();
    // The handle's size is the share of the content that is visible, here 0.3.
    EXPECT_NEAR(bar->Size(), 600.0f / 2000, 1e-4);

    // A drag up: once it starts (past the threshold), the content follows the finger; the row
    // under the finger is not clicked.
    scroll->SetInertia(false);
    game.Press(OnScreen({0, -100}));
    game.MoveTo(OnScreen({0, -70}));
    // The first 30 units do not start the drag, so the content has not moved.
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
    game.MoveTo(OnScreen({0, 30}));
    // The finger is 130 above the press but the content moved 100: it is measured from -70, where
    // the finger was before the drag took hold, so the content does not jump.
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3);
    game.MoveTo(OnScreen({0, 230}));
    game.Release(OnScreen({0, 230}));
    // From -70 to 230 is 300 units.
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3);
    EXPECT_EQ(rowClicks, 0);
    // 300 of the 1400 units are used up, which gives about 0.786, and the scrollbar shows the same
    // value.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 300.0f / 1400, 1e-4);
    EXPECT_NEAR(bar->Value(), scroll->VerticalNormalizedPosition(), 1e-4);
    EXPECT_FALSE(positions.empty());

    // Clamped: dragging far down stops at the top edge.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The content stands at 300, so 800 units downwards would take it far past the top if nothing
    // held it.
    game.Drag(OnScreen({0, 0}), OnScreen({0, -800}), 0.3f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);

    // Elastic: pulled past the top, it springs back within a second.
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    game.Press(OnScreen({0, 0}));
    // Moved in ten steps of 30 to a total of 300, the distance that the bounds below compare with.
    for (int i = 1; i <= 10; ++i) game.MoveTo(OnScreen({0, -30.0f * static_cast<float>(i)}));
    EXPECT_LT(content->AnchoredPosition().y, -50) << "it follows past the edge";
    EXPECT_GT(content->AnchoredPosition().y, -300) << "but less than the finger";
    game.Release(OnScreen({0, -300}));
    game.Step(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1);

    // A fling keeps the content moving after the finger lifts, slower and slower.
    scroll->SetInertia(true);
    // 300 units in a tenth of a second, fast enough to leave a clear speed at the release.
    game.Drag(OnScreen({0, -200}), OnScreen({0, 100}), 0.1f);
    const float atRelease = content->AnchoredPosition().y;
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 100);
    game.Frames(5);
    EXPECT_GT(content->AnchoredPosition().y, atRelease + 10);
    EXPECT_LT(scroll->Velocity().y, speed);
    game.Step(5);
    // Compared exactly: the coasting has to come to a full stop, not just become very slow.
    EXPECT_EQ(scroll->Velocity().y, 0);

    // The scrollbar drives the view too.
    bar->SetValue(0);
    // Value 0 is the bottom end, so the content is shifted by its whole travel.
    EXPECT_NEAR(content->AnchoredPosition().y, 1400, 1e-2);
}

TEST_F(ControlsTest, TheMouseWheelScrollsByTheSensitivity) {
    GameObject* view = ui::MakeScrollView(canvas, "List", {0, 0}, {400, 600}, true, false, false);
    auto* scroll = view->GetComponent<ScrollRect>();
    scroll->Content()->SetSizeDelta({0, 2000});
    scroll->SetScrollSensitivity(25);
    game.Frames(1);
    // The pointer has to be over the view for the wheel to reach it.
    Input::MouseMove(OnScreen({0, 0}));
    Input::Scroll({0, -2});
    game.Frames(1);
    // Two notches down at a sensitivity of 25 move the content up by 50.
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 50, 1e-3);
}

TEST_F(ControlsTest, AScrollbarHandleDragsAndAPressBesideItPagesTowardsTheFinger) {
    GameObject* object = ui::MakeScrollbar(canvas, "Bar", {0, 0}, {40, 500}, true);
    auto* bar = object->GetComponent<Scrollbar>();
    // The handle takes a fifth of the 496 units, about 99, and leaves about 397 for it to travel.
    bar->SetSize(0.2f);
    std::vector<float> values;
    bar->onValueChanged.Add([&](float v) { values.push_back(v); });
    game.Frames(1);
    // Handle at the bottom (value 0) spans 0..98 of the 496 units of sliding area.
    game.Drag(OnScreen({0, -200}), OnScreen({0, 0}), 0.2f);
    // 200 units of finger over 396.8 units of travel give about 0.504.
    EXPECT_NEAR(bar->Value(), 200.0f / (496 * 0.8f), 0.01f);
    values.clear();
    // Puts the handle back at the bottom without calling the listener, which the empty record
    // confirms.
    bar->SetValueWithoutNotify(0);
    EXPECT_TRUE(values.empty());
    game.Press(OnScreen({0, 240}));
    EXPECT_NEAR(bar->Value(), 0.2f, 1e-4) << "one handle's length towards the finger";
    // The finger stays down, so the paging repeats. At 0.8 the handle ends near 417 of the 496
    // units and the finger is at 488, so one more page is needed and the value ends at 1.
    game.Frames(10);
    game.Release(OnScreen({0, 240}));
    EXPECT_NEAR(bar->Value(), 1, 1e-4) << "until the handle reaches it";
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.3f);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.3 goes to the nearest.
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
}

TEST_F(ControlsTest, AnInputFieldTakesTypingThroughItsContentTypeAndEndsTheEdit) {
    GameObject* object = ui::MakeInputField(canvas, "Amount", "Enter an amount", {0, 0});
    auto* field = object->GetComponent<InputField>();
    field->SetContentType(InputField::ContentType::DecimalNumber);
    field->SetCharacterLimit(6);
    std::vector<std::string> changes, ends;
    field->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
    auto* placeholder = object->GetTransform()->Find("Placeholder")->GetGameObject()->GetComponent<Text>();
    game.Frames(1);
    EXPECT_TRUE(placeholder->Enabled());

    game.TapObject("Amount");
    ASSERT_TRUE(field->IsFocused());
    // The a, the second point and the x are dropped, and the six characters left fill the limit
    // exactly.
    Input::TypeText("-1a2.5.x7");
    game.Frames(1);
    EXPECT_EQ(field->GetText(), "-12.57") << "letters and a second point refused";
    EXPECT_EQ(game.FindText("Text"), "-12.57");
    EXPECT_FALSE(placeholder->Enabled());
    Input::TypeText("9");
    game.Frames(1);
    EXPECT_EQ(field->GetText(), "-12.57") << "the limit is 6 characters";
    // Removing the 7 leaves five characters, so the 5 typed at the start below is refused for its
    // place before the sign and not for the limit.
    Input::Key(KeyCode::Backspace, true);
    game.Frames(1);
    Input::Key(KeyCode::Backspace, false);
    Input::Key(KeyCode::Home, true);
    game.Frames(1);
    Input::Key(KeyCode::Home, false);
    Input::TypeText("5");  // nothing goes before the sign
    game.Frames(1);
    EXPECT_EQ(field->GetText(), "-12.5");
    ASSERT_NE(field->Caret(), nullptr);
    // The refused character has not moved the caret from where Home put it.
    EXPECT_EQ(field->CaretPosition(), 0);

    Input::Key(KeyCode::Return, true);
    game.Frames(1);
    Input::Key(KeyCode::Return, false);
    EXPECT_FALSE(field->IsFocused());
    // Return reports the final text once, without a line break in it.
    EXPECT_EQ(ends, (std::vector<std::string>{"-12.5"}));
    EXPECT_EQ(changes.back(), "-12.5");

    // Escape gives the text back as it was when the edit began.
    game.TapObject("Amount");
    Input::TypeText("0");
    Input::Key(KeyCode::Escape, true);
    game.Frames(1);
    Input::Key(KeyCode::Escape, false);
    EXPECT_EQ(field->GetText(), "-12.5");
    // Giving up the edit with Escape still counts as an end and is reported.
    EXPECT_EQ(ends.size(), 2u);

    // A tap elsewhere ends the edit too.
    game.TapObject("Amount");
    EXPECT_TRUE(field->IsFocused());
    // A corner of the screen, in pixels, well away from the field in the centre.
    game.Tap({20, 20});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(ControlsTest, ContentTypesCheckEveryCharacterAndPasswordsShowAsterisks) {
    // kept is what GetText returns and shown is what the child Text displays; the two differ for
    // the masked types.
    struct Case { InputField::ContentType type; const char* typed; const char* kept; const char* shown; };
    // A minus counts only in first place, so "-4-2.0x" becomes "-420". The address loses its
    // second point in a row, its second @ and the space. Masked types show one asterisk for each
    // character kept, so "12-34" as a pin shows four.
    const Case cases[] = {
        {InputField::ContentType::Standard, "Hi there!", "Hi there!", "Hi there!"},
        {InputField::ContentType::IntegerNumber, "-4-2.0x", "-420", "-420"},
        {InputField::ContentType::EmailAddress, "a..b@c@d.e f", "a.b@cd.ef", "a.b@cd.ef"},
        {InputField::ContentType::Alphanumeric, "ab_12 !", "ab12", "ab12"},
        {InputField::ContentType::Password, "s3cr3t", "s3cr3t", "******"},
        {InputField::ContentType::Pin, "12-34", "1234", "****"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        GameObject* object = ui::MakeInputField(canvas, "Field", "", {0, 0});
        auto* field = object->GetComponent<InputField>();
        field->SetContentType(c.type);
        game.Frames(1);
        game.TapObject("Field");
        Input::TypeText(c.typed);
        game.Frames(1);
        EXPECT_EQ(field->GetText(), c.kept);
        EXPECT_EQ(object->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>()->GetText(), c.shown);
        field->SetTextWithoutNotify("");
        // Destroyed at once, because the next pass makes another object named Field and TapObject
        // looks it up by name.
        Object::DestroyImmediate(object);
        game.Frames(1);
    }
    // Set from code, the text passes the same checks and the limit.
    auto* field = ui::MakeInputField(canvas, "Digits", "", {0, 0})->GetComponent<InputField>();
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(3);
    field->SetText("12x345");
    // The x is dropped before the limit is counted, otherwise only "12" would be left.
    EXPECT_EQ(field->GetText(), "123");
}

TEST_F(ControlsTest, ADropdownOpensItsListAboveEverythingAndATappedRowChoosesIt) {
    GameObject* object = ui::MakeDropdown(canvas, "Country", {"Brazil", "Indonesia", "Nigeria", "Philippines"}, {0, 300});
    auto* dropdown = object->GetComponent<Dropdown>();
    std::vector<int> chosen;
    dropdown->onValueChanged.Add([&](int v) { chosen.push_back(v); });
    // This canvas is sorted above the dropdown's own, so the tap on the third row gets through
    // only if the open list is raised over it.
    GameObject* other = ui::MakeCanvasRoot("Above", 500);
    ui::MakeImage(other, "Cover", "", {0, 0}, {720, 100});  // over the list's third row
    game.Frames(1);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(game.FindText("Canvas/Country/Label"), "Brazil");
    // Find does not return the template while the list is closed, and does so once it is open.
    EXPECT_EQ(GameObject::Find("Canvas/Country/Template"), nullptr) << "the list is hidden while closed";

    game.TapObject("Country");
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = GameObject::Find("Canvas/Country/Template");
    ASSERT_NE(list, nullptr);
    // The list has a Canvas of its own, which is what gives it an order apart from the canvas
    // holding the dropdown.
    EXPECT_EQ(list->GetComponent<Canvas>()->SortingOrder(), Dropdown::kListSortingOrder);
    // Row names are made of the index and the option's text.
    ASSERT_NE(GameObject::Find("Item 2: Nigeria"), nullptr);
    EXPECT_EQ(GameObject::Find("Item 2: Nigeria")->GetTransform()->Find("Item Label")->GetGameObject()->GetComponent<Text>()->GetText(), "Nigeria");
    EXPECT_TRUE(GameObject::Find("Item 0: Brazil")->GetComponent<Toggle>()->IsOn());

    ASSERT_TRUE(game.TapObject("Item 2: Nigeria")) << "the row is reachable above the other canvas";
    // The closing, the value, the listener and the label are checked straight after the tap; the
    // rows get one more frame to disappear.
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(game.FindText("Canvas/Country/Label"), "Nigeria");
    game.Frames(1);
    EXPECT_EQ(GameObject::Find("Item 2: Nigeria"), nullptr) << "the rows are gone with the list";

    // A tap beside the open list closes it and changes nothing.
    game.TapObject("Country");
    ASSERT_TRUE(dropdown->IsExpanded());
    // A point outside both the list and the dropdown.
    game.Tap({700, 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(chosen.size(), 1u);

    dropdown->ClearOptions();
    EXPECT_EQ(game.FindText("Canvas/Country/Label"), "");
    // There are no options yet. The 7 is held until two arrive and then becomes the last index, 1;
    // had it been cut to 0 here, it would have stayed 0.
    dropdown->SetValue(7);
    dropdown->AddOptions(std::vector<std::string>{"Russia", "Thailand"});
    EXPECT_EQ(dropdown->Value(), 1) << "clamped to the options";
}

} // namespace
