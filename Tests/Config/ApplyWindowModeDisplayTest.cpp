#include "Miscellaneous/Config/Config.h"

#include "../Support/DisplayTest.h"
#include "Miscellaneous/Core/FrameSize.h"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Window.hpp>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

namespace
{

// The window-manager functions SFML asks for through _MOTIF_WM_HINTS; -1 when unset. Only the close
// function tells the windowed style from the borderless one under a bare X server.
long ReadMotifFunctions(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        return -1;
    }
    long functions = -1;
    const Atom hintsAtom = XInternAtom(display, "_MOTIF_WM_HINTS", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (hintsAtom != None &&
        XGetWindowProperty(display, window, hintsAtom, 0, 5, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) == Success &&
        data && format == 32 && count >= 2)
    {
        functions = reinterpret_cast<long*>(data)[1];
    }
    if (data)
    {
        XFree(data);
    }
    XCloseDisplay(display);
    return functions;
}

constexpr long MotifFunctionClose = 1L << 5;

}

TEST(ApplyWindowModeDisplayTest, RecreatesTheFrameSizedWindowWithTheStyleAsked)
{
    SKIP_WITHOUT_DISPLAY();
    ApplyWindowMode(nullptr, 1);

    struct ModeCase
    {
        int mode;
        bool canClose;
    };
    sf::Window window(sf::VideoMode(320, 200), "small");
    for (const ModeCase& entry : {ModeCase{0, true}, ModeCase{1, false}, ModeCase{7, true}})
    {
        SCOPED_TRACE(entry.mode);
        ApplyWindowMode(&window, entry.mode);
        ASSERT_TRUE(window.isOpen());
        EXPECT_EQ(window.getSize().x, FrameWidth);
        EXPECT_EQ(window.getSize().y, FrameHeight);
        const long functions = ReadMotifFunctions(window.getSystemHandle());
        ASSERT_NE(functions, -1);
        EXPECT_EQ((functions & MotifFunctionClose) != 0, entry.canClose);
    }

    // The frame limit of 60 makes ten frames last about a sixth of a second.
    sf::Clock clock;
    for (int frame = 0; frame < 10; ++frame)
    {
        window.display();
    }
    EXPECT_GT(clock.getElapsedTime().asSeconds(), 0.12f);
}
