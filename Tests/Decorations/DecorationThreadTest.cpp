#include "Decorations/DecorationRig.h"

#include "Support/Pixels.h"

#include "States/Game/Actor/Visual/LCDPanel.h"
#include "States/Game/Actor/Visual/TVScreen.h"

#include <memory>
#include <thread>

namespace
{
using DecorationThreadTest = DecorationTest;
}

// The game builds a level's objects on the scene-switch task and draws them on the main thread: a
// board and a TV made on another thread show their pictures when this one updates and draws them,
// frame after frame, and go away here.
TEST_F(DecorationThreadTest, BuiltOnAnotherThreadDrawnOnThisOne)
{
    std::unique_ptr<LCDPanel> panel;
    std::unique_ptr<TVScreen> tv;
    std::thread task([&] {
        panel = std::make_unique<LCDPanel>(&data, Vec2{0.0f, 0.0f});
        tv = std::make_unique<TVScreen>(&data, Vec2{700.0f, 0.0f});
    });
    task.join();
    ASSERT_TRUE(panel->hasPicture);
    ASSERT_TRUE(tv->hasPicture);

    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(1400, 700));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        panel->Update(1.0f / 60.0f);
        tv->Update(1.0f / 60.0f);
        frame.clear(sf::Color(0, 0, 80));
        panel->Draw(frame);
        tv->Draw(frame);
        frame.display();
        const sf::Image picture = frame.getTexture().copyToImage();
        EXPECT_GT(CountPixels(picture, {200, 40, 260, 80},
                              [](sf::Color c) { return c.r > 150 && c.r > c.g + 20 && c.b < 60; }),
                  400)
            << "the board's title";
        EXPECT_GT(BrightPixels(picture, {120, 156, 420, 250}), 1000) << "the board's rows";
        EXPECT_GT(CountPixels(picture, {950, 280, 160, 100}, Lit), 3000) << "the TV's logo";
        EXPECT_EQ(picture.getPixel(701, 1), sf::Color::Black) << "the TV's corner";
        EXPECT_EQ(picture.getPixel(1390, 690), sf::Color(0, 0, 80)) << "the frame around";
    }
    panel.reset();
    tv.reset();
}
