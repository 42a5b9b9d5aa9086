/*
 * Checks how the player turns contact reports into state, first with hand-made calls and then in a
 * simulated run. Three tests call ClassifySlopeContact, OnContactBegin and OnContactEnd directly
 * with made-up normals and tags, so each rule can be tried alone. They look at the body ids held
 * in the wall, floor and ceiling lists and in the ignore lists of the rays, which are the state
 * those handlers share. The last test walks the player into a wall, rebuilds the colliders and
 * expects one frame to clear the ids that died.
 */
#include "Player/PlayerRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// How the player's solid box sorts what it touches: the slope test, the wall, floor and ceiling
// lists, one-way platforms hidden from the rays, and ids that a rebuilt collider leaves behind.

namespace
{
using namespace PlayerState;

// Own-shape tag that the handlers act on. The same report sent under "Ignore" leaves the lists,
// velocity and rays as they were.
constexpr const char* BoxTag = "Player_Damage_Zone";

// Counts instead of just searching because a body may be listed more than once: a flat floor and a
// wall report from one block give two right-wall entries.
size_t CountOf(const std::vector<b2BodyId>& list, b2BodyId body)
{
    return static_cast<size_t>(std::count(list.begin(), list.end(), body));
}

// Stops at the first ray that lists the body, so a false result speaks for all the rays.
bool AnyRayIgnores(const Player& player, b2BodyId body)
{
    for (const auto& [name, ray] : player.raycaster->rays)
    {
        if (CountOf(ray.ignoreList, body) > 0)
        {
            return true;
        }
    }
    return false;
}

// An id stops being valid once its body is destroyed, which is how a leftover entry shows. An
// empty list passes, so a caller that expects no entries has to check for that separately.
bool AllValid(const std::vector<b2BodyId>& list)
{
    return std::all_of(list.begin(), list.end(), [](b2BodyId id) { return b2Body_IsValid(id); });
}

class PlayerContactTest : public PlayerRigTest
{
protected:
    // Empties the player's bookkeeping only; the physics world is untouched. Counts taken
    // afterwards come from the reports a test sends, not from spawning or an earlier case.
    void ClearContacts(Player& player)
    {
        player.leftWalls.clear();
        player.rightWalls.clear();
        player.floors.clear();
        player.ceilings.clear();
        for (auto& [name, ray] : player.raycaster->rays)
        {
            ray.ignoreList.clear();
        }
    }
};

// n points from the player's box toward the other shape, physics axes (y up). The band of 30 to 60
// degrees away from straight up is a sloped ceiling, 130 to 160 a sloped floor; the side says which
// horizontal motion the rays stop seeing it for.
TEST_F(PlayerContactTest, ClassifySlopeContactFindsTheTwoSlopeBands)
{
    Player* player = rig->Spawn({960.0f, PlayerRig::FloorTop});
    ASSERT_NE(player, nullptr);

    struct Case
    {
        const char* name;
        const char* tag;
        Vec2 n;
        bool isSlope;
        int side;  ///< checked for slopes only
    };
    // The angle is measured from straight up, so a floor's steepness is 180 minus it. For {0.5,
    // -0.866} the angle is 150 degrees, a floor 30 degrees steep and inside the band; 19 degrees
    // steep means 161, just outside. The same sign of x gives opposite sides on floors and
    // ceilings: positive x is side 1 under the player but side 2 above. The rows one degree either
    // side of a limit pin the band edges.
    const Case cases[] = {
        {"floor under, descending left", "Platform", {0.5f, -0.866f}, true, 1},
        {"floor under, descending right", "Platform", {-0.5f, -0.866f}, true, 2},
        {"ceiling above, rising right", "Platform", {0.707f, 0.707f}, true, 2},
        {"ceiling above, rising left", "Platform", {-0.707f, 0.707f}, true, 1},
        {"flat floor", "Platform", {0.0f, -1.0f}, false, 0},
        {"flat ceiling", "Platform", {0.0f, 1.0f}, false, 0},
        {"wall on the right", "Platform", {1.0f, 0.0f}, false, 0},
        {"29 degrees off the ceiling", "Platform", {0.4848f, 0.8746f}, false, 0},
        {"31 degrees off the ceiling", "Platform", {0.5150f, 0.8572f}, true, 2},
        {"59 degrees off the ceiling", "Platform", {0.8572f, 0.5150f}, true, 2},
        {"61 degrees off the ceiling", "Platform", {0.8746f, 0.4848f}, false, 0},
        {"floor 19 degrees steep", "Platform", {0.3256f, -0.9455f}, false, 0},
        {"floor 21 degrees steep", "Platform", {0.3584f, -0.9336f}, true, 1},
        {"floor 49 degrees steep", "Platform", {0.7547f, -0.6561f}, true, 1},
        {"floor 51 degrees steep", "Platform", {0.7771f, -0.6293f}, false, 0},
        {"slope of an enemy", "Enemy", {0.5f, -0.866f}, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Player::SlopeContact result = player->ClassifySlopeContact(c.tag, c.n);
        EXPECT_EQ(result.isSlope, c.isSlope);
        if (c.isSlope)
        {
            EXPECT_EQ(result.side, c.side);
        }
    }
}

// One begin report of the box against a platform, by normal: which list it joins, which velocity
// component stops, and whether the rays stop seeing the platform.
TEST_F(PlayerContactTest, ContactBeginSortsPlatformsByNormal)
{
    Player* player = rig->Spawn({960.0f, 500.0f});
    ASSERT_NE(player, nullptr);
    // The handlers store body ids, so the reports need real colliders. Both lie well away from the
    // player.
    ActorLevelFloorCollider* solid = rig->Block({300.0f, 300.0f}, {100.0f, 40.0f});
    ActorLevelFloorCollider* oneWay = rig->Block({300.0f, 200.0f}, {100.0f, 40.0f}, 0.0f, true);

    // The defaults describe a solid platform met by the player's own box while moving right, with
    // no effect expected. A row names just what differs, in the order of the fields, as designated
    // initializers require.
    struct Case
    {
        const char* name;
        Vec2 n;
        bool traversable = false;
        float vx = 5.0f;
        const char* otherTag = "Platform";
        const char* ownTag = BoxTag;
        bool withOther = true;
        // Expected:
        int left = 0;
        int right = 0;
        int floors = 0;
        int ceilings = 0;
        bool stopsX = false;
        bool stopsY = false;
        bool hidden = false;  ///< every ray ignores the platform
    };
    // A normal of {0.94, -0.342} is 110 degrees from up, a floor 70 degrees steep, so it counts as
    // a wall. {0.4, 0.9165} is about 24 degrees from up, short of the slope band: the solid block
    // then joins no list, while the one-way platform is still hidden.
    const Case cases[] = {
        {.name = "wall on the right", .n = {1.0f, 0.0f}, .right = 1, .stopsX = true},
        {.name = "wall on the left", .n = {-1.0f, 0.0f}, .left = 1, .stopsX = true},
        {.name = "flat floor, also a right wall",
         .n = {0.0f, -1.0f},
         .right = 1,
         .floors = 1,
         .stopsX = true,
         .stopsY = true},
        {.name = "solid ceiling", .n = {0.0f, 1.0f}, .ceilings = 1, .stopsY = true},
        {.name = "steep wall under the right", .n = {0.94f, -0.342f}, .right = 1, .stopsX = true},
        {.name = "nearly flat solid ceiling", .n = {0.4f, 0.9165f}},
        {.name = "one-way from below", .n = {0.0f, 1.0f}, .traversable = true, .hidden = true},
        {.name = "one-way from above", .n = {0.0f, -1.0f}, .traversable = true, .hidden = true},
        {.name = "one-way from below at an angle", .n = {0.4f, 0.9165f}, .traversable = true, .hidden = true},
        {.name = "one-way side", .n = {1.0f, 0.0f}, .traversable = true, .right = 1, .stopsX = true},
        {.name = "moving down a slope", .n = {0.5f, -0.866f}, .vx = -5.0f, .hidden = true},
        {.name = "moving up a slope", .n = {0.5f, -0.866f}, .vx = 5.0f},
        {.name = "moving down the other slope", .n = {-0.5f, -0.866f}, .vx = 5.0f, .hidden = true},
        {.name = "not a platform", .n = {1.0f, 0.0f}, .otherTag = "corner_left"},
        {.name = "the dodge box", .n = {1.0f, 0.0f}, .ownTag = "Ignore"},
        {.name = "no other actor", .n = {1.0f, 0.0f}, .withOther = false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearContacts(*player);
        ActorLevelFloorCollider* other = c.traversable ? oneWay : solid;
        // Set again for every case because a report may zero either component. Both start non-zero
        // so that a stop can be told from no change.
        player->velocity = {c.vx, -3.0f};

        // When the report carries no actor, the checks below still look for the solid block's id
        // and must not find it.
        player->OnContactBegin({c.withOther ? other : nullptr, c.n, c.ownTag, c.otherTag});

        EXPECT_EQ(CountOf(player->leftWalls, other->body), static_cast<size_t>(c.left));
        EXPECT_EQ(CountOf(player->rightWalls, other->body), static_cast<size_t>(c.right));
        EXPECT_EQ(CountOf(player->floors, other->body), static_cast<size_t>(c.floors));
        EXPECT_EQ(CountOf(player->ceilings, other->body), static_cast<size_t>(c.ceilings));
        EXPECT_FLOAT_EQ(player->velocity.x, c.stopsX ? 0.0f : c.vx);
        EXPECT_FLOAT_EQ(player->velocity.y, c.stopsY ? 0.0f : -3.0f);
        EXPECT_EQ(AnyRayIgnores(*player, other->body), c.hidden);
    }
}

// Each end report takes one entry out of the first list holding the body, and shows the body to
// every ray again.
TEST_F(PlayerContactTest, ContactEndUndoesOneBeginAtATime)
{
    Player* player = rig->Spawn({960.0f, 500.0f});
    ASSERT_NE(player, nullptr);
    ActorLevelFloorCollider* block = rig->Block({300.0f, 300.0f}, {100.0f, 40.0f});
    ClearContacts(*player);
    // This flat-floor report adds one right-wall and one floor entry; the wall report after it
    // adds the second right-wall entry.
    const ContactInfo floor{block, {0.0f, -1.0f}, BoxTag, "Platform"};
    player->OnContactBegin(floor);
    player->OnContactBegin({block, {1.0f, 0.0f}, BoxTag, "Platform"});
    ASSERT_EQ(CountOf(player->rightWalls, block->body), 2u);
    ASSERT_EQ(CountOf(player->floors, block->body), 1u);
    // Asked twice, so that a single end report has to clear whatever both calls left in the rays.
    player->raycaster->IgnoreBody(block->body);
    player->raycaster->IgnoreBody(block->body);

    player->OnContactEnd({block, {0.0f, 0.0f}, "Ignore", "Platform"});
    EXPECT_EQ(CountOf(player->rightWalls, block->body), 2u) << "the dodge box's end is not the body's";
    EXPECT_TRUE(AnyRayIgnores(*player, block->body));

    // Right walls are searched before floors, so 2 and 1 become 1 and 1, then 0 and 1, then 0 and
    // 0. The end reports carry a zero normal: the body id picks the entry, not the direction.
    const int expected[][2] = {{1, 1}, {0, 1}, {0, 0}};  // right walls, floors after each end
    for (const auto& after : expected)
    {
        player->OnContactEnd({block, {0.0f, 0.0f}, BoxTag, "Platform"});
        EXPECT_EQ(CountOf(player->rightWalls, block->body), static_cast<size_t>(after[0]));
        EXPECT_EQ(CountOf(player->floors, block->body), static_cast<size_t>(after[1]));
        EXPECT_FALSE(AnyRayIgnores(*player, block->body)) << "every occurrence leaves every ray";
    }
    player->OnContactEnd({block, {0.0f, 0.0f}, BoxTag, "Platform"});
    EXPECT_TRUE(player->floors.empty()) << "an extra end changes nothing";
}

// A collider rebuilt elsewhere while the player touches it never reports the end of that touch: the
// player drops the dead ids itself, so the wall stops blocking and the rays lose the stale entry.
TEST_F(PlayerContactTest, RebuiltCollidersLeaveNoDeadIdsBehind)
{
    rig->Ground();
    ActorLevelFloorCollider* wall = rig->Block({1300.0f, 760.0f}, {80.0f, 400.0f});
    ActorLevelFloorCollider* oneWay = rig->Floor(1080.0f, 1240.0f, 840.0f, 16.0f, true);
    Player* player = StandingPlayer(1150.0f);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(AnyRayIgnores(*player, oneWay->body)) << "the box stands in the one-way platform";

    rig->keys.SetKey(sf::Keyboard::D, true);
    // Real contact fills the list here, so the entry is one that the simulation made. D is
    // released afterwards but the player stays at the wall.
    ASSERT_GT(rig->FramesUntil([&] { return !player->rightWalls.empty(); }, 60), 0);
    rig->keys.SetKey(sf::Keyboard::D, false);
    rig->Frames(2);
    // Copied before the rebuild, since the old ids are needed to prove that ApplyProperties
    // destroyed those bodies.
    const b2BodyId oldWall = wall->body;
    const b2BodyId oldOneWay = oneWay->body;

    // Both new places are far from the player, so the rebuilt bodies cannot add fresh contacts
    // that would blur the checks.
    wall->position = {1800.0f, 760.0f};
    wall->ApplyProperties();
    oneWay->position = {300.0f, 848.0f};
    oneWay->ApplyProperties();
    ASSERT_FALSE(b2Body_IsValid(oldWall));
    ASSERT_FALSE(b2Body_IsValid(oldOneWay));
    // The player gets a single frame to drop the dead ids.
    rig->Frame();

    for (const std::vector<b2BodyId>* list :
         {&player->leftWalls, &player->rightWalls, &player->floors, &player->ceilings})
    {
        EXPECT_TRUE(AllValid(*list));
    }
    for (const auto& [name, ray] : player->raycaster->rays)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AllValid(ray.ignoreList));
    }
    // Validity alone would also accept a live body still listed as a wall, so the list must be
    // empty too.
    EXPECT_TRUE(player->rightWalls.empty());

    const float x = player->position.x;
    rig->keys.SetKey(sf::Keyboard::D, true);
    rig->Frames(10);
    EXPECT_EQ(player->state, Walk);
    // More than 30 px in 10 frames is over 3 px a frame, which a player still held by a stale wall
    // entry would not cover.
    EXPECT_GT(player->position.x, x + 30.0f) << "walks on where the wall was";
}
}
