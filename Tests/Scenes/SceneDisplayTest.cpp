#include "SceneDisplaySupport.h"

#include "Miscellaneous/Physics.h"
#include "Miscellaneous/PhysicsApi.h"

// The physics debug view as the scene draws it: switched by GameData::debugDraw, through the scene
// manager's drawing callbacks, into the frame as the main loop passes it.
class SceneDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<ManagerRig>();
    }

    /// The frame after one draw; the scene clears it to transparent first.
    sf::Image DrawScene(Scene& scene, bool debugDraw)
    {
        rig->data.debugDraw = debugDraw;
        scene.Draw(rig->frame);
        rig->frame.display();
        return rig->Picture();
    }

    std::unique_ptr<ManagerRig> rig;
};

TEST_F(SceneDisplay, DebugViewShowsTheWorldsBodiesOnlyWhenSwitchedOn)
{
    Scene scene(&rig->data);
    scene.OnEnter();
    // A static box of 200 x 100 pixels centred at (300, 200); no camera, so pixels map one to one.
    const b2BodyId box = Physics::CreateBody(rig->data.worldId, 0, {300.0f, 200.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
    Physics::AddBox(box, {0.0f, 0.0f, 0.0f, 200.0f, 100.0f}, "Platform");

    const sf::Image off = DrawScene(scene, false);
    EXPECT_EQ(off.getPixel(300, 200), sf::Color::Transparent);

    const sf::Image on = DrawScene(scene, true);
    EXPECT_NE(on.getPixel(300, 200), sf::Color::Transparent) << "the box's fill";
    EXPECT_NE(on.getPixel(200, 200), sf::Color::Transparent) << "its outline";
    EXPECT_EQ(on.getPixel(195, 200), sf::Color::Transparent) << "nothing outside it";
    EXPECT_EQ(on.getPixel(300, 400), sf::Color::Transparent);

    // Once the scene is left its world is gone, and the view has nothing to draw.
    Physics::DestroyBody(box);
    scene.OnExit();
    const sf::Image left = DrawScene(scene, true);
    EXPECT_EQ(left.getPixel(300, 200), sf::Color::Transparent);
}
