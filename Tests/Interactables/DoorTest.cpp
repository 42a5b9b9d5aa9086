#include "Interactables/InteractableStage.h"

#include "Miscellaneous/Assets/DoorLeverAssetPaths.h"
#include "Miscellaneous/Registry/ActorRegistry.h"
#include "States/LevelEditor/Actors/LevelDoor.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

class DoorTest : public InteractableStageTest
{
protected:
    /// A dynamic 20 x 20 box of the given category, its centre at the given point, that falls.
    b2BodyId FallingBox(Vec2 at, uint64_t category)
    {
        const b2BodyId box =
            Physics::CreateBody(data.worldId, 1, {at.x, at.y, 0.0f, 0.0f, 0.0f}, nullptr, true);
        const b2ShapeId shape = Physics::AddBox(box, {0.0f, 0.0f, 0.0f, 20.0f, 20.0f}, "Probe");
        Physics::SetCategoryBits(shape, category);
        return box;
    }
    float YOf(b2BodyId body) { return Physics::ToPixels(b2Body_GetPosition(body)).y; }
};

// The door's body for each state, set the way the inspector sets it (the value, then its listener):
// only a closed door with a collider has a box, and that box stops only the player's category.
TEST_F(DoorTest, BodyHoldsABlockingBoxOnlyWhenClosedWithACollider)
{
    struct Case
    {
        bool hasCollider;
        bool open;
        bool box;
    };
    const Case cases[] = {
        {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    LevelDoor* door = Make<LevelDoor>(Vec2{300.0f, 200.0f});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("collider ") + (c.hasCollider ? "on" : "off") +
                     (c.open ? ", open" : ", closed"));
        door->hasCollider = c.hasCollider;
        Changed(door, "Has Collider");
        door->isOpen = c.open;
        Changed(door, "Is Activated");

        const std::vector<b2ShapeId> shapes = ShapesOf(door->body);
        const sf::FloatRect bounds = door->GetBounds();
        if (!c.box)
        {
            EXPECT_TRUE(shapes.empty());
            EXPECT_EQ(bounds, sf::FloatRect(300.0f, 200.0f, 0.0f, 0.0f)) << "an empty box at the position";
            continue;
        }
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(TagOf(shapes[0]), "Platform");
        EXPECT_FALSE(b2Shape_IsSensor(shapes[0]));
        const b3Filter filter = b2Shape_GetFilter(shapes[0]);
        EXPECT_EQ(filter.categoryBits, 0x1u);
        EXPECT_EQ(filter.maskBits, 0x4u);
        EXPECT_NEAR(bounds.width, 64.0f, 0.5f);
        EXPECT_NEAR(bounds.height, 128.0f, 0.5f);
        EXPECT_NEAR(bounds.left, 268.0f, 0.5f);
        EXPECT_NEAR(bounds.top, 136.0f, 0.5f);
    }
}

// In a stepping world: a closed door holds up what falls on it in the player's category and lets
// anything else through; once opened, it holds up nothing.
TEST_F(DoorTest, ClosedDoorStopsOnlyThePlayersCategory)
{
    LevelDoor* door = Make<LevelDoor>(Vec2{300.0f, 300.0f});
    door->size = {400.0f, 40.0f};
    door->ApplyProperties();
    for (const bool open : {false, true})
    {
        SCOPED_TRACE(open ? "open" : "closed");
        door->isOpen = open;
        Changed(door, "Is Activated");
        const b2BodyId player = FallingBox({250.0f, 200.0f}, 0x4);
        const b2BodyId other = FallingBox({350.0f, 200.0f}, 0x1);
        for (int i = 0; i < 90; ++i)
        {
            b2World_Step(data.worldId, 1.0f / 60.0f, 4);
        }
        if (open)
        {
            EXPECT_GT(YOf(player), 400.0f) << "fell through the open door";
        }
        else
        {
            EXPECT_NEAR(YOf(player), 270.0f, 2.0f) << "resting on the door's top (280)";
        }
        EXPECT_GT(YOf(other), 400.0f) << "not the player's category";
        Physics::DestroyBody(player);
        Physics::DestroyBody(other);
    }
}

// Toggle flips the state and rebuilds the body when the door has a collider; without one it flips
// only the state.
TEST_F(DoorTest, ToggleFlipsTheStateAndTheBody)
{
    LevelDoor* door = Make<LevelDoor>(Vec2{100.0f, 100.0f});
    door->Toggle();
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(ShapesOf(door->body).empty());
    door->Toggle();
    EXPECT_FALSE(door->isOpen);
    EXPECT_EQ(ShapesOf(door->body).size(), 1u);

    door->hasCollider = false;
    const b2BodyId before = door->body;
    door->Toggle();
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(door->body, before) << "nothing to rebuild";
}

// The picture shows the closed half while closed and the open half while open; the state's outline
// is red or green with or without a collider. A door closed without a rebuild gets its box at the next
// drawn frame, and only once.
TEST_F(DoorTest, DrawShowsTheStatesHalfAndOutlineAndRebuildsAClosedBodyOnce)
{
    const int half = static_cast<int>(DoorLeverAssetPaths::DoorFrameWidth);
    const int height = static_cast<int>(DoorLeverAssetPaths::DoorHeight);
    LevelDoor* door = Make<LevelDoor>(Vec2{300.0f, 200.0f});
    ASSERT_NE(door->sprite, nullptr);
    EXPECT_EQ(door->sprite->sprite.getTextureRect(), sf::IntRect(0, 0, half, height)) << "a new door";

    struct Case
    {
        bool hasCollider;
        bool open;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}})
    {
        SCOPED_TRACE(std::string("collider ") + (c.hasCollider ? "on" : "off") +
                     (c.open ? ", open" : ", closed"));
        door->hasCollider = c.hasCollider;
        door->isOpen = c.open;
        const sf::Image picture = Drawn(door);
        EXPECT_EQ(door->sprite->sprite.getTextureRect(), sf::IntRect(c.open ? half : 0, 0, half, height));
        EXPECT_EQ(door->sprite->sprite.getOrigin(), sf::Vector2f(half * 0.5f, height * 0.5f));
        // The outline lies 0 to 2 px outside the 64 x 128 rectangle, beside the picture.
        const sf::Color outline = picture.getPixel(300 + 33, 200);
        EXPECT_TRUE(c.open ? IsGreen(outline) : IsRed(outline))
            << int(outline.r) << "," << int(outline.g) << "," << int(outline.b);
        // The closed half's steel is drawn at the centre; the open doorway lets the black through
        // (apart from the translucent rectangle).
        const sf::Color centre = picture.getPixel(300, 200);
        EXPECT_EQ(centre.b > 80, !c.open) << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
    }

    // Opened, then closed by its field alone: no box until the next frame rebuilds it.
    door->hasCollider = true;
    door->isOpen = true;
    Changed(door, "Is Activated");
    door->isOpen = false;
    EXPECT_TRUE(ShapesOf(door->body).empty());
    static_cast<void>(Drawn(door));
    EXPECT_EQ(ShapesOf(door->body).size(), 1u);
    EXPECT_TRUE(door->closedBodyBuilt);
    const b2BodyId rebuilt = door->body;
    static_cast<void>(Drawn(door));
    EXPECT_EQ(door->body, rebuilt) << "rebuilt once per closing";
}

// Sizes the inspector would refuse, read from a file or set by SetSize: stored as given, and the body
// is what the glue can build, in a world that still steps.
TEST_F(DoorTest, UnusableSizesAreKeptAndBuildABoxTheGlueAccepts)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vec2 sizes[] = {{0.0f, 128.0f}, {-64.0f, -128.0f}, {nan, 10.0f}, {inf, 10.0f}, {1e30f, 1e30f}};
    LevelDoor* door = Make<LevelDoor>(Vec2{100.0f, 100.0f});
    for (const Vec2 size : sizes)
    {
        SCOPED_TRACE(size.ToString());
        door->SetSize(size);
        door->ApplyProperties();
        const Vec2 kept = door->GetSize();
        EXPECT_TRUE(kept.x == size.x || (std::isnan(kept.x) && std::isnan(size.x))) << "stored unchanged";
        EXPECT_EQ(kept.y, size.y);
        ASSERT_EQ(ShapesOf(door->body).size(), 1u);
        const sf::FloatRect bounds = door->GetBounds();
        EXPECT_TRUE(std::isfinite(bounds.width) && std::isfinite(bounds.height));
        EXPECT_LE(bounds.width, 100001.0f);
        b2World_Step(data.worldId, 1.0f / 60.0f, 4);
    }
}

// Made by the registry the way a level makes it: the door defaults, its seven properties in order
// with their ranges, one listener each, and its log line.
TEST_F(DoorTest, RegistryMakesADefaultDoorWithItsSevenProperties)
{
    testing::internal::CaptureStdout();
    Actor* made = ActorRegistry::Instance().factories.at("LevelDoor")(&data, {12.0f, 34.0f});
    const std::string printed = testing::internal::GetCapturedStdout();
    actors.emplace_back(made);
    auto* door = dynamic_cast<LevelDoor*>(made);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetTypeName(), "LevelDoor");
    EXPECT_NE(printed.find("Created Door at position " + Vec2(12.0f, 34.0f).ToString()), std::string::npos)
        << printed;
    EXPECT_EQ(door->GetSize(), Vec2(64.0f, 128.0f));
    EXPECT_FALSE(door->isOpen);
    EXPECT_TRUE(door->hasCollider);
    EXPECT_EQ(door->moveSpeed, 128.0f);

    const std::vector<std::string> names = {"Position",     "Size",         "Rotation",   "Move Speed",
                                            "Is Activated", "Has Collider", "Sprite Size"};
    EXPECT_EQ(PropertyNames(door), names);
    const float ranges[][2] = {{0, 0}, {1, 500}, {0, 360}, {1, 300}, {0, 0}, {0, 0}, {0.1f, 10}};
    for (size_t i = 0; i < door->properties.count; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(door->properties.Get(i).min, ranges[i][0]);
        EXPECT_EQ(door->properties.Get(i).max, ranges[i][1]);
        EXPECT_EQ(door->properties.Get(i).onChanged.listeners.size(), 1u);
    }

    // "Move Speed" is kept and changes nothing.
    door->moveSpeed = 10.0f;
    Changed(door, "Move Speed");
    EXPECT_EQ(ShapesOf(door->body).size(), 1u);
    EXPECT_FALSE(door->isOpen);
}
