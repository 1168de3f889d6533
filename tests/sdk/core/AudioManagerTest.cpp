/*
 * Plays sounds through the AudioManager that the SDK host brings up and checks how players are
 * created, tracked while busy and reused, and that a second manager gives way to the first. Each
 * test makes the harness before it starts the host.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/SDKGaming.h"
#include "tests/support/sdk/SdkHost.h"

#include <gtest/gtest.h>

namespace {

using sdk::AudioManager;

AudioManager* StartSdk() {
    testsupport::MakeSdkHost();
    return AudioManager::Instance.Get();
}

TEST(AudioManager, OverlappingEffectsUseTwoPlayersAndAFinishedOneIsReused) {
    engine::testing::Harness game;
    auto* audio = StartSdk();
    ASSERT_NE(audio, nullptr);
    audio->SoundPlay("GameAward", 1);
    auto* first = audio->lastAudioSource.Get();
    audio->SoundPlay("GameCancel", 0.5f);
    auto* second = audio->lastAudioSource.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetGameObject()->Name(), "GameCancel");
    EXPECT_FLOAT_EQ(second->Volume(), 0.5f);
    EXPECT_EQ(audio->audioTimeDic.size(), 2u);

    // Steps past the longer of the two clips with 0.2 s to spare, so that both have ended.
    game.Step(std::max(first->Clip()->Length(), second->Clip()->Length()) + 0.2f);
    EXPECT_TRUE(audio->audioTimeDic.empty());
    EXPECT_EQ(audio->audioSourceArr.size(), 2u);
    audio->SoundPlay("GameEnsure", 1);
    const auto* third = audio->lastAudioSource.Get();
    EXPECT_TRUE(third == first || third == second) << "a free player is reused";
    // This list holds the free players: both are in it once their clips end, and taking one for
    // the new sound leaves 1.
    EXPECT_EQ(audio->audioSourceArr.size(), 1u);
}

TEST(AudioManager, AnUnknownSoundPlaysNothingAndASecondObjectRemovesItself) {
    engine::testing::Harness game;
    auto* audio = StartSdk();
    audio->SoundPlay("NoSuchSound", 1);
    EXPECT_FALSE(audio->lastAudioSource);
    auto* other = engine::GameObject::Create("AudioManager");
    // The Ref turns empty once its object is destroyed, which the raw pointer could not show.
    engine::Ref<engine::GameObject> second(other);
    other->AddComponent<AudioManager>();
    game.Frames(1);
    EXPECT_EQ(AudioManager::Instance.Get(), audio);
    EXPECT_FALSE(second);
}

} // namespace
