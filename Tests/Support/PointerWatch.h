#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <thread>

// The X server's view of the pointer over one real window: which cursor it shows there. Tests give
// the window a cursor of their own, CursorSide pixels square with its hotspot at (HotX, HotY), and
// ask whether the server shows it. Link X11 and Xfixes.
class PointerWatch
{
public:
    static constexpr unsigned CursorSide = 16;  ///< pixels
    static constexpr unsigned HotX = 3;
    static constexpr unsigned HotY = 5;

    PointerWatch() : display(XOpenDisplay(nullptr)) {}
    ~PointerWatch()
    {
        if (display)
        {
            XCloseDisplay(display);
        }
    }
    PointerWatch(const PointerWatch&) = delete;
    PointerWatch& operator=(const PointerWatch&) = delete;

    [[nodiscard]] bool Usable() const
    {
        int eventBase = 0, errorBase = 0;
        return display && XFixesQueryExtension(display, &eventBase, &errorBase);
    }
    void MoveInto(sf::Window& window, int x, int y)
    {
        XWarpPointer(display, None, window.getSystemHandle(), 0, 0, 0, 0, x, y);
        XSync(display, False);
    }
    /// Whether the cursor shown is the test's own one.
    [[nodiscard]] bool ShowsTestCursor() const
    {
        XFixesCursorImage* image = XFixesGetCursorImage(display);
        if (!image)
        {
            return false;
        }
        const bool ours = image->width == CursorSide && image->height == CursorSide && image->xhot == HotX &&
                          image->yhot == HotY;
        XFree(image);
        return ours;
    }

    /// Lets the window and the server catch up: its events handled, a little time for the server.
    static void Settle(sf::Window& window)
    {
        for (int i = 0; i < 5; ++i)
        {
            sf::Event event;
            while (window.pollEvent(event))
            {}
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    Display* display = nullptr;
};
