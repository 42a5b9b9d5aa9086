#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/GameData.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Cursor.hpp>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr unsigned CursorSide = 16;  // pixels
constexpr unsigned HotX = 3;
constexpr unsigned HotY = 5;

// The X server's view of the pointer over one real window: which cursor it shows there.
class PointerWatch
{
public:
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
    /// Whether the cursor shown is the test's own 16x16 one with its hotspot (3, 5).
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

private:
    Display* display = nullptr;
};

/// Lets the window and the server catch up: its events handled, a little time for the server.
void Settle(sf::Window& window)
{
    for (int i = 0; i < 5; ++i)
    {
        sf::Event event;
        while (window.pollEvent(event))
        {}
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
}

// The cursor is the window's, and the window is the main thread's: the entry on the switch task
// leaves it alone and the first update hides it.
TEST(GameCursorDisplay, TheEntryLeavesTheCursorAloneAndTheFirstUpdateHidesIt)
{
    SKIP_WITHOUT_DISPLAY();
    PointerWatch pointer;
    ASSERT_TRUE(pointer.Usable());
    ScratchFolder folder("GameCursorDisplay");
    SelectedLevelId = "No Such Level";

    // The cursor outlives the window, which uses it until it closes.
    sf::Cursor cursor;
    sf::RenderWindow window(sf::VideoMode(400, 300), "Cursor");
    const std::vector<sf::Uint8> pixels(CursorSide * CursorSide * 4, 255);
    ASSERT_TRUE(cursor.loadFromPixels(pixels.data(), {CursorSide, CursorSide}, {HotX, HotY}));
    window.setMouseCursor(cursor);
    Settle(window);
    pointer.MoveInto(window, 200, 150);
    Settle(window);
    ASSERT_TRUE(pointer.ShowsTestCursor()) << "the pointer is over the window";

    GameData data;
    data.window = &window;
    {
        Game game(&data);
        std::thread task([&game] { game.OnEnter(); });
        task.join();
        Settle(window);
        EXPECT_TRUE(pointer.ShowsTestCursor()) << "the entry did not touch the window";

        game.Update(1.0f / 60.0f);
        Settle(window);
        EXPECT_FALSE(pointer.ShowsTestCursor()) << "the update hid it";
        game.OnExit();
    }
    SelectedLevelId.clear();
}
