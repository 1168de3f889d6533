/*
 * Measures a sound file's length, sample rate and channel count from its headers, without decoding
 * any audio. FromFile calls ProbeFile, which reads the bytes, tells the format by its content and
 * passes them to the WAV, Ogg or MP3 probe; the resulting figures are copied into the clip. The
 * clip keeps the path and the figures, not the bytes. Figures that cannot be found stay 0, and no
 * probe reports an error.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Zero in a field means it was not found; a probe may fill in the rate and channels and still
// leave the length at 0.
struct Probe {
    float length = 0;
    int frequency = 0;
    int channels = 0;
};

std::uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 would not
// fit a signed int. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// Files are read whole up to this size; longer ones only by their head and tail.
constexpr std::uintmax_t kWholeFileLimit = 8u << 20;
// Also the size of the head read from a long file. An Ogg page takes at most 27 + 255 + 255 * 255
// = 65307 bytes, less than these 65536, so the tail includes the header of a last page that ends
// with the file.
constexpr std::size_t kTailBytes = 64u << 10;

std::string ReadBytes(std::ifstream& in, std::streamoff from, std::size_t count) {
    std::string bytes(count, '\0');
    // An earlier read that ran into the end leaves the stream failed, and seeking would then fail
    // too.
    in.clear();
    in.seekg(from);
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // Cut to what was really read, so the size checks in the probes count only bytes from the
    // file.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// Unsigned, so bytes from 0x80 up do not turn negative in the arithmetic. There is no bounds
// check: the caller compares with the size first. The pointer is good only while the string lives
// unchanged.
const unsigned char* U(const std::string& s, std::size_t at = 0) { return reinterpret_cast<const unsigned char*>(s.data()) + at; }

// RIFF/WAVE: seconds from the "fmt " byte rate and the "data" size.
Probe ProbeWav(const std::string& head, std::uintmax_t fileSize) {
    Probe probe;
    std::uint32_t byteRate = 0;
    // Skips "RIFF", the four-byte size and "WAVE"; the first chunk follows.
    std::size_t at = 12;
    while (at + 8 <= head.size()) {
        std::string id = head.substr(at, 4);
        std::uint32_t size = Le32(U(head, at + 4));
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= head.size()) {
            probe.channels = static_cast<int>(Le16(U(head, at + 10)));
            probe.frequency = static_cast<int>(Le32(U(head, at + 12)));
            byteRate = Le32(U(head, at + 16));
        } else if (id == "data") {
            // A header that claims more data than the file holds counts what is there.
            std::uintmax_t available = fileSize > at + 8 ? fileSize - (at + 8) : 0;
            // fileSize is the size on disk, not that of `head`, so a long file is measured in full
            // though only its start was read. At 176400 bytes a second, 352800 bytes give 2
            // seconds. Without an earlier "fmt " chunk the byte rate is 0 and so is the length.
            std::uintmax_t bytes = std::min<std::uintmax_t>(size, available);
            if (byteRate) probe.length = static_cast<float>(static_cast<double>(bytes) / byteRate);
            return probe;
        }
        // Chunks are padded to an even size: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return probe;
}

// Ogg Vorbis: the rate from the identification header, the length from the granule position (the
// sample count) of the last page.
Probe ProbeOgg(const std::string& head, const std::string& tail) {
    Probe probe;
    if (head.size() < 28) return probe;
    std::size_t segments = U(head)[26];
    // The page header is 27 bytes plus one byte per segment, the count being at offset 26. With
    // one segment the packet starts at 28.
    std::size_t packet = 27 + segments;
    if (packet + 16 > head.size() || U(head, packet)[0] != 1 || head.compare(packet + 1, 6, "vorbis") != 0) return probe;
    probe.channels = U(head, packet)[11];
    probe.frequency = static_cast<int>(Le32(U(head, packet + 12)));
    // Searches backwards so that the last page is met first. It starts 14 bytes from the end
    // because the granule position takes up bytes 6 to 13 of a page; the test for 0 at the bottom
    // stops the unsigned index from wrapping.
    for (std::size_t at = tail.size() >= 14 ? tail.size() - 14 : 0;; --at) {
        if (tail.compare(at, 4, "OggS") == 0 && at + 14 <= tail.size()) {
            std::uint64_t granule = Le32(U(tail, at + 6)) | (std::uint64_t(Le32(U(tail, at + 10))) << 32);
            // All bits set means that no packet ends on this page, so it carries no sample count
            // and the length stays 0. Otherwise 441000 samples at 44100 Hz give 10 seconds.
            if (probe.frequency > 0 && granule != ~std::uint64_t{0})
                probe.length = static_cast<float>(static_cast<double>(granule) / probe.frequency);
            break;
        }
        if (at == 0) break;
    }
    return probe;
}

// MPEG audio: walks the frames and adds up their samples.
Probe ProbeMp3(const std::string& bytes) {
    static constexpr std::array<std::array<int, 16>, 5> kBitrates{{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // MPEG-1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // MPEG-1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},      // MPEG-1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // MPEG-2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG-2 layers II, III
    }};
    static constexpr std::array<std::array<int, 3>, 3> kRates{{{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}}};
    Probe probe;
    std::size_t at = 0;
    if (bytes.size() >= 10 && bytes.compare(0, 3, "ID3") == 0) {
        const unsigned char* h = U(bytes);
        // The tag size has 7 bits per byte and leaves out the 10-byte tag header: size bytes 0, 0,
        // 2, 1 mean 257, so the search for frames starts at 267.
        at = 10 + ((h[6] & 0x7f) << 21 | (h[7] & 0x7f) << 14 | (h[8] & 0x7f) << 7 | (h[9] & 0x7f));
    }
    double seconds = 0;
    while (at + 4 <= bytes.size()) {
        const unsigned char* h = U(bytes, at);
        const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        const int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
        const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
        // Besides the 11 sync bits this turns away reserved versions, layers and rates, and
        // bitrate indices 0 and 15, for which the table has no bitrate to work out a frame length
        // from.
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0 || version == 1 || layer == 0 || bitrateIndex == 0 ||
            bitrateIndex == 15 || rateIndex == 3) {
            ++at;  // not a frame header: look further
            continue;
        }
        const bool mpeg1 = version == 3;
        // The layer bits count backwards (3 is layer I), so MPEG-1 layer III, bits 1, gets row 2.
        // Versions 2 and 2.5 share rows 3 and 4.
        const int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
        const int bitrate = kBitrates[static_cast<std::size_t>(table)][static_cast<std::size_t>(bitrateIndex)] * 1000;
        const int rate = kRates[static_cast<std::size_t>(mpeg1 ? 0 : version == 2 ? 1 : 2)][static_cast<std::size_t>(rateIndex)];
        int samples, length;
        if (layer == 3) {
            samples = 384;
            length = (12 * bitrate / rate + padding) * 4;
        } else {
            samples = (layer == 1 && !mpeg1) ? 576 : 1152;
            length = samples / 8 * bitrate / rate + padding;
        }
        if (length < 4) { ++at; continue; }
        // The first frame accepted sets the rate and channels for the whole clip; later frames
        // only add time.
        if (probe.frequency == 0) {
            probe.frequency = rate;
            probe.channels = ((h[3] >> 6) & 3) == 3 ? 1 : 2;
        }
        // Added frame by frame, so a varying bitrate is measured properly: 1152 samples at 44100
        // Hz are about 0.026 seconds, whatever the frame's size in bytes.
        seconds += static_cast<double>(samples) / rate;
        at += static_cast<std::size_t>(length);
    }
    probe.length = static_cast<float>(seconds);
    return probe;
}

// The format is told by the leading bytes, not by the file extension; whatever is neither WAV nor
// Ogg goes to the MP3 probe.
Probe ProbeFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size < 4) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const bool whole = size <= kWholeFileLimit;
    std::string head = ReadBytes(in, 0, whole ? static_cast<std::size_t>(size) : kTailBytes);
    if (head.compare(0, 4, "RIFF") == 0 && head.size() >= 12 && head.compare(8, 4, "WAVE") == 0) return ProbeWav(head, size);
    if (head.compare(0, 4, "OggS") == 0) {
        // The subtraction cannot wrap, as a file not read whole is larger than 8 MiB.
        std::string tail = whole ? head : ReadBytes(in, static_cast<std::streamoff>(size - kTailBytes), kTailBytes);
        return ProbeOgg(head, tail);
    }
    // MP3 has no magic number of its own; a long file is measured by its head and scaled.
    Probe probe = ProbeMp3(head);
    // Assumes that the rest of the file runs at the average bitrate of the head. For 16 MiB the
    // factor is 16777216 / 65536 = 256, so 4 seconds found in the head become 1024.
    if (!whole && head.size() > 0) probe.length = static_cast<float>(probe.length * (static_cast<double>(size) / head.size()));
    return probe;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, float lengthSeconds)
    : Asset(std::move(name)), file_(std::move(file)), length_(lengthSeconds) {}

// Reads the file on the calling thread. The constructor takes only the length, so the rate and
// channels are set afterwards; a clip made through the constructor directly does not get them from
// the file.
std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
    Probe probe = ProbeFile(file);
    auto clip = std::make_shared<AudioClip>(std::move(name), file, probe.length);
    clip->frequency_ = probe.frequency;
    clip->channels_ = probe.channels;
    return clip;
}

} // namespace engine
