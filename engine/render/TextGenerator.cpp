/*
 * Turns UTF-8 text into glyph quads. The text is decoded, each code point takes its style from the
 * paired rich-text tags, a line builder measures glyphs and breaks lines in screen pixels, and the
 * result is aligned and scaled back to canvas units. Index k means the same raw character in the
 * runs, the placements and the quads, so tags stay in those arrays as entries without width. The
 * preferred-size queries go through the same parser and line builder as the drawn text. Glyphs and
 * their atlas are shared through FontLibrary, whose generation number tells when uv have to be
 * made again.
 */
#include "engine/render/TextGenerator.h"

#include "engine/render/detail/FontLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

using detail::FontLibrary;
using detail::GlyphSlot;
using detail::LineMetrics;

// Sideways shift per unit of height above the baseline: a corner 10 units up moves 2 units right.
constexpr float kItalicShear = 0.2f;

// One raw character and how it is drawn.
struct Run {
    char32_t cp = 0;
    // Part of a paired tag: it keeps its index and its quad but has no glyph and no width.
    bool tag = false;
    bool bold = false;
    bool italic = false;
    Color color;
    int size = 14;  // canvas units
};

// The values index the four stacks in PairTags, so a new kind needs a larger array there.
enum class TagKind { Bold, Italic, Color, Size };

struct TagToken {
    size_t begin, end;  // the characters '<' .. '>' inclusive
    TagKind kind;
    bool closing;
    // Set for opening colour tags only, as `size` is for opening size tags; closing tags are
    // matched by kind alone.
    Color color;
    int size = 0;
};

// One character outside ASCII empties the whole result, which ParseTag then treats like "<>": not
// a tag.
std::string Narrow(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c >= 0x80) return {};
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// `begin` and `end` are the positions of '<' and '>'. The match is exact and case-sensitive, and
// whatever is not recognised gives nullopt, so the characters stay visible text.
std::optional<TagToken> ParseTag(const std::u32string& cps, size_t begin, size_t end) {
    std::string body = Narrow(cps.substr(begin + 1, end - begin - 1));
    if (body.empty()) return std::nullopt;
    TagToken token{begin, end, TagKind::Bold, false, {}, 0};
    if (body[0] == '/') {
        token.closing = true;
        body = body.substr(1);
        if (body == "b") token.kind = TagKind::Bold;
        else if (body == "i") token.kind = TagKind::Italic;
        else if (body == "color") token.kind = TagKind::Color;
        else if (body == "size") token.kind = TagKind::Size;
        else return std::nullopt;
        return token;
    }
    if (body == "b") return token;
    if (body == "i") {
        token.kind = TagKind::Italic;
        return token;
    }
    auto eq = body.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string name = body.substr(0, eq), value = body.substr(eq + 1);
    // Quotes come off only as a matching pair: "red" in double or single quotes becomes red, while
    // a lone quote stays and makes the value invalid.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (name == "color") {
        auto color = Color::Parse(value);
        if (!color) return std::nullopt;
        token.kind = TagKind::Color;
        token.color = *color;
        return token;
    }
    if (name == "size") {
        int size = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value and lie in 1 to 1000: "20" passes, while "20px",
        // "0" and "1001" leave the tag as plain text.
        if (ec != std::errc() || ptr != value.data() + value.size() || size <= 0 || size > 1000) return std::nullopt;
        token.kind = TagKind::Size;
        token.size = size;
        return token;
    }
    return std::nullopt;
}

struct TagPair { TagToken open; TagToken close; };

// Tags count only in pairs: an opening tag with its closing tag of the same kind after it.
std::vector<TagPair> PairTags(const std::u32string& cps) {
    std::vector<TagToken> tokens;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] != U'<') continue;
        size_t close = cps.find(U'>', i + 1);
        // Without a '>' after this point no later '<' can be closed either, so the scan ends.
        if (close == std::u32string::npos) break;
        if (auto token = ParseTag(cps, i, close)) {
            tokens.push_back(*token);
            // Skips past a recognised tag only. After a failure the scan goes on with the next
            // character, so in "<<b>" the first '<' is text and "<b>" is still found.
            i = close;
        }
    }
    std::vector<TagPair> pairs;
    // One stack per kind lets tags of different kinds overlap: in "<b><i>x</b></i>" both pairs
    // count. A closing tag takes the nearest open one of its kind, and leftovers on either side
    // are ignored.
    std::vector<TagToken> open[4];
    for (const auto& t : tokens) {
        auto& stack = open[static_cast<int>(t.kind)];
        if (!t.closing) stack.push_back(t);
        else if (!stack.empty()) {
            pairs.push_back({stack.back(), t});
            stack.pop_back();
        }
    }
    // Pairs were added in closing order, inner before outer. Sorting by opening position puts the
    // outer one first, which Parse depends on when later pairs overwrite earlier ones.
    std::sort(pairs.begin(), pairs.end(), [](const TagPair& a, const TagPair& b) { return a.open.begin < b.open.begin; });
    return pairs;
}

// Gives every raw character its style. `baseSize` reaches only characters outside size tags, since
// a size tag sets an absolute value; best fit therefore leaves tagged text at its own size.
std::vector<Run> Parse(const std::u32string& cps, const TextGenerationSettings& s, int baseSize) {
    std::vector<Run> runs(cps.size());
    const bool bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    const bool italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    for (size_t i = 0; i < cps.size(); ++i) runs[i] = Run{cps[i], false, bold, italic, s.color, baseSize};
    if (!s.richText) return runs;
    // Outer pairs first, so an inner colour or size wins inside its own range.
    for (const auto& pair : PairTags(cps)) {
        for (size_t i = pair.open.begin; i <= pair.open.end; ++i) runs[i].tag = true;
        for (size_t i = pair.close.begin; i <= pair.close.end; ++i) runs[i].tag = true;
        for (size_t i = pair.open.end + 1; i < pair.close.begin; ++i) {
            switch (pair.open.kind) {
                case TagKind::Bold: runs[i].bold = true; break;
                case TagKind::Italic: runs[i].italic = true; break;
                // The tag's alpha is scaled by the text's own, so fading the text fades tagged
                // parts too: 0.5 in the tag and 0.5 in the settings give 0.25. An outer colour tag
                // does not take part.
                case TagKind::Color: runs[i].color = Color{pair.open.color.r, pair.open.color.g, pair.open.color.b,
                                                           pair.open.color.a * s.color.a}; break;
                case TagKind::Size: runs[i].size = pair.open.size; break;
            }
        }
    }
    return runs;
}

// Spaces never start a new line themselves: they may hang over the right edge, and trailing ones
// are left out of the line's width.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }
bool IsBreak(char32_t c) { return c == U'\n'; }
// These get neither glyph nor advance, so "\r\n" acts as a single line break.
bool Invisible(char32_t c) { return c == U'\r' || c == 0x200B || c == 0xFEFF; }

// Scripts written without spaces break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0E7F) ||   // Thai
           (c >= 0x2E80 && c <= 0x9FFF) ||   // CJK radicals, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Thai marks sit on the character before them: never break before one.
bool Combining(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0300 && c <= 0x036F);
}

struct Placed {
    float penX = 0;       // pixels from the line's start
    // Null for tags, breaks and invisible characters, which still have a pen position for their
    // degenerate quads.
    const GlyphSlot* glyph = nullptr;
    float rise = 0;       // pixels up from the baseline
};

// Without shaping, a Thai tone mark after an upper vowel would sit on top of it: lift it clear.
bool UpperVowel(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || c == 0x0E47; }
bool ToneMark(char32_t c) { return c >= 0x0E48 && c <= 0x0E4C; }

struct Line {
    // `end` is exclusive and is where the next line begins, so the lines cover the raw text
    // without gaps; a newline belongs to the line it ends.
    size_t begin = 0, end = 0;  // raw characters
    float width = 0;            // pixels, trailing spaces excluded
    LineMetrics metrics;
};

struct Layout {
    std::vector<Line> lines;
    // One entry per raw character, across all lines; `baselines` has one per line instead.
    std::vector<Placed> placed;
    std::vector<float> baselines;  // pixels down from the block's top
    float width = 0;               // widest line
    float height = 0;              // block height
};

// Breaks styled runs into lines and measures them in pixels. It keeps a reference to the settings,
// which must outlive it, and can run repeatedly on different runs, as the best-fit search does.
class Builder {
public:
    Builder(const TextGenerationSettings& s) : s_(s), library_(FontLibrary::Get()) {
        primary_ = s.font ? s.font->PrimaryFace() : -1;
    }

    // Canvas size to whole pixels, at least 1: size 14 at scale 1.5 gives 21. The lower bound on
    // the scale matches the one used when converting back.
    int Pixels(int size) const { return std::max(1, static_cast<int>(std::lround(size * std::max(s_.scaleFactor, 1e-4f)))); }

    // Fills lines greedily, then stacks their baselines. With `wrap` false only newlines end a
    // line and `maxWidth` is unused. The parameter type is qualified because this method hides the
    // struct of the same name.
    Layout Run(const std::vector<engine::Run>& runs, bool wrap, float maxWidth) {
        Layout out;
        out.placed.resize(runs.size());
        const bool baseBold = s_.fontStyle == FontStyle::Bold || s_.fontStyle == FontStyle::BoldAndItalic;
        size_t i = 0;
        const size_t n = runs.size();
        // Runs at least once, so empty text still yields one line with the base font's height.
        do {
            Line line;
            line.begin = i;
            float pen = 0;
            size_t lastBreak = std::string::npos;
            int visible = 0;
            size_t j = i;
            bool soft = false;
            for (; j < n; ++j) {
                const auto& r = runs[j];
                if (r.tag || Invisible(r.cp)) {
                    out.placed[j] = {pen, nullptr, 0};
                    continue;
                }
                if (IsBreak(r.cp)) {
                    out.placed[j] = {pen, nullptr, 0};
                    ++j;
                    break;
                }
                const int px = Pixels(r.size);
                const GlyphSlot& g = library_.Glyph(library_.FaceFor(r.cp, primary_, r.bold), r.cp, px);
                const bool space = IsSpace(r.cp);
                // A break before this character is noted ahead of the overflow test, so that if
                // this very character does not fit, it alone moves to the next line.
                if (!space && visible > 0 && BreaksAnywhere(r.cp) && !Combining(r.cp)) lastBreak = j;
                // Ink can reach beyond the advance, so the wider of the two has to fit.
                const float extent = std::max(g.advance, g.right);
                // The first visible character is accepted however narrow the rectangle is; this
                // also guarantees that each line consumes something and the outer loop ends. Half
                // a pixel of tolerance absorbs rounding.
                if (wrap && !space && !Combining(r.cp) && visible > 0 && pen + extent > maxWidth + 0.5f) {
                    soft = true;
                    break;
                }
                float rise = 0;
                // Looks at the raw character just before: at 20 pixels the lift is round(4.4) = 4,
                // and without an upper vowel there it is 0.
                if (ToneMark(r.cp) && j > 0 && UpperVowel(runs[j - 1].cp)) rise = std::round(px * 0.22f);
                // Keeps a pointer into the library's glyph, read again after more glyphs have been
                // requested.
                out.placed[j] = {pen, &g, rise};
                pen += g.advance;
                ++visible;
                if (space || (BreaksAnywhere(r.cp) && !Combining(r.cp))) lastBreak = j + 1;
            }
            size_t end = j;
            // Backs up to the last break. With 10-pixel glyphs and a width of 50, "aaa bbb"
            // overflows at index 5 and returns to 4, so "bbb" moves down whole and its placements
            // are rewritten by the next line. A word with no break in it is cut where it
            // overflowed.
            if (soft && lastBreak != std::string::npos && lastBreak > i) end = lastBreak;
            line.end = end;
            // Width without trailing spaces and breaks; metrics of the tallest size on the line.
            line.width = 0;
            int tallest = 0;
            bool bold = baseBold;
            for (size_t k = line.begin; k < line.end; ++k) {
                const auto& r = runs[k];
                if (r.tag || Invisible(r.cp) || IsBreak(r.cp)) continue;
                // Spaces count towards the height though not the width. Among equal sizes the
                // first character decides whether bold metrics are used.
                if (Pixels(r.size) > tallest) {
                    tallest = Pixels(r.size);
                    bold = r.bold;
                }
                const Placed& p = out.placed[k];
                if (!IsSpace(r.cp) && p.glyph) line.width = std::max(line.width, p.penX + std::max(p.glyph->advance, p.glyph->right));
            }
            // A line holding only tags or a newline has no size of its own, so it takes the
            // settings' font size.
            if (tallest == 0) tallest = Pixels(s_.fontSize);
            line.metrics = library_.BaseMetrics(primary_, bold, tallest);
            out.lines.push_back(line);
            i = end;
        } while (i < n);

        float baseline = 0;
        for (size_t l = 0; l < out.lines.size(); ++l) {
            const auto& m = out.lines[l].metrics;
            // Each line's own skip sets its distance from the line above. With ascent 12, skip 16,
            // descent 4 and spacing 1, two lines have baselines 12 and 28 and the block is 32
            // high.
            baseline = l == 0 ? static_cast<float>(m.ascent) : baseline + m.lineSkip * s_.lineSpacing;
            out.baselines.push_back(baseline);
            out.width = std::max(out.width, out.lines[l].width);
        }
        out.height = out.lines.empty() ? 0 : out.baselines.back() + static_cast<float>(out.lines.back().metrics.descent);
        return out;
    }

private:
    const TextGenerationSettings& s_;
    FontLibrary& library_;
    int primary_ = -1;
};

std::vector<engine::Run> RunsAt(const std::u32string& cps, const TextGenerationSettings& s, int size) {
    return Parse(cps, s, size);
}

}  // namespace

std::shared_ptr<const Texture> TextGenerator::AtlasTexture() { return FontLibrary::Get().Atlas(); }
std::uint64_t TextGenerator::AtlasGeneration() { return FontLibrary::Get().AtlasGeneration(); }

// Rebuilds all vertices from scratch. Layout and rounding happen in pixels; positions are divided
// by the scale only when written.
bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    const std::u32string cps = detail::DecodeUtf8(text);
    const float scale = std::max(s.scaleFactor, 1e-4f);
    const float widthPx = std::max(0.0f, s.generationExtents.x) * scale;
    const float heightPx = std::max(0.0f, s.generationExtents.y) * scale;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;

    for (int attempt = 0; attempt < 2; ++attempt) {
        // Taken before any glyph is requested, so that a change during this attempt shows up in
        // the comparison at the end.
        const std::uint64_t generation = FontLibrary::Get().AtlasGeneration();
        Builder builder(s);
        int size = std::max(0, s.fontSize);
        if (s.resizeTextForBestFit) {
            // The largest size between min and max at which the text fits; min when none does.
            auto fits = [&](int candidate) {
                Layout l = builder.Run(RunsAt(cps, s, candidate), wrap, widthPx);
                return l.height <= heightPx + 0.5f && (wrap || l.width <= widthPx + 0.5f);
            };
            // Limits given in the wrong order collapse to the smaller: min 50 and max 40 search
            // only 40. Sizes start at 1.
            int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
            int hi = std::max(lo, s.resizeTextMaxSize);
            int best = lo;
            // Binary search, which relies on larger sizes needing no less room. For 10 to 40 it
            // tries 25 first, then 33 if that fits or 17 if not.
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                if (fits(mid)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            size = best;
        }
        fontSizeUsed_ = size;
        const auto runs = RunsAt(cps, s, size);
        Layout layout = builder.Run(runs, wrap, widthPx);

        // Lines that do not fit in a truncating rectangle are dropped, from the first that pokes out.
        size_t shown = layout.lines.size();
        if (s.verticalOverflow == VerticalWrapMode::Truncate) {
            shown = 0;
            while (shown < layout.lines.size() &&
                   layout.baselines[shown] + layout.lines[shown].metrics.descent <= heightPx + 0.5f)
                ++shown;
        }
        // Only the shown lines are aligned, so dropped ones do not pull the rest upwards.
        const float blockHeight = shown == 0 ? 0 : layout.baselines[shown - 1] + layout.lines[shown - 1].metrics.descent;
        // The top edge relative to the pivot, y pointing up: a height of 100 with pivot 0.5 gives
        // 50.
        const float top = (1 - s.pivot.y) * s.generationExtents.y;
        const float left = -s.pivot.x * s.generationExtents.x;
        // Slack times the anchor factor: 100 pixels for a 60-pixel block in the middle gives 20.
        // An overflowing 140-pixel block gives -20 and sticks out equally at both ends.
        const float offsetY = std::round((heightPx - blockHeight) * VerticalFactor(s.textAnchor));

        // The glyphs that are drawn go into the atlas first, so that every uv read below is final.
        for (size_t l = 0; l < shown; ++l)
            for (size_t k = layout.lines[l].begin; k < layout.lines[l].end; ++k)
                if (const GlyphSlot* g = layout.placed[k].glyph; g && g->inked && !runs[k].tag)
                    FontLibrary::Get().Placed(*g);
        vertices_.assign(cps.size() * 4, RenderVertex{});
        // Goes through the dropped lines as well, since their characters also need quads at the
        // pen.
        for (size_t l = 0; l < layout.lines.size(); ++l) {
            const Line& line = layout.lines[l];
            const float offsetX = std::round((widthPx - line.width) * HorizontalFactor(s.textAnchor));
            const float baselinePx = std::round(offsetY + layout.baselines[l]);
            // Baselines are measured downwards and canvas y upwards, hence the subtraction.
            const float baseY = top - baselinePx / scale;
            for (size_t k = line.begin; k < line.end; ++k) {
                const Placed& p = layout.placed[k];
                const float penX = left + (offsetX + std::round(p.penX)) / scale;
                const Color32 c = Color32::From(runs[k].color);
                RenderVertex* q = &vertices_[k * 4];
                const GlyphSlot* g = l < shown ? p.glyph : nullptr;
                // Includes glyphs that have no place in the atlas, whose uv would mean nothing.
                if (!g || !g->inked || !g->placed || runs[k].tag) {
                    for (int v = 0; v < 4; ++v) q[v] = RenderVertex{{penX, baseY, 0}, c, {0, 0}};
                    continue;
                }
                const float x0 = penX + g->left / scale, x1 = penX + g->right / scale;
                const float y0 = baseY + (g->bottom + p.rise) / scale, y1 = baseY + (g->top + p.rise) / scale;
                // The shear pivots on the baseline: parts above it lean right, while descenders,
                // with a negative height, lean left.
                const float shearTop = runs[k].italic ? (y1 - baseY) * kItalicShear : 0;
                const float shearBottom = runs[k].italic ? (y0 - baseY) * kItalicShear : 0;
                const Rect& uv = g->uv;
                q[0] = {{x0 + shearTop, y1, 0}, c, {uv.xMin(), uv.yMax()}};
                q[1] = {{x1 + shearTop, y1, 0}, c, {uv.xMax(), uv.yMax()}};
                q[2] = {{x1 + shearBottom, y0, 0}, c, {uv.xMax(), uv.yMin()}};
                q[3] = {{x0 + shearBottom, y0, 0}, c, {uv.xMin(), uv.yMin()}};
            }
        }
        // Characters after the last line (none) keep degenerate quads at the origin.
        lineCount_ = static_cast<int>(shown);
        // Stored so a caller can compare it with AtlasGeneration() later and populate again when
        // they differ.
        generation_ = FontLibrary::Get().AtlasGeneration();
        if (generation_ == generation) return true;
        // The atlas was emptied while this text filled it: lay it out once more.
    }
    return true;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& s) {
    Builder builder(s);
    const auto runs = RunsAt(detail::DecodeUtf8(text), s, s.fontSize);
    // With wrapping off the width argument is ignored, so 0 is harmless here.
    return builder.Run(runs, false, 0).width / std::max(s.scaleFactor, 1e-4f);
}

float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& s) {
    Builder builder(s);
    const float scale = std::max(s.scaleFactor, 1e-4f);
    const auto runs = RunsAt(detail::DecodeUtf8(text), s, s.fontSize);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    return builder.Run(runs, wrap, s.generationExtents.x * scale).height / scale;
}

// Uses the same pairing as the layout, so an unmatched tag stays: "<b>x</b> <i>" becomes "x <i>".
std::string TextGenerator::StripTags(std::string_view text) {
    const std::u32string cps = detail::DecodeUtf8(text);
    // Tags are flagged first and skipped afterwards, because erasing them at once would shift the
    // positions held by later pairs.
    std::vector<bool> tag(cps.size(), false);
    for (const auto& pair : PairTags(cps)) {
        for (size_t i = pair.open.begin; i <= pair.open.end; ++i) tag[i] = true;
        for (size_t i = pair.close.begin; i <= pair.close.end; ++i) tag[i] = true;
    }
    std::u32string plain;
    for (size_t i = 0; i < cps.size(); ++i)
        if (!tag[i]) plain.push_back(cps[i]);
    return detail::EncodeUtf8(plain);
}

} // namespace engine
