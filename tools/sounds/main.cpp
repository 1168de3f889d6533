// Writes the sound clips the games and the SDK pages name, as short synthetic WAVs (mono, 22050 Hz,
// 16 bit): blips, chimes, pops, a fanfare and soft music loops. Each game has its own key and
// timbre so that the three sound apart. The output is the same on every run.
//
//   make-sounds <asset folder>     writes <asset folder>/AudioClip/<game>/<clip>.wav
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// A game's voice: the key its tunes and chimes are in and how bright its tones are.
struct Style {
    std::string folder;
    double root;        // Hz of the key's root
    double brightness;  // 0: pure sines, 1: rich overtones
    double tempo;       // beats per second of the music
    // Semitones above the root, one entry per degree in rising order. Note divides by the size, so
    // it must not be empty.
    std::vector<int> scale;
};

// A linear congruential generator whose state wraps at 64 bits. The fixed seed gives the same
// sequence on every run, which the repeatable output depends on.
class Noise {
public:
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fit a double exactly; dividing by 2^53 gives 0 to just under 1, which is
        // then stretched to -1 to just under 1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

// Sets a clip's length; the Add functions mix into it and drop whatever runs past its end. A
// fraction of a sample is cut off: 0.05 s is 1102.5, so 1102 samples.
Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0); }

double Semitones(double base, int steps) { return base * std::pow(2.0, steps / 12.0); }

// A tone with a few overtones and a fast attack, exponential decay envelope.
void AddTone(Buffer& out, double start, double length, double freq, double volume, double brightness,
             double decay = 6.0, double attack = 0.005) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // A linear rise over attack, which must be above 0, times a decay that runs from the
        // start: at decay 6 the level is down to e^-3, about 5 %, after half a second.
        double env = std::min(1.0, t / attack) * std::exp(-decay * t);
        // Fade the last few milliseconds so nothing clicks.
        double tail = std::min(1.0, (length - t) / 0.01);
        double s = std::sin(2 * kPi * freq * t) + brightness * 0.35 * std::sin(4 * kPi * freq * t) +
                   brightness * 0.15 * std::sin(6 * kPi * freq * t);
        // Added, not assigned, so overlapping notes mix. Sums may pass 1 here; the clip's
        // Normalise brings them back.
        out[first + i] += volume * env * tail * s;
    }
}

// A tone whose pitch slides from `from` to `to`.
void AddSweep(Buffer& out, double start, double length, double from, double to, double volume, double decay) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The slide is even in pitch rather than in Hz: from 440 to 110, the middle is at 220.
        // Both ends must be above 0.
        double f = from * std::pow(to / from, t / length);
        // Phase is summed from sample to sample; sin(2 * pi * f * t) with a changing f would give
        // the wrong pitch.
        phase += 2 * kPi * f / kRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        out[first + i] += volume * env * std::sin(phase);
    }
}

// Filtered noise: `smooth` near 1 is a low rumble, near 0 a hiss.
void AddNoise(Buffer& out, double start, double length, double volume, double smooth, double decay, Noise& noise) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double y = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        y = smooth * y + (1 - smooth) * noise.Next();
        double env = std::min(1.0, t / 0.002) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        // Smoothing also makes the noise quieter, so it is scaled up again, by at most 5: at
        // smooth 0.92 the divisor is 0.2, not 0.08.
        out[first + i] += volume * env * y / std::max(0.2, 1 - smooth);
    }
}

void Normalise(Buffer& b, double peak) {
    // The tiny floor avoids a division by zero; an all-zero buffer stays silent.
    double max = 1e-9;
    for (double s : b) max = std::max(max, std::fabs(s));
    for (double& s : b) s *= peak / max;
}

bool WriteWav(const std::filesystem::path& file, const Buffer& samples) {
    // The error-code form: a folder that cannot be made is reported like a file that cannot be written.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return false;
    std::ofstream out(file, std::ios::binary);
    // WAV numbers are little-endian; writing byte by byte gives that order on any host.
    auto put16 = [&](std::uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); };
    auto put32 = [&](std::uint32_t v) { put16(static_cast<std::uint16_t>(v & 0xffff)); put16(static_cast<std::uint16_t>(v >> 16)); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 44 bytes of header less 8 is 36,
    // plus the samples.
    put32(36 + dataBytes);
    out << "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out << "data";
    put32(dataBytes);
    for (double s : samples) {
        // The clamp keeps the rounded value within -32767 to 32767, so the cast cannot overflow.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        put16(static_cast<std::uint16_t>(v));
    }
    // A failed open or put stays recorded in the stream, so one check here stands for them.
    return static_cast<bool>(out);
}

// Degrees beyond the scale move to other octaves, negative ones downwards. With {0, 2, 4, 7, 9},
// degree 7 is index 2 one octave up, 4 + 12 = 16 semitones; degree -1 is index 4 one octave down,
// 9 - 12 = -3.
double Note(const Style& s, int degree, int octave = 0) {
    const int n = static_cast<int>(s.scale.size());
    int index = ((degree % n) + n) % n;
    int shift = (degree - index) / n + octave;
    return Semitones(s.root, s.scale[static_cast<std::size_t>(index)] + 12 * shift);
}

// ---- effects ----

Buffer Boom(const Style& s, Noise& noise) {
    Buffer b = Silence(0.45);
    AddSweep(b, 0, 0.45, s.root / 2, s.root / 6, 1.0, 7);
    AddNoise(b, 0, 0.4, 0.6, 0.92, 9, noise);
    Normalise(b, 0.8);
    return b;
}

Buffer Pop(const Style& s, Noise& noise) {
    Buffer b = Silence(0.16);
    AddSweep(b, 0, 0.16, Note(s, 4, 1), Note(s, 0), 0.9, 22);
    AddNoise(b, 0, 0.03, 0.3, 0.3, 80, noise);
    Normalise(b, 0.7);
    return b;
}

Buffer BombProp(const Style& s, Noise& noise) {
    Buffer b = Silence(0.7);
    AddSweep(b, 0, 0.3, Note(s, 4, 1), Note(s, 0, -1), 0.5, 3);
    // The blast starts at 0.28, just before the falling tone ends at 0.3, so the two overlap.
    AddSweep(b, 0.28, 0.42, s.root / 2, s.root / 7, 1.0, 6);
    AddNoise(b, 0.28, 0.4, 0.7, 0.9, 7, noise);
    Normalise(b, 0.8);
    return b;
}

Buffer RefreshProp(const Style& s, Noise&) {
    Buffer b = Silence(0.55);
    for (int i = 0; i < 6; ++i) AddTone(b, 0.06 * i, 0.25, Note(s, i, 1), 0.5, s.brightness, 10);
    Normalise(b, 0.7);
    return b;
}

Buffer Chime(const Style& s, const std::vector<int>& degrees, double spacing, double ring) {
    // One spacing per note plus a full ring: two notes at 0.09 with a ring of 0.45 take 0.63 s,
    // and the last of them ends at 0.54.
    Buffer b = Silence(spacing * static_cast<double>(degrees.size()) + ring);
    for (std::size_t i = 0; i < degrees.size(); ++i)
        AddTone(b, spacing * static_cast<double>(i), ring, Note(s, degrees[i], 1), 0.6, s.brightness, 5);
    Normalise(b, 0.7);
    return b;
}

Buffer Crazy(const Style& s, Noise& noise) {
    Buffer b = Chime(s, {0, 2, 4, 5, 7}, 0.06, 0.5);
    AddNoise(b, 0.25, 0.5, 0.08, 0.1, 5, noise);  // shimmer
    Normalise(b, 0.75);
    return b;
}

Buffer Button(const Style& s, Noise&) {
    Buffer b = Silence(0.07);
    AddTone(b, 0, 0.07, Note(s, 4, 2), 0.8, 0.3, 45, 0.001);
    Normalise(b, 0.6);
    return b;
}

Buffer Electricity(const Style& s, Noise& noise) {
    Buffer b = Silence(0.55);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Counted in cycles, not radians, so the fractional part gives the sawtooth directly.
        phase += s.root / 2 / kRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        double tremolo = 0.6 + 0.4 * std::sin(2 * kPi * 30 * t);
        double env = std::min(1.0, t / 0.01) * std::min(1.0, (0.55 - t) / 0.05);
        // This assigns, so the crackles must be added afterwards. The 0.55 in the fade is the
        // buffer's length and has to change with it.
        b[i] = 0.5 * saw * tremolo * env;
    }
    for (int i = 0; i < 7; ++i) AddNoise(b, 0.07 * i + 0.02, 0.03, 0.6, 0.2, 60, noise);  // crackles
    Normalise(b, 0.6);
    return b;
}

Buffer GameAward(const Style& s, Noise& noise) {
    Buffer b = Silence(1.5);
    const int degrees[] = {0, 2, 4, 7};
    for (int i = 0; i < 4; ++i) AddTone(b, 0.11 * i, 0.5, Note(s, degrees[i], 1), 0.5, s.brightness, 4);
    // The held chord enters while the rising notes still ring, the last of them until 0.83, and
    // ends with the buffer at 1.5.
    for (int d : {0, 2, 4}) AddTone(b, 0.5, 1.0, Note(s, d, 1), 0.35, s.brightness, 2.5);
    AddNoise(b, 0.5, 0.9, 0.05, 0.05, 3, noise);
    Normalise(b, 0.75);
    return b;
}

// ---- music: loops whose every note ends inside the loop, so the seam is silent ----

Buffer Loop(const Style& s, bool title) {
    // At tempo 2 a beat lasts 0.5 s and the loop 4 s; the title version, at 1.5 beats per second,
    // takes about 5.33 s.
    const double beat = 1.0 / (title ? s.tempo * 0.75 : s.tempo);
    const int beats = 8;
    Buffer b = Silence(beat * beats);
    const std::vector<std::vector<int>> chords = title ? std::vector<std::vector<int>>{{0, 2, 4}, {3, 5, 7}}
                                                       : std::vector<std::vector<int>>{{0, 2, 4}, {5, 7, 9}, {3, 5, 7}, {4, 6, 8}};
    // The chord count must divide the 8 beats: three chords would give 2 here, and beat 7 would
    // then ask for chord 3 in the bass line below, past the end.
    const int beatsPerChord = beats / static_cast<int>(chords.size());
    for (std::size_t c = 0; c < chords.size(); ++c)
        for (int d : chords[c])
            AddTone(b, beat * beatsPerChord * static_cast<double>(c), beat * beatsPerChord - 0.02, Note(s, d, -1), 0.18,
                    0.1, 1.2, 0.08);
    const std::vector<int> melody = title ? std::vector<int>{4, 2, 0, 2, 4, 4, 2, 1} : std::vector<int>{0, 2, 4, 7, 5, 4, 2, 4};
    for (int i = 0; i < beats; ++i) {
        AddTone(b, beat * i, beat * 0.9, Note(s, melody[static_cast<std::size_t>(i)], 1), 0.3, s.brightness, 4);
        // An off-beat echo of the melody note three beats ahead, wrapping round: beat 7 takes note
        // 2. It ends at 0.95 of its beat.
        if (!title) AddTone(b, beat * (i + 0.5), beat * 0.45, Note(s, melody[static_cast<std::size_t>((i + 3) % beats)], 1), 0.12, s.brightness, 8);
        AddTone(b, beat * i, beat * 0.5, Note(s, chords[static_cast<std::size_t>(i / beatsPerChord)][0], -2), 0.25, 0.0, 6);  // bass
    }
    Normalise(b, 0.5);
    return b;
}

// ---- the SDK pages' sounds ----

Buffer Scratching(const Style&, Noise& noise) {
    Buffer b = Silence(0.28);
    for (int i = 0; i < 4; ++i) AddNoise(b, 0.07 * i, 0.06, 0.7, 0.45, 25, noise);
    Normalise(b, 0.5);
    return b;
}

Buffer SlotStop(const Style& s, Noise& noise) {
    Buffer b = Silence(0.25);
    AddSweep(b, 0, 0.2, s.root, s.root / 2, 0.8, 18);
    AddNoise(b, 0, 0.05, 0.5, 0.6, 60, noise);
    Normalise(b, 0.7);
    return b;
}

Buffer Tick(const Style& s, Noise&) {
    Buffer b = Silence(0.05);
    AddTone(b, 0, 0.05, Note(s, 0, 3), 0.8, 0.6, 70, 0.0005);
    Normalise(b, 0.5);
    return b;
}

struct Clip {
    std::string name;
    std::function<Buffer(const Style&, Noise&)> make;
};

}  // namespace

// Returns 2 for wrong usage, 1 when a clip cannot be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds <asset folder>\n");
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[1]) / "AudioClip";
    const std::vector<Style> games = {
        {"CashRain", 523.25, 0.7, 2.2, {0, 2, 4, 7, 9}},       // C major pentatonic, bell-like
        {"CrazyBomb", 440.0, 0.9, 2.0, {0, 3, 5, 7, 10}},      // A minor pentatonic, punchy
        {"PopStar", 659.25, 0.4, 2.4, {0, 2, 4, 5, 7, 9, 11}},  // E major, soft and sparkly
    };
    const std::vector<Clip> gameClips = {
        {"Boom", Boom},
        {"Boom1", Pop},
        {"BombProp", BombProp},
        {"refreshProp", RefreshProp},
        {"cool", [](const Style& s, Noise&) { return Chime(s, {0, 2}, 0.09, 0.45); }},
        {"nice", [](const Style& s, Noise&) { return Chime(s, {0, 2, 4}, 0.08, 0.5); }},
        {"crazy", Crazy},
        {"Button", Button},
        {"electricity", Electricity},
        {"GameAward", GameAward},
        {"BGM", [](const Style& s, Noise&) { return Loop(s, false); }},
        {"InitBgm", [](const Style& s, Noise&) { return Loop(s, true); }},
    };
    const Style sdk{"SDK", 587.33, 0.6, 2.0, {0, 2, 4, 7, 9}};
    const std::vector<Clip> sdkClips = {
        {"GameAward", GameAward},
        {"GameCancel", [](const Style& s, Noise&) { return Chime(s, {2, 0}, 0.08, 0.25); }},
        {"GameEnsure", [](const Style& s, Noise&) { return Chime(s, {0, 2}, 0.05, 0.2); }},
        {"GameScratchComplete", [](const Style& s, Noise&) { return Chime(s, {0, 2, 4, 5, 7}, 0.05, 0.4); }},
        {"GameScratching", Scratching},
        {"GameSettle", [](const Style& s, Noise&) { return Chime(s, {4, 7, 9, 7}, 0.07, 0.35); }},
        {"GameSlotStop", SlotStop},
        {"GameWheel", Tick},
    };
    int written = 0;
    auto write = [&](const Style& style, const std::vector<Clip>& clips) {
        // Each folder starts from the same seed, so its clips do not depend on the other folders.
        // Within a folder the sequence runs on from clip to clip: inserting or moving a noisy clip
        // changes the noise of those after it.
        Noise noise;
        for (const auto& clip : clips) {
            auto file = root / style.folder / (clip.name + ".wav");
            // Stops at the first failure; clips already written stay on disk.
            if (!WriteWav(file, clip.make(style, noise))) {
                std::fprintf(stderr, "make-sounds: cannot write %s\n", file.string().c_str());
                return false;
            }
            ++written;
        }
        return true;
    };
    for (const auto& game : games)
        if (!write(game, gameClips)) return 1;
    if (!write(sdk, sdkClips)) return 1;
    std::printf("make-sounds: %d clips under %s\n", written, root.string().c_str());
    return 0;
}
