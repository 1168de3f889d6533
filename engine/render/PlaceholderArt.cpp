/*
 * Paints placeholder textures from little more than a name and a size. StyleFor splits the name
 * into words and derives shape, fill and label from them; Draw then rasterises the shape by signed
 * distance and prints the label on top. Get caches the results by name and rounded size and drops
 * the least recently used when over budget, while Render paints a given style afresh and bypasses
 * the cache. The cache is shared by all callers and takes no lock, so calls must not overlap
 * between threads.
 */
#include "engine/render/PlaceholderArt.h"

#include "engine/crypto/Crypto.h"
#include "engine/render/detail/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <list>
#include <map>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kCachePixels = 16u * 1024u * 1024u;  // 64 MB of art at most

// Bright, distinct colours for numbered pieces: 1 red, 2 yellow, 3 blue, 4 green, 5 purple, ...
const Color32 kNumbered[] = {{40, 200, 220, 255}, {230, 60, 60, 255}, {245, 200, 40, 255}, {60, 120, 230, 255},
                             {70, 190, 80, 255},  {160, 80, 210, 255}, {245, 140, 40, 255}, {240, 100, 170, 255}};
const Color32 kButtons[] = {{70, 180, 90, 255}, {240, 150, 40, 255}, {60, 140, 230, 255}, {220, 80, 80, 255},
                            {150, 90, 210, 255}, {30, 170, 170, 255}};
const Color32 kPanels[] = {{70, 90, 150, 255}, {120, 70, 140, 255}, {40, 120, 130, 255}, {150, 90, 60, 255},
                           {60, 110, 70, 255}, {90, 90, 110, 255}};

// Splits at every character that is not a letter or digit, and at changes of case or between
// letters and digits: "btnPlay2" gives "btn", "Play", "2". No returned word is empty, which lets
// callers read its first character unchecked.
std::vector<std::string> Words(const std::string& name) {
    std::vector<std::string> words;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) words.push_back(current);
        current.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        // The character functions need a non-negative value, hence the unsigned type here and in
        // the helpers below.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) {
            flush();
            continue;
        }
        if (!current.empty()) {
            const unsigned char prev = static_cast<unsigned char>(current.back());
            // A non-empty current word means the previous character was appended to it, so i - 1
            // is in range.
            const bool caseStep = std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]));
            const bool digitStep = (std::isdigit(c) != 0) != (std::isdigit(prev) != 0);
            // "UIBg": a capital followed by a lower-case letter starts a word after capitals.
            const bool acronymEnd = std::isupper(c) && std::isupper(prev) && i + 1 < name.size() &&
                                    std::islower(static_cast<unsigned char>(name[i + 1]));
            if (caseStep || digitStep || acronymEnd) flush();
        }
        current.push_back(static_cast<char>(c));
    }
    flush();
    return words;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// The bytes widen to int before subtracting, so going from a bright to a dark channel works. t
// must lie in 0..1 to stay within a byte; 100 towards 255 at 0.28 gives 143.
Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

float Luminance(Color32 c) { return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f; }

// Signed distance to a box with centre c, half extents h and corner radius r: negative inside, 0
// on the outline. It measures to a box shrunk by r and then subtracts r, so r must not exceed the
// smaller half extent. For half extents 10 and 5 with r = 5, the point 10 to the right of the
// centre gives 5 - 5 = 0.
float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Projects the point onto the segment and clamps to its ends. The ends must differ, or the
// division is 0 / 0.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    const float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = wx - vx * t, dy = wy - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Signed distance to a five-pointed star, negative inside. Its ten corners alternate between the
// outer radius and 0.45 of it in steps of 36 degrees, starting straight up so that one tip points
// upwards.
float StarDistance(float px, float py, float cx, float cy, float outer) {
    float xs[10], ys[10];
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : outer * 0.45f;
        const float a = 3.14159265f / 2 + i * 3.14159265f / 5;
        xs[i] = cx + r * std::cos(a);
        ys[i] = cy + r * std::sin(a);
    }
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, which closes the outline.
    for (int i = 0, j = 9; i < 10; j = i++) {
        d = std::min(d, SegmentDistance(px, py, xs[j], ys[j], xs[i], ys[i]));
        // Each edge crossed to the right of the point flips the flag, so an odd count means
        // inside. The first test rejects horizontal edges, which keeps the divisor from being 0.
        if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i]) inside = !inside;
    }
    return inside ? -d : d;
}

// Paints every pixel first and the label afterwards. Rows count upwards from the bottom, so the
// gradient gets lighter and top labels sit towards larger y.
void Draw(Texture2D& art, const PlaceholderArt::Style& style) {
    const int w = art.Width(), h = art.Height();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float cx = fw / 2, cy = fh / 2;
    const float small = std::min(fw, fh);
    // 4% of the shorter side, held to 1..4 pixels: 50 gives 2, and 200 gives 4 rather than 8.
    const float border = std::clamp(small * 0.04f, 1.0f, 4.0f);
    const Color32 top = Mix(style.fill, Color32{255, 255, 255, 255}, 0.28f);
    const Color32 edge = Mix(style.fill, Color32{0, 0, 0, 255}, 0.35f);
    for (int y = 0; y < h; ++y) {
        const float py = y + 0.5f;
        const Color32 body = Mix(style.fill, top, py / fh);
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f;
            float d;
            switch (style.shape) {
                case PlaceholderArt::Shape::Panel:
                // A distance far inside gives full coverage everywhere, so these shapes fill the
                // whole rectangle.
                case PlaceholderArt::Shape::Plain: d = -small; break;
                // The half pixel inset puts the outline through the centres of the outermost
                // pixels. With the radius equal to the smaller half extent, the short ends become
                // semicircles.
                case PlaceholderArt::Shape::Pill: d = RoundedBox(px, py, cx, cy, fw / 2 - 0.5f, fh / 2 - 0.5f, small / 2 - 0.5f); break;
                case PlaceholderArt::Shape::Circle: d = std::hypot(px - cx, py - cy) - (small / 2 - 0.5f); break;
                // The star reaches a full radius above its centre but only about 0.81 of it below,
                // so the centre sits slightly low to balance it.
                case PlaceholderArt::Shape::Star: d = StarDistance(px, py, cx, cy * 0.96f, small / 2 - 0.5f); break;
                default: d = RoundedBox(px, py, cx, cy, fw / 2 - 0.5f, fh / 2 - 0.5f, small * 0.18f); break;
            }
            // Smooths the edge over one pixel: a distance of -0.5 is fully covered, 0 half covered
            // and 0.5 not at all.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) {
                art.SetPixel32(x, y, {0, 0, 0, 0});
                continue;
            }
            Color32 c = style.shape == PlaceholderArt::Shape::Plain ? style.fill : body;
            // The rim darkens over one pixel: with a border of 4 the edge colour starts to mix in
            // at distance -4 and is complete from -3 outwards.
            if (style.shape != PlaceholderArt::Shape::Plain && style.shape != PlaceholderArt::Shape::Panel && d > -border)
                c = Mix(c, edge, std::clamp(d + border, 0.0f, 1.0f));
            // Only alpha is scaled; the colour channels are not premultiplied.
            c.a = static_cast<std::uint8_t>(std::lround(c.a * coverage));
            art.SetPixel32(x, y, c);
        }
    }
    if (style.label.empty() || small < 6) return;
    auto& fonts = detail::FontLibrary::Get();
    // Panels name themselves quietly at the top; pieces and buttons carry a bold label in the middle.
    const bool panel = style.shape == PlaceholderArt::Shape::Panel;
    // Centred labels take 42% of the height up to 72 pixels, so 100 gives 42. Top labels take 10%,
    // or 2.5% on panels, up to 24: a panel 1280 high would give 32 and gets 24.
    int size = static_cast<int>(style.labelAtTop ? std::min(fh * (panel ? 0.025f : 0.1f), 24.0f) : std::min(fh * 0.42f, 72.0f));
    const float room = fw * 0.86f;
    // Six pixels is the floor for the shrinking below as well, so a very long label may still run
    // wider than its room.
    size = std::max(6, size);
    while (size > 6 && fonts.Measure(style.label, size, true) > room) --size;
    const float textWidth = fonts.Measure(style.label, size, true);
    const auto metrics = fonts.BaseMetrics(-1, true, size);
    const float x = panel ? std::round(border * 3) : std::round((fw - textWidth) / 2);
    // A top label hangs two borders below the upper edge. A centred one balances ascent against
    // descent: with 30 and 10 the baseline lies 10 below the middle and the text spans 20 either
    // way.
    const float baseline = style.labelAtTop ? std::round(fh - border * 2 - metrics.ascent)
                                            : std::round(cy - (metrics.ascent - metrics.descent) / 2.0f);
    // The yellow of number 2 has a luminance of about 0.77 and takes dark ink; the green button at
    // about 0.54 takes white.
    const bool dark = Luminance(style.fill) > 0.62f;
    Color32 ink = dark ? Color32{40, 40, 50, 255} : Color32{255, 255, 255, 255};
    Color32 shade = dark ? Color32{255, 255, 255, 110} : Color32{0, 0, 0, 120};
    if (panel) {
        ink.a = 110;
        // Zero alpha also skips the shadow pass below.
        shade.a = 0;
    }
    const float offset = std::max(1.0f, std::round(size / 16.0f));
    // The shadow goes down first so that the ink covers it where they overlap.
    if (shade.a > 0) fonts.DrawInto(art, style.label, x + offset, baseline - offset, size, shade, true);
    fonts.DrawInto(art, style.label, x, baseline, size, ink, true);
}

// The iterator points at this entry's key in Cache::uses, so a hit can move it without a search.
// List iterators stay valid while other nodes are added, moved or removed.
struct CacheEntry { std::shared_ptr<Texture2D> art; std::list<std::tuple<std::string, int, int>>::iterator use; };

// Both containers hold the same keys, and pixels is the summed area of the cached art. All three
// must change together.
struct Cache {
    std::map<std::tuple<std::string, int, int>, CacheEntry> entries;
    std::list<std::tuple<std::string, int, int>> uses;  // most recent first
    std::size_t pixels = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Rounds up to a multiple of 4 within 4..2048, so near sizes share one texture: 101 to 104 all
// give 104, and 0 or less gives 4.
int Step(int v) { return std::clamp((std::max(v, 1) + 3) / 4 * 4, 4, 2048); }

}  // namespace

// The first matching group wins, so the order of the tests matters: "btn_star" is a button, not a
// star. Keys match whole words only, ignoring case, so "buttons" does not count as "button".
PlaceholderArt::Style PlaceholderArt::StyleFor(const std::string& name) {
    const auto words = Words(name);
    std::vector<std::string> lower;
    for (const auto& w : words) lower.push_back(Lower(w));
    auto has = [&](std::initializer_list<const char*> keys) {
        for (const auto& w : lower)
            for (const char* k : keys)
                if (w == k) return true;
        return false;
    };
    int number = -1;
    // The last number in the name wins: "ball_3_12" is 12.
    for (const auto& w : lower)
        if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0]))) number = std::atoi(w.c_str());
    // The palette colour depends on the whole name, so names that differ only in a number may
    // differ in colour.
    const std::uint32_t hash = crypto::StableHash32(name);
    auto pick = [&](const Color32* palette, size_t count) { return palette[hash % count]; };
    // Wraps after eight colours, so 9 looks like 1, and 8 shares the first entry with 0. A name
    // without a number gets a golden fill.
    auto numbered = [&]() { return number >= 0 ? kNumbered[static_cast<size_t>(number) % 8] : Color32{250, 200, 50, 255}; };

    Style s;
    if (has({"bg", "background"})) {
        s.shape = Shape::Panel;
        s.fill = pick(kPanels, std::size(kPanels));
        s.label = name;
        s.labelAtTop = true;
    } else if (has({"btn", "button"})) {
        s.shape = Shape::Pill;
        s.fill = pick(kButtons, std::size(kButtons));
        // Searches from the end for a word that is neither the button key nor a number:
        // "btn_play_2" is labelled "Play".
        for (auto it = words.rbegin(); it != words.rend(); ++it) {
            const std::string l = Lower(*it);
            if (l != "btn" && l != "button" && !std::isdigit(static_cast<unsigned char>(l[0]))) {
                s.label = Capitalised(l);
                break;
            }
        }
        // Reached by names such as "btn_01", which have no other word to show.
        if (s.label.empty()) s.label = "Btn";
    } else if (has({"bubble", "ball"})) {
        s.shape = Shape::Circle;
        s.fill = numbered();
        if (number >= 0) s.label = std::to_string(number);
    } else if (has({"star"})) {
        s.shape = Shape::Star;
        s.fill = numbered();
        if (number >= 0) s.label = std::to_string(number);
    } else if (has({"coin", "gold"})) {
        s.shape = Shape::Circle;
        s.fill = {245, 190, 40, 255};
        s.label = '$';
    } else if (has({"mask", "white", "dim", "black", "shade"})) {
        s.shape = Shape::Plain;
        // Every key of this group gives plain white without a label, "black" and "dim" included.
        s.fill = {255, 255, 255, 255};
    } else if (has({"bar", "progress", "slider", "fill"})) {
        s.shape = Shape::Pill;
        s.fill = pick(kButtons, std::size(kButtons));
    } else if (has({"frame", "panel", "dialog", "popup", "board", "window"})) {
        s.shape = Shape::RoundedRect;
        s.fill = {235, 225, 205, 255};
        s.label = name;
        s.labelAtTop = true;
    } else if (has({"icon"})) {
        s.shape = Shape::RoundedRect;
        s.fill = pick(kButtons, std::size(kButtons));
        // Collects the first character of each other word: "icon_daily_gift" becomes "DG".
        for (const auto& w : words)
            if (Lower(w) != "icon") s.label.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(w[0]))));
        if (s.label.size() > 3) s.label.resize(3);
    } else {
        s.shape = Shape::RoundedRect;
        s.fill = {150, 160, 180, 255};
        s.label = name;
    }
    return s;
}

// The texture may be larger than asked for because of the rounding, and it is shared by all who
// ask for the same key, so painting on it would show for each of them.
std::shared_ptr<Texture2D> PlaceholderArt::Get(const std::string& name, int width, int height) {
    auto& cache = TheCache();
    const int w = Step(width), h = Step(height);
    const auto key = std::make_tuple(name, w, h);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        // Moves the key to the front without copying it, so the stored iterator stays valid.
        cache.uses.splice(cache.uses.begin(), cache.uses, it->second.use);
        return it->second.art;
    }
    auto art = std::make_shared<Texture2D>("placeholder:" + name, w, h);
    Draw(*art, StyleFor(name));
    art->Apply();
    // The key has to be in the list before the entry is made, since the entry keeps an iterator to
    // it.
    cache.uses.push_front(key);
    cache.entries[key] = {art, cache.uses.begin()};
    cache.pixels += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Drops entries from the least recently used end and never the one just added. The largest
    // art, 2048 x 2048, is a quarter of the budget.
    while (cache.pixels > kCachePixels && cache.uses.size() > 1) {
        const auto oldest = cache.uses.back();
        auto it = cache.entries.find(oldest);
        // The area has to be read before the entry is erased. Erasing releases only the cache's
        // share, so art still held elsewhere lives on and no longer counts towards the budget.
        cache.pixels -= static_cast<std::size_t>(it->second.art->Width()) * static_cast<std::size_t>(it->second.art->Height());
        cache.entries.erase(it);
        cache.uses.pop_back();
    }
    return art;
}

// Keeps the requested size, clamped to 1..2048 but not rounded to steps. The name only labels the
// texture and has no say in the style.
std::shared_ptr<Texture2D> PlaceholderArt::Render(const std::string& name, const Style& style, int width, int height) {
    auto art = std::make_shared<Texture2D>(name, std::clamp(width, 1, 2048), std::clamp(height, 1, 2048));
    Draw(*art, style);
    art->Apply();
    return art;
}

// Textures that callers still hold stay valid; the next Get for the same key paints a new one.
void PlaceholderArt::ClearCache() {
    auto& cache = TheCache();
    cache.entries.clear();
    cache.uses.clear();
    cache.pixels = 0;
}

} // namespace engine
