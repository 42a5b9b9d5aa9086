#include "Support/DisplayTest.h"

#include "Miscellaneous/GameData.h"
#include "States/LevelSelector/GameSelector.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Cursor.hpp>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Last: Xlib defines macros (Bool, None) that the headers above would trip over.
#include "Support/PointerWatch.h"

// The cursor is the window's, and the window is the main thread's: coming from a level that hid it,
// the entry on the switch task leaves it hidden and the first update shows it again.
TEST(GameSelectorCursorDisplay, TheEntryLeavesTheCursorAloneAndTheFirstUpdateShowsIt)
{
    SKIP_WITHOUT_DISPLAY();
    PointerWatch pointer;
    ASSERT_TRUE(pointer.Usable());

    // The cursor outlives the window, which uses it until it closes.
    sf::Cursor cursor;
    sf::RenderWindow window(sf::VideoMode(400, 300), "Cursor");
    const std::vector<sf::Uint8> pixels(PointerWatch::CursorSide * PointerWatch::CursorSide * 4, 255);
    ASSERT_TRUE(cursor.loadFromPixels(pixels.data(), {PointerWatch::CursorSide, PointerWatch::CursorSide},
                                      {PointerWatch::HotX, PointerWatch::HotY}));
    window.setMouseCursor(cursor);
    PointerWatch::Settle(window);
    pointer.MoveInto(window, 200, 150);
    PointerWatch::Settle(window);
    ASSERT_TRUE(pointer.ShowsTestCursor()) << "the pointer is over the window";
    window.setMouseCursorVisible(false);
    PointerWatch::Settle(window);
    ASSERT_FALSE(pointer.ShowsTestCursor()) << "hidden, as a level leaves it";

    GameData data;
    data.window = &window;
    GameSelector selector(&data);
    std::thread task([&selector] { selector.OnEnter(); });
    task.join();
    PointerWatch::Settle(window);
    EXPECT_FALSE(pointer.ShowsTestCursor()) << "the entry did not touch the window";

    selector.Update(1.0f / 60.0f);
    PointerWatch::Settle(window);
    EXPECT_TRUE(pointer.ShowsTestCursor()) << "the first update showed it";
    selector.OnExit();
}
