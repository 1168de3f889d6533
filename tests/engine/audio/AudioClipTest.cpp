#include "engine/audio/AudioClip.h"

#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

// An Ogg stream of two pages: the Vorbis identification header, then a last page whose granule
// position says how many samples the stream holds.
std::string Ogg(std::uint32_t rate, std::uint64_t samples) {
    auto page = [](std::uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';  // version
        p += '\0';  // flags
        Put32(p, static_cast<std::uint32_t>(granule));
        Put32(p, static_cast<std::uint32_t>(granule >> 32));
        Put32(p, 1);  // serial
        Put32(p, 0);  // sequence
        Put32(p, 0);  // checksum (not checked)
        p += '\1';
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string ident = "\x01vorbis";
    Put32(ident, 0);               // version
    ident += '\2';                 // channels
    Put32(ident, rate);
    ident += std::string(15, '\0');  // bitrates, block sizes, framing
    return page(0, ident) + page(samples, std::string(20, '\0'));
}

// `frames` MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz, after an ID3v2 tag.
std::string Mp3(int frames) {
    std::string s = "ID3";
    s += std::string("\x04\x00\x00\x00\x00\x00\x0a", 7);  // version, flags, size 10 (syncsafe)
    s += std::string(10, '\0');
    for (int i = 0; i < frames; ++i) {
        std::string frame("\xff\xfb\x90\x64", 4);  // 128 kbit/s, 44.1 kHz, no padding, joint stereo
        frame.resize(417, '\0');
        s += frame;
    }
    return s;
}

TEST(AudioClip, LengthRateAndChannelsComeFromTheFileHeaders) {
    testsupport::TempDir dir;
    testsupport::WriteWav(dir.Path() / "tone.wav", 0.75f, 22050);
    testsupport::WriteFile(dir.Path() / "music.ogg", Ogg(44100, 88200));
    testsupport::WriteFile(dir.Path() / "hit.mp3", Mp3(10));
    testsupport::WriteFile(dir.Path() / "broken.wav", "RIFF....WAVEjunk");
    testsupport::WriteFile(dir.Path() / "empty.ogg", "");
    struct Case { const char* file; float length; int rate; int channels; };
    const Case cases[] = {
        {"tone.wav", 0.75f, 22050, 1},
        {"music.ogg", 2.0f, 44100, 2},
        {"hit.mp3", 10 * 1152 / 44100.0f, 44100, 2},
        {"broken.wav", 0, 0, 0},
        {"empty.ogg", 0, 0, 0},
        {"missing.wav", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto clip = engine::AudioClip::FromFile(dir.Path() / c.file, "clip");
        EXPECT_NEAR(clip->Length(), c.length, 1e-3);
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Name(), "clip");
    }
}

TEST(AudioClip, AWavWhoseHeaderClaimsMoreThanTheFileHoldsCountsWhatIsThere) {
    testsupport::TempDir dir;
    testsupport::WriteWav(dir.Path() / "cut.wav", 1.0f, 8000);
    std::filesystem::resize_file(dir.Path() / "cut.wav", 44 + 8000);  // half the samples
    EXPECT_NEAR(engine::AudioClip::FromFile(dir.Path() / "cut.wav", "cut")->Length(), 0.5f, 1e-3);
}

} // namespace
