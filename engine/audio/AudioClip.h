#pragma once
#include "engine/resources/Asset.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound file known by name and path; the audio layer decodes its samples when it first plays it.
// Length is read from the header where that is cheap (WAV) and is 0 until known.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::filesystem::path file, float lengthSeconds = 0);

    // A clip for a .wav, .ogg or .mp3 file; the file is only probed, never decoded here.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string name);

    const std::filesystem::path& FilePath() const { return file_; }
    float Length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds; }

private:
    std::filesystem::path file_;
    float length_;
};

} // namespace engine
