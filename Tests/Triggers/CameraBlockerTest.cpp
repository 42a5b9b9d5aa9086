/*
 * Checks a camera blocker from three sides: the properties it publishes and the limits on its
 * size, the shift it gives the view's centre, and when it paints. The fixture lends the running
 * scene a frame-sized camera and registers a second scene under the editor's name. The push test
 * hands the scene only a view centre, so the scene finds the blocker by itself; the drawing test
 * swaps the manager's current scene to move between game and editor.
 */
#include "Miscellaneous/Camera/CameraBlocker.h"

#include "Support/SceneDisplaySupport.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

// A blocker in a running stage with a frame-sized camera, and an editor stand-in scene.
class CameraBlockerTest : public CurrentSceneTest
{
protected:
    void SetUp() override
    {
        CurrentSceneTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be checked here before scene and rig are used.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        scene->camera = &camera;
        editor = &rig->Add("LevelEditor");
    }
    void TearDown() override
    {
        if (scene)
        {
            // The camera is a member of the fixture, so the scene gives up its pointer before the
            // base class tears down.
            scene->camera = nullptr;
        }
        CurrentSceneTest::TearDown();
    }

    GameCamera camera{{static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)}};
    RecordingScene* editor = nullptr;
};

TEST_F(CameraBlockerTest, DeclaresItsFivePropertiesAndKeepsItsSizeAtLeastOnePixel)
{
    auto* blocker = new CameraBlocker(&rig->data, {500.0f, 400.0f});
    struct Declared
    {
        const char* name;
        int type;
        void* value;
        const char* category;
        int categoryOrder, order;
    };
    const Declared declared[] = {
        {"Is Active", Property::Bool, &blocker->active, "Camera", 10, 10},
        {"Block X", Property::Bool, &blocker->blockX, "Camera", 10, 20},
        {"Block Y", Property::Bool, &blocker->blockY, "Camera", 10, 30},
        {"Size", Property::Position, &blocker->size, "Shape", 20, 10},
        {"Debug Draw", Property::Bool, &blocker->showDebug, "Debug", 30, 10},
    };
    ASSERT_EQ(blocker->properties.count, std::size(declared));
    for (size_t i = 0; i < std::size(declared); ++i)
    {
        const Property& property = blocker->properties.Get(static_cast<int>(i));
        SCOPED_TRACE(declared[i].name);
        EXPECT_EQ(property.name, declared[i].name);
        EXPECT_EQ(property.type, declared[i].type);
        // Compares addresses: the property must point at this blocker's own field, so that an edit
        // reaches it.
        EXPECT_EQ(property.value, declared[i].value);
        EXPECT_EQ(property.category, declared[i].category);
        EXPECT_EQ(property.categoryOrder, declared[i].categoryOrder);
        EXPECT_EQ(property.order, declared[i].order);
        EXPECT_TRUE(property.onChanged.listeners.empty());
    }
    EXPECT_EQ(blocker->properties.Get(3).min, 1.0f);
    EXPECT_EQ(blocker->properties.Get(3).max, 100000.0f);
    EXPECT_FALSE(blocker->parallaxX);
    EXPECT_FALSE(blocker->parallaxY);

    EXPECT_TRUE(blocker->CanRotate());
    EXPECT_TRUE(blocker->CanResize());
    blocker->SetRotation(45.0f);
    EXPECT_EQ(blocker->GetRotation(), 0.0f);

    struct Resize
    {
        Vec2 asked;
        Vec2 kept;
    };
    // Each axis is limited on its own: -20 by 300 becomes 1 by 300.
    for (const Resize& r : {Resize{{0.0f, 0.5f}, {1.0f, 1.0f}}, Resize{{-20.0f, 300.0f}, {1.0f, 300.0f}},
                            Resize{{640.0f, 360.0f}, {640.0f, 360.0f}}})
    {
        blocker->SetSize(r.asked);
        EXPECT_EQ(blocker->GetSize(), r.kept);
    }
    // The position is the centre and the loop's last size still holds: 500 - 640 / 2 = 180 and 400
    // - 360 / 2 = 220.
    EXPECT_EQ(blocker->GetBounds(), sf::FloatRect(180.0f, 220.0f, 640.0f, 360.0f));
}

// A view that only touches a blocker stays; one centred in a small blocker leaves by the shorter,
// vertical way.
TEST_F(CameraBlockerTest, PushesTheViewOutOfItsRectangle)
{
    auto* blocker = new CameraBlocker(&rig->data, {960.0f, 540.0f});
    // Clearing the blocker vertically takes half of both heights, 540 + 90 = 630; sideways it
    // would take 960 + 160 = 1120. With both centres equal, up and down tie, and the view goes
    // down.
    EXPECT_EQ(scene->ApplyCameraBlockers({960.0f, 540.0f}), Vec2(960.0f, 540.0f + 630.0f))
        << "320 x 180 inside a 1920 x 1080 view";

    blocker->position = {1920.0f + 160.0f, 540.0f};  // its left edge on the view's right edge
    EXPECT_EQ(scene->ApplyCameraBlockers({960.0f, 540.0f}), Vec2(960.0f, 540.0f));
}

// Only the editor shows blockers, and only with debug drawing; the game never does, whatever "Debug Draw"
// says.
TEST_F(CameraBlockerTest, DrawnOnlyInTheEditorWithDebugDrawing)
{
    auto* blocker = new CameraBlocker(&rig->data, {100.0f, 100.0f});
    blocker->showDebug = true;
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(200, 200));
    struct Case
    {
        const char* name;
        bool inEditor;
        bool debug;
        bool drawn;
    };
    for (const Case& c :
         {Case{"game, debug on", false, true, false}, Case{"editor, debug off", true, false, false},
          Case{"editor, debug on", true, true, true}})
    {
        SCOPED_TRACE(c.name);
        // The blocker's own flag stays on, so just the current scene and the global debug switch
        // vary between cases.
        rig->manager->current = c.inEditor ? static_cast<Scene*>(editor) : scene;
        rig->data.debugDraw = c.debug;
        canvas.clear(sf::Color::Black);
        blocker->Draw(canvas);
        canvas.display();
        const sf::Image picture = canvas.getTexture().copyToImage();
        // (100, 100) is the blocker's centre, so this sees its fill and not merely an outline.
        EXPECT_EQ(picture.getPixel(100, 100) != sf::Color::Black, c.drawn) << "the fill";
    }
    rig->manager->current = scene;
}
