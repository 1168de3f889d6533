#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <fstream>

namespace engine {
namespace {

std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// Seconds of a RIFF/WAVE file from its "fmt " byte rate and its "data" size; 0 when unreadable.
float WavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return 0;
    if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" || std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::string id(reinterpret_cast<char*>(chunk), 4);
        std::uint32_t size = Le32(chunk + 4);
        if (id == "fmt " && size >= 12) {
            unsigned char fmt[12];
            if (!in.read(reinterpret_cast<char*>(fmt), 12)) return 0;
            byteRate = Le32(fmt + 8);
            in.seekg(static_cast<std::streamoff>(size - 12 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            return byteRate ? static_cast<float>(static_cast<double>(size) / byteRate) : 0;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, float lengthSeconds)
    : Asset(std::move(name)), file_(std::move(file)), length_(lengthSeconds) {}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
    float length = file.extension() == ".wav" ? WavLength(file) : 0;
    return std::make_shared<AudioClip>(std::move(name), file, length);
}

} // namespace engine
