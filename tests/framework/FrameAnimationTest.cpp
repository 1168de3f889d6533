/*
 * Steps frame-by-frame sprite players through simulated time and compares the frame they show
 * after each step. The placeholder sprites carry their index in their name, so the shown frame is
 * read back from the image or renderer, not from the player's own counter. Two fixtures own a
 * harness and build the animated object while it is inactive, so that frames and modes are in
 * place before activation. The last test lets a frame animation, a tween widget and a fade run
 * together on a rendered canvas and saves a picture.
 */
#include "framework/AnimationPlayer.h"
#include "framework/SpriteAnimation.h"
#include "framework/UGUISpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "engine/anim/UiTweenShortcuts.h"
#include "framework/TweenUGUI.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using engine::Runtime;

// Index i ends up in the sprite's name, where Shown finds it again: Frames(3) gives frame0, frame1
// and frame2. With n at 0 the result is an empty vector.
std::vector<std::shared_ptr<engine::Sprite>> Frames(int n) {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (int i = 0; i < n; ++i) frames.push_back(engine::Sprite::MakePlaceholder("frame" + std::to_string(i)));
    return frames;
}

// Which frame an image or sprite renderer shows: the digit after "frame", -1 for none.
int Shown(const std::shared_ptr<engine::Sprite>& sprite) {
    // Skips the five letters of "frame" and parses the rest, so "frame12" gives 12. A name with no
    // number there, such as "star1", would make std::stoi throw.
    return sprite ? std::stoi(sprite->Name().substr(5)) : -1;
}

// Gives the harness the same 1/30 s step that the AnimationPlayer tests mostly pass to
// Runtime::Step by hand. The render test starts from these options too.
engine::testing::HarnessOptions ThirtyFps() {
    engine::testing::HarnessOptions options;
    options.dt = 1.0f / 30;
    return options;
}

// An AnimationPlayer on an image, set up the way a template sets it up.
struct Player {
    // Members are initialised in the order they are declared: the harness has to exist before an
    // object is created, and the object before its image is added.
    engine::testing::Harness harness{ThirtyFps()};
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Eff");
    engine::Image* image = go->AddComponent<engine::Image>();
    fw::AnimationPlayer* player = nullptr;
    int completes = 0;
    explicit Player(int frames, fw::AnimationPlayer::State1 mode = fw::AnimationPlayer::State1::once) {
        // On an active object the player would check its frames as soon as it is added and log
        // that there are none. Inactive, it waits until frames, mode and callback are set.
        go->SetActive(false);
        player = go->AddComponent<fw::AnimationPlayer>();
        player->sprit_arr = Frames(frames);
        player->condition = mode;
        // The callback holds this, so a Player has to stay where it was built; a copy's
        // completions would be counted in the first object.
        player->onCompleteEvent = [this] { ++completes; };
        go->SetActive(true);
    }
    int Frame() const { return Shown(image->GetSprite()); }
};

TEST(AnimationPlayer, AOnceRunShowsEachFrameThenFrameZeroAndCompletesOnce) {
    Player p(3);
    // Activation alone puts frame 0 on the image, before anything is played.
    EXPECT_EQ(p.Frame(), 0);
    p.player->Replay();
    std::vector<int> shown;
    // Five steps for three frames: the first two show frames 1 and 2, the third goes back to 0,
    // and the last two show that nothing moves or completes again.
    for (int i = 0; i < 5; ++i) {
        Runtime::Step(1.0f / 30);
        shown.push_back(p.Frame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 0, 0}));
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.player->play_state, fw::AnimationPlayer::State::idle);
}

TEST(AnimationPlayer, PauseKeepsTheFrameAndStopGoesBackToZero) {
    Player p(4, fw::AnimationPlayer::State1::loop);
    p.player->Play();
    Runtime::Step(1.0f / 30);
    Runtime::Step(1.0f / 30);
    EXPECT_EQ(p.Frame(), 2);
    p.player->Pause();
    // Time passes here while paused. The frame has to stay at 2, and the next Play has to go on to
    // 3 and not start over.
    Runtime::Step(1.0f / 30);
    EXPECT_EQ(p.Frame(), 2);
    p.player->Play();
    Runtime::Step(1.0f / 30);
    EXPECT_EQ(p.Frame(), 3);
    Runtime::Step(1.0f / 30);
    EXPECT_EQ(p.Frame(), 0);  // loops
    p.player->Stop();
    EXPECT_EQ(p.Frame(), 0);
    p.player->Play();
    Runtime::Step(1.0f / 30);
    EXPECT_EQ(p.Frame(), 1);  // from the start
}

TEST(AnimationPlayer, OneFrameChangeAFrameWhateverTheFrameTime) {
    Player p(4, fw::AnimationPlayer::State1::loop);
    p.player->Play();
    // 0.3 s is nine times the 1/30 s step used above, yet the image moves from 0 to 1: a long
    // frame is not caught up by skipping pictures.
    Runtime::Step(0.3f);
    EXPECT_EQ(p.Frame(), 1);
}

TEST(AnimationPlayer, ComplainsWithoutAnImageOrFrames) {
    engine::testing::Harness harness;
    testsupport::LogCapture log;
    // The object is active, so the complaint comes during AddComponent. Stop then logs a message
    // of its own, which is why the two are counted separately.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<fw::AnimationPlayer>();
    EXPECT_EQ(log.Count("Image为空，请添加Image组件！！！"), 1);
    bare->Stop();
    EXPECT_EQ(log.Count("Image为空，请赋值"), 1);
    auto* empty = engine::GameObject::Create<engine::RectTransform>("Empty");
    empty->AddComponent<engine::Image>();
    auto* player = empty->AddComponent<fw::AnimationPlayer>();
    EXPECT_EQ(log.Count("sprite数组为0，请给sprite数组添加元素！！！"), 1);
    player->Replay();
    Runtime::Step(0.1f);
    Runtime::Step(0.1f);  // nothing to show, nothing breaks
}

// One fixture for both players, chosen at compile time: SpriteAnimation draws through a
// SpriteRenderer on a plain object, UGUISpriteAnimation through an Image on a RectTransform.
template <class Animation>
struct Sprites {
    engine::testing::Harness harness;
    engine::GameObject* go = nullptr;
    Animation* animation = nullptr;
    explicit Sprites(int frames, bool loop = false) {
        if constexpr (std::is_same_v<Animation, fw::SpriteAnimation>) {
            go = engine::GameObject::Create("Sprite");
            go->AddComponent<engine::SpriteRenderer>();
        } else {
            go = engine::GameObject::Create<engine::RectTransform>("Image");
            go->AddComponent<engine::Image>();
        }
        go->SetActive(false);
        animation = go->AddComponent<Animation>();
        animation->SpriteFrames = Frames(frames);
        // Ten frames a second make a frame last 0.1 s, which the step lengths in this fixture are
        // chosen against.
        animation->FPS = 10;
        animation->Loop = loop;
        go->SetActive(true);
        // Long enough for Start to run, but far below the 0.1 s of a frame, so no picture changes
        // yet.
        Runtime::Step(0.001f);  // set-up and Start
    }
    int Frame() const {
        if constexpr (std::is_same_v<Animation, fw::SpriteAnimation>)
            return Shown(go->GetComponent<engine::SpriteRenderer>()->GetSprite());
        else
            return Shown(go->GetComponent<engine::Image>()->GetSprite());
    }
    // The frames shown after each step of a little more than one frame's time.
    std::vector<int> Run(int steps) {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            // The extra 0.01 s keeps rounding from leaving a step just short of a frame. Over the
            // longest run here, six steps, the surplus is 0.06 s, still too little to skip a
            // frame.
            Runtime::Step(0.11f);
            shown.push_back(Frame());
        }
        return shown;
    }
};

TEST(SpriteAnimation, BackwardsFromTheLastFrameStopsOnFrameZero) {
    Sprites<fw::SpriteAnimation> s(4);
    // From rest on frame 0 a reverse run begins at the far end: the first step shows frame 3.
    // UGUISpriteAnimation differs, as its test below shows by going on from the present frame.
    s.animation->PlayReverse();
    EXPECT_EQ(s.Run(6), (std::vector<int>{3, 2, 1, 0, 0, 0}));
    EXPECT_FALSE(s.animation->IsPlaying);
}

TEST(SpriteAnimation, AForwardRunStopsOnItsLastFrameAndALoopWraps) {
    Sprites<fw::SpriteAnimation> once(3);
    once.animation->Play();
    EXPECT_EQ(once.Run(4), (std::vector<int>{1, 2, 2, 2}));
    Sprites<fw::SpriteAnimation> looping(3, true);
    looping.animation->Play();
    EXPECT_EQ(looping.Run(4), (std::vector<int>{1, 2, 0, 1}));
    // The loop stands on frame 1 at this point, so the return to 0 is Stop's doing.
    looping.animation->Stop();
    EXPECT_EQ(looping.Frame(), 0);
    looping.animation->SetSprite(2);
    EXPECT_EQ(looping.Frame(), 2);
    looping.animation->SetSprite(9);  // no such frame: nothing changes
    EXPECT_EQ(looping.Frame(), 2);
}

TEST(UGUISpriteAnimation, BackwardsFromThePresentFrame) {
    Sprites<fw::UGUISpriteAnimation> s(4);
    s.animation->Play();
    // The frames are not compared here; the two steps just bring the animation to frame 2, from
    // where the reverse run continues with 1.
    s.Run(2);
    EXPECT_EQ(s.Frame(), 2);
    s.animation->PlayReverse();
    EXPECT_EQ(s.Run(3), (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(s.animation->IsPlaying);
    // The reverse run has ended on frame 0. Rewind sets the animation going forwards again, so one
    // step shows frame 1.
    s.animation->Rewind();
    EXPECT_EQ(s.Run(1), (std::vector<int>{1}));
}

TEST(UGUISpriteAnimation, AutoPlayStartsWhenTheComponentStarts) {
    engine::testing::Harness harness;
    auto* go = engine::GameObject::Create<engine::RectTransform>("Auto");
    go->AddComponent<engine::Image>();
    go->SetActive(false);
    auto* animation = go->AddComponent<fw::UGUISpriteAnimation>();
    animation->SpriteFrames = Frames(2);
    animation->AutoPlay = true;
    go->SetActive(true);
    EXPECT_FALSE(animation->IsPlaying);  // not before Start
    Runtime::Step(0.001f);
    EXPECT_TRUE(animation->IsPlaying);
}

TEST(FrameAnimationRender, AnimatedImagesOnACanvasShowTheirPresentFrame) {
    engine::testing::HarnessOptions options = ThirtyFps();
    options.render = true;
    options.screenWidth = 360;
    options.screenHeight = 640;
    engine::testing::Harness game(options);
    auto* root = engine::ui::MakeCanvasRoot("Effects");
    // Star frames: the placeholder art colours each star by its number.
    auto* eff = engine::ui::MakeImage(root, "eff", "Texture/PopStar/star1", {-150, 300}, {220, 220});
    eff->SetActive(false);
    auto* player = eff->AddComponent<fw::AnimationPlayer>();
    player->condition = fw::AnimationPlayer::State1::loop;
    for (int i = 1; i <= 3; ++i)
        player->sprit_arr.push_back(engine::Sprite::MakePlaceholder("star" + std::to_string(i)));
    eff->SetActive(true);
    // A button that a tween widget slides right and a bubble that fades to half.
    auto* slider = engine::ui::MakeImage(root, "PlayBtn", "Texture/PopStar/btn_play", {-150, 0}, {240, 90});
    slider->SetActive(false);
    auto* widget = slider->AddComponent<fw::TweenUGUI>();
    // Both points and the start flag are set before activation, so they are in place when the
    // widget starts.
    widget->StartPoint = {-150, 0, 0};
    widget->EndPoint = {150, 0, 0};
    widget->playOnStart = true;
    slider->SetActive(true);
    auto* bubble = engine::ui::MakeImage(root, "Bubble", "Texture/PopStar/bubble2", {0, -300}, {200, 200});
    // The fade lasts 0.5 s, so it is over well before the alpha is checked at 1 s.
    engine::TweenFade(bubble->GetComponent<engine::Image>(), 0.5f, 0.5f)->SetEase(engine::Ease::Linear);

    player->Play();
    game.Step(0.5f);
    player->Pause();
    game.Step(0.5f);  // the tween widget reaches its end point at 1 s
    ASSERT_TRUE(game.Screenshot(testing::TempDir() + "frame-animations.png"));
    // The index counts from 0 and the star names from 1, so index 2 goes with "star3". Comparing
    // with the player's own index keeps the check independent of the frame on which the pause
    // fell.
    EXPECT_EQ(eff->GetComponent<engine::Image>()->GetSprite()->Name(), "star" + std::to_string(player->index + 1));
    EXPECT_GT(static_cast<engine::RectTransform*>(slider->GetTransform())->AnchoredPosition().x, 130);  // near its end
    EXPECT_FLOAT_EQ(bubble->GetComponent<engine::Image>()->GetColor().a, 0.5f);
}

} // namespace
