#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Camera;

enum class RenderBackend { Window, Headless };

// Draws each frame into one software surface through one path of textured triangles; the window
// back end shows that surface in a real window (and feeds Input from it), the headless one only
// keeps it for screenshots and pixel reads. A frame draws the passes of DrawList: for each camera in
// ascending depth its clear, then the world renderers it sees and its canvas batches (its
// screen-space-camera canvases and the world ones) together, by sorting layer, order, farther
// first; then the overlay canvases by sorting layer and order; then the drawers. Screen pixels
// have their origin bottom-left, y up. PNG encoding is slow: only the frames asked for are written.
class Renderer {
public:
    using Drawer = std::function<void()>;

    // Opens the back end at that screen size (the simulated Screen takes it too); the window falls
    // back to headless when no display can be opened.
    static RenderBackend Open(RenderBackend wanted, int width, int height, const std::string& title);
    static void Close();
    static bool IsOpen();
    static RenderBackend Backend();
    static int Width();
    static int Height();

    // Called in the render phase after the scene, in the order added; a drawer whose owner died is dropped.
    template <class T>
    static int AddDrawer(Ref<T> owner, Drawer drawer) { return AddDrawerFor(Ref<Object>(owner.Lock()), std::move(drawer)); }
    static void RemoveDrawer(int id);

    // Drawing, for drawers. Positions and rectangles in screen pixels, origin bottom-left.
    static void SetClearColor(Color color);
    static void FillRect(const Rect& rect, Color color);
    // `position` is the centre of the text when `centred`, else its bottom-left corner.
    static void DrawText(const std::string& utf8, Vector2 position, int pixelSize, Color color, bool centred = true);

    // Draws a frame now, outside the frame loop (tests; the loop's render phase does the same).
    static void RenderFrame();
    // Renders one camera now into its target texture, or onto the screen frame.
    static void RenderCamera(Camera* camera);
    static std::uint64_t FramesRendered();

    // The last drawn frame: all of it bottom row first, or one pixel (clear outside the screen).
    static std::vector<Color32> ReadScreen();
    static Color32 PixelAt(int x, int y);
    // Writes the last drawn frame as PNG; false with a log line on failure.
    static bool SaveScreenshot(const std::filesystem::path& file);

private:
    static int AddDrawerFor(Ref<Object> owner, Drawer drawer);
};

} // namespace engine
