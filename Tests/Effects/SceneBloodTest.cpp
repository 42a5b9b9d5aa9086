#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"

#include <gtest/gtest.h>

#include <string>

// The scene's side of the blood layer without a display: which actors make up the collision mask's
// rectangle, and who deletes the drops. The scene is entered on a GameData without a scene manager,
// so actors are handed to it by hand.

namespace
{
// A box of the level: bounds of size x size pixels at its position (no body).
struct Block : Actor
{
    std::string type = "LevelBoxCollider";

    Block(Vec2 at, int layer, float depth) : Actor(nullptr)
    {
        position = at;
        this->layer = layer;
        this->depth = depth;
    }
    std::string GetTypeName() override { return type; }
};
}

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override { scene.OnEnter(); }
    void TearDown() override
    {
        scene.OnExit();
        delete scene.camera;
        scene.camera = nullptr;
    }

    Block* Add(Vec2 at, int layer = 0, float depth = 0.0f, std::string sceneName = "Actor_0")
    {
        auto* block = new Block(at, layer, depth);
        scene.AddActor(block);
        block->name = std::move(sceneName);  // AddActor named it "Actor_<n>"
        return block;
    }

    GameData data;
    Scene scene{&data};
};

TEST_F(SceneTest, BloodMaskCoversTheLayerZeroActorsThatAreNotExcluded)
{
    ASSERT_NE(scene.bloodSplash, nullptr);
    Add({0.0f, 500.0f});
    Add({1000.0f, 800.0f});
    Add({-200.0f, 100.0f}, 0, -7.0f);  // drawn into the mask, but too far back to widen it
    Add({-900.0f, 0.0f}, 1);           // foreground
    Add({-900.0f, 0.0f}, 9);           // clamped to 5: foreground
    Add({5000.0f, 0.0f}, 0, 0.0f, "Rope_2");
    Add({5000.0f, 0.0f}, 0, 0.0f, "xxENEMYxx")->type = "Crate";
    Add({5000.0f, 0.0f})->type = "BossAnchorPoint";
    scene.bloodSplash->SpawnBlood({-3000.0f, -3000.0f}, {1.0f, 0.0f}, 1.0f);
    for (Blood* drop : scene.bloodSplash->drops)
    {
        scene.AddActor(drop);
    }

    const sf::FloatRect area = scene.BloodMaskArea();
    EXPECT_EQ(area, sf::FloatRect(0.0f, 500.0f, 1032.0f, 332.0f));
    EXPECT_TRUE(scene.IsInBloodMask(scene.actors->items[2], Scene::BloodMaskDrawDepth));
    EXPECT_FALSE(scene.IsInBloodMask(scene.actors->items[2], Scene::BloodMaskBoundsDepth));
    EXPECT_FALSE(scene.IsInBloodMask(scene.bloodSplash->drops.front(), Scene::BloodMaskDrawDepth));
}

TEST_F(SceneTest, BloodMaskWithoutLevelActorsCoversTheCameraViewOrTheFrame)
{
    Add({0.0f, 0.0f}, -3);
    EXPECT_EQ(scene.BloodMaskArea(), sf::FloatRect(0.0f, 0.0f, 1920.0f, 1080.0f));

    scene.camera = new GameCamera({1920.0f, 1080.0f});
    scene.camera->view.setCenter(2000.0f, -100.0f);
    EXPECT_EQ(scene.BloodMaskArea(), sf::FloatRect(1040.0f, -640.0f, 1920.0f, 1080.0f));
}

// A level far wider or taller than the maximum gets only the part around the camera, kept inside
// the level, and the mask is marked to follow the camera once its view leaves that part.
TEST_F(SceneTest, AnOversizedBloodMaskIsCutDownAroundTheCameraAndFollowsIt)
{
    Add({0.0f, 0.0f});
    Add({60000.0f, 9000.0f});  // bounds end 32 px further
    scene.camera = new GameCamera({1920.0f, 1080.0f});
    constexpr float W = Scene::MaxBloodMaskWidth;
    constexpr float H = Scene::MaxBloodMaskHeight;
    struct Case
    {
        Vec2 camera;
        sf::FloatRect area;
    };
    const Case cases[] = {
        {{30000.0f, 4000.0f}, {30000.0f - W / 2, 4000.0f - H / 2, W, H}},  // centred on the camera
        {{-5000.0f, -800.0f}, {0.0f, 0.0f, W, H}},                         // held at the level's corner
        {{70000.0f, 20000.0f}, {60032.0f - W, 9032.0f - H, W, H}},         // and at the other
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "camera at " << c.camera.x << ", " << c.camera.y);
        scene.camera->view.setCenter(c.camera.x, c.camera.y);
        bool cut = false;
        EXPECT_EQ(scene.BloodMaskArea(&cut), c.area);
        EXPECT_TRUE(cut);
    }

    // Built around the camera: it stays while the view is inside, and must move once it is not.
    scene.camera->view.setCenter(30000.0f, 4000.0f);
    scene.bloodMaskRect = scene.BloodMaskArea(&scene.bloodMaskCut, &scene.bloodMaskWhole);
    scene.camera->view.setCenter(30000.0f + W / 2 - 1000.0f, 4000.0f);
    EXPECT_FALSE(scene.BloodMaskLeftBehind());
    scene.camera->view.setCenter(30000.0f + W / 2 - 900.0f, 4000.0f);
    EXPECT_TRUE(scene.BloodMaskLeftBehind());

    // Held at the level's corner, a view reaching past the level's edge leaves nothing behind: the
    // mask is not rebuilt on every frame there.
    scene.camera->view.setCenter(60032.0f, 9032.0f);
    scene.bloodMaskRect = scene.BloodMaskArea(&scene.bloodMaskCut, &scene.bloodMaskWhole);
    EXPECT_FALSE(scene.BloodMaskLeftBehind());
    scene.camera->view.setCenter(70000.0f, 20000.0f);
    EXPECT_FALSE(scene.BloodMaskLeftBehind()) << "the view sees none of the level";
    scene.camera->view.setCenter(60032.0f - W + 900.0f, 9032.0f);
    EXPECT_TRUE(scene.BloodMaskLeftBehind());
    scene.camera->view.setCenter(30000.0f, 4000.0f);
    scene.bloodMaskRect = scene.BloodMaskArea(&scene.bloodMaskCut, &scene.bloodMaskWhole);

    // A level within the maximum keeps its whole mask wherever the camera goes.
    scene.actors->items[1]->position = {9000.0f, 1800.0f};
    bool cut = true;
    EXPECT_EQ(scene.BloodMaskArea(&cut), sf::FloatRect(0.0f, 0.0f, 9032.0f, 1832.0f));
    EXPECT_FALSE(cut);
    scene.bloodMaskRect = scene.BloodMaskArea(&scene.bloodMaskCut, &scene.bloodMaskWhole);
    EXPECT_FALSE(scene.BloodMaskLeftBehind());
}

TEST_F(SceneTest, LeavingWithLiveDropsDeletesEachDropOnce)
{
    // Drops with bodies in the scene's world, members of both lists as in the game.
    scene.bloodSplash->SpawnBlood({100.0f, 100.0f}, {0.0f, 1.0f}, 3.0f);
    ASSERT_EQ(scene.bloodSplash->drops.size(), 28u);
    for (Blood* drop : scene.bloodSplash->drops)
    {
        ASSERT_TRUE(b2Body_IsValid(drop->body));
        scene.AddActor(drop);
    }

    // Deleted by someone else, a drop leaves the blood layer's list on its own.
    Blood* early = scene.bloodSplash->drops[5];
    scene.actors->RemoveFirst(early);
    delete early;
    EXPECT_EQ(scene.bloodSplash->drops.size(), 27u);

    // The exit deletes the actors first; the blood layer then has nothing left to delete (a second
    // delete would trip the sanitizers).
    scene.OnExit();
    EXPECT_EQ(scene.bloodSplash, nullptr);
    EXPECT_EQ(scene.actors, nullptr);
    scene.OnEnter();
}

TEST_F(SceneTest, NumpadZeroMarksTheBloodMaskForRebuilding)
{
    scene.bloodMaskDirty = false;
    scene.OnKeyPressed(sf::Keyboard::Numpad1);
    EXPECT_FALSE(scene.bloodMaskDirty);
    scene.OnKeyPressed(sf::Keyboard::Numpad0);
    EXPECT_TRUE(scene.bloodMaskDirty);
}
