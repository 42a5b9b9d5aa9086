/*
 * Sends two edited sprites through a level file into the game scene and compares what comes back,
 * first property by property and then in one drawn frame. Capture turns a live sprite into the
 * snapshot that is saved, and OnEnter reads the level named by SelectedLevelId. The asset
 * databases and that id are shared beyond the fixture, so SetUp and TearDown reset them around the
 * test.
 */
#include "Visual/SpriteTestSupport.h"

#include "Support/Pixels.h"
#include "Support/PlayerStageRig.h"

#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"
#include "States/LevelEditor/Level/LevelFiles.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
const sf::Color Green(40, 200, 60);
const sf::Color Blue(30, 60, 220);

/// What a level file keeps of a live sprite: its transform and every property in text form.
ObjectSnapshot Capture(SpriteActor& sprite, const std::string& objectId)
{
    ObjectSnapshot object;
    object.objectId = objectId;
    object.typeId = "Sprite";
    object.displayName = objectId;
    object.transform.position = sprite.position;
    object.transform.layer = sprite.layer;
    // Rows are written in the sprite's own order, which puts Shader ahead of the uniforms it
    // brings, as loading needs.
    for (size_t i = 0; i < sprite.properties.count; ++i)
    {
        const Property& property = sprite.properties.Get(i);
        object.properties.push_back({property.name, PropertyValueToText(property)});
    }
    return object;
}

// Live sprites written to a level file and entered through the game scene on the player rig, whose
// scratch folder holds copies of the game's shaders (among them the level sprites' Shimmer).
class SpriteRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<PlayerStageRig>("SpriteRoundTrip");
        ASSERT_TRUE(rig->hasAssets) << "run set-up first";
        ResetAssetDatabases();
        WritePicture("Assets/Sprites/Level/White.png", 256, 256, sf::Color::White);
        sf::Image stripes;
        stripes.create(32, 32, Green);
        // The left 16 columns stay green and the right 16 turn blue, so the pattern repeats every
        // 32 pixels.
        for (unsigned y = 0; y < 32; ++y)
        {
            for (unsigned x = 16; x < 32; ++x)
            {
                stripes.setPixel(x, y, Blue);
            }
        }
        ASSERT_TRUE(stripes.saveToFile("Assets/Sprites/Level/Stripes.png"));
        WriteText("Assets/Sprites/Level/LevelSpriteData.json",
                  R"({"Stripes": "Stripes.png", "White": "White.png"})");
        Manager().AddScene<Game>("Game");
        game = static_cast<Game*>(Manager().scenes.at("Game"));
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when there is no rig. The game pointer is
        // tested first because Manager() goes through the rig.
        if (game && Manager().current == game)
        {
            // The test makes the scene current and enters it by hand, so leaving it is done by
            // hand too.
            Manager().current = nullptr;
            game->OnExit();
        }
        SelectedLevelId.clear();
        ResetAssetDatabases();
    }

    SceneManager& Manager() { return *rig->managerRig.manager; }

    std::unique_ptr<PlayerStageRig> rig;
    Game* game = nullptr;  ///< owned by the manager
};
}

TEST_F(SpriteRoundTrip, LevelFileGivesBackTheSameSpritesAndTheTintShowsOnTheFirstFrame)
{
    // Made live on the stage and edited the way the inspector edits them.
    auto* tinted = new SpriteActor(&rig->Data(), {400.0f, 700.0f});
    SetAndNotify(*tinted, "Texture", "White");
    // 256 x 15 is 3840 pixels each way, enough to fill the frame around the camera with the tint.
    SetAndNotify(*tinted, "Scale", "15,15");
    SetAndNotify(*tinted, "Shader Enabled", "1");
    SetAndNotify(*tinted, "Shader", "Shimmer");
    SetAndNotify(*tinted, "tint", "0.2,0.4,0.6,1");
    SetAndNotify(*tinted, "DeltaTime Multiplier", "0.5");
    SetAndNotify(*tinted, "Shadow", "Volume");
    auto* tiled = new SpriteActor(&rig->Data(), {-300.0f, 100.0f});
    // A layer above the tinted sprite's, so the stripes are drawn in front of it.
    tiled->layer = 1;
    SetAndNotify(*tiled, "Texture", "Stripes");
    SetAndNotify(*tiled, "Repeat X", "1");
    SetAndNotify(*tiled, "Repeat Y", "1");
    // The rows for size and scroll speed become visible at the next step, and visibility is
    // compared below.
    tiled->Update(0.0f);
    SetAndNotify(*tiled, "Repeat Size", "400,300");
    SetAndNotify(*tiled, "Repeat Scroll Speed", "-20,0");
    SetAndNotify(*tiled, "Rotation Velocity", "0");
    ASSERT_NE(FindProperty(*tinted, "tint"), nullptr) << "the Shimmer shader is in the database";

    LevelSnapshot level;
    ObjectSnapshot floor;
    floor.objectId = "obj_1";
    floor.typeId = "Floor Collider";
    floor.transform.position = {0.0f, 1000.0f};
    floor.transform.size = {6000.0f, 80.0f};
    ObjectSnapshot start;
    start.objectId = "obj_2";
    start.typeId = "Player Spawn";
    start.transform.position = {400.0f, 960.0f};
    level.objects = {floor, start, Capture(*tinted, "obj_3"), Capture(*tiled, "obj_4")};
    // One past obj_4, the highest id in use.
    level.nextEditorObjectId = 5;
    ASSERT_TRUE(SaveLevelSnapshot("SpriteRoundTrip", level));

    // Entered as the switch task enters it, then one frame drawn.
    SelectedLevelId = "SpriteRoundTrip";
    Manager().current = game;
    std::thread task([this] { game->OnEnter(); });
    // Joined before the actors are read, so the two threads never touch the scene at once.
    task.join();
    std::vector<SpriteActor*> loaded;
    for (Actor* actor : *game->actors)
    {
        if (auto* sprite = dynamic_cast<SpriteActor*>(actor))
        {
            loaded.push_back(sprite);
        }
    }
    ASSERT_EQ(loaded.size(), 2u);
    // Matched by id, so the test does not depend on the order in which the scene keeps its actors.
    SpriteActor* tintedBack = loaded[0]->objectId == "obj_3" ? loaded[0] : loaded[1];
    SpriteActor* tiledBack = loaded[0]->objectId == "obj_3" ? loaded[1] : loaded[0];
    for (const auto& [live, back] : {std::pair{tinted, tintedBack}, std::pair{tiled, tiledBack}})
    {
        SCOPED_TRACE(back->objectId);
        ASSERT_EQ(back->properties.count, live->properties.count);
        for (size_t i = 0; i < live->properties.count; ++i)
        {
            EXPECT_EQ(back->properties.Get(i).name, live->properties.Get(i).name);
            EXPECT_EQ(PropertyValueToText(back->properties.Get(i)),
                      PropertyValueToText(live->properties.Get(i)))
                << live->properties.Get(i).name;
            // Visibility is not in the file; the loaded sprite has to work it out from its values.
            EXPECT_EQ(back->properties.Get(i).visible, live->properties.Get(i).visible)
                << live->properties.Get(i).name;
        }
        EXPECT_EQ(back->layer, live->layer);
        EXPECT_EQ(back->position.x, live->position.x);
    }
    EXPECT_EQ(tintedBack->shadedSprite.shadowMode, 4);

    const sf::Image picture = rig->Picture(sf::Color::Black);
    EXPECT_TRUE(tintedBack->shadedSprite.useShader);
    // Open ground between the HUD's panels: the white sprite through its tint.
    for (const sf::Vector2u at : {sf::Vector2u(600, 200), sf::Vector2u(1450, 600), sf::Vector2u(920, 920)})
    {
        // White times the tint (0.2, 0.4, 0.6) is (51, 102, 153).
        const sf::Color pixel = picture.getPixel(at.x, at.y);
        EXPECT_TRUE(Near(pixel, sf::Color(51, 102, 153), 3))
            << at.x << "," << at.y << ": " << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
    }
    // The tiled area in front, 400 x 300 centred on the frame: both stripes and no tint.
    const sf::IntRect area(760, 390, 400, 300);
    // Each colour needs more than 30000 of the 120000 pixels. Even stripes give about 60000, which
    // leaves room for the scroll position and for whatever is drawn on top.
    EXPECT_GT(CountPixels(picture, area, [](sf::Color c) { return Near(c, Green, 3); }), 400 * 300 / 4);
    EXPECT_GT(CountPixels(picture, area, [](sf::Color c) { return Near(c, Blue, 3); }), 400 * 300 / 4);
    // 20 pixels left of the area's edge at 760, so the tiling ends where Repeat Size says.
    EXPECT_TRUE(Near(picture.getPixel(740, 540), sf::Color(51, 102, 153), 3)) << "just outside the area";
}
