/*
 * Builds the mesh for a sprite in one of four ways (stretched, nine-sliced, tiled or partly
 * filled) and can test pointers against the sprite's alpha. OnPopulateMesh() picks the builder,
 * falling back to the stretched quad where there is no texture or border to work with. Sizes in
 * sprite pixels are divided by PixelsPerUnit(), and for slices and tiles by the multiplier too, to
 * reach local units. Raycast() goes the other way: LocalToUV() maps a local point to a texture
 * coordinate, so its branches must change along with the builders. The override-aware
 * OverrideSprite() is what the drawing, sizing and hit code reads.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The limit holds for one AddTiles call, not for the whole image; a bordered tiled image makes up
// to nine such calls.
constexpr int kMaxTiles = 16384;

void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 c, Vector2 uvMin, Vector2 uvMax) {
    UIVertex quad[4] = {{{posMin.x, posMin.y, 0}, c, {uvMin.x, uvMin.y}},
                        {{posMin.x, posMax.y, 0}, c, {uvMin.x, uvMax.y}},
                        {{posMax.x, posMax.y, 0}, c, {uvMax.x, uvMax.y}},
                        {{posMax.x, posMin.y, 0}, c, {uvMax.x, uvMin.y}}};
    vh.AddUIVertexQuad(quad);
}

// Tiles of `tile` size (0 on an axis: one stretched tile) over `area`, the last ones cropped with
// their texture coordinates.
void AddTiles(VertexHelper& vh, const Rect& area, Vector2 tile, Color32 c, const Rect& uv) {
    // Tiled() relies on this for borders of zero width and for a centre that the borders leave no
    // room for.
    if (area.width <= 0 || area.height <= 0) return;
    float tw = tile.x > 0 ? tile.x : area.width, th = tile.y > 0 ? tile.y : area.height;
    // Too many tiles would swamp the frame: grow the tiles instead.
    while (std::ceil(area.width / tw) * std::ceil(area.height / th) > kMaxTiles) {
        // Doubling both sides keeps the proportions unless an axis is stretched: 10 by 10 tiles
        // over 2000 by 2000 would be 40000, and at 20 by 20 they are 10000.
        tw *= 2;
        th *= 2;
    }
    // The small margin stops rounding in the repeated additions from producing a last row of
    // almost no height.
    for (float y = area.yMin(); y < area.yMax() - 1e-4f; y += th) {
        const float y1 = std::min(y + th, area.yMax());
        const float v1 = uv.yMin() + uv.height * (y1 - y) / th;
        for (float x = area.xMin(); x < area.xMax() - 1e-4f; x += tw) {
            // The last tile is cut, not squeezed: 250 wide with tiles of 100 leaves a tile of 50
            // that shows half of the uv width.
            const float x1 = std::min(x + tw, area.xMax());
            const float u1 = uv.xMin() + uv.width * (x1 - x) / tw;
            AddQuad(vh, {x, y}, {x1, y1}, c, {uv.xMin(), uv.yMin()}, {u1, v1});
        }
    }
}

// Where a ray from `c` in direction `angle` leaves the unit square.
Vector2 ExitPoint(Vector2 c, float angle) {
    const Vector2 d{std::cos(angle), std::sin(angle)};
    // Holds the distance to the nearest side found so far; the huge start value means that none
    // has been found.
    float t = 1e9f;
    auto consider = [&](float candidate) {
        // A centre lying on a side is at distance 0 from it. Leaving that out lets the ray run on
        // to the side it really exits by.
        if (candidate > 1e-6f && candidate < t) t = candidate;
    };
    // Directions almost parallel to a side are skipped, since dividing by a nearly zero component
    // would give a meaningless distance.
    if (d.x > 1e-7f) consider((1 - c.x) / d.x);
    if (d.x < -1e-7f) consider(-c.x / d.x);
    if (d.y > 1e-7f) consider((1 - c.y) / d.y);
    if (d.y < -1e-7f) consider(-c.y / d.y);
    // A ray that meets no side ahead collapses to the centre, which adds a triangle without area.
    if (t > 1e8f) return c;
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// The filled part of the unit square for a radial fill: a fan around `centre` from `start` through
// `sweep` radians (negative: clockwise), as a polygon starting with the centre.
std::vector<Vector2> RadialPolygon(Vector2 centre, float start, float sweep) {
    // The order is centre, exit point of the start ray, the square's corners passed on the way,
    // exit point of the end ray. Filled() draws this as a fan around the first point.
    std::vector<Vector2> points{centre, ExitPoint(centre, start)};
    struct Corner { float along; Vector2 p; };
    std::vector<Corner> corners;
    const Vector2 square[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float total = std::fabs(sweep);
    for (Vector2 corner : square) {
        const Vector2 d = corner - centre;
        // For a quarter fill the centre is itself a corner, and it has no direction from itself.
        if (d.SqrMagnitude() < 1e-10f) continue;
        float delta = std::atan2(d.y, d.x) - start;
        // Measured in the direction of the sweep and wrapped to a full turn: starting at 90
        // degrees and going clockwise, a corner at 45 degrees lies 45 along.
        if (sweep < 0) delta = -delta;
        delta = std::fmod(delta, 2 * Mathf::PI);
        if (delta < 0) delta += 2 * Mathf::PI;
        // Corners at either end are left out because the exit points already cover them.
        if (delta > 1e-5f && delta < total - 1e-5f) corners.push_back({delta, corner});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const auto& corner : corners) points.push_back(corner.p);
    points.push_back(ExitPoint(centre, start + sweep));
    return points;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares the pointer, so setting the same sprite again after editing its fields does not
    // refresh the mesh; that takes SetAllDirty().
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    overrideSprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    fillCenter_ = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    // An origin is an index whose meaning depends on the method, so a new method goes back to 0.
    // Set the method first and the origin after it.
    if (method != fillMethod_) fillOrigin_ = 0;
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    fillClockwise_ = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    // Stored unchecked. Filled() clamps it to 0 to 3 for radial methods; for the straight ones any
    // value other than Right or Top counts as the opposite side.
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The lower limit keeps this usable as a divisor wherever pixels become local units.
    pixelsPerUnitMultiplier_ = std::max(0.01f, value);
    SetVerticesDirty();
}

bool Image::HasBorder() const {
    // Placeholder sprites count as borderless whatever their border says, so Sliced draws them as
    // a plain quad.
    const auto& sprite = OverrideSprite();
    return sprite && !sprite->placeholder && !sprite->border.IsZero();
}

float Image::PixelsPerUnit() const {
    const auto& sprite = OverrideSprite();
    const float spritePpu = sprite ? sprite->pixelsPerUnit : 100;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100;
    // The number of sprite pixels per local unit: a sprite at 200 under a canvas reference of 100
    // gives 2, so 64 pixels cover 32 units. A reference of zero or less falls back to 1.
    return reference > 0 ? spritePpu / reference : 1;
}

void Image::SetNativeSize() {
    const auto& sprite = OverrideSprite();
    RectTransform* rt = GetRectTransform();
    if (!sprite || !rt) return;
    const float ppu = PixelsPerUnit();
    // With both anchors at one point the size delta is the size itself, not an amount added to the
    // parent's extent.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({sprite->rect.width / ppu, sprite->rect.height / ppu});
    SetAllDirty();
}

std::shared_ptr<const Texture> Image::MainTexture() const {
    const auto& sprite = OverrideSprite();
    if (!sprite || sprite->placeholder) return nullptr;
    return sprite->texture;
}

bool Image::PlaceholderArt(std::string& name, Rect& localRect) const {
    const auto& sprite = OverrideSprite();
    // A sprite that lacks a texture is handled like one marked as placeholder; with no sprite at
    // all the image stays a plain colour.
    if (!sprite || (!sprite->placeholder && sprite->texture)) return false;
    name = sprite->Name();
    localRect = DrawingRect(preserveAspect_ && (type_ == Type::Simple || type_ == Type::Filled));
    return true;
}

Rect Image::DrawingRect(bool preserveAspect) const {
    Rect r = GetPixelAdjustedRect();
    const auto& sprite = OverrideSprite();
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const RectTransform* rt = GetRectTransform();
    const Vector2 pivot = rt ? rt->Pivot() : Vector2{0.5f, 0.5f};
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    const float rectRatio = r.width / r.height;
    // The sprite is relatively wider, so the width stays and the height shrinks: 200 by 100 in a
    // 100 by 100 rectangle becomes 100 by 50. The freed 50 is split by the pivot, so at 0.5 the
    // result moves up by 25.
    if (spriteRatio > rectRatio) {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const auto& sprite = OverrideSprite();
    const Color32 c = Color32::From(GetColor());
    const bool art = !sprite || sprite->placeholder || !sprite->texture;
    // Without a texture the coordinates span the whole unit square, since there is no place in an
    // atlas to point at.
    const Rect uv = art ? Rect(0, 0, 1, 1) : sprite->OuterUV();
    switch (type_) {
        case Type::Simple: Simple(vh, c, uv); break;
        case Type::Sliced:
            if (art || !HasBorder()) Simple(vh, c, uv);
            else Sliced(vh, c);
            break;
        case Type::Tiled:
            if (art) Simple(vh, c, uv);
            else Tiled(vh, c);
            break;
        case Type::Filled: Filled(vh, c, uv); break;
    }
}

void Image::Simple(VertexHelper& vh, Color32 c, const Rect& uv) const {
    const Rect r = DrawingRect(preserveAspect_);
    AddQuad(vh, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, c, {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMax()});
}

void Image::Sliced(VertexHelper& vh, Color32 c) const {
    const auto& sprite = OverrideSprite();
    const Rect r = GetPixelAdjustedRect();
    const float ppu = PixelsPerUnit() * pixelsPerUnitMultiplier_;
    float left = sprite->border.left / ppu, right = sprite->border.right / ppu;
    float bottom = sprite->border.bottom / ppu, top = sprite->border.top / ppu;
    // Borders wider than the rectangle shrink in proportion, so the corners never overlap.
    if (left + right > r.width && left + right > 0) {
        // For example, borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving
        // no middle column.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Rect outer = sprite->OuterUV(), inner = sprite->InnerUV();
    // Four cut lines per axis bound three columns and three rows. Positions and texture
    // coordinates share the index, so cell x runs from entry x to x + 1 in both arrays.
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float us[4] = {outer.xMin(), inner.xMin(), inner.xMax(), outer.xMax()};
    const float vs[4] = {outer.yMin(), inner.yMin(), inner.yMax(), outer.yMax()};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
}

void Image::Tiled(VertexHelper& vh, Color32 c) const {
    const auto& sprite = OverrideSprite();
    const Rect r = GetPixelAdjustedRect();
    const float ppu = PixelsPerUnit() * pixelsPerUnitMultiplier_;
    const Rect outer = sprite->OuterUV(), inner = sprite->InnerUV();
    const SpriteBorder& b = sprite->border;
    const float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
    // A tile is the part between the borders: 64 pixels with borders of 16 on both sides give 32
    // pixels. At least one pixel is kept, as a size of 0 would mean "stretch" to AddTiles.
    const Vector2 tile{std::max(1.0f, sprite->rect.width - b.left - b.right) / ppu,
                       std::max(1.0f, sprite->rect.height - b.bottom - b.top) / ppu};
    if (!HasBorder()) {
        // Without a border the tile is the whole sprite, so the outer coordinates are the right
        // ones to repeat.
        AddTiles(vh, r, tile, c, outer);
        return;
    }
    // Corners once, edges tiled along their length, the centre tiled both ways.
    const float x0 = r.xMin(), x1 = r.xMin() + left, x2 = r.xMax() - right, x3 = r.xMax();
    const float y0 = r.yMin(), y1 = r.yMin() + bottom, y2 = r.yMax() - top, y3 = r.yMax();
    auto uvRect = [](float u0, float v0, float u1, float v1) { return Rect(u0, v0, u1 - u0, v1 - v0); };
    if (fillCenter_) AddTiles(vh, Rect(x1, y1, x2 - x1, y2 - y1), tile, c, inner);
    // The 0 stretches the strip across the border's thickness while it repeats along its length;
    // the next three edges work the same way.
    AddTiles(vh, Rect(x0, y1, x1 - x0, y2 - y1), {0, tile.y}, c, uvRect(outer.xMin(), inner.yMin(), inner.xMin(), inner.yMax()));
    AddTiles(vh, Rect(x2, y1, x3 - x2, y2 - y1), {0, tile.y}, c, uvRect(inner.xMax(), inner.yMin(), outer.xMax(), inner.yMax()));
    AddTiles(vh, Rect(x1, y0, x2 - x1, y1 - y0), {tile.x, 0}, c, uvRect(inner.xMin(), outer.yMin(), inner.xMax(), inner.yMin()));
    AddTiles(vh, Rect(x1, y2, x2 - x1, y3 - y2), {tile.x, 0}, c, uvRect(inner.xMin(), inner.yMax(), inner.xMax(), outer.yMax()));
    // An empty tile size stretches on both axes, so each corner is a single quad.
    AddTiles(vh, Rect(x0, y0, x1 - x0, y1 - y0), {}, c, uvRect(outer.xMin(), outer.yMin(), inner.xMin(), inner.yMin()));
    AddTiles(vh, Rect(x2, y0, x3 - x2, y1 - y0), {}, c, uvRect(inner.xMax(), outer.yMin(), outer.xMax(), inner.yMin()));
    AddTiles(vh, Rect(x0, y2, x1 - x0, y3 - y2), {}, c, uvRect(outer.xMin(), inner.yMax(), inner.xMin(), outer.yMax()));
    AddTiles(vh, Rect(x2, y2, x3 - x2, y3 - y2), {}, c, uvRect(inner.xMax(), inner.yMax(), outer.xMax(), outer.yMax()));
}

void Image::Filled(VertexHelper& vh, Color32 c, const Rect& uv) const {
    // An amount this small leaves the mesh empty instead of adding slivers.
    if (fillAmount_ < 0.001f) return;
    const Rect r = DrawingRect(preserveAspect_);
    // Takes points of the unit square and uses them for both position and texture coordinate, so a
    // partial fill uncovers the picture without squeezing it. The triangles all share the first
    // point, from which the whole polygon must be visible.
    auto emit = [&](const std::vector<Vector2>& polygon) {
        const int start = vh.CurrentVertCount();
        for (Vector2 n : polygon)
            vh.AddVert({r.xMin() + n.x * r.width, r.yMin() + n.y * r.height, 0}, c,
                       {uv.xMin() + n.x * uv.width, uv.yMin() + n.y * uv.height});
        for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) vh.AddTriangle(start, start + i, start + i + 1);
    };
    const float f = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            const bool right = fillOrigin_ == static_cast<int>(OriginHorizontal::Right);
            // Filling from the right keeps the far edge at 1: an amount of 0.25 covers 0.75 to 1.
            const float a = right ? 1 - f : 0, b = right ? 1 : f;
            emit({{a, 0}, {a, 1}, {b, 1}, {b, 0}});
            return;
        }
        case FillMethod::Vertical: {
            const bool top = fillOrigin_ == static_cast<int>(OriginVertical::Top);
            const float a = top ? 1 - f : 0, b = top ? 1 : f;
            emit({{0, a}, {0, b}, {1, b}, {1, a}});
            return;
        }
        default: break;
    }
    // A complete turn would start and end on the same ray, so a full radial fill is drawn as a
    // plain quad.
    if (f >= 1) {
        emit({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        return;
    }
    const float deg = Mathf::Deg2Rad;
    // Angles grow counter-clockwise from the positive x axis, so a clockwise sweep is negative.
    const float direction = fillClockwise_ ? -1.0f : 1.0f;
    Vector2 centre;
    float start = 0, range = 0;
    if (fillMethod_ == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        centre = {0.5f, 0.5f};
        start = starts[std::clamp(fillOrigin_, 0, 3)] * deg;
        range = 360 * deg;
    } else {
        const bool half = fillMethod_ == FillMethod::Radial180;
        // Radial180 turns about the middle of an edge, Radial90 about a corner; the fill starts a
        // half range off the inward direction and sweeps across it.
        const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};   // bottom, left, top, right
        const float edgeInward[4] = {90, 0, -90, 180};
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};             // bottom-left, top-left, ...
        const float cornerInward[4] = {45, -45, -135, 135};
        // The index selects from the edge or the corner tables, whose entries must stay in
        // matching order with their inward angles.
        const int o = std::clamp(fillOrigin_, 0, 3);
        centre = half ? edges[o] : corners[o];
        const float inward = (half ? edgeInward[o] : cornerInward[o]) * deg;
        range = (half ? 180 : 90) * deg;
        // For a clockwise quarter fill from the bottom-left, inward is 45 and the range 90, so it
        // starts at 90, along the left edge, and ends at 0, along the bottom.
        start = inward - direction * range / 2;
    }
    // The amount scales the sweep and leaves the start alone, so the fill grows from a fixed edge.
    emit(RadialPolygon(centre, start, direction * range * f));
}

// Returns false, leaving uv untouched, for a point outside the drawn rectangle; with the aspect
// preserved that includes the empty bands beside the sprite.
bool Image::LocalToUV(Vector2 local, Vector2& uv) const {
    const auto& sprite = OverrideSprite();
    const Rect r = DrawingRect(preserveAspect_ && type_ != Type::Sliced && type_ != Type::Tiled);
    if (r.width <= 0 || r.height <= 0) return false;
    Vector2 n{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    if (n.x < 0 || n.y < 0 || n.x > 1 || n.y > 1) return false;
    if (!sprite || sprite->placeholder || !sprite->texture) {
        // With no texture the position within the rectangle serves as the coordinate, matching the
        // unit uv used for drawing.
        uv = n;
        return true;
    }
    const Rect outer = sprite->OuterUV();
    if (type_ == Type::Sliced && HasBorder()) {
        // Through the borders piece by piece, as the slices are drawn.
        const float ppu = PixelsPerUnit() * pixelsPerUnitMultiplier_;
        const Rect inner = sprite->InnerUV();
        // Maps one axis in three pieces, b being border widths and o and i the outer and inner
        // coordinates. With size 100 and borders of 20, x = 50 is 30 into a middle of 60, so it
        // lands halfway between i0 and i1. The zero checks cover a piece without width.
        auto axis = [](float x, float size, float b0, float b1, float o0, float i0, float i1, float o1) {
            if (x < b0) return o0 + (i0 - o0) * (b0 > 0 ? x / b0 : 0);
            if (x > size - b1) return i1 + (o1 - i1) * (b1 > 0 ? (x - (size - b1)) / b1 : 0);
            const float mid = size - b0 - b1;
            return i0 + (i1 - i0) * (mid > 0 ? (x - b0) / mid : 0);
        };
        const SpriteBorder& b = sprite->border;
        uv.x = axis(local.x - r.x, r.width, b.left / ppu, b.right / ppu, outer.xMin(), inner.xMin(), inner.xMax(), outer.xMax());
        uv.y = axis(local.y - r.y, r.height, b.bottom / ppu, b.top / ppu, outer.yMin(), inner.yMin(), inner.yMax(), outer.yMax());
        return true;
    }
    if (type_ == Type::Tiled) {
        const float ppu = PixelsPerUnit() * pixelsPerUnitMultiplier_;
        const float tw = sprite->rect.width / ppu, th = sprite->rect.height / ppu;
        if (tw > 0 && th > 0) n = {Mathf::Repeat(local.x - r.x, tw) / tw, Mathf::Repeat(local.y - r.y, th) / th};
    }
    uv = {outer.xMin() + n.x * outer.width, outer.yMin() + n.y * outer.height};
    return true;
}

bool Image::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    // The filters come first, as they are cheaper than reading a pixel and can refuse the point on
    // their own.
    if (!Graphic::Raycast(screenPoint, eventCamera)) return false;
    if (alphaHitThreshold_ <= 0) return true;
    // Alpha does not exceed 1, so a higher threshold refuses every point.
    if (alphaHitThreshold_ > 1) return false;
    const auto& sprite = OverrideSprite();
    // Without a sprite the image is a plain colour with no alpha to look up, so the rectangle
    // counts as solid.
    if (!sprite) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, eventCamera, local))
        return false;
    Vector2 uv;
    if (!LocalToUV(local, uv)) return false;
    std::shared_ptr<Texture2D> texture = sprite->texture;
    if (!texture || sprite->placeholder) {
        const Rect r = DrawingRect(preserveAspect_);
        // The art is requested at the drawn size in whole units, at least 1 by 1, so a tiny
        // rectangle still yields a valid request.
        texture = PlaceholderArt::Get(sprite->Name(), std::max(1, static_cast<int>(r.width)), std::max(1, static_cast<int>(r.height)));
    }
    // With no pixels to read, the earlier tests decide and the point counts as a hit.
    if (!texture || texture->Width() == 0) return true;
    // A coordinate of exactly 1 would index one past the end: on a width of 64 it gives 64,
    // clamped to 63.
    const int x = std::clamp(static_cast<int>(uv.x * texture->Width()), 0, texture->Width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * texture->Height()), 0, texture->Height() - 1);
    // Alpha is stored as 0 to 255: with a threshold of 0.5, 128 passes (0.502) and 127 does not
    // (0.498).
    return texture->GetPixel32(x, y).a / 255.0f >= alphaHitThreshold_;
}

float Image::PreferredWidth() const {
    const auto& sprite = OverrideSprite();
    if (!sprite) return 0;
    const float ppu = PixelsPerUnit() * ((type_ == Type::Sliced || type_ == Type::Tiled) ? pixelsPerUnitMultiplier_ : 1);
    // A bordered image can stretch or repeat its middle, so it asks just for room for its borders:
    // 16 and 16 at one pixel per unit give 32, whatever the sprite's full width.
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && HasBorder()) return (sprite->border.left + sprite->border.right) / ppu;
    return sprite->rect.width / ppu;
}

float Image::PreferredHeight() const {
    const auto& sprite = OverrideSprite();
    // As for the width, no sprite means no wish of its own, and a layout is asked for 0.
    if (!sprite) return 0;
    const float ppu = PixelsPerUnit() * ((type_ == Type::Sliced || type_ == Type::Tiled) ? pixelsPerUnitMultiplier_ : 1);
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && HasBorder()) return (sprite->border.bottom + sprite->border.top) / ppu;
    return sprite->rect.height / ppu;
}

} // namespace engine
