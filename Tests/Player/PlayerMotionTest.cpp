#include "Player/PlayerRig.h"

#include "States/Game/Actor/Player/CornerSensors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The player moved by its keys through real frames: jumps, the coyote window, slopes, one-way
// platforms, walls and dodges.

namespace
{
using namespace PlayerState;
using Key = sf::Keyboard::Key;

constexpr Key RightKey = sf::Keyboard::D;
constexpr Key LeftKey = sf::Keyboard::Q;
constexpr Key DownKey = sf::Keyboard::S;
constexpr Key JumpKey = sf::Keyboard::Space;
constexpr Key RunKey = sf::Keyboard::LShift;
constexpr Key DodgeKey = sf::Keyboard::LAlt;

bool Ignores(const Player& player, const std::string& ray, b2BodyId body)
{
    const std::vector<b2BodyId>& list = player.raycaster->rays.at(ray).ignoreList;
    return std::any_of(list.begin(), list.end(), [&](b2BodyId id) { return id == body; });
}

bool AnyRayIgnores(const Player& player, b2BodyId body)
{
    for (const auto& [name, ray] : player.raycaster->rays)
    {
        if (Ignores(player, name, body))
        {
            return true;
        }
    }
    return false;
}

class PlayerMotionTest : public PlayerRigTest
{
protected:
    /// Back at its spawn point, standing, keys up.
    void Restart(Player* player)
    {
        rig->keys.ReleaseAll();
        ASSERT_TRUE(RespawnPlayer(player));
        rig->Frames(3);
        ASSERT_EQ(player->state, Idle);
    }
    /// From the spawn point, turned right and jumping straight up beside a ledge; whether it grabbed
    /// the ledge on the way up.
    bool JumpBesideTheLedge(Player* player)
    {
        Restart(player);
        rig->Frames(15);  // the respawn restarted the regrab cooldown
        rig->keys.SetKey(RightKey, true);
        rig->Frames(2);
        rig->keys.SetKey(RightKey, false);
        rig->keys.SetKey(JumpKey, true);
        return rig->FramesUntil([&] { return player->state == GrabCorner; }, 30) > 0;
    }
};

// A tap of Jump rises by one frame's speed, about 11 px; Jump held rises until the speed is used up,
// about 180 px in about 0.55 s. Both come back down onto the floor.
TEST_F(PlayerMotionTest, JumpHeightFollowsHowLongJumpIsHeld)
{
    Player* player = StandingPlayer(960.0f);
    ASSERT_NE(player, nullptr);

    struct Case
    {
        const char* name;
        int heldFrames;
        float height;     ///< pixels
        float tolerance;  ///< pixels
    };
    for (const Case& c : {Case{"tap", 1, 11.0f, 0.5f}, Case{"hold", 60, 180.0f, 8.0f}})
    {
        SCOPED_TRACE(c.name);
        const float floor = player->position.y;
        float highest = floor;
        int risingFrames = 0;
        rig->keys.SetKey(JumpKey, true);
        for (int frame = 0; frame < 150; ++frame)
        {
            if (frame == c.heldFrames)
            {
                rig->keys.SetKey(JumpKey, false);
            }
            rig->Frame();
            highest = std::min(highest, player->position.y);
            risingFrames += player->state == Jump ? 1 : 0;
            if (frame > c.heldFrames && player->state == Idle)
            {
                break;
            }
        }
        EXPECT_NEAR(floor - highest, c.height, c.tolerance);
        EXPECT_EQ(player->state, Idle) << "landed again";
        EXPECT_FLOAT_EQ(player->position.y, floor);
        if (c.heldFrames > 1)
        {
            EXPECT_NEAR(risingFrames / 60.0f, std::sqrt(120.0f) / 20.0f, 3.0f / 60.0f);
        }
        else
        {
            EXPECT_EQ(risingFrames, 1) << "the next update cuts the rise";
        }
    }
}

// Walking off the floor's end, Jump still works for 0.1 s; a jump made that way closes the window.
TEST_F(PlayerMotionTest, CoyoteWindowAllowsAJumpJustAfterLeavingTheEdge)
{
    rig->Floor(0.0f, 1000.0f, PlayerRig::FloorTop);
    Player* player = rig->Spawn({900.0f, PlayerRig::FloorTop});
    ASSERT_NE(player, nullptr);
    rig->Frames(5);

    struct Case
    {
        int framesAfterLeaving;
        bool jumps;
    };
    for (const Case& c : {Case{1, true}, Case{5, true}, Case{12, false}})
    {
        SCOPED_TRACE(c.framesAfterLeaving);
        Restart(player);
        rig->keys.SetKey(RightKey, true);
        ASSERT_GT(rig->FramesUntil([&] { return player->state == Fall; }, 60), 0) << "walked off the edge";
        EXPECT_GT(player->position.x, 1000.0f);
        rig->Frames(c.framesAfterLeaving - 1);
        rig->Tap(JumpKey);
        EXPECT_EQ(player->state, c.jumps ? Jump : Fall);
        EXPECT_EQ(player->velocity.y < 0.0f, c.jumps);
        if (c.jumps)
        {
            rig->Frames(2);
            ASSERT_EQ(player->state, Fall);
            rig->Tap(JumpKey);
            EXPECT_EQ(player->state, Fall) << "one jump per window";
        }
    }
}

// A jump from a run carries 11.7 px per frame sideways while a walk key is held; letting go stops the
// sideways motion and holding the key again resumes it.
TEST_F(PlayerMotionTest, RunJumpKeepsTheRunSpeedWhileAWalkKeyIsHeld)
{
    Player* player = StandingPlayer(300.0f);
    ASSERT_NE(player, nullptr);
    rig->keys.SetKey(RunKey, true);
    rig->keys.SetKey(RightKey, true);
    rig->Frames(6);
    ASSERT_EQ(player->state, PlayerState::Run);
    float x = player->position.x;
    rig->Frame();
    EXPECT_NEAR(player->position.x - x, 11.7f, 1e-3f);

    rig->keys.SetKey(JumpKey, true);
    rig->Frame();
    ASSERT_EQ(player->state, Jump);
    EXPECT_NEAR(player->entryVelocity.x, 11.7f, 1e-3f);

    struct Step
    {
        bool rightDown;
        float dx;
    };
    for (const Step& s : {Step{true, 11.7f}, Step{false, 0.0f}, Step{true, 11.7f}})
    {
        SCOPED_TRACE(s.rightDown ? "walk key held" : "walk key up");
        rig->keys.SetKey(RightKey, s.rightDown);
        for (int i = 0; i < 3; ++i)
        {
            x = player->position.x;
            rig->Frame();
            ASSERT_EQ(player->state, Jump) << "still rising";
            EXPECT_NEAR(player->position.x - x, s.dx, 1e-3f);
        }
    }
}

// A floor about 60 degrees steep (hit normal y 0.5) is no landing: the player stays in Fall and is
// pushed along the normal at 3 px per frame, 1.5 of it downward.
TEST_F(PlayerMotionTest, TooSteepFloorPushesThePlayerOffInsteadOfLanding)
{
    rig->Ground();
    rig->Block({960.0f, 700.0f}, {400.0f, 40.0f}, 60.0f);
    Player* player = rig->Spawn({960.0f, 300.0f});
    ASSERT_NE(player, nullptr);
    ASSERT_GT(rig->FramesUntil([&] { return rig->GroundRay().hit; }, 120), 0) << "reached the slope";

    int pushes = 0;
    for (int frame = 0; frame < 20; ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(player->state, Fall);
        if (rig->GroundRay().hit)
        {
            const Vec2 n = rig->GroundRay().lastHit.normal;
            EXPECT_NEAR(n.y, 0.5f, 0.01f);
            EXPECT_NEAR(player->velocity.x, 3.0f * n.x, 1e-3f);
            EXPECT_NEAR(player->velocity.y, 1.5f, 0.03f);
            ++pushes;
        }
        rig->Frame();
    }
    EXPECT_GT(pushes, 5);
}

// WalkDown with a Jump press drops through a one-way floor onto the one below; on a solid floor the
// same keys jump.
TEST_F(PlayerMotionTest, WalkDownAndJumpDropsThroughOnlyATraversableFloor)
{
    for (const bool traversable : {true, false})
    {
        SCOPED_TRACE(traversable ? "one-way floor" : "solid floor");
        // A fresh stage for each: the scratch folder goes before the next one is made.
        rig.reset();
        rig = std::make_unique<PlayerRig>();
        rig->Ground();
        ActorLevelFloorCollider* platform = rig->Floor(700.0f, 1200.0f, 700.0f, 16.0f, traversable);
        Player* player = rig->Spawn({960.0f, 700.0f});
        ASSERT_NE(player, nullptr);
        rig->Frames(20);
        ASSERT_EQ(player->state, Idle);
        ASSERT_FLOAT_EQ(player->position.y, 700.0f);

        rig->keys.SetKey(DownKey, true);
        rig->Tap(JumpKey);
        rig->keys.SetKey(DownKey, false);
        if (traversable)
        {
            EXPECT_EQ(player->state, Fall);
            EXPECT_TRUE(Ignores(*player, "Ground", platform->body));
            ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 120), 0);
            EXPECT_FLOAT_EQ(player->position.y, PlayerRig::FloorTop) << "on the floor below";
            EXPECT_FALSE(AnyRayIgnores(*player, platform->body)) << "seen again once passed";
        }
        else
        {
            EXPECT_EQ(player->state, Jump);
            ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 120), 0);
            EXPECT_FLOAT_EQ(player->position.y, 700.0f) << "back on the same floor";
        }
    }
}

// Jumping up through a one-way platform: the rays ignore it while the box overlaps it, and the
// player lands on top of it on the way down.
TEST_F(PlayerMotionTest, JumpsUpThroughAOneWayPlatformAndLandsOnIt)
{
    rig->Ground();
    ActorLevelFloorCollider* platform = rig->Floor(800.0f, 1120.0f, 840.0f, 16.0f, true);
    Player* player = rig->Spawn({960.0f, PlayerRig::FloorTop});
    ASSERT_NE(player, nullptr);
    rig->Frames(20);
    ASSERT_EQ(player->state, Idle);
    EXPECT_FLOAT_EQ(player->position.y, PlayerRig::FloorTop) << "stands under it";
    EXPECT_TRUE(AnyRayIgnores(*player, platform->body)) << "the box overlaps it";

    rig->keys.SetKey(JumpKey, true);
    ASSERT_GT(rig->FramesUntil([&] { return player->state == Fall; }, 60), 0);
    rig->keys.SetKey(JumpKey, false);
    EXPECT_LT(player->position.y, 840.0f) << "the feet rose above it";
    EXPECT_FALSE(AnyRayIgnores(*player, platform->body));
    ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 120), 0);
    EXPECT_FLOAT_EQ(player->position.y, 840.0f) << "landed on top";
}

// A wall on the right: the box's contact lists it, walking right does nothing, walking left works
// and leaving the wall empties the list.
TEST_F(PlayerMotionTest, WallOnTheRightBlocksOnlyWalkingRight)
{
    rig->Ground();
    ActorLevelFloorCollider* wall = rig->Block({1300.0f, 760.0f}, {80.0f, 400.0f});
    Player* player = StandingPlayer(1150.0f);
    ASSERT_NE(player, nullptr);

    rig->keys.SetKey(RightKey, true);
    ASSERT_GT(rig->FramesUntil([&] { return !player->rightWalls.empty(); }, 60), 0);
    EXPECT_TRUE(player->rightWalls.front() == wall->body);
    EXPECT_TRUE(player->leftWalls.empty());
    const float x = player->position.x;
    rig->Frames(10);
    EXPECT_NEAR(player->position.x, x, 0.5f) << "pressing on does not move it";
    EXPECT_EQ(player->state, Idle);

    rig->keys.SetKey(RightKey, false);
    rig->keys.SetKey(LeftKey, true);
    rig->Frames(10);
    EXPECT_EQ(player->state, Walk);
    EXPECT_LT(player->position.x, x - 30.0f);
    EXPECT_TRUE(player->rightWalls.empty()) << "the contact ended";
}

// A back dodge from Idle: against the facing, about 300 px in 0.15 s, without turning; ghosts in the
// six colours along the way, gone half a second later.
TEST_F(PlayerMotionTest, BackDodgeFromIdleCoversAboutThreeHundredPixels)
{
    Player* player = StandingPlayer(600.0f);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Facing(), -1);
    const float x = player->position.x;

    rig->Tap(DodgeKey);
    ASSERT_EQ(player->state, DodgeBack);
    EXPECT_FALSE(b2Shape_IsValid(player->ignoreShape)) << "no wide box for a dodge from Idle";
    EXPECT_FALSE(player->CanBeHit());
    const int frames = rig->FramesUntil([&] { return player->state == Idle; }, 30);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames / 60.0f, 0.15f, 2.0f / 60.0f);
    EXPECT_NEAR(player->position.x - x, 300.0f, 35.0f);
    EXPECT_EQ(player->Facing(), -1) << "did not turn";
    EXPECT_FLOAT_EQ(player->position.y, PlayerRig::FloorTop);

    const std::vector<AfterImage>& ghosts = player->dodgeTrail.ghosts;
    EXPECT_GE(ghosts.size(), 20u) << "about one per 10 px";
    const sf::Color six[] = {sf::Color::Red,    sf::Color::Green,   sf::Color::Blue,
                             sf::Color::Yellow, sf::Color::Magenta, sf::Color::Cyan};
    for (const AfterImage& ghost : ghosts)
    {
        sf::Color colour = ghost.sprite.getColor();
        EXPECT_EQ(colour.a, 100);
        colour.a = 255;
        EXPECT_NE(std::find(std::begin(six), std::end(six), colour), std::end(six));
    }
    rig->Frames(36);
    EXPECT_TRUE(player->dodgeTrail.ghosts.empty());
}

// A back dodge goes against the facing, so the wall behind the player must stop it: it ends against
// the wall on the floor, not inside the wall or up on top of it.
TEST_F(PlayerMotionTest, BackDodgeStopsAtTheWallBehind)
{
    rig->Ground();
    rig->Block({760.0f, 760.0f}, {80.0f, 400.0f});  // left face at x 720
    Player* player = StandingPlayer(640.0f);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Facing(), -1);

    rig->Tap(DodgeKey);
    ASSERT_EQ(player->state, DodgeBack);
    ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 30), 0);
    rig->Frames(10);
    // The contact shows after the step that made it, so it may sink up to one update's travel in.
    EXPECT_LE(player->position.x, 720.0f - player->bodyWidth / 2.0f + player->dodgeSpeed)
        << "stopped at the wall";
    EXPECT_FLOAT_EQ(player->position.y, PlayerRig::FloorTop) << "still on the floor";
    EXPECT_EQ(player->Facing(), -1);
}

// The next dodge is possible 0.3 s after one ended, not before.
TEST_F(PlayerMotionTest, DodgeCooldownLastsThreeTenthsOfASecond)
{
    Player* player = StandingPlayer(600.0f);
    ASSERT_NE(player, nullptr);

    struct Case
    {
        int framesAfterEnd;
        bool dodges;
    };
    for (const Case& c : {Case{10, false}, Case{20, true}})
    {
        SCOPED_TRACE(c.framesAfterEnd);
        rig->Frames(30);
        rig->Tap(DodgeKey);
        ASSERT_EQ(player->state, DodgeBack);
        ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 30), 0);
        rig->Frames(c.framesAfterEnd - 1);
        rig->Tap(DodgeKey);
        EXPECT_EQ(player->state, c.dodges ? DodgeBack : Idle);
        rig->FramesUntil([&] { return player->state == Idle; }, 30);
    }
}

// A forward dodge toward the floor's end stops at the edge: the player is put back 20 px and the walk
// key toward the edge does nothing until it has been let go.
TEST_F(PlayerMotionTest, DodgeStopsAtAnEdgeAndLocksTheWalkKeyUntilReleased)
{
    rig->Floor(0.0f, 1000.0f, PlayerRig::FloorTop);
    Player* player = rig->Spawn({760.0f, PlayerRig::FloorTop});
    ASSERT_NE(player, nullptr);
    rig->Frames(20);

    rig->keys.SetKey(RightKey, true);
    rig->Frames(2);
    ASSERT_EQ(player->state, Walk);
    rig->Tap(DodgeKey);
    ASSERT_EQ(player->state, DodgeForeward);
    float before = player->position.x;
    for (int frame = 0; frame < 30 && player->state == DodgeForeward; ++frame)
    {
        before = player->position.x;
        rig->Frame();
    }
    ASSERT_EQ(player->state, Idle);
    EXPECT_NEAR(player->position.x, before - 20.0f, 0.01f) << "put back by half the body";
    EXPECT_LT(player->position.x, 1000.0f);
    EXPECT_FALSE(player->walkRightAllowed);

    const float x = player->position.x;
    rig->Frames(10);
    EXPECT_EQ(player->state, Idle) << "standing, not falling";
    EXPECT_FLOAT_EQ(player->position.x, x) << "the held key does not move it";

    rig->keys.SetKey(RightKey, false);
    rig->Frame();
    EXPECT_TRUE(player->walkRightAllowed);
    rig->keys.SetKey(RightKey, true);
    rig->Frames(2);
    EXPECT_EQ(player->state, Walk);
    EXPECT_GT(player->position.x, x);
}

// Hanging from a ledge on the player's right (the top left corner of a block): Jump alone does
// nothing, Jump with the walk key away from the ledge jumps off at 9 px per frame, toward it climbs
// onto the block when the block allows climbing, and with WalkDown lets go.
TEST_F(PlayerMotionTest, HangingFromALedgeOffersJumpingOffClimbingAndLettingGo)
{
    rig->Ground();
    ActorLevelFloorCollider* block = rig->Block({1200.0f, 720.0f}, {400.0f, 40.0f});
    block->cornerLeftEnabled = true;
    block->ApplyProperties();
    Player* player = rig->Spawn({960.0f, PlayerRig::FloorTop});
    ASSERT_NE(player, nullptr);

    struct Case
    {
        const char* name;
        Key with;  ///< held with the Jump press; Unknown: none
        int expected;
    };
    const Case cases[] = {
        {"jump alone", Key::Unknown, GrabCorner},
        {"jump away", LeftKey, Jump},
        {"climb", RightKey, ClimbCorner},
        {"let go", DownKey, Fall},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(JumpBesideTheLedge(player)) << "grabbed the ledge";
        rig->keys.SetKey(JumpKey, false);
        rig->Frame();
        ASSERT_EQ(player->state, GrabCorner);
        EXPECT_EQ(player->upperCorner->side, "Right");
        EXPECT_EQ(player->position, Vec2(1000.0f - 20.0f, 700.0f + 180.0f)) << "the head at the ledge";

        if (c.with != Key::Unknown)
        {
            rig->keys.SetKey(c.with, true);
        }
        rig->Tap(JumpKey);
        EXPECT_EQ(player->state, c.expected);
        switch (c.expected)
        {
        case GrabCorner:
            rig->Frames(5);
            EXPECT_EQ(player->state, GrabCorner);
            EXPECT_EQ(player->position, Vec2(980.0f, 880.0f));
            break;
        case Jump:
        {
            EXPECT_EQ(player->Facing(), -1);
            const float x = player->position.x;
            rig->Frame();
            EXPECT_NEAR(player->position.x - x, -9.0f, 1e-3f);
            break;
        }
        case ClimbCorner:
            EXPECT_EQ(player->position, Vec2(1000.0f + 20.0f, 700.0f))
                << "on the block from the first update";
            ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 120), 0);
            rig->keys.ReleaseAll();
            rig->Frames(10);
            EXPECT_EQ(player->state, Idle);
            EXPECT_FLOAT_EQ(player->position.y, 700.0f) << "stands on the block";
            EXPECT_TRUE(player->spriteFollowsPosition);
            break;
        case Fall:
            rig->keys.ReleaseAll();
            ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 60), 0);
            EXPECT_FLOAT_EQ(player->position.y, PlayerRig::FloorTop) << "back on the floor";
            break;
        default:
            break;
        }
        rig->keys.ReleaseAll();
    }

    // A ledge that cannot be climbed cannot be grabbed either.
    block->canClimbCorner = false;
    block->ApplyProperties();
    EXPECT_FALSE(JumpBesideTheLedge(player));
}
}
