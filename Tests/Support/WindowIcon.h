#pragma once

// What the X server holds as a window's icon (_NET_WM_ICON), read on a connection of its own.
// window is the X window id (sf::Window::getSystemHandle()). False when there is no display or the
// window carries no icon; otherwise the first icon's size in pixels.
[[nodiscard]] bool ReadWindowIcon(unsigned long window, int& width, int& height);
