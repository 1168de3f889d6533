/*
 * Turns the enabled world renderers and the registered source's batches into sorted passes, one
 * for each camera and a last one for the overlay. Gather takes a snapshot of all items, and PassOf
 * copies out those a camera may draw, measures their distance and sorts them. Frame shares one
 * snapshot among its passes, while ForCamera gathers its own.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/WorldRenderer.h"

#include <algorithm>

namespace engine {
namespace {

// Holds a plain pointer without ownership, so the source must outlive its registration or be
// replaced by null first.
DrawList::BatchSource*& SourceSlot() {
    static DrawList::BatchSource* source = nullptr;
    return source;
}

std::vector<DrawItem> Gather() {
    std::vector<DrawItem> items;
    auto* source = SourceSlot();
    const auto renderers = FindObjectsOfType<WorldRenderer>();
    for (WorldRenderer* r : renderers) {
        if (!r->IsActiveAndEnabled()) continue;
        DrawItem item;
        item.renderer = r;
        // A mascot or an effect inside a view belongs to that view's camera alone: another camera
        // that sees its layer (the world camera below, the SDK pages' camera above) must not draw
        // it out of its place.
        const Camera* view = source ? source->ViewCameraOf(*r) : nullptr;
        item.everyCamera = view == nullptr;
        item.camera = view;
        item.objectLayer = r->GetGameObject()->Layer();
        item.sortingLayer = SortingLayer::GetLayerValueFromName(r->SortingLayerName());
        item.sortingOrder = r->SortingOrder();
        item.position = r->GetTransform()->Position();
        item.index = items.size();
        items.push_back(item);
    }
    if (source) {
        const size_t first = items.size();
        source->Collect(items);
        // Renumbers whatever the source wrote, so that on a full tie batches follow the world
        // renderers and keep the order in which Collect added them.
        for (size_t i = first; i < items.size(); ++i) items[i].index = i;
    }
    return items;
}

DrawPass PassOf(Camera* camera, const std::vector<DrawItem>& all) {
    DrawPass pass{camera, {}};
    // The overlay pass takes only items bound to no camera. It checks no layer mask and leaves
    // distance as it was collected.
    if (!camera) {
        for (const auto& item : all)
            if (!item.everyCamera && !item.camera) pass.items.push_back(item);
    } else {
        const Transform* view = camera->GetTransform();
        const Vector3 eye = view->Position();
        const Vector3 forward = view->Rotation() * Vector3::forward();
        for (const auto& item : all) {
            if (!item.everyCamera && item.camera != camera) continue;
            if (!camera->Sees(item.objectLayer)) continue;
            pass.items.push_back(item);
            // Depth is measured along forward, not as a straight line, so items on one plane
            // facing the camera tie wherever they lie on it. It is set on the pass's copy because
            // each camera has its own value.
            pass.items.back().distance = Vector3::Dot(item.position - eye, forward);
        }
    }
    DrawList::Sort(pass.items);
    return pass;
}

}  // namespace

void DrawList::SetBatchSource(BatchSource* source) { SourceSlot() = source; }
DrawList::BatchSource* DrawList::Source() { return SourceSlot(); }

void DrawList::Sort(std::vector<DrawItem>& items) {
    // Later keys count only when all earlier ones are equal: an item at distance 10 precedes one
    // at 5 only within the same layer and order.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });
}

std::vector<DrawPass> DrawList::Frame() {
    const auto all = Gather();
    std::vector<DrawPass> passes;
    for (Camera* camera : Camera::AllCameras()) passes.push_back(PassOf(camera, all));
    // Added even when it holds no items, so the last pass is always the one with a null camera.
    passes.push_back(PassOf(nullptr, all));
    return passes;
}

// A null camera gives the overlay pass.
DrawPass DrawList::ForCamera(Camera* camera) { return PassOf(camera, Gather()); }

} // namespace engine
