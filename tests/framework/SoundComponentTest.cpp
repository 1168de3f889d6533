/*
 * Plays short generated clips through SoundComponent and checks which sources play, what is cached
 * and which switches are saved. SoundScene writes the clips to a temporary folder, points the
 * resource root and game name at it and starts the component. The tests then call the component
 * and let simulated time pass. Sources and clips are inspected directly in ses, bgm and
 * audioClipDic, and saved switches are read through Data or by starting the component again.
 */
#include "framework/SoundComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "framework/CurrentGameName.h"
#include "framework/Data.h"

#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {
using fw::SoundComponent;
using SeType = fw::SoundClassify::SeType;
using BGMType = fw::SoundClassify::BGMType;

// A pop-star scene whose sound folder holds a few clips; "electricity" is missing.
struct SoundScene {
    // Declared before the harness, so the folder is removed only after the harness is gone.
    testsupport::TempDir assets;
    // A frame is 0.1 s long, so a clip of 0.2 s is over well within 3 frames.
    engine::testing::Harness harness{{.scene = "", .dt = 0.1f}};
    SoundComponent* sound = nullptr;
    SoundScene() {
        for (auto [name, seconds] : {std::pair{"Boom1", 0.2f}, {"cool", 0.3f}, {"BGM", 1.0f}, {"InitBgm", 1.0f}})
            testsupport::WriteWav(assets.Path() / "AudioClip/PopStar" / (std::string(name) + ".wav"), seconds);
        // The root and the game name have to be set before anything plays, because clips are
        // looked up under them.
        engine::Resources::SetRoot(assets.Path());
        fw::CurrentGameName = "PopStar";
        Start();
    }
    // Kept apart from the constructor so that a test can start the component again after a runtime
    // reset. It replaces the old pointer, which must not be used after the reset.
    void Start() { sound = engine::GameObject::Create("Global")->AddComponent<SoundComponent>(); }
    int Playing() const {
        int n = 0;
        for (const auto& s : sound->ses) n += s->IsPlaying();
        return n;
    }
};

TEST(SoundComponent, OverlappingEffectsGrowThePoolAndAFreeSourceIsReused) {
    SoundScene s;
    EXPECT_EQ(SoundComponent::Instance.Get(), s.sound);
    // No time passes between the calls, so no source is free and each call adds one.
    for (int i = 0; i < 3; ++i) s.sound->PlaySe(SeType::Boom1, 1);
    ASSERT_EQ(s.sound->ses.size(), 3u);
    EXPECT_EQ(s.Playing(), 3);
    s.harness.Frames(3);  // the clips are 0.2 s long
    EXPECT_EQ(s.Playing(), 0);
    s.sound->PlaySe(SeType::Cool, 0.5f);
    ASSERT_EQ(s.sound->ses.size(), 3u);
    EXPECT_TRUE(s.sound->ses[0]->IsPlaying());
    EXPECT_EQ(s.sound->ses[0]->Clip()->Name(), "cool");
    EXPECT_FLOAT_EQ(s.sound->ses[0]->Volume(), 0.5f);
    EXPECT_FALSE(s.sound->ses[0]->Loop());
    // Two entries for four plays: Boom1 and cool.
    EXPECT_EQ(s.sound->audioClipDic.size(), 2u);  // each clip loaded once
}

TEST(SoundComponent, EffectsSwitchedOffPlayNothingAndStayOffAfterARestart) {
    SoundScene s;
    s.sound->PlayLoopSe(SeType::Boom1);
    s.sound->SetIsOpenSe(false);  // also stops what plays
    EXPECT_EQ(s.Playing(), 0);
    EXPECT_EQ(s.sound->PlaySe(fw::SoundClassify::GetSe(SeType::Boom1)), nullptr);
    s.sound->PlaySe(SeType::Cool, 1);
    // The single source is the one the loop used; calls made while effects are off add none.
    EXPECT_EQ(s.sound->ses.size(), 1u);
    EXPECT_EQ(fw::Data::Sound(), 0);

    // Resetting the runtime drops the old scene and closing the store forces a read from disk, so
    // the switch found below must have been saved and not merely held in memory.
    engine::Runtime::Reset();
    engine::PlayerPrefs::Close();  // the next read opens the store again from disk
    s.Start();
    EXPECT_FALSE(s.sound->IsOpenSe());
    EXPECT_TRUE(s.sound->IsOpenBGM());
}

TEST(SoundComponent, MusicSwitchedBackOnReplaysTheLastMusicAskedFor) {
    SoundScene s;
    s.sound->PlayBgm(BGMType::BGM1);
    ASSERT_TRUE(s.sound->bgm->IsPlaying());
    EXPECT_TRUE(s.sound->bgm->Loop());
    s.sound->SetIsOpenBGM(false);
    EXPECT_FALSE(s.sound->bgm->IsPlaying());
    EXPECT_FLOAT_EQ(s.sound->bgm->Volume(), 0);
    s.sound->PlayBgm(BGMType::BGM2);  // asked for while off
    EXPECT_FALSE(s.sound->bgm->IsPlaying());
    s.sound->SetIsOpenBGM(true);
    EXPECT_TRUE(s.sound->bgm->IsPlaying());
    EXPECT_EQ(s.sound->bgm->Clip()->Name(), "InitBgm");
    EXPECT_FLOAT_EQ(s.sound->bgm->Volume(), 1);
    EXPECT_EQ(fw::Data::Music(), 1);
    // 25 frames are 2.5 s against a clip of 1 s.
    s.harness.Frames(25);  // longer than the clip: the music loops
    EXPECT_TRUE(s.sound->bgm->IsPlaying());
}

TEST(SoundComponent, OneToggleGovernsBothAndTheButtonFlipsBothSwitches) {
    SoundScene s;
    s.sound->Init(true);
    s.sound->PlayBgm(BGMType::BGM2);
    s.sound->SetIsOpenSe(false);
    EXPECT_FALSE(s.sound->IsOpenBGM());
    EXPECT_FALSE(s.sound->bgm->IsPlaying());
    s.sound->SetIsOpenBGM(true);  // the same as the effects switch
    EXPECT_TRUE(s.sound->IsOpenSe());
    EXPECT_TRUE(s.sound->bgm->IsPlaying());

    // Separates the two switches again. While they were linked, the second flip below would have
    // undone the first, and both would end up on.
    s.sound->Init(false);
    // A game's sound button: effects first, then music, each saved at once.
    s.sound->SetIsOpenSe(!s.sound->isOpenSe);
    s.sound->SetIsOpenBGM(!s.sound->IsOpenBGM());
    EXPECT_EQ(fw::Data::Sound(), 0);
    EXPECT_EQ(fw::Data::Music(), 0);
}

TEST(SoundComponent, NoneAndMissingClipsPlayNothing) {
    SoundScene s;
    s.sound->PlaySe(SeType::None, 1);
    s.sound->PlayLoopSe(SeType::None);
    s.sound->StopLoopSe(SeType::None);
    EXPECT_TRUE(s.sound->ses.empty());
    EXPECT_TRUE(s.sound->audioClipDic.empty());

    const auto loads = engine::Resources::LoadCount();
    EXPECT_EQ(fw::SoundClassify::GetSe(SeType::Electricity), nullptr);
    EXPECT_EQ(fw::SoundClassify::GetSe(SeType::Electricity), nullptr);
    // Two lookups cost one load, because the failed result is cached too.
    EXPECT_EQ(engine::Resources::LoadCount(), loads + 1);  // remembered as missing
    s.sound->PlaySe(SeType::Electricity, 1);
    EXPECT_EQ(s.Playing(), 0);

    s.sound->PlayBgm(BGMType::BGM1);
    // The clip exists on disk, but a null entry in the cache marks it as missing and is taken
    // without another load.
    s.sound->audioClipDic["InitBgm"] = nullptr;
    s.sound->PlayBgm(BGMType::BGM2);  // a missing clip leaves the music as it was
    EXPECT_EQ(s.sound->bgm->Clip()->Name(), "BGM");
    EXPECT_TRUE(s.sound->bgm->IsPlaying());
}

TEST(SoundComponent, ALoopingEffectPlaysUntilStopped) {
    SoundScene s;
    s.sound->PlayLoopSe(SeType::Boom1);
    s.sound->PlaySe(SeType::Cool, 1);
    // 10 frames make 1 s: the one-shot of 0.3 s has ended, while the loop of 0.2 s has started
    // over several times and is the one still counted.
    s.harness.Frames(10);
    EXPECT_EQ(s.Playing(), 1);
    s.sound->StopLoopSe(SeType::Boom1);
    EXPECT_EQ(s.Playing(), 0);
    EXPECT_TRUE(fw::SoundClassify::IsCannotDelaySe(SeType::Boom) == false);
}

} // namespace
