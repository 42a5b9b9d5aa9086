#include "States/LevelEditor/Actors/Interactable/Lift.h"

#include "Enemies/EnemyRig.h"
#include "Support/Pixels.h"

#include "Miscellaneous/Assets/LiftAssetPaths.h"
#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"
#include "States/LevelSelector/GameSelector.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr float Dt = PlayerStageRig::Dt;

struct Piece
{
    const char* name;
    Vec2 offset;  ///< from the lift's position, pixels
    Vec2 size;
};

// The room round a lift, both doors closed.
const std::vector<Piece>& Frame()
{
    static const std::vector<Piece> pieces = {
        {"roof", {0.0f, -225.0f}, {500.0f, 50.0f}},
        {"floor", {0.0f, 290.0f}, {500.0f, 50.0f}},
        {"left wall", {-225.0f, -125.0f}, {50.0f, 150.0f}},
        {"right wall", {225.0f, -125.0f}, {50.0f, 150.0f}},
        {"right door", {225.0f, 105.0f}, {25.0f, 325.0f}},
        {"left door", {-225.0f, 105.0f}, {25.0f, 325.0f}},
    };
    return pieces;
}

std::vector<ActorLevelFloorCollider*> Blocks(const Lift& lift)
{
    return {lift.roof, lift.floor, lift.leftWall, lift.rightWall, lift.rightDoor, lift.leftDoor};
}

Vec2 BodyPixels(b2BodyId body) { return Physics::ToPixels(b2Body_GetPosition(body)); }

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// The block at its place with its size, its body there too.
void ExpectBlock(ActorLevelFloorCollider* block, Vec2 centre, Vec2 size)
{
    ASSERT_NE(block, nullptr);
    ExpectNear(block->position, centre);
    EXPECT_EQ(block->size, size);
    ASSERT_TRUE(b2Body_IsValid(block->body));
    ExpectNear(BodyPixels(block->body), centre, 0.05f);
}

/// Both doors at their closed points.
void ExpectClosed(const Lift& lift)
{
    ExpectBlock(lift.rightDoor, lift.position + Vec2{225.0f, 105.0f}, {25.0f, 325.0f});
    ExpectBlock(lift.leftDoor, lift.position + Vec2{-225.0f, 105.0f}, {25.0f, 325.0f});
}

// Tags of the body's shapes, and whether each is a sensor.
std::vector<std::pair<std::string, bool>> ShapesOf(b2BodyId body)
{
    std::vector<b2ShapeId> shapes(static_cast<size_t>(b2Body_GetShapeCount(body)));
    b2Body_GetShapes(body, shapes.data(), static_cast<int>(shapes.size()));
    std::vector<std::pair<std::string, bool>> tags;
    for (b2ShapeId shape : shapes)
    {
        const auto* userData = static_cast<const ShapeUserData*>(b2Shape_GetUserData(shape));
        tags.emplace_back(userData ? userData->tag : "", b2Shape_IsSensor(shape));
    }
    return tags;
}

// A lift that counts what its sensor reports.
class CountingLift : public Lift
{
public:
    using Lift::Lift;
    int sensorBegins = 0;
    void OnSensorBegin(ContactInfo contact) override
    {
        if (contact.ownTag == "Trigger")
        {
            ++sensorBegins;
        }
        Lift::OnSensorBegin(contact);
    }
};
}

// Lifts on the enemy stage: its floor's top at FloorTop, the camera centred on the frame, and the
// level selector registered (as a stand-in scene) so that a switch to it can be seen being asked.
class LiftTest : public EnemyRigTest
{
protected:
    void SetUp() override
    {
        EnemyRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        // The stage runs in a scratch folder: the lift's pictures come along.
        for (const char* picture : {LiftAssetPaths::Room, LiftAssetPaths::Door})
        {
            const std::filesystem::path source = std::filesystem::path(SKARN_GAME_DIR) / picture;
            ASSERT_TRUE(std::filesystem::exists(source)) << "run the asset generator on Game/ first";
            std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
            std::filesystem::copy_file(source, picture, std::filesystem::copy_options::overwrite_existing);
        }
        selector = &rig->managerRig.Add("GameSelector");
        rig->Floor(-2000.0f, 6000.0f);
    }
    void TearDown() override
    {
        if (rig)
        {
            // A switch asked for by a test is not carried out.
            rig->managerRig.manager->next = nullptr;
            rig->managerRig.manager->state = SceneManager::Running;
        }
        EnemyRigTest::TearDown();
    }

    /// A lift standing on the stage's floor at x.
    template <class T = Lift>
    T* LiftAt(float x)
    {
        return new T(&rig->Data(), {x, EnemyRig::FloorTop - Lift::FloorTop});
    }

    [[nodiscard]] bool SwitchAsked() const { return rig->managerRig.manager->next == selector; }

    RecordingScene* selector = nullptr;  ///< owned by the manager
};

TEST_F(LiftTest, BuildsItsRoomOutOfTheSceneListWithATriggerOnItsBody)
{
    const Vec2 at{1000.0f, 500.0f};
    testing::internal::CaptureStdout();
    auto* lift = new Lift(&rig->Data(), at);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[INFO] Lift created with transition trigger"), std::string::npos) << printed;

    const std::vector<ActorLevelFloorCollider*> blocks = Blocks(*lift);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const Piece& piece = Frame()[i];
        SCOPED_TRACE(piece.name);
        ExpectBlock(blocks[i], at + piece.offset, piece.size);
        EXPECT_EQ(ShapesOf(blocks[i]->body),
                  (std::vector<std::pair<std::string, bool>>{{"Platform", false}}));
        EXPECT_FALSE(blocks[i]->traversable);
        EXPECT_TRUE(blocks[i]->canClimbCorner);
        EXPECT_FALSE(rig->InScene(blocks[i])) << "the lift's own, never saved with the level";
    }
    EXPECT_TRUE(rig->InScene(lift));
    EXPECT_EQ(ShapesOf(lift->body), (std::vector<std::pair<std::string, bool>>{{"Trigger", true}}));
    EXPECT_EQ(b2Body_GetType(lift->body), b3_staticBody);
    ExpectNear(BodyPixels(lift->body), at, 0.05f);
    EXPECT_EQ(lift->depth, 0.0f);
    EXPECT_FALSE(lift->CanResize());

    // The editor's three properties, each laying the room out again.
    ASSERT_EQ(lift->properties.count, 3);
    const char* names[] = {"Position", "Door in rightside", "Anim Time"};
    const int types[] = {Property::Position, Property::Bool, Property::Float};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(lift->properties.Get(i).name, names[i]);
        EXPECT_EQ(lift->properties.Get(i).type, types[i]);
    }
    EXPECT_EQ(lift->properties.Get(2).value, &lift->animTime);
    EXPECT_FLOAT_EQ(lift->properties.Get(2).min, 0.1f);
    EXPECT_FLOAT_EQ(lift->properties.Get(2).max, 10.0f);
}

TEST_F(LiftTest, InTheLevelSelectorItIsSceneryWithoutTrigger)
{
    rig->managerRig.manager->AddScene<GameSelector>("Selector");
    Scene* scenery = rig->managerRig.manager->scenes.at("Selector");
    rig->managerRig.manager->current = scenery;
    auto* lift = new Lift(&rig->Data(), {800.0f, 400.0f});
    EXPECT_EQ(lift->depth, -1.0f);
    EXPECT_TRUE(b2Body_IsValid(lift->body));
    EXPECT_EQ(b2Body_GetShapeCount(lift->body), 0);
    ExpectClosed(*lift);
    delete lift;
    rig->managerRig.manager->current = rig->stage;
}

// The chosen door slides from its closed point to its open point over "Anim Time", from the first
// update on: at every frame it stands at t = elapsed / "Anim Time" of its path. The other never moves.
TEST_F(LiftTest, ChosenDoorFollowsItsPathOverTheAnimTime)
{
    struct Case
    {
        const char* name;
        bool doorOnRight;
        float animTime;
        int direction;
    };
    const Case cases[] = {
        {"right door, 2 s", true, 2.0f, 0},
        {"left door, 0.5 s", false, 0.5f, 0},
        {"right door the other way", true, 1.0f, 1},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Lift* lift = LiftAt(x += 900.0f);
        lift->doorOnRight = c.doorOnRight;
        lift->animTime = c.animTime;
        lift->direction = c.direction;
        ActorLevelFloorCollider* moving = c.doorOnRight ? lift->rightDoor : lift->leftDoor;
        ActorLevelFloorCollider* still = c.doorOnRight ? lift->leftDoor : lift->rightDoor;
        const Vec2 closed = c.doorOnRight ? lift->rightDoorClosed : lift->leftDoorClosed;
        const Vec2 open = c.doorOnRight ? lift->rightDoorOpen : lift->leftDoorOpen;
        const Vec2 stillAt = still->position;
        EXPECT_EQ(open, (closed + Vec2{0.0f, -315.0f}));
        const Vec2 from = c.direction == 0 ? closed : open;
        const Vec2 to = c.direction == 0 ? open : closed;

        const int frames = static_cast<int>(std::ceil(c.animTime / Dt));
        for (int k = 1; k <= frames; ++k)
        {
            rig->Frame();
            const float t = std::min(1.0f, static_cast<float>(k) * Dt / c.animTime);
            ASSERT_NEAR(lift->elapsed, std::min(c.animTime, static_cast<float>(k) * Dt), 1e-4f)
                << "frame " << k;
            ExpectNear(moving->position, from + (to - from) * t, 0.05f);
            ExpectNear(BodyPixels(moving->body), moving->position, 0.05f);
            EXPECT_FALSE(lift->animating) << "the start-up slide is no activation";
        }
        rig->Frames(10);
        ExpectNear(moving->position, to);
        EXPECT_FLOAT_EQ(lift->elapsed, c.animTime);
        EXPECT_EQ(still->position, stillAt);
    }
}

// An "Anim Time" of 0 or below has nothing to share the path over: the door rests where it is.
TEST_F(LiftTest, AnimTimeOfZeroOrBelowLeavesTheDoorAtRest)
{
    for (const float animTime : {0.0f, -1.0f, NAN})
    {
        SCOPED_TRACE(animTime);
        Lift* lift = LiftAt(1500.0f);
        lift->animTime = animTime;
        lift->Interact();
        rig->Frames(20);
        ExpectClosed(*lift);
        EXPECT_FALSE(lift->animating);
        EXPECT_EQ(lift->elapsed, 0.0f);

        // Given a length again, it slides from its closed point.
        lift->animTime = 1.0f;
        rig->Frame();
        ExpectNear(lift->rightDoor->position, lift->rightDoorClosed + Vec2{0.0f, -315.0f * Dt});
        delete lift;
    }
}

// Interact during the start-up slide starts it over from the closed point and uses the lift up;
// any later call only logs.
TEST_F(LiftTest, InteractRestartsTheSlideOnceAndThenOnlyLogs)
{
    Lift* lift = LiftAt(2000.0f);
    rig->Frames(60);
    ASSERT_NEAR(lift->elapsed, 1.0f, 1e-4f);
    EXPECT_FALSE(lift->used);

    testing::internal::CaptureStdout();
    lift->Interact();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[INFO] Toggle lift"), std::string::npos) << printed;
    EXPECT_TRUE(lift->used);
    EXPECT_TRUE(lift->animating);
    EXPECT_EQ(lift->direction, 0);
    EXPECT_EQ(lift->elapsed, 0.0f);
    rig->Frame();
    ExpectNear(lift->rightDoor->position, lift->rightDoorClosed + Vec2{0.0f, -315.0f * Dt / 2.0f});

    const int frames = rig->FramesUntil([&] { return !lift->animating; }, 200);
    EXPECT_NEAR(frames, 119, 1) << "the whole 2 s again";
    ExpectNear(lift->rightDoor->position, lift->rightDoorOpen);

    // Used: a second call changes nothing, even with the door moving again.
    lift->direction = 1;
    lift->elapsed = 0.5f;
    lift->animating = true;
    testing::internal::CaptureStdout();
    lift->Interact();
    printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[INFO] Toggle lift"), std::string::npos) << printed;
    EXPECT_EQ(lift->direction, 1);
    EXPECT_EQ(lift->elapsed, 0.5f);
    EXPECT_TRUE(lift->animating);
    EXPECT_TRUE(lift->used);
}

// Moving the lift, through its property or the editor's gizmo, takes the room along with both doors
// shut; deleting it deletes the room's bodies.
TEST_F(LiftTest, RoomMovesWithTheLiftAndGoesWithIt)
{
    Lift* lift = LiftAt(2500.0f);
    rig->Frames(90);
    ASSERT_GT(lift->rightDoor->position.y - lift->rightDoorOpen.y, -1.0f);
    ASSERT_LT(lift->rightDoor->position.y, lift->rightDoorClosed.y - 100.0f) << "half open";

    struct Move
    {
        const char* name;
        Vec2 to;
        void (*apply)(Lift&);
    };
    const Move moves[] = {
        {"the Position property", {2600.0f, 400.0f}, [](Lift& l) { l.properties.Get(0).onChanged.Invoke(); }},
        {"the gizmo", {2700.0f, 300.0f}, [](Lift& l) { l.ApplyProperties(); }},
    };
    for (const Move& move : moves)
    {
        SCOPED_TRACE(move.name);
        lift->position = move.to;
        move.apply(*lift);
        const std::vector<ActorLevelFloorCollider*> blocks = Blocks(*lift);
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            SCOPED_TRACE(Frame()[i].name);
            ExpectBlock(blocks[i], move.to + Frame()[i].offset, Frame()[i].size);
        }
        ExpectNear(BodyPixels(lift->body), move.to, 0.05f);
        EXPECT_EQ(lift->lastPosition, move.to);
    }

    std::vector<b2BodyId> bodies;
    for (ActorLevelFloorCollider* block : Blocks(*lift))
    {
        bodies.push_back(block->body);
    }
    bodies.push_back(lift->body);
    const int actors = rig->stage->actors->count;
    delete lift;
    EXPECT_EQ(rig->stage->actors->count, actors - 1);
    for (b2BodyId body : bodies)
    {
        EXPECT_FALSE(b2Body_IsValid(body));
    }
}

// The player entering the trigger asks for the level selector; an enemy entering it does not.
TEST_F(LiftTest, OnlyThePlayerOnTheTriggerGoesBackToTheSelector)
{
    const Vec2 feet{500.0f, EnemyRig::FloorTop};
    Player* player = rig->SpawnPlayer(feet);
    ASSERT_NE(player, nullptr);
    const Vec2 feetToBody = player->position - feet;
    auto* lift = LiftAt<CountingLift>(3000.0f);
    HeavyMeleeEnemy* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(3000.0f);
    ASSERT_NE(enemy, nullptr);
    EXPECT_GT(rig->FramesUntil([&] { return lift->sensorBegins > 0; }, 30), 0)
        << "the enemy reached the trigger";
    rig->Frames(5);
    EXPECT_FALSE(SwitchAsked());
    EXPECT_EQ(rig->managerRig.manager->state.load(), SceneManager::Running);

    const int before = lift->sensorBegins;
    player->position = Vec2{2960.0f, EnemyRig::FloorTop} + feetToBody;
    player->SyncBodyTransform();
    EXPECT_GT(rig->FramesUntil([&] { return lift->sensorBegins > before; }, 30), 0);
    EXPECT_TRUE(SwitchAsked());
}

// The room with both doors: the right one slid open by the start-up slide, the left one shut.
TEST_F(LiftTest, DrawsTheRoomWithBothDoors)
{
    const Vec2 at{960.0f, 540.0f};
    auto* lift = new Lift(&rig->Data(), at);
    rig->Frames(150);
    const sf::Image picture = rig->Picture(sf::Color::Magenta);
    picture.saveToFile(
        (std::filesystem::path(SKARN_BINARY_DIR) / "TestWork" / "lift-both-doors.png").string());

    const auto pixel = [&](Vec2 world) {
        const sf::Vector2i p = rig->ScreenPoint(world);
        return picture.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    };
    const sf::Image door = rig->Data().assets->GetTexture(LiftAssetPaths::Door)->copyToImage();
    const sf::Color doorSteel = door.getPixel(LiftAssetPaths::DoorWidth / 2 - 5, 60);
    // The shut left door fills its doorway; the open right one hangs over the wall above it.
    EXPECT_TRUE(Near(pixel(lift->leftDoorClosed + Vec2{-5.0f, -100.0f}), doorSteel, 12));
    EXPECT_TRUE(Near(pixel(lift->rightDoorOpen + Vec2{-5.0f, -100.0f}), doorSteel, 12));
    EXPECT_FALSE(Near(pixel(lift->rightDoorClosed + Vec2{-5.0f, 60.0f}), doorSteel, 12))
        << "the doorway is open";
    // The room itself covers its 500 x 565 around the lift; outside it the backdrop shows.
    EXPECT_FALSE(Near(pixel(at), sf::Color::Magenta, 10));
    EXPECT_TRUE(Near(pixel(at + Vec2{0.0f, -300.0f}), sf::Color::Magenta, 10));
    EXPECT_TRUE(Near(pixel(at + Vec2{-270.0f, 0.0f}), sf::Color::Magenta, 10));
}
