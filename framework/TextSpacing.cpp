/*
 * Spreads the characters of a built text mesh: the vertex stream is copied out, each character's
 * vertices shift sideways by its place in its line and the alignment, and the changed stream
 * replaces the mesh.
 */
#include "framework/TextSpacing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/detail/FontLibrary.h"
#include "engine/ui/Text.h"

#include <vector>

namespace fw {

void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("Missing Text component");
        return;
    }
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const std::u32string characters = engine::detail::DecodeUtf8(text->GetText());
    const int alignment = static_cast<int>(text->Alignment()) % 3;  // 0 left, 1 centre, 2 right
    size_t index = 0;  // of the character in the whole text
    size_t lineStart = 0;
    while (lineStart <= characters.size()) {
        size_t lineEnd = characters.find(U'\n', lineStart);
        if (lineEnd == std::u32string::npos) lineEnd = characters.size();
        const int m = static_cast<int>(lineEnd - lineStart);
        for (int k = 0; k < m; ++k, ++index) {
            float d = static_cast<float>(k);
            // Four characters get places -1.5, -0.5, 0.5 and 1.5, three get -1, 0 and 1, so the
            // line's middle stays put.
            if (alignment == 1) d = static_cast<float>(k - m / 2) + (m % 2 == 0 ? 0.5f : 0.0f);
            else if (alignment == 2) d = static_cast<float>(k - m + 1);
            // A character owns six vertices, two triangles, from index * 6; the size test covers a
            // stream shorter than the text.
            for (size_t v = index * 6; v < index * 6 + 6 && v < stream.size(); ++v) stream[v].position.x += d * Spacing;
        }
        ++index;  // the line break
        lineStart = lineEnd + 1;
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace fw
