#include "Arena/FrameCounterProperty.h"

#include <SFML/Window/Window.hpp>
// After the graphics library's headers: Xlib's macros (None) clash with its names.
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace
{
XErrorHandler previousHandler = nullptr;

// The window is closed on the game's own connection: the server may take that before the last
// frame count sent on ours, and Xlib's default answer to the BadWindow is to end the process.
int IgnoreCountOnAClosedWindow(Display* connection, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_ChangeProperty)
    {
        return 0;
    }
    return previousHandler ? previousHandler(connection, error) : 0;
}
}

FrameCounterProperty::FrameCounterProperty(const sf::Window& window)
{
    Display* connection = XOpenDisplay(nullptr);
    if (!connection)
    {
        return;
    }
    display = connection;
    if (!previousHandler)
    {
        previousHandler = XSetErrorHandler(IgnoreCountOnAClosedWindow);
    }
    this->window = static_cast<unsigned long>(window.getSystemHandle());
    atom = XInternAtom(connection, "_SKARN_FRAME", False);
    requestAtom = XInternAtom(connection, "_SKARN_DRAW", False);
    drawnAtom = XInternAtom(connection, "_SKARN_DRAWN", False);
}

FrameCounterProperty::~FrameCounterProperty()
{
    if (display)
    {
        XCloseDisplay(static_cast<Display*>(display));
    }
}

void FrameCounterProperty::Publish(long frame)
{
    if (!display || window == 0)
    {
        return;
    }
    auto* connection = static_cast<Display*>(display);
    XChangeProperty(connection, window, atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&frame), 1);
    XFlush(connection);
}

FrameCounterProperty::DrawRequest FrameCounterProperty::ReadDrawRequest() const
{
    DrawRequest request;
    if (!display || window == 0)
    {
        return request;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(static_cast<Display*>(display), window, requestAtom, 0, 3, False, XA_CARDINAL,
                           &type, &format, &count, &remaining, &data) == Success &&
        data && format == 32 && count == 3)
    {
        // Format-32 data comes back as longs, whatever their width.
        const long* values = reinterpret_cast<const long*>(data);
        request.everyFrame = values[0] != 0;
        request.picture = values[1];
        request.frame = values[2];
    }
    if (data)
    {
        XFree(data);
    }
    return request;
}

void FrameCounterProperty::CatchUpOnInput()
{
    // The server took the test's events before its request; a round trip on the window's own
    // connection (named by GLX, its context being current) brings them all in.
    if (Display* drawing = glXGetCurrentDisplay())
    {
        XSync(drawing, False);
    }
}

void FrameCounterProperty::PublishDrawn(long picture, long frame)
{
    if (!display || window == 0)
    {
        return;
    }
    // The picture goes to the server on the window's own connection, the graphics library's, which
    // is sent on only when it next reads its events: a game waiting on this frame would never get
    // there. Its GL context is current after the display, so GLX names that connection.
    if (Display* drawing = glXGetCurrentDisplay())
    {
        XSync(drawing, False);
    }
    auto* connection = static_cast<Display*>(display);
    const long values[2] = {picture, frame};
    XChangeProperty(connection, window, drawnAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), 2);
    XFlush(connection);
}
