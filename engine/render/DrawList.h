#pragma once
#include "engine/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class Component;
class WorldRenderer;

// One thing a frame draws in its place: a world renderer, or a batch that its source draws (a
// canvas, drawn by engine/ui).
struct DrawItem {
    WorldRenderer* renderer = nullptr;
    Component* batch = nullptr;
    const Camera* camera = nullptr;  // a batch's own camera; null with !everyCamera: the overlay pass
    bool everyCamera = false;        // drawn by each camera that sees its object's layer (a world
                                     // renderer outside any camera canvas)
    int objectLayer = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 position;     // where its distance from a camera is measured
    float distance = 0;   // along the camera's forward, set for the pass
    std::size_t index = 0;  // ties: world renderers in hierarchy order, then batches in hierarchy order
};

// What one camera draws (its items back to front), or the overlay pass (camera null).
struct DrawPass {
    Camera* camera = nullptr;
    std::vector<DrawItem> items;
};

// The one order in which a frame is drawn and hit: cameras in ascending depth; within a camera its
// world renderers and its batches together by sorting layer, then sorting order, then farther
// first; the overlay batches last, over every camera. The event system walks the same list from
// the end, so what is seen on top is what a pointer reaches.
class DrawList {
public:
    // Batches that are not world renderers: the canvases. Registered once by the layer that draws them.
    class BatchSource {
    public:
        virtual ~BatchSource() = default;
        // Adds every batch of this frame, with its camera and sort keys.
        virtual void Collect(std::vector<DrawItem>& out) = 0;
        // Draws one batch with the current pass's projector.
        virtual void Draw(const DrawItem& item) = 0;
        // Before anything is collected for drawing: the batches take their places for this frame.
        virtual void Prepare() {}
        // Before a whole frame's passes are drawn (not before one camera's render on request).
        virtual void BeginFrame() {}
        // The camera of the view that holds a world renderer (a camera canvas above it), or null.
        // Such a renderer is part of its view: only that camera draws it, among the view's canvases.
        virtual const Camera* ViewCameraOf(const WorldRenderer&) { return nullptr; }
    };
    static void SetBatchSource(BatchSource* source);
    static BatchSource* Source();

    // Every pass of a frame now, in drawing order.
    static std::vector<DrawPass> Frame();
    // What `camera` draws, back to front.
    static DrawPass ForCamera(Camera* camera);
    // Back to front within one pass.
    static void Sort(std::vector<DrawItem>& items);
};

} // namespace engine
