/*
 * Reads the width and height at the head of a window's icon property over Xlib; the overload
 * without a display opens a connection for the call and closes it again.
 */
#include "Support/WindowIcon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool ReadWindowIcon(Display* display, unsigned long window, int& width, int& height)
{
    if (!display)
    {
        return false;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    // Length 2 fetches just the first two items, width and height, not the pixels behind them. A
    // missing property still returns Success, so the count decides.
    const bool found = XGetWindowProperty(display, window, icon, 0, 2, False, XA_CARDINAL, &type, &format,
                                          &count, &after, &data) == Success &&
                       data && count >= 2;
    if (found)
    {
        // Format 32 properties come back as longs, whatever their size on the wire.
        const long* values = reinterpret_cast<const long*>(data);
        width = static_cast<int>(values[0]);
        height = static_cast<int>(values[1]);
    }
    if (data)
    {
        XFree(data);
    }
    return found;
}

bool ReadWindowIcon(unsigned long window, int& width, int& height)
{
    Display* display = XOpenDisplay(nullptr);
    const bool found = ReadWindowIcon(display, window, width, height);
    if (display)
    {
        XCloseDisplay(display);
    }
    return found;
}
