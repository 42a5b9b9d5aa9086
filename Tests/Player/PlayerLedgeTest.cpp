#include "Player/AttackRig.h"

#include "States/Game/Actor/Player/CornerSensors.h"

#include <gtest/gtest.h>

#include <string>

// The player catching the ledges of floor colliders by its head sensors, hanging there, and leaving
// the hang by the four key choices; and the short wait before another ledge can be caught.

namespace
{
using namespace PlayerState;
using Key = sf::Keyboard::Key;

constexpr float FloorTop = PlayerRig::FloorTop;
constexpr float LedgeTop = 660.0f;  ///< pixels: the head sensors pass it about 120 px up a jump

/// "Right" or "Left" for +1 or -1.
std::string SideName(int side) { return side > 0 ? "Right" : "Left"; }
}

class PlayerLedgeTest : public AttackRigTest
{
protected:
    /// A 400 x 80 block whose top is at LedgeTop, with its one corner toward the player enabled:
    /// side +1 puts it on the player's right (the block's left corner at x 1000), -1 on its left
    /// (the block's right corner at x 920). The player stands on the floor just clear of it, facing
    /// it. Returns the player; corner is the ledge's top corner.
    Player* PlayerBesideLedge(int side, bool canClimb = true)
    {
        rig->Ground();
        const float cornerX = side > 0 ? 1000.0f : 920.0f;
        ActorLevelFloorCollider* block = rig->Floor(side > 0 ? cornerX : cornerX - 400.0f,
                                                    side > 0 ? cornerX + 400.0f : cornerX, LedgeTop);
        block->cornerLeftEnabled = side > 0;
        block->cornerRightEnabled = side < 0;
        block->canClimbCorner = canClimb;
        block->ApplyProperties();
        corner = {cornerX, LedgeTop};
        return ReadyPlayer({cornerX - side * 25.0f, FloorTop}, side);
    }

    /// Jump held from the floor until the player hangs, at most 40 updates; the updates taken or -1.
    int JumpToLedge(Player* player)
    {
        rig->keys.SetKey(Key::Space, true);
        const int taken = rig->FramesUntil([&] { return player->state == GrabCorner; }, 40);
        rig->keys.SetKey(Key::Space, false);
        return taken;
    }

    /// Dropped from 70 px above the hang, until the player hangs, at most 60 updates.
    int FallToLedge(Player* player)
    {
        player->position.y = LedgeTop + 110.0f;
        player->velocity = {};
        player->SyncBodyTransform();
        player->ChangeState(Fall);
        return rig->FramesUntil([&] { return player->state == GrabCorner; }, 60);
    }

    Vec2 corner;
};

// From a jump and from a fall, on either side: the player hangs with its head at the ledge and its
// side against the block, the hang drawn from the corner the head sensors found.
TEST_F(PlayerLedgeTest, GrabsALedgeFromAJumpOrAFall)
{
    for (const int side : {1, -1})
    {
        for (const bool fromFall : {false, true})
        {
            SCOPED_TRACE(SideName(side) + (fromFall ? ", from a fall" : ", from a jump"));
            ResetRig();
            Player* player = PlayerBesideLedge(side);
            ASSERT_NE(player, nullptr);
            const int taken = fromFall ? FallToLedge(player) : JumpToLedge(player);
            ASSERT_GT(taken, 0) << "never caught the ledge; state " << PlayerStateName(player->state);
            EXPECT_EQ(player->previousState, fromFall ? Fall : Jump);

            EXPECT_EQ(player->upperCorner->count, 1);
            EXPECT_EQ(player->upperCorner->side, SideName(side));
            EXPECT_EQ(player->upperCorner->cornerPoint, corner)
                << "the block's top corner on the player's side";
            EXPECT_EQ(player->lowerCorner->count, 0);
            EXPECT_EQ(player->position, Vec2(corner.x - side * 20.0f, corner.y + 180.0f));
            EXPECT_EQ(player->sprite.position, corner);
            EXPECT_FALSE(player->spriteFollowsPosition);

            rig->Frames(30);
            EXPECT_EQ(player->state, GrabCorner) << "hangs until a key says otherwise";
            EXPECT_EQ(player->position, Vec2(corner.x - side * 20.0f, corner.y + 180.0f));
            EXPECT_EQ(player->velocity, Vec2(0.0f, 0.0f));
        }
    }
}

// A ledge whose collider forbids climbing is never caught: the jump goes past it.
TEST_F(PlayerLedgeTest, LedgeThatForbidsClimbingIsNotCaught)
{
    for (const int side : {1, -1})
    {
        SCOPED_TRACE(SideName(side));
        ResetRig();
        Player* player = PlayerBesideLedge(side, false);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(JumpToLedge(player), -1);
        EXPECT_FALSE(player->upperCorner->canClimb) << "the head sensors did touch it";
        EXPECT_NE(player->state, GrabCorner);
    }
}

// Jump with a key while hanging: with S it lets go; away from the ledge it leaps off at 9 px per
// update; toward it, it climbs and stands on the ledge. Jump alone does nothing. Leaving the hang
// forgets the corners, and the same ledge is caught again on the next jump.
TEST_F(PlayerLedgeTest, HangLeavesByTheKeyHeldWithJump)
{
    enum class Choice
    {
        JumpAlone,
        LetGo,
        LeapAway,
        Climb
    };
    struct Case
    {
        const char* name;
        Choice choice;
    };
    for (const int side : {1, -1})
    {
        const Key toward = side > 0 ? Key::D : Key::Q;
        const Key away = side > 0 ? Key::Q : Key::D;
        for (const Case& c :
             {Case{"Jump alone", Choice::JumpAlone}, Case{"S and Jump", Choice::LetGo},
              Case{"away and Jump", Choice::LeapAway}, Case{"toward and Jump", Choice::Climb}})
        {
            SCOPED_TRACE(SideName(side) + ": " + c.name);
            ResetRig();
            Player* player = PlayerBesideLedge(side);
            ASSERT_NE(player, nullptr);
            ASSERT_GT(JumpToLedge(player), 0);
            rig->Frames(3);
            const Vec2 hang = player->position;

            switch (c.choice)
            {
            case Choice::JumpAlone:
                break;
            case Choice::LetGo:
                rig->keys.SetKey(Key::S, true);
                break;
            case Choice::LeapAway:
                rig->keys.SetKey(away, true);
                break;
            case Choice::Climb:
                rig->keys.SetKey(toward, true);
                break;
            }
            rig->Frame();  // the walk key down first, as a player's fingers land
            ASSERT_EQ(player->state, GrabCorner) << "a key without Jump does nothing";
            rig->keys.SetKey(Key::Space, true);
            rig->Frame();
            if (c.choice != Choice::LeapAway)
            {
                rig->keys.ReleaseAll();
            }

            switch (c.choice)
            {
            case Choice::JumpAlone:
                rig->Frames(10);
                EXPECT_EQ(player->state, GrabCorner);
                EXPECT_EQ(player->position, hang);
                continue;
            case Choice::LetGo:
                EXPECT_EQ(player->state, Fall);
                rig->Frames(2);
                EXPECT_GT(player->position.y, hang.y) << "drops";
                EXPECT_FLOAT_EQ(player->position.x, hang.x);
                break;
            case Choice::LeapAway:
            {
                EXPECT_EQ(player->state, Jump);
                EXPECT_EQ(player->Facing(), -side);
                for (int update = 0; update < 5; ++update)
                {
                    const Vec2 before = player->position;
                    rig->Frame();
                    EXPECT_NEAR(player->position.x - before.x, -side * 9.0f, 1e-3f) << "update " << update;
                }
                EXPECT_LT(player->position.y, hang.y) << "rises off the ledge";
                break;
            }
            case Choice::Climb:
                EXPECT_EQ(player->state, ClimbCorner);
                EXPECT_EQ(player->position, Vec2(corner.x + side * 20.0f, corner.y))
                    << "on the ledge at once";
                ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 90), 0);
                EXPECT_TRUE(player->spriteFollowsPosition);
                rig->Frames(20);
                EXPECT_EQ(player->state, Idle);
                EXPECT_FLOAT_EQ(player->position.y, LedgeTop) << "stands on the ledge";
                EXPECT_FLOAT_EQ(player->position.x, corner.x + side * 20.0f);
                continue;
            }
            EXPECT_EQ(player->upperCorner->count, 0) << "leaving the hang forgets the corners";
            EXPECT_EQ(player->lowerCorner->count, 0);

            // Back on the floor, past the sensors' own end report for the corner they left.
            rig->keys.ReleaseAll();
            ASSERT_GT(rig->FramesUntil([&] { return player->state == Idle; }, 120), 0);
            EXPECT_EQ(player->upperCorner->count, 0) << "a second end never takes it below 0";
            player->position.x = corner.x - side * 25.0f;
            player->Face(side);
            player->SyncBodyTransform();
            rig->Frames(5);
            EXPECT_GT(JumpToLedge(player), 0) << "the same ledge is caught again";
            rig->keys.ReleaseAll();
        }
    }
}

// After letting go, a ledge the head touches is not caught for 0.2 s; from then on it is.
TEST_F(PlayerLedgeTest, LetGoWaitsAFifthOfASecondBeforeTheNextGrab)
{
    Player* player = PlayerBesideLedge(1);
    ASSERT_NE(player, nullptr);
    ASSERT_GT(JumpToLedge(player), 0);
    rig->Frames(3);
    rig->keys.SetKey(Key::S, true);
    rig->keys.SetKey(Key::Space, true);
    rig->Frame();
    rig->keys.ReleaseAll();
    ASSERT_EQ(player->state, Fall);

    // Touching a ledge on its right on every update from here on.
    int updates = 0;
    while (player->state != GrabCorner && updates < 30)
    {
        player->upperCorner->count = 1;
        player->upperCorner->side = "Right";
        rig->Frame();
        ++updates;
    }
    EXPECT_GE(updates, 12) << "not within 0.2 s";
    EXPECT_LE(updates, 13) << "but right after";
    EXPECT_EQ(player->state, GrabCorner);
}
