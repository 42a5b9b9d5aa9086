#include "Player/PlayerRig.h"

#include "Miscellaneous/Input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The player as the spawn service makes it, and the one way its state changes.

namespace
{
using namespace PlayerState;

// What ChangeState does to the "Ground" ray's length and to airborne, by the state entered.
enum class Preset
{
    Maxi,      ///< 64 px below the feet, airborne 0
    Minim,     ///< 1.8 px below the feet, airborne 1
    Matching,  ///< the length airborne already asks for; airborne unchanged
    Kept,      ///< nothing changes
};

struct EntryCase
{
    int state;
    Preset preset;
    bool airborneKept = false;  ///< Minim without touching airborne (the two plunging attacks)
};

constexpr float MaxiLength = 154.0f;  // pixels: half the body plus the ground probe
constexpr float MinimLength = 91.8f;  // pixels: 0.51 x the body height

const EntryCase EntryCases[] = {
    {Idle, Preset::Maxi},
    {Walk, Preset::Maxi},
    {Run, Preset::Maxi},
    {ChargeJump, Preset::Maxi},
    {Jump, Preset::Minim},
    {Fall, Preset::Minim},
    {GrabCorner, Preset::Minim},
    {ClimbCorner, Preset::Maxi},
    {MidClimbCorner, Preset::Maxi},
    {DodgeBack, Preset::Kept},
    {DodgeForeward, Preset::Kept},
    {LightAttack1, Preset::Matching},
    {LightAttack2, Preset::Matching},
    {LightAttack3, Preset::Matching},
    {LightAttack4, Preset::Matching},
    {HeavyAttack, Preset::Matching},
    {ChargedAttack, Preset::Matching},
    {JumpAttack, Preset::Minim, true},
    {FallAttack, Preset::Minim, true},
    {FallAttackImpact, Preset::Minim},
    {DashAttack, Preset::Matching},
    {FlurryAttack, Preset::Matching},
    {TakeDamage, Preset::Matching},
    {Death, Preset::Kept},
};

class PlayerTest : public PlayerRigTest
{};

TEST_F(PlayerTest, StartsIdleFacingLeftWithFullHealthAndRageForOneUpdate)
{
    rig->Ground();
    const Vec2 feet{700.0f, PlayerRig::FloorTop};
    Player* player = rig->Spawn(feet);
    ASSERT_NE(player, nullptr);

    EXPECT_EQ(player->GetTypeName(), "Player");
    EXPECT_EQ(player->name, "Player");
    EXPECT_EQ(player->state, Idle);
    EXPECT_EQ(player->previousState, Fall);
    EXPECT_EQ(player->airborne, 0);
    EXPECT_FLOAT_EQ(rig->GroundRay().length, MaxiLength);
    EXPECT_FLOAT_EQ(player->sprite.scale.x, -0.5f) << "facing left";
    EXPECT_EQ(player->Facing(), -1);
    EXPECT_FLOAT_EQ(player->health, 45.0f);
    EXPECT_FLOAT_EQ(player->GetMaxHealth(), 45.0f);
    EXPECT_EQ(player->rageCounter, 25);
    EXPECT_TRUE(player->rageActive);
    EXPECT_TRUE(player->visible);
    EXPECT_EQ(player->position, feet);
    EXPECT_TRUE(player->hasRespawnPoint);
    EXPECT_EQ(player->respawnPoint, feet);
    EXPECT_NEAR(b2Body_GetPosition(player->body).x, feet.x / 64.0f, 1e-4f);
    EXPECT_NEAR(b2Body_GetPosition(player->body).y, -feet.y / 64.0f, 1e-4f);
    EXPECT_EQ(player->camera, rig->stage->camera);
    EXPECT_EQ(player->GetAimPoint(), Vec2(feet.x, feet.y - 90.0f));

    // The first update finds the counter at its maximum: rage ends there, tinted for that update.
    rig->Frame();
    EXPECT_FALSE(player->rageActive);
    EXPECT_EQ(player->rageCounter, 25);
    EXPECT_EQ(player->sprite.sprite.getColor(), sf::Color(255, 100, 100, 255));
    rig->Frame();
    EXPECT_FALSE(player->rageActive);
    EXPECT_EQ(player->sprite.sprite.getColor(), sf::Color::White);
    EXPECT_EQ(player->state, Idle);
    EXPECT_FLOAT_EQ(player->position.y, PlayerRig::FloorTop) << "stands on the floor";
    EXPECT_EQ(player->cameraPoint, Vec2(feet.x, PlayerRig::FloorTop - 200.0f));
}

// Every state entered from the ground (Idle) and from the air (Fall): the ray preset and airborne of
// its group, and the resets every change makes.
TEST_F(PlayerTest, ChangeStateAppliesEachStatesPresetAndResetsTheFrame)
{
    rig->Ground();
    Player* player = rig->Spawn({960.0f, PlayerRig::FloorTop});
    ASSERT_NE(player, nullptr);
    GameData& data = rig->Data();

    for (const int from : {Idle, Fall})
    {
        for (const EntryCase& c : EntryCases)
        {
            SCOPED_TRACE(std::string("from ") + PlayerStateName(from) + " into " + PlayerStateName(c.state));
            player->ChangeState(from);
            const int airborneBefore = player->airborne;
            const float lengthBefore = rig->GroundRay().length;
            ASSERT_EQ(airborneBefore, from == Idle ? 0 : 1);

            const Vec2 moving{3.0f, -2.0f};
            player->velocity = moving;
            player->stateChanged = false;
            player->damageLatched = true;
            player->attackActive = true;
            player->lightBuffered = true;
            player->heavyBuffered = true;
            player->cameraOverride = {5.0f, 6.0f};
            player->SetAllAreasEnabled(true);
            data.timeScalePercent = 20;
            SpriteAnimation& animation = player->animations[c.state];
            if (!animation.frames.empty())
            {
                animation.current = static_cast<int>(animation.frames.size()) - 1;
            }

            player->ChangeState(c.state);

            EXPECT_EQ(player->state, c.state);
            EXPECT_EQ(player->previousState, from);
            EXPECT_TRUE(player->stateChanged);
            EXPECT_EQ(player->entryVelocity, moving);
            EXPECT_FALSE(player->damageLatched);
            EXPECT_FALSE(player->attackActive);
            EXPECT_FALSE(player->lightBuffered);
            EXPECT_FALSE(player->heavyBuffered);
            EXPECT_EQ(player->cameraOverride, Vec2(0.0f, 0.0f));
            EXPECT_FALSE(player->HasActiveArea());
            EXPECT_EQ(data.timeScalePercent, 100) << "slow motion ends with any change";
            EXPECT_EQ(animation.current, 0) << "the animation restarts";

            switch (c.preset)
            {
            case Preset::Maxi:
                EXPECT_FLOAT_EQ(rig->GroundRay().length, MaxiLength);
                EXPECT_EQ(player->airborne, 0);
                break;
            case Preset::Minim:
                EXPECT_FLOAT_EQ(rig->GroundRay().length, MinimLength);
                EXPECT_EQ(player->airborne, c.airborneKept ? airborneBefore : 1);
                break;
            case Preset::Matching:
                EXPECT_FLOAT_EQ(rig->GroundRay().length, airborneBefore == 0 ? MaxiLength : MinimLength);
                EXPECT_EQ(player->airborne, airborneBefore);
                break;
            case Preset::Kept:
                EXPECT_FLOAT_EQ(rig->GroundRay().length, lengthBefore);
                EXPECT_EQ(player->airborne, airborneBefore);
                break;
            }
            if (c.state == Death || c.state == GrabCorner || c.state == ClimbCorner ||
                c.state == MidClimbCorner)
            {
                EXPECT_EQ(player->velocity, Vec2(0.0f, 0.0f)) << "held still from the first update";
            }
        }
    }
}

// The dodge request: forward when the walk key of the facing side is down, else back; either way the
// wide "Ignore" box (category 4, mask 32: only enemy damage areas) until the dodge is left.
TEST_F(PlayerTest, DodgeRequestPicksItsDirectionAndCarriesTheIgnoreBoxUntilItEnds)
{
    rig->Ground();
    Player* player = rig->Spawn({960.0f, PlayerRig::FloorTop});
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Facing(), -1);
    const int shapesBefore = b2Body_GetShapeCount(player->body);

    struct Case
    {
        const char* keyDown;  ///< nullptr: no walk key
        int expected;
    };
    for (const Case& c :
         {Case{"WalkLeft", DodgeForeward}, Case{"WalkRight", DodgeBack}, Case{nullptr, DodgeBack}})
    {
        SCOPED_TRACE(c.keyDown ? c.keyDown : "no walk key");
        player->ChangeState(Idle);
        player->input["WalkLeft"].state = InputState::Released;
        player->input["WalkRight"].state = InputState::Released;
        if (c.keyDown)
        {
            player->input[c.keyDown].state = InputState::Held;
        }

        player->ChangeState(Dodge);
        EXPECT_EQ(player->state, c.expected);
        EXPECT_EQ(player->previousState, Idle);
        ASSERT_TRUE(b2Shape_IsValid(player->ignoreShape));
        const b3Filter filter = b2Shape_GetFilter(player->ignoreShape);
        EXPECT_EQ(filter.categoryBits, 4u);
        EXPECT_EQ(filter.maskBits, 32u);
        const auto* userData = static_cast<const ShapeUserData*>(b2Shape_GetUserData(player->ignoreShape));
        ASSERT_NE(userData, nullptr);
        EXPECT_EQ(userData->tag, "Ignore");
        EXPECT_NE(std::find(player->tags.begin(), player->tags.end(), "Ignore"), player->tags.end());
        EXPECT_EQ(b2Body_GetShapeCount(player->body), shapesBefore + 1);

        // A second request replaces the box rather than stacking another.
        const b2ShapeId first = player->ignoreShape;
        player->ChangeState(Dodge);
        EXPECT_FALSE(b2Shape_IsValid(first));
        EXPECT_EQ(b2Body_GetShapeCount(player->body), shapesBefore + 1);

        player->ChangeState(Idle);
        EXPECT_FALSE(b2Shape_IsValid(player->ignoreShape)) << "leaving the dodge removes the box";
        EXPECT_EQ(b2Body_GetShapeCount(player->body), shapesBefore);
    }
    EXPECT_EQ(std::count(player->tags.begin(), player->tags.end(), "Ignore"), 1) << "appended once";
}

// The player as a player sees it: the standing pose drawn at its feet, facing left, nothing drawn
// far from it.
TEST_F(PlayerTest, DrawsThePlayerStandingWhereItIs)
{
    Player* player = StandingPlayer(960.0f);
    ASSERT_NE(player, nullptr);
    const sf::Color backdrop(40, 44, 52);
    const sf::Image picture = rig->Picture(backdrop);
    ASSERT_TRUE(picture.saveToFile("PlayerStanding.png"));

    // The sprite is about 100 px wide and 200 px tall at half scale, standing on its feet.
    const auto drawnIn = [&](Vec2 topLeft, Vec2 bottomRight) {
        const sf::Vector2i from = rig->ScreenPoint(topLeft);
        const sf::Vector2i to = rig->ScreenPoint(bottomRight);
        int count = 0;
        for (int y = std::max(from.y, 0); y < std::min(to.y, static_cast<int>(picture.getSize().y)); ++y)
        {
            for (int x = std::max(from.x, 0); x < std::min(to.x, static_cast<int>(picture.getSize().x)); ++x)
            {
                count +=
                    picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) != backdrop ? 1 : 0;
            }
        }
        return count;
    };
    const Vec2 feet = player->position;
    EXPECT_GT(drawnIn({feet.x - 30.0f, feet.y - 180.0f}, {feet.x + 30.0f, feet.y}), 1500) << "the body";
    EXPECT_EQ(drawnIn({feet.x - 300.0f, feet.y - 180.0f}, {feet.x - 150.0f, feet.y}), 0) << "beside it";
}
}
