/*
 * Plays short generated clips and checks the playing state and playback time after a known number
 * of frames. Sound sets up the files, the harness, two clips and one source; a test then gives the
 * source a clip or one-shots and moves time on with Frames. Playback follows the real frame time
 * of 0.1 s, so the expected times are the frame count times 0.1, times the pitch. The last test
 * switches the engine-wide back end to the mixer and closes it again.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Frames of 0.1 s of real time against clips of known length, on the silent back end.
struct Sound {
    // Members are destroyed in reverse order, so the directory and its files outlast the harness
    // and the clips.
    testsupport::TempDir dir;
    engine::testing::Harness harness{{.scene = "", .dt = 0.1f}};
    std::shared_ptr<engine::AudioClip> half, second;
    // The game object owns the source; this pointer is dead once that object is destroyed.
    engine::AudioSource* source = nullptr;
    Sound() {
        testsupport::WriteWav(dir.Path() / "half.wav", 0.5f);
        testsupport::WriteWav(dir.Path() / "second.wav", 1.0f);
        half = engine::AudioClip::FromFile(dir.Path() / "half.wav", "half");
        second = engine::AudioClip::FromFile(dir.Path() / "second.wav", "second");
        source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    }
};

TEST(AudioSource, AClipThatDoesNotLoopStopsWhenItsLengthHasPassed) {
    Sound s;
    EXPECT_EQ(engine::AudioSystem::Backend(), engine::AudioBackend::Silent);
    s.source->SetClip(s.half);
    s.source->Play();
    EXPECT_TRUE(s.source->IsPlaying());
    s.harness.Frames(3);
    EXPECT_TRUE(s.source->IsPlaying());
    EXPECT_NEAR(s.source->Time(), 0.3f, 1e-4);
    // Six frames make 0.6 s, past the 0.5 s clip, so playback has ended and the time is back at
    // zero.
    s.harness.Frames(3);
    EXPECT_FALSE(s.source->IsPlaying());
    EXPECT_FLOAT_EQ(s.source->Time(), 0);

    s.source->SetLoop(true);
    s.source->Play();
    // After 0.7 s a clip of 0.5 s has wrapped once and stands at 0.2 s.
    s.harness.Frames(7);
    EXPECT_TRUE(s.source->IsPlaying());
    EXPECT_NEAR(s.source->Time(), 0.2f, 1e-4);
}

TEST(AudioSource, PauseHoldsTheTimeAndStopRewinds) {
    Sound s;
    s.source->SetClip(s.second);
    s.source->Play();
    s.harness.Frames(2);
    s.source->Pause();
    EXPECT_FALSE(s.source->IsPlaying());
    // Two seconds is twice the clip's length, so a pause that let time run on would show as a
    // wrong time or a stopped clip.
    s.harness.Frames(20);
    EXPECT_NEAR(s.source->Time(), 0.2f, 1e-4);
    s.source->UnPause();
    // Playback resumes from where it was held: 0.2 + 0.3 = 0.5.
    s.harness.Frames(3);
    EXPECT_NEAR(s.source->Time(), 0.5f, 1e-4);
    s.source->Stop();
    EXPECT_FALSE(s.source->IsPlaying());
    EXPECT_FLOAT_EQ(s.source->Time(), 0);
}

TEST(AudioSource, OneShotsPlayOverTheClipAndCountAsPlaying) {
    Sound s;
    s.source->PlayOneShot(s.half, 0.5f);
    s.source->PlayOneShot(s.second);
    EXPECT_TRUE(s.source->IsPlaying());
    EXPECT_EQ(s.source->Clip(), nullptr);  // a one-shot leaves the clip alone
    s.harness.Frames(6);
    EXPECT_TRUE(s.source->IsPlaying());  // the long one goes on
    // Eleven frames in all make 1.1 s, enough to outlast the 1 s one-shot too.
    s.harness.Frames(5);
    EXPECT_FALSE(s.source->IsPlaying());
    s.source->PlayOneShot(s.second);
    // Stop ends one-shots as well as the clip.
    s.source->Stop();
    EXPECT_FALSE(s.source->IsPlaying());
}

TEST(AudioSource, PitchRunsTheTimeFasterAndGameTimeScaleDoesNot) {
    Sound s;
    // With game time frozen, any progress below must come from real time.
    engine::Time::SetTimeScale(0);
    s.source->SetClip(s.second);
    s.source->SetPitch(2);
    s.source->Play();
    s.harness.Frames(4);
    // Four frames at double pitch: 4 * 0.1 * 2 = 0.8 s of the clip. Two more would reach 1.2 s,
    // past its end.
    EXPECT_NEAR(s.source->Time(), 0.8f, 1e-4);
    s.harness.Frames(2);
    EXPECT_FALSE(s.source->IsPlaying());
}

TEST(AudioSource, DisablingStopsItAndEnablingPlaysOnAwake) {
    Sound s;
    s.source->SetClip(s.second);
    s.source->Play();
    s.source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(s.source->IsPlaying());
    s.source->Play();  // refused while disabled
    EXPECT_FALSE(s.source->IsPlaying());
    s.source->GetGameObject()->SetActive(true);
    EXPECT_TRUE(s.source->IsPlaying());  // playOnAwake
    // With the flag off, enabling again stays silent, which shows that the start above came from
    // the flag and not from the earlier Play.
    s.source->SetPlayOnAwake(false);
    s.source->SetEnabled(false);
    s.source->SetEnabled(true);
    EXPECT_FALSE(s.source->IsPlaying());

    s.source->SetVolume(3);
    // Volume is capped at 1.
    EXPECT_FLOAT_EQ(s.source->Volume(), 1);
    s.source->SetMute(true);
    EXPECT_TRUE(s.source->Mute());
    engine::Object::DestroyImmediate(s.source->GetGameObject());
    // Frames run on after the source is gone, to check that the audio update copes without it.
    s.harness.Frames(2);
}

TEST(AudioSource, TheMixerDecodesAndPlaysOnASoundDevice) {
    // SDL's dummy driver is a sound device that plays into nothing: the mixer path runs in full.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sound s;
    // Open returns the back end actually in use, so a machine without a usable driver falls back
    // and skips the rest instead of failing.
    if (engine::AudioSystem::Open(engine::AudioBackend::Mixer) != engine::AudioBackend::Mixer)
        GTEST_SKIP() << "no SDL audio driver here";
    s.source->SetClip(s.half);
    s.source->Play();
    EXPECT_NEAR(s.half->Length(), 0.5f, 1e-3);  // from the decoded samples
    for (int i = 0; i < 40; ++i) s.source->PlayOneShot(s.half);  // more voices than channels
    EXPECT_TRUE(s.source->IsPlaying());
    // 0.6 s outlasts the clip and the one-shots, which all use the half-second sound.
    s.harness.Frames(6);
    EXPECT_FALSE(s.source->IsPlaying());
    engine::AudioSystem::Close();
    EXPECT_EQ(engine::AudioSystem::Backend(), engine::AudioBackend::Silent);
    s.source->Play();  // handles of the closed mixer are dead
    s.harness.Frames(6);

    // The environment setting wins over the back end asked for in the call.
    setenv("MINIGAMES_AUDIO", "silent", 1);
    EXPECT_EQ(engine::AudioSystem::Open(engine::AudioBackend::Mixer), engine::AudioBackend::Silent);
    // The variable belongs to the whole process, so leaving it set would force later tests onto
    // the silent back end.
    unsetenv("MINIGAMES_AUDIO");
}

} // namespace
