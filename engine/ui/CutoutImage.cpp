#include "engine/ui/CutoutImage.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kCenter = "_Center";
constexpr const char* kMaskMode = "_MaskMode";
constexpr const char* kRadius = "_Radius";
constexpr const char* kSlider = "_Silder";
constexpr const char* kRectangleSize = "_RectangleSize";

// Rows the round hole is cut in at most: more than any screen has pixel rows.
constexpr float kMaxRows = 4096;

}  // namespace

CutoutImage::CutoutImage() : material_(std::make_shared<Material>("CutoutImage")) {}

void CutoutImage::SetMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>("CutoutImage");
    SetVerticesDirty();
}

bool CutoutImage::Hole::operator==(const Hole& other) const {
    return shape == other.shape && center.x == other.center.x && center.y == other.center.y && radius == other.radius &&
           halfSize.x == other.halfSize.x && halfSize.y == other.halfSize.y;
}

CutoutImage::Hole CutoutImage::CurrentHole() const {
    Hole hole;
    const Material& m = *material_;
    const Vector2 center = m.GetVector(kCenter);
    const bool round = !(m.GetFloat(kMaskMode) >= 0.5f);
    const float radius = m.WrittenAt(kSlider) > m.WrittenAt(kRadius) ? m.GetFloat(kSlider) : m.GetFloat(kRadius);
    const Vector2 halfSize = m.GetVector(kRectangleSize);
    // Written as `!(x > 0)` so that a NaN, too, means no hole.
    if (round ? !(radius > 0) : !(halfSize.x > 0 && halfSize.y > 0)) return hole;
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) return hole;

    // From the canvas's local units into this image's own (the same for a dim layer stretched over
    // its canvas); sizes are measured along the local axes.
    const Transform* self = GetTransform();
    const Canvas* canvas = GetCanvas();
    const Transform* space = canvas ? canvas->GetTransform() : self;
    auto toLocal = [&](Vector2 p) -> Vector2 {
        if (!self || space == self) return p;
        return self->InverseTransformPoint(space->TransformPoint(Vector3(p)));
    };
    hole.center = toLocal(center);
    if (round) {
        hole.shape = Hole::Shape::Round;
        hole.radius = Vector2::Distance(toLocal(center + Vector2{radius, 0}), hole.center);
    } else {
        hole.shape = Hole::Shape::Rectangle;
        hole.halfSize = {Vector2::Distance(toLocal(center + Vector2{halfSize.x, 0}), hole.center),
                         Vector2::Distance(toLocal(center + Vector2{0, halfSize.y}), hole.center)};
    }
    return hole;
}

bool CutoutImage::InHole(Vector2 local) const {
    const Hole hole = CurrentHole();
    const Vector2 d = local - hole.center;
    switch (hole.shape) {
        case Hole::Shape::Round: return d.SqrMagnitude() < hole.radius * hole.radius;
        case Hole::Shape::Rectangle: return std::fabs(d.x) <= hole.halfSize.x && std::fabs(d.y) <= hole.halfSize.y;
        case Hole::Shape::None: break;
    }
    return false;
}

bool CutoutImage::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, eventCamera, local))
        return true;
    return !InHole(local);
}

bool CutoutImage::NeedsRebuild() const { return Graphic::NeedsRebuild() || !(CurrentHole() == builtHole_); }

float CutoutImage::UnitsPerPixel() const {
    const Transform* self = GetTransform();
    if (!self) return 1;
    const Canvas* canvas = GetCanvas();
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(camera, self->TransformPoint({0, 0, 0}));
    const Vector2 b = RectTransformUtility::WorldToScreenPoint(camera, self->TransformPoint({0, 1, 0}));
    const float pixels = Vector2::Distance(a, b);
    return pixels > 1e-4f ? 1 / pixels : 1;
}

void CutoutImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    builtHole_ = CurrentHole();
    const Rect r = GetPixelAdjustedRect();
    if (!(r.width > 0 && r.height > 0)) return;
    const Color32 c = Color32::From(GetColor());
    auto uv = [&](float x, float y) { return Vector2{(x - r.xMin()) / r.width, (y - r.yMin()) / r.height}; };
    // The dim layer is made of upright rectangles only, which the drawing snaps to whole pixels edge
    // by edge, so that neighbouring pieces meet without a seam or an overlap.
    auto box = [&](float x0, float x1, float y0, float y1) {
        x0 = Mathf::Clamp(x0, r.xMin(), r.xMax());
        x1 = Mathf::Clamp(x1, r.xMin(), r.xMax());
        y0 = Mathf::Clamp(y0, r.yMin(), r.yMax());
        y1 = Mathf::Clamp(y1, r.yMin(), r.yMax());
        if (!(x1 > x0 && y1 > y0)) return;
        const UIVertex quad[4] = {{{x0, y0, 0}, c, uv(x0, y0)},
                                  {{x0, y1, 0}, c, uv(x0, y1)},
                                  {{x1, y1, 0}, c, uv(x1, y1)},
                                  {{x1, y0, 0}, c, uv(x1, y0)}};
        vh.AddUIVertexQuad(quad);
    };
    const Hole& hole = builtHole_;
    if (hole.shape == Hole::Shape::None) {
        box(r.xMin(), r.xMax(), r.yMin(), r.yMax());
        return;
    }

    const float reach = hole.shape == Hole::Shape::Round ? hole.radius : hole.halfSize.y;
    const float bottom = hole.center.y - reach, top = hole.center.y + reach;
    if (hole.shape == Hole::Shape::Rectangle) {
        box(r.xMin(), r.xMax(), r.yMin(), bottom);
        box(r.xMin(), r.xMax(), top, r.yMax());
        box(r.xMin(), hole.center.x - hole.halfSize.x, bottom, top);
        box(hole.center.x + hole.halfSize.x, r.xMax(), bottom, top);
        return;
    }

    // The round hole row by row, one screen pixel high, counted from the rectangle's bottom edge so
    // that rows and pixels line up: a row is dimmed left and right of the circle's span at its
    // middle, as a pixel is in the hole when its centre is.
    float row = UnitsPerPixel();
    const float from = std::max(r.yMin(), r.yMin() + std::floor((bottom - r.yMin()) / row) * row);
    const float to = std::min(r.yMax(), top);
    if (to > from && (to - from) / row > kMaxRows) row = (to - from) / kMaxRows;
    box(r.xMin(), r.xMax(), r.yMin(), from);
    float y = from;
    for (int k = 1; y < to; ++k) {
        const float next = from + static_cast<float>(k) * row;  // counted, not summed: no drift
        const float dy = (y + next) / 2 - hole.center.y;
        const float half = std::sqrt(std::max(0.0f, hole.radius * hole.radius - dy * dy));
        if (half <= 0) {
            box(r.xMin(), r.xMax(), y, next);
        } else {
            box(r.xMin(), hole.center.x - half, y, next);
            box(hole.center.x + half, r.xMax(), y, next);
        }
        y = next;
    }
    box(r.xMin(), r.xMax(), y, r.yMax());
}

} // namespace engine
