#include "Arena/FrameCounterProperty.h"

#include <SFML/Window/Window.hpp>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

FrameCounterProperty::FrameCounterProperty(const sf::Window& window)
{
    Display* connection = XOpenDisplay(nullptr);
    if (!connection)
    {
        return;
    }
    display = connection;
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
