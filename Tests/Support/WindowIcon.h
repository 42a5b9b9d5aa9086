#pragma once

typedef struct _XDisplay Display;

// What the X server holds as a window's icon (_NET_WM_ICON). window is the X window id
// (sf::Window::getSystemHandle()). False when there is no display or the window carries no icon;
// otherwise the first icon's size in pixels.
[[nodiscard]] bool ReadWindowIcon(Display* display, unsigned long window, int& width, int& height);
/// The same, on a connection of its own to the default display.
[[nodiscard]] bool ReadWindowIcon(unsigned long window, int& width, int& height);
