#include "States/LevelEditor/Actors/ActorTriggerBox.h"

#include "Triggers/TriggerRig.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Screens/TileTransition.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/Game/SelectedLevel.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cmath>
#include <numbers>

namespace
{
/// Whether anything but black lies within 3 px of (x, y).
bool DrawnNear(const sf::Image& picture, unsigned x, unsigned y)
{
    for (unsigned py = y - 3; py <= y + 3; ++py)
    {
        for (unsigned px = x - 3; px <= x + 3; ++px)
        {
            if (picture.getPixel(px, py) != sf::Color::Black)
            {
                return true;
            }
        }
    }
    return false;
}

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.05f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
}

using TriggerBoxTest = TriggerTest;

// The sensor is named after the trigger, kept out of the player's own sensor category, and turns
// with "Rotation"; the nine properties are what the editor and the level files go through.
TEST_F(TriggerBoxTest, BuildsANamedSensorThatTurnsWithItsRotation)
{
    auto* box = new ActorTriggerBox(&rig->Data(), {1000.0f, 600.0f});
    EXPECT_EQ(box->GetTypeName(), "TriggerBox");
    EXPECT_EQ(SensorsOf(box->body),
              (std::vector<std::pair<std::string, uint64_t>>{{"Trigger \"" + box->name + "\"", 0x80}}));
    EXPECT_EQ(b2Body_GetType(box->body), b3_staticBody);
    ExpectNear(Physics::ToPixels(b2Body_GetPosition(box->body)), {1000.0f, 600.0f});

    struct Declared
    {
        const char* name;
        int type;
        void* value;
        float min, max;
        int listeners;
    };
    const Declared declared[] = {
        {"Position", Property::Position, &box->position, 0.0f, 0.0f, 1},
        {"Size", Property::Position, &box->size, 1.0f, 99999.0f, 1},
        {"Rotation", Property::Float, &box->rotation, 0.0f, 360.0f, 1},
        {"Linked Object", Property::ActorLink, &box->linkedObject, 0.0f, 0.0f, 1},
        {"Transition", Property::Bool, &box->useTransition, 0.0f, 0.0f, 0},
        {"Desired Position", Property::Position, &box->desiredPosition, 0.0f, 0.0f, 0},
        {"Camera Zoom", Property::Float, &box->cameraZoom, 0.0f, 0.0f, 0},
        {"Camera Zoom Duration", Property::Float, &box->cameraZoomDuration, 0.0f, 0.0f, 0},
        {"Go to last Level", Property::Bool, &box->goToLastLevel, 0.0f, 0.0f, 0},
    };
    ASSERT_EQ(box->properties.count, std::size(declared));
    for (size_t i = 0; i < std::size(declared); ++i)
    {
        const Property& property = box->properties.Get(static_cast<int>(i));
        SCOPED_TRACE(declared[i].name);
        EXPECT_EQ(property.name, declared[i].name);
        EXPECT_EQ(property.type, declared[i].type);
        EXPECT_EQ(property.value, declared[i].value);
        EXPECT_EQ(property.min, declared[i].min);
        EXPECT_EQ(property.max, declared[i].max);
        EXPECT_EQ(property.onChanged.listeners.size(), static_cast<size_t>(declared[i].listeners));
        EXPECT_EQ(property.category, "General");
    }
    EXPECT_EQ(box->properties.Get(3).linkKind, Property::InteractableLink);

    // Turned and moved through its properties: one body, turned the way the kill zone is drawn.
    box->rotation = 30.0f;
    box->SetSize({300.0f, 50.0f});
    box->position = {1200.0f, 500.0f};
    box->properties.Get(2).onChanged.Invoke();
    ASSERT_TRUE(b2Body_IsValid(box->body));
    EXPECT_EQ(SensorsOf(box->body).size(), 1u);
    EXPECT_NEAR(b2Rot_GetAngle(b2Body_GetRotation(box->body)), -30.0f * std::numbers::pi_v<float> / 180.0f,
                1e-4f);
    ExpectNear(Physics::ToPixels(b2Body_GetPosition(box->body)), {1200.0f, 500.0f});
    EXPECT_EQ(box->GetRotation(), 30.0f);

    // Sizes the glue can only approximate build a sensor all the same; the stored value stays.
    for (const Vec2 odd : {Vec2{0.0f, 0.0f}, Vec2{-40.0f, 20.0f}, Vec2{1e6f, 1e6f}})
    {
        box->SetSize(odd);
        box->ApplyProperties();
        EXPECT_EQ(box->size, odd);
        EXPECT_EQ(SensorsOf(box->body).size(), 1u);
    }
}

// What one entry of the player does, by what the trigger has set. Only the player counts.
TEST_F(TriggerBoxTest, PlayerEntryFollowsThePrecedence)
{
    struct Case
    {
        const char* name;
        bool goToLastLevel;
        bool transition;
        bool link;
        bool byEnemy;
        bool switchAsked;
        bool transitionStarted;
        int interactions;
    };
    const Case cases[] = {
        {"nothing set", false, false, false, false, false, false, 0},
        {"last level wins over everything", true, true, true, false, true, false, 0},
        {"transition and link in one event", false, true, true, false, false, true, 1},
        {"link only", false, false, true, false, false, false, 1},
        {"an enemy does nothing", true, true, true, true, false, false, 0},
    };
    HeavyMeleeEnemy* enemy = rig->Spawn<HeavyMeleeEnemy>({3000.0f, 200.0f});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelectedLevelId = "Underground";
        auto* target = new CountingInteractable(&rig->Data(), Vec2{2000.0f, 500.0f});
        auto* box = new ActorTriggerBox(&rig->Data(), {1000.0f, 600.0f});
        box->goToLastLevel = c.goToLastLevel;
        box->useTransition = c.transition;
        box->linkedObject = c.link ? target : nullptr;

        ContactInfo entry = FromPlayer();
        if (c.byEnemy)
        {
            entry.other = enemy;
        }
        box->OnSensorBegin(entry);

        EXPECT_EQ(Manager().next == game, c.switchAsked);
        EXPECT_EQ(SelectedLevelId, c.switchAsked ? "FinalBoss" : "Underground");
        EXPECT_EQ(box->transitionActive, c.transitionStarted);
        EXPECT_EQ(box->transitionCovering, c.transitionStarted);
        EXPECT_EQ(box->transitionPlayer, c.transitionStarted ? player : nullptr);
        EXPECT_EQ(Manager().overlayTransition, c.transitionStarted);
        EXPECT_EQ(target->interactions, c.interactions);

        delete box;
        delete target;
        Manager().next = nullptr;
        Manager().state = SceneManager::Running;
        EXPECT_FALSE(Manager().overlayTransition);
    }
    SelectedLevelId.clear();
}

// The real walk in: the sensor reports the player, the tiles cover the screen in 0.5 s of fixed
// frames, the player is put at "Desired Position" while covered, and the tiles uncover it. Entering
// again meanwhile only activates the link.
TEST_F(TriggerBoxTest, TransitionCoversMovesThePlayerAndUncovers)
{
    auto* target = new CountingInteractable(&rig->Data(), Vec2{2000.0f, 500.0f});
    auto* box = new ActorTriggerBox(&rig->Data(), {1500.0f, EnemyRig::FloorTop - 150.0f});
    box->size = {200.0f, 300.0f};
    box->useTransition = true;
    box->desiredPosition = {400.0f, 700.0f};
    box->linkedObject = target;
    box->ApplyProperties();
    TileTransition& tiles = *Manager().transition;

    PutPlayerAt(1500.0f);
    ASSERT_GT(rig->FramesUntil([&] { return box->transitionActive; }, 10), 0) << "the sensor saw the player";
    const int firstEntries = target->interactions;
    EXPECT_GE(firstEntries, 1) << "one activation per shape of the player that entered";
    EXPECT_TRUE(Manager().overlayTransition);
    EXPECT_FALSE(tiles.growing) << "covering: the scene's tiles run out";

    // Halfway, a fresh entry activates the link but leaves the transition as it runs.
    rig->Frames(10);
    const float halfway = tiles.time;
    EXPECT_NEAR(halfway, 10.0f * PlayerStageRig::Dt, 1e-4f) << "stepped by the trigger with the frame's dt";
    box->OnSensorBegin(FromPlayer());
    EXPECT_EQ(target->interactions, firstEntries + 1);
    EXPECT_EQ(tiles.time, halfway);
    EXPECT_TRUE(box->transitionCovering);

    const int covering = rig->FramesUntil([&] { return !box->transitionCovering; }, 120);
    ASSERT_GT(covering, 0);
    EXPECT_NEAR((10 + covering) * PlayerStageRig::Dt, ActorTriggerBox::TransitionTime, 0.1f);
    EXPECT_TRUE(tiles.growing) << "uncovering";
    EXPECT_EQ(box->transitionPlayer, nullptr);
    ExpectNear(Physics::ToPixels(b2Body_GetPosition(player->body)), {400.0f, 700.0f}, 1.0f);

    const int uncovering = rig->FramesUntil([&] { return !box->transitionActive; }, 120);
    ASSERT_GT(uncovering, 0);
    EXPECT_NEAR(uncovering * PlayerStageRig::Dt, ActorTriggerBox::TransitionTime, 0.1f);
    EXPECT_FALSE(Manager().overlayTransition);
    EXPECT_TRUE(tiles.IsFinished());
}

// A transition never outlives the trigger driving it: a rebuild or a delete (undo, leaving play mode,
// scene exit) clears it and switches the overlay off; a player that goes away is forgotten.
TEST_F(TriggerBoxTest, TransitionEndsWithItsTrigger)
{
    struct Case
    {
        const char* name;
        void (*end)(ActorTriggerBox*&);
    };
    const Case cases[] = {
        {"properties applied", [](ActorTriggerBox*& box) { box->ApplyProperties(); }},
        {"destroyed",
         [](ActorTriggerBox*& box) {
             delete box;
             box = nullptr;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* box = new ActorTriggerBox(&rig->Data(), {1000.0f, 600.0f});
        box->useTransition = true;
        box->OnSensorBegin(FromPlayer());
        rig->Frames(5);
        ASSERT_TRUE(Manager().overlayTransition);
        c.end(box);
        EXPECT_FALSE(Manager().overlayTransition);
        if (box)
        {
            EXPECT_FALSE(box->transitionActive);
            EXPECT_FALSE(box->transitionCovering);
            EXPECT_EQ(box->transitionPlayer, nullptr);
            EXPECT_TRUE(b2Body_IsValid(box->body));
            delete box;
        }
        EXPECT_TRUE(player->linkChanged.listeners.empty()) << "nothing left listening on the player";
    }

    auto* box = new ActorTriggerBox(&rig->Data(), {1000.0f, 600.0f});
    box->useTransition = true;
    box->OnSensorBegin(FromPlayer());
    delete player;
    rig->stage->player = nullptr;
    rig->player = nullptr;
    player = nullptr;
    EXPECT_EQ(box->transitionPlayer, nullptr);
    EXPECT_GT(rig->FramesUntil([&] { return !box->transitionActive; }, 120), 0) << "runs to its end alone";
    EXPECT_FALSE(Manager().overlayTransition);
}

// The zoom follows the player's box leaving, not entering; other shapes leaving change nothing.
TEST_F(TriggerBoxTest, ZoomEasesWhenThePlayersBoxLeaves)
{
    GameCamera& camera = *rig->stage->camera;
    auto* box = new ActorTriggerBox(&rig->Data(), {1500.0f, EnemyRig::FloorTop - 150.0f});
    box->size = {200.0f, 300.0f};
    box->cameraZoom = 1.5f;
    box->cameraZoomDuration = 0.25f;
    box->ApplyProperties();

    PutPlayerAt(1500.0f);
    rig->Frames(3);
    EXPECT_EQ(camera.zoomLayers.count("TriggerBox"), 0u) << "entering does not zoom";
    box->OnSensorEnd({player, {}, "", "Player_Ground"});
    EXPECT_EQ(camera.zoomLayers.count("TriggerBox"), 0u) << "only the damage box counts";

    PutPlayerAt(300.0f);
    rig->Frames(2);
    ASSERT_EQ(camera.zoomLayers.count("TriggerBox"), 1u);
    EXPECT_EQ(camera.zoomLayers.at("TriggerBox").tween.to, 1.5f);
    EXPECT_EQ(camera.zoomLayers.at("TriggerBox").tween.duration, 0.25f);
}

// The link holds the actor only while it lives: its deletion empties it (no line, no activation),
// and deleting the trigger takes its listener off the target.
TEST_F(TriggerBoxTest, LinkGoesWithItsTargetAndTheListenerWithTheTrigger)
{
    auto* target = new CountingInteractable(&rig->Data(), Vec2{2000.0f, 500.0f});
    auto* box = new ActorTriggerBox(&rig->Data(), {1000.0f, 600.0f});
    box->linkedObject = target;
    box->properties.Get(3).onChanged.Invoke();
    ASSERT_EQ(target->linkChanged.listeners.size(), 1u);

    rig->Data().debugDraw = true;
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(2100, 700));
    canvas.clear(sf::Color::Black);
    box->Draw(canvas);
    canvas.display();
    EXPECT_TRUE(DrawnNear(canvas.getTexture().copyToImage(), 1500, 550)) << "the link line";

    delete target;
    EXPECT_EQ(box->linkedObject, nullptr);
    canvas.clear(sf::Color::Black);
    box->Draw(canvas);
    canvas.display();
    EXPECT_FALSE(DrawnNear(canvas.getTexture().copyToImage(), 1500, 550));
    box->OnSensorBegin(FromPlayer());  // nothing left to activate

    auto* other = new CountingInteractable(&rig->Data(), Vec2{2000.0f, 500.0f});
    box->linkedObject = other;
    box->ApplyProperties();  // a load sets the link and applies: the trigger listens then too
    ASSERT_EQ(other->linkChanged.listeners.size(), 1u);
    delete box;
    EXPECT_TRUE(other->linkChanged.listeners.empty());
}
