#pragma once

namespace engine {

// The other side of layout: components that size rectangles. The rebuild first asks every layout
// element for its sizes, children before parents (ILayoutElement), then lets the controllers place
// and size, parents before children; on one object the self controllers (fitters) go first.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that places its children (layout groups).
class ILayoutGroup : public ILayoutController {};

// A controller that sizes its own rectangle (content size fitters).
class ILayoutSelfController : public ILayoutController {};

// An element that a parent layout group leaves out when ignoreLayout says so.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine
