/*
 * Rewrites a text's mesh so that tagged ranges look thicker. MatchIndices turns each tag's byte
 * position into a character index, and ModifyMesh multiplies that by six to find the vertices in
 * the triangle stream, shifts and copies them, then rebuilds the mesh from the longer stream.
 */
#include "framework/BoldTextEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace fw {
namespace {

const std::regex& BoldStart() {
    static const std::regex pattern("<b>");
    return pattern;
}
const std::regex& BoldEnd() {
    static const std::regex pattern("</b>");
    return pattern;
}

// Character (code point) indices of the matches, as the vertex stream counts characters.
std::vector<int> MatchIndices(const std::string& text, const std::regex& pattern) {
    std::vector<int> out;
    int characters = 0;
    // Carried from one match to the next, so the text before the last match is walked once.
    size_t counted = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        const size_t at = static_cast<size_t>(it->position());
        // UTF-8 continuation bytes (10xxxxxx) are not counted: after one two-byte character, a tag
        // at byte 2 has index 1.
        for (; counted < at; ++counted)
            if ((static_cast<unsigned char>(text[counted]) & 0xC0) != 0x80) ++characters;
        out.push_back(characters);
    }
    return out;
}

}  // namespace

void BoldTextEffect::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const std::vector<int> starts = MatchIndices(text->GetText(), BoldStart());
    const std::vector<int> ends = MatchIndices(text->GetText(), BoldEnd());
    const engine::Color32 color = engine::Color32::From(effectColor);
    // Taken before any pass appends copies, so the ranges stay within the text's own vertices.
    const size_t original = stream.size();
    auto pass = [&](size_t from, size_t to, float dx) {
        for (size_t v = from; v < to; ++v) {
            // Each copy keeps the vertex as the previous pass left it. With Strength 5, a vertex
            // at x ends at x - 4, and its copies lie at x (in its own colour), x + 1, x, x - 1, x
            // - 2 and x - 3.
            stream.push_back(stream[v]);
            stream[v].position.x += dx;
            stream[v].color = color;
        }
    };
    // The i-th opening tag is paired with the i-th closing tag, without regard to nesting.
    // "<b>Hi</b>" gives characters 0 to 5, thus vertices 0 to 30, opening tag included.
    for (int i = std::max(startBIndex, 0); i < endBIndex && i < static_cast<int>(starts.size()) &&
                                           i < static_cast<int>(ends.size());
         ++i) {
        // Vertices past the text's end (truncated lines) are not there to thicken.
        const size_t from = std::min(original, static_cast<size_t>(starts[static_cast<size_t>(i)]) * 6);
        const size_t to = std::min(original, static_cast<size_t>(ends[static_cast<size_t>(i)]) * 6);
        if (from >= to) continue;
        pass(from, to, 1);
        for (int k = 0; k < Strength; ++k) pass(from, to, -1);
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace fw
