#pragma once
// The window back end: a real window that shows the drawing surface and feeds the device's input
// from its events; shared by the render sources only.
#include <string>

namespace engine::detail {

// Opens a window for a screen of that size (shown smaller when it does not fit the desktop); false
// when there is no display or no window can be made.
bool OpenWindow(int width, int height, const std::string& title);
void CloseWindow();
// Shows the drawing surface in the window.
void PresentWindow();
// Turns the window's pending events into Input calls, quits and focus changes.
void PumpEvents();

} // namespace engine::detail
