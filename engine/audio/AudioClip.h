#pragma once
#include "engine/core/Asset.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound file known by name and path (resources and downloads both give files); the audio back end
// decodes its samples when it first plays it. Length, rate and channels are read from the file's
// headers (WAV, Ogg Vorbis, MP3) without decoding, so the silent back end knows when a clip ends;
// an unreadable file has length 0. The mixer replaces the length with the decoded one.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::filesystem::path file, float lengthSeconds = 0);

    // A clip for a .wav, .ogg or .mp3 file (told apart by their contents, not the extension).
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string name);

    const std::filesystem::path& FilePath() const { return file_; }
    float Length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds; }
    // Samples per second and channels of the file; 0 when unknown.
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }

private:
    std::filesystem::path file_;
    float length_;
    int frequency_ = 0;
    int channels_ = 0;
};

template <>
struct AssetKindOf<AudioClip> { static constexpr AssetKind value = AssetKind::Audio; };

} // namespace engine
