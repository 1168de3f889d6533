/*
 * Collects mesh vertices and triangle indices, and converts them to and from the flat streams that
 * mesh effects edit. Expanding writes one vertex per index, so a quad's four shared vertices
 * become six; loading a stream back keeps those six separate.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

// An index out of range reads as a default vertex, while SetUIVertex ignores it.
void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= CurrentVertCount()) {
        vertex = UIVertex{};
        return;
    }
    vertex = vertices_[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= CurrentVertCount()) return;
    vertices_[static_cast<size_t>(index)] = vertex;
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = CurrentVertCount();
    for (const auto& v : quad) vertices_.push_back(v);
    // The two triangles share a diagonal: a quad starting at 8 gives 8, 9, 10 and 10, 11, 8.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    const int start = CurrentVertCount();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Incoming indices count from their own first vertex, so index 2 becomes 10 when eight
    // vertices are already held.
    for (int i : indices) indices_.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = CurrentVertCount();
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    // One or two leftover vertices are stored but form no triangle.
    for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3) AddTriangle(start + i, start + i + 1, start + i + 2);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    // A bad index still yields a vertex, which keeps the groups of three aligned.
    for (int i : indices_) stream.push_back(i >= 0 && i < CurrentVertCount() ? vertices_[static_cast<size_t>(i)] : UIVertex{});
}

} // namespace engine
