#include "Decorations/DecorationRig.h"

#include "Support/Pixels.h"

#include "States/Game/Actor/Visual/LCDPanel.h"
#include "States/Game/Actor/Visual/TVScreen.h"
#include "States/Game/SnapshotActors.h"
#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <memory>
#include <thread>

namespace
{
using DecorationThreadTest = DecorationTest;

/// A level file's record of a decoration, by its palette name, as the editor writes it.
ObjectSnapshot Record(const std::string& typeId, Vec2 position, const std::string& scale)
{
    ObjectSnapshot object;
    object.objectId = "obj_" + typeId;
    object.typeId = typeId;
    object.displayName = typeId;
    object.transform.position = position;
    object.properties = {{"Position", FormatFloat(position.x, 6) + "," + FormatFloat(position.y, 6)},
                         {"Scale", scale},
                         {"Exposure", "15.000000"}};
    return object;
}
}

// The game builds a level's objects from their records on the scene-switch task and draws them on
// the main thread: a board and a TV made that way show their pictures, at their place and scale,
// when this thread updates and draws them, frame after frame, and go away here.
TEST_F(DecorationThreadTest, BuiltFromTheLevelOnAnotherThreadDrawnOnThisOne)
{
    std::unique_ptr<Actor> panel;
    std::unique_ptr<Actor> tv;
    std::thread task([&] {
        panel.reset(CreateActorFromSnapshot(&data, Record("LCD Panel", {0.0f, 0.0f}, "1.000000,1.000000")));
        tv.reset(CreateActorFromSnapshot(&data, Record("TV Screen", {700.0f, 20.0f}, "0.500000,0.500000")));
    });
    task.join();
    ASSERT_NE(dynamic_cast<LCDPanel*>(panel.get()), nullptr);
    ASSERT_NE(dynamic_cast<TVScreen*>(tv.get()), nullptr);
    EXPECT_EQ(tv->GetBounds(), sf::FloatRect(700.0f, 20.0f, 330.0f, 330.0f));

    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(1100, 500));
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
        EXPECT_GT(CountPixels(picture, {830, 155, 70, 40}, Lit), 1000) << "the TV's logo";
        EXPECT_EQ(picture.getPixel(701, 21), sf::Color::Black) << "the TV's corner";
        EXPECT_EQ(picture.getPixel(1090, 490), sf::Color(0, 0, 80)) << "the frame around";
    }
    panel.reset();
    tv.reset();
}
