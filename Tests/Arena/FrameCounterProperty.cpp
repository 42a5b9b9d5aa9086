#include "Arena/FrameCounterProperty.h"

#include <SFML/Window/Window.hpp>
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
