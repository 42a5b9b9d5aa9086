#include "Player/AttackRig.h"

#include <gtest/gtest.h>

#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

// The player's attacks on fixture sheets whose frames each last one update: which attack a press
// picks, how light attacks chain into finishers, when the damage areas are on, how the jump, fall
// and dash attacks move the player, what a landed hit pushes, and sheets or rows that make no sense.

namespace
{
using namespace PlayerState;
using Button = sf::Mouse::Button;

constexpr float FloorTop = PlayerRig::FloorTop;

std::string StateList(const std::vector<int>& states)
{
    std::string text;
    for (const int state : states)
    {
        text += std::string(text.empty() ? "" : ", ") + PlayerStateName(state);
    }
    return text;
}
}

class PlayerAttackTest : public AttackRigTest
{
protected:
    /// A player on the ground floor at x with the fixtures written first.
    Player* ArmedPlayer(const std::vector<FixtureRow>& rows, float x = 960.0f, int facing = -1)
    {
        WriteFixtures(rows);
        rig->Ground();
        return ReadyPlayer({x, FloorTop}, facing);
    }

    /// Presses presses ('L' light, 'H' heavy) one at a time: the first at once, each further one on
    /// the third update after the last state change (inside the attack it started). Returns the
    /// states entered, in order, up to and including the first Idle or Fall, within 240 updates.
    std::vector<int> PlayPresses(Player* player, const std::string& presses)
    {
        std::vector<int> entered;
        size_t next = 0;
        int sinceChange = 2;
        for (int update = 0; update < 240; ++update)
        {
            if (next < presses.size() && sinceChange == 2)
            {
                rig->keys.SetMouseButton(presses[next] == 'L' ? Button::Left : Button::Right, true);
                ++next;
            }
            const int before = player->state;
            rig->Frame();
            rig->keys.SetMouseButton(Button::Left, false);
            rig->keys.SetMouseButton(Button::Right, false);
            ++sinceChange;
            if (player->state != before)
            {
                entered.push_back(player->state);
                sinceChange = 0;
                if (player->state == Idle || player->state == Fall)
                {
                    break;
                }
            }
        }
        return entered;
    }
};

// One press from Idle on the floor or from Fall in the air, by combo window, combo step and the
// attack cooldowns. A light press closes the window before the heavy press of the same update is
// looked at, so a heavy press that comes with a light one gives a plain heavy attack (or the fall
// attack in the air).
TEST_F(PlayerAttackTest, PressPicksTheAttackByWindowStepAndGround)
{
    Player* player = ArmedPlayer({});
    ASSERT_NE(player, nullptr);

    struct Case
    {
        const char* name;
        bool air;
        bool windowOpen;
        int step;
        bool light;
        bool heavy;
        int expected;
        int stepAfter;
        bool windowOpenAfter = false;
        bool lightCooled = true;  ///< the light cooldown is over
        bool heavyCooled = true;
    };
    const Case cases[] = {
        {"light, window closed", false, false, 2, true, false, LightAttack1, 2},
        {"light after one", false, true, 1, true, false, LightAttack2, 1},
        {"light after two", false, true, 2, true, false, LightAttack3, 2},
        {"light after three", false, true, 3, true, false, LightAttack4, 3},
        {"light after four", false, true, 4, true, false, Idle, 4},
        {"light, window open, no step", false, true, 0, true, false, LightAttack1, 0},
        {"light cooling down", false, false, 0, true, false, Idle, 0, false, false},
        {"light cooling down, window open", false, true, 1, true, false, LightAttack2, 1, false, false},
        {"heavy, window closed", false, false, 3, false, true, HeavyAttack, 3},
        {"heavy after one", false, true, 1, false, true, ChargedAttack, 0},
        {"heavy after two", false, true, 2, false, true, JumpAttack, 0},
        {"heavy after three", false, true, 3, false, true, DashAttack, 0},
        {"heavy after four", false, true, 4, false, true, FlurryAttack, 0},
        {"heavy, window open, no step", false, true, 0, false, true, HeavyAttack, 0},
        {"heavy cooling down", false, false, 0, false, true, Idle, 0, false, true, false},
        {"both, window closed", false, false, 0, true, true, HeavyAttack, 0},
        {"both after three", false, true, 3, true, true, HeavyAttack, 3},
        {"both after three, heavy cooling down", false, true, 3, true, true, LightAttack4, 3, false, true,
         false},
        {"air light, window closed", true, false, 0, true, false, LightAttack1, 0},
        {"air light after two", true, true, 2, true, false, LightAttack3, 2},
        {"air heavy, window closed", true, false, 2, false, true, FallAttack, 2},
        {"air heavy after two", true, true, 2, false, true, FallAttack, 2, true},
        {"air both after one", true, true, 1, true, true, FallAttack, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One update with the buttons up ends the previous case's press.
        player->ChangeState(c.air ? Fall : Idle);
        rig->Frame();
        player->position = {960.0f, c.air ? 300.0f : FloorTop};
        player->velocity = {};
        player->SyncBodyTransform();
        player->ChangeState(c.air ? Fall : Idle);
        player->comboStep = c.step;
        if (c.windowOpen)
        {
            player->comboTimer.elapsed = 0.1f;
        }
        else
        {
            player->comboTimer.Close();
        }
        player->lightCooldownTimer.Close();
        player->heavyCooldownTimer.Close();
        if (!c.lightCooled)
        {
            player->lightCooldownTimer.Restart();
        }
        if (!c.heavyCooled)
        {
            player->heavyCooldownTimer.Restart();
        }

        rig->keys.SetMouseButton(Button::Left, c.light);
        rig->keys.SetMouseButton(Button::Right, c.heavy);
        rig->Frame();
        rig->keys.SetMouseButton(Button::Left, false);
        rig->keys.SetMouseButton(Button::Right, false);

        EXPECT_EQ(player->state, c.expected) << PlayerStateName(player->state);
        EXPECT_EQ(player->comboStep, c.stepAfter);
        EXPECT_EQ(!player->comboTimer.Done(), c.windowOpenAfter);
        EXPECT_EQ(player->airborne, c.air ? 1 : 0);
    }
}

// A light press during each light attack plays the next one when it ends; the fifth does nothing;
// a heavy press during the n-th light attack gives its finisher when that attack ends.
TEST_F(PlayerAttackTest, LightAttacksChainIntoFinishers)
{
    Player* player = ArmedPlayer({});
    ASSERT_NE(player, nullptr);
    struct Case
    {
        const char* presses;
        std::vector<int> entered;
        int stepAfter;
    };
    const Case cases[] = {
        {"LLLL", {LightAttack1, LightAttack2, LightAttack3, LightAttack4, Idle}, 4},
        {"LLLLL", {LightAttack1, LightAttack2, LightAttack3, LightAttack4, Idle}, 4},
        {"LH", {LightAttack1, ChargedAttack, Idle}, 1},
        {"LLH", {LightAttack1, LightAttack2, JumpAttack, Fall}, 2},
        {"LLLH", {LightAttack1, LightAttack2, LightAttack3, DashAttack, Idle}, 3},
        {"LLLLH", {LightAttack1, LightAttack2, LightAttack3, LightAttack4, FlurryAttack, Idle}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.presses);
        rig->Frames(120);  // back on the floor, every window and cooldown over
        ASSERT_EQ(player->state, Idle);
        player->comboStep = 0;
        player->heavyCooldownTimer.Close();
        const std::vector<int> entered = PlayPresses(player, c.presses);
        EXPECT_EQ(entered, c.entered) << StateList(entered);
        EXPECT_EQ(player->comboStep, c.stepAfter) << "only a finisher picked by a press resets it";
    }
}

// After a light attack ends with nothing pressed, the combo window stays open 0.3 s: a light press in
// it continues the chain, a heavy press gives the finisher, and after it a light press starts over.
TEST_F(PlayerAttackTest, ComboWindowLastsAThirdOfASecond)
{
    Player* player = ArmedPlayer({});
    ASSERT_NE(player, nullptr);
    struct Case
    {
        const char* chain;
        Button button;
        int updatesAfter;  ///< after the update the chain ended on
        int expected;
    };
    const Case cases[] = {
        {"L", Button::Left, 5, LightAttack2},  {"L", Button::Right, 5, ChargedAttack},
        {"L", Button::Left, 17, LightAttack2}, {"L", Button::Right, 17, ChargedAttack},
        {"L", Button::Left, 19, LightAttack1}, {"L", Button::Right, 19, HeavyAttack},
        {"LLLL", Button::Left, 5, Idle},       {"LLLL", Button::Right, 5, FlurryAttack},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.chain) + (c.button == Button::Left ? " then light" : " then heavy") +
                     " after " + std::to_string(c.updatesAfter));
        rig->Frames(120);
        ASSERT_EQ(player->state, Idle);
        player->heavyCooldownTimer.Close();
        const std::vector<int> entered = PlayPresses(player, c.chain);
        ASSERT_EQ(entered.back(), Idle) << StateList(entered);
        rig->Frames(c.updatesAfter - 1);
        ASSERT_EQ(player->state, Idle);
        Click(c.button);
        EXPECT_EQ(player->state, c.expected) << PlayerStateName(player->state);
    }
}

// A chain whose attack ends in the air falls, even with a heavy press buffered; a light press still
// chains there. On the floor the same heavy press gives the finisher.
TEST_F(PlayerAttackTest, ChainEndingInTheAirFalls)
{
    Player* player = ArmedPlayer({});
    ASSERT_NE(player, nullptr);
    struct Case
    {
        bool air;
        const char* presses;
        std::vector<int> entered;
    };
    const Case cases[] = {
        {true, "LH", {LightAttack1, Fall}},
        {true, "LL", {LightAttack1, LightAttack2, Fall}},
        {false, "LH", {LightAttack1, ChargedAttack, Idle}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.air ? "air " : "ground ") + c.presses);
        rig->Frames(120);
        ASSERT_EQ(player->state, Idle);
        player->comboStep = 0;
        player->heavyCooldownTimer.Close();
        if (c.air)
        {
            player->position = {960.0f, 300.0f};
            player->velocity = {};
            player->SyncBodyTransform();
            player->ChangeState(Fall);
        }
        const std::vector<int> entered = PlayPresses(player, c.presses);
        EXPECT_EQ(entered, c.entered) << StateList(entered);
        if (c.air)
        {
            EXPECT_LT(player->position.y, 400.0f) << "still high in the air";
        }
    }
}

// "DamageFrame" 3 on an 8-frame light attack: with a count of 1 the front area is on for the one
// update that first shows frame 3, with 4 from frame 3 to the state's end, with 0 on every other
// update of the state whatever the frame. A damage frame outside the sheet or a window of negative
// length never switches it on. A target in front is hit once whenever the area came on.
TEST_F(PlayerAttackTest, DamageAreaFollowsTheDamageFrames)
{
    WriteFixtures({{LightAttack1, 5.0f, 3, 1}});
    WriteFixtureSheet(LightAttack1, 8);
    rig->Ground();
    Player* player = ReadyPlayer({960.0f, FloorTop}, -1);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->attackData[LightAttack1].damageFrame, 3) << "the fixture row was read";
    ASSERT_EQ(player->animations[LightAttack1].frames.size(), 8u) << "the fixture sheet was read";

    struct Case
    {
        const char* name;
        int facing;
        int frame;
        int count;
        std::set<int> onUpdates;  ///< after entering the state on update 0
    };
    const Case cases[] = {
        {"count 1", -1, 3, 1, {3}},
        {"count 1 facing right", 1, 3, 1, {3}},
        {"count 4", -1, 3, 4, {3, 4, 5, 6, 7}},
        {"count 0", -1, 3, 0, {1, 3, 5, 7}},
        {"frame past the sheet", -1, 8, 1, {}},
        {"frame far past the sheet, count 4", -1, 20, 4, {}},
        {"negative frame", -1, -5, 1, {}},
        {"negative count", -1, 3, -2, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig->Frames(30);
        ASSERT_EQ(player->state, Idle);
        player->Face(c.facing);
        player->position.x = 960.0f;
        player->SyncBodyTransform();
        player->attackData[LightAttack1].damageFrame = c.frame;
        player->attackData[LightAttack1].damageFrameCount = c.count;
        player->lightCooldownTimer.Close();
        player->comboTimer.Close();
        auto* dummy = new HitDummy(&rig->Data(), {960.0f + c.facing * 100.0f, FloorTop});
        const std::string area = c.facing > 0 ? "FrontAttackRight" : "FrontAttackLeft";
        const std::string otherArea = c.facing > 0 ? "FrontAttackLeft" : "FrontAttackRight";

        Click(Button::Left);
        ASSERT_EQ(player->state, LightAttack1);
        std::set<int> on;
        for (int update = 0; update <= 9; ++update)
        {
            if (update > 0)
            {
                rig->Frame();
            }
            if (player->IsAreaEnabled(area))
            {
                on.insert(update);
            }
            EXPECT_FALSE(player->IsAreaEnabled(otherArea)) << "update " << update;
            EXPECT_EQ(player->state == LightAttack1, update < 8) << "update " << update;
        }
        EXPECT_EQ(on, c.onUpdates);
        if (c.count > 0)
        {
            EXPECT_EQ(dummy->hits.size(), c.onUpdates.empty() ? 0u : 1u);
        }
        for (const HitDummy::Hit& hit : dummy->hits)
        {
            EXPECT_FLOAT_EQ(hit.damage, 5.0f);
        }
        delete dummy;
    }
}

// The knock-back of a landed hit: 0.4 x the walking speed along the facing, twice that in the
// charged attack, none in the dash and the flurry; each hit through the state's own area.
TEST_F(PlayerAttackTest, HitPushesAlongTheFacing)
{
    WriteFixtures({{LightAttack1, 2.0f, 1, 1},
                   {ChargedAttack, 3.0f, 1, 1},
                   {DashAttack, 4.0f, 2, 2, 2},
                   {FlurryAttack, 5.0f, 1, 1}});
    rig->Ground();
    Player* player = ReadyPlayer({960.0f, FloorTop}, -1);
    ASSERT_NE(player, nullptr);
    struct Case
    {
        int state;
        float damage;
        float push;  ///< facing right; mirrored facing left
    };
    for (const Case& c : {Case{LightAttack1, 2.0f, 1.7f}, Case{ChargedAttack, 3.0f, 3.4f},
                          Case{DashAttack, 4.0f, 0.0f}, Case{FlurryAttack, 5.0f, 0.0f}})
    {
        for (const int facing : {1, -1})
        {
            SCOPED_TRACE(std::string(PlayerStateName(c.state)) +
                         (facing > 0 ? " facing right" : " facing left"));
            rig->Frames(30);
            ASSERT_EQ(player->state, Idle);
            player->position.x = 960.0f;
            player->SyncBodyTransform();
            player->Face(facing);
            auto* dummy = new HitDummy(&rig->Data(), {960.0f + facing * 100.0f, FloorTop});
            player->ChangeState(c.state);
            ASSERT_GT(rig->FramesUntil([&] { return !dummy->hits.empty(); }, 10), 0) << "the hit landed";
            EXPECT_EQ(dummy->hits.size(), 1u);
            EXPECT_FLOAT_EQ(dummy->hits[0].damage, c.damage);
            EXPECT_NEAR(dummy->hits[0].knockback.x, facing * c.push, 1e-4f);
            EXPECT_FLOAT_EQ(dummy->hits[0].knockback.y, 0.0f);
            rig->FramesUntil([&] { return player->state == Idle; }, 30);
            delete dummy;
        }
    }
}

// The launcher rises 16 px per update for 0.3 s from its damage frame (about 290 px) unless a
// ceiling stops it, then hangs for 0.5 s and falls, or plunges at once when an attack was pressed
// during the rise.
TEST_F(PlayerAttackTest, JumpAttackRisesHangsAndPlunges)
{
    struct Case
    {
        const char* name;
        bool ceiling;
        bool pressDuringRise;
        float minRise;  ///< pixels, by the end of the rise
        float maxRise;
        int next;
        int minHang;  ///< updates from the end of the rise to the next state
        int maxHang;
    };
    const Case cases[] = {
        {"open sky", false, false, 272.0f, 304.0f, Fall, 29, 31},
        {"ceiling 150 px above the box", true, false, 135.0f, 166.0f, Fall, 29, 31},
        {"press during the rise", false, true, 272.0f, 304.0f, FallAttack, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetRig();
        WriteFixtures({{JumpAttack, 1.0f, 2, 1}});
        rig->Ground();
        if (c.ceiling)
        {
            // The box's top is 210 px above the feet; the ceiling's underside 150 px above that.
            rig->Floor(0.0f, 1920.0f, FloorTop - 210.0f - 150.0f - 80.0f);
        }
        Player* player = ReadyPlayer({960.0f, FloorTop}, 1);
        ASSERT_NE(player, nullptr);
        player->ChangeState(JumpAttack);

        int riseUpdates = 0;
        for (int update = 0; update < 40 && !player->jumpAttackRiseTimer.Done(); ++update)
        {
            if (c.pressDuringRise && player->animations[JumpAttack].current == 5)
            {
                rig->keys.SetMouseButton(Button::Left, true);
            }
            rig->Frame();
            rig->keys.SetMouseButton(Button::Left, false);
            if (player->jumpAttackRiseTimer.elapsed > 0.0f && !player->jumpAttackRiseTimer.Done())
            {
                ++riseUpdates;
            }
            if (player->state != JumpAttack)
            {
                break;
            }
        }
        // The update that ended the rise already let the speed decay by e^(-1/6).
        const float rise = FloorTop - player->position.y;
        const float lastStep = c.ceiling ? 0.0f : 16.0f * std::exp(-10.0f / 60.0f);
        EXPECT_GE(rise - lastStep, c.minRise);
        EXPECT_LE(rise - lastStep, c.maxRise);
        EXPECT_NEAR(static_cast<float>(riseUpdates), 17.5f, 1.0f) << "0.3 s of rise";
        if (c.ceiling)
        {
            EXPECT_FALSE(player->ceilings.empty());
        }

        const int hang = player->state == JumpAttack
                             ? rig->FramesUntil([&] { return player->state != JumpAttack; }, 60)
                             : 0;
        EXPECT_EQ(player->state, c.next) << PlayerStateName(player->state);
        EXPECT_GE(hang, c.minHang);
        EXPECT_LE(hang, c.maxHang);
        EXPECT_FALSE(player->jumpAttackRiseTimer.Done()) << "restarted for the next launch";
        EXPECT_FLOAT_EQ(player->jumpAttackHoverTimer.elapsed, 0.0f);
        rig->keys.ReleaseAll();
    }
}

// Heavy in the air: a hop at 4 px per update for 0.2 s, a plunge at 40 px per update until the
// ground ray finds the floor, then the impact on the floor, whose zone area shakes the camera.
TEST_F(PlayerAttackTest, FallAttackHopsPlungesAndShakesOnImpact)
{
    WriteFixtures({{FallAttackImpact, 6.0f, 1, 3}});
    rig->Ground();
    Player* player = ReadyPlayer({960.0f, FloorTop}, -1);
    ASSERT_NE(player, nullptr);
    player->position = {960.0f, 500.0f};
    player->velocity = {};
    player->SyncBodyTransform();
    player->ChangeState(Fall);
    Click(Button::Right);
    ASSERT_EQ(player->state, FallAttack);
    auto* dummy = new HitDummy(&rig->Data(), {1050.0f, FloorTop});

    std::vector<float> steps;  ///< pixels per update, y down
    float y = player->position.y;
    while (player->state == FallAttack && steps.size() < 60)
    {
        rig->Frame();
        steps.push_back(player->position.y - y);
        y = player->position.y;
    }
    ASSERT_EQ(player->state, FallAttackImpact);
    const auto hop =
        std::count_if(steps.begin(), steps.end(), [](float step) { return std::fabs(step + 4.0f) < 0.01f; });
    EXPECT_NEAR(static_cast<float>(hop), 11.5f, 1.0f) << "0.2 s of hop";
    ASSERT_GT(steps.size(), static_cast<size_t>(hop) + 2);
    for (size_t i = 0; i + 1 < steps.size(); ++i)
    {
        SCOPED_TRACE("update " + std::to_string(i));
        EXPECT_NEAR(steps[i], i < static_cast<size_t>(hop) ? -4.0f : 40.0f, 0.01f);
    }
    EXPECT_NEAR(steps.back(), 0.0f, 0.01f) << "the update that found the floor stops";

    EXPECT_EQ(rig->stage->camera->shakeLayers.count("Player"), 0u);
    bool shook = false;
    while (player->state == FallAttackImpact)
    {
        rig->Frame();
        if (player->state == FallAttackImpact)
        {
            EXPECT_FLOAT_EQ(player->position.y, FloorTop) << "on the floor";
        }
        const auto shake = rig->stage->camera->shakeLayers.find("Player");
        if (shake != rig->stage->camera->shakeLayers.end() && shake->second.timeLeft > 0.0f)
        {
            shook = true;
            EXPECT_EQ(shake->second.amplitude, Vec2(5.0f, 5.0f));
        }
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(player->state, Idle);
    ASSERT_EQ(dummy->hits.size(), 1u) << "the zone area reaches 90 px to the side";
    EXPECT_FLOAT_EQ(dummy->hits[0].damage, 6.0f);
}

// The dash at "CutAnimFrame" 2 travels up to 590 px along the floor in one update, ends 30 px short
// of the first tested spot that touches a wall or misses the floor, and holds the rest of the game
// still until its animation ends.
TEST_F(PlayerAttackTest, DashTravelsAlongTheFloorUntilAWallOrAGap)
{
    enum class Ahead
    {
        Open,
        Step,
        Wall,
        Gap
    };
    struct Case
    {
        const char* name;
        int facing;
        Ahead ahead;
        float endX;
        float endY;
    };
    // Start at 600 facing right or 1320 facing left; what is ahead begins 305 px away.
    const Case cases[] = {
        {"open, right", 1, Ahead::Open, 1190.0f, FloorTop},
        {"open, left", -1, Ahead::Open, 730.0f, FloorTop},
        {"step up 20 px, right", 1, Ahead::Step, 1190.0f, FloorTop - 20.0f},
        {"wall, right", 1, Ahead::Wall, 850.0f, FloorTop},
        {"wall, left", -1, Ahead::Wall, 1070.0f, FloorTop},
        {"gap, right", 1, Ahead::Gap, 880.0f, FloorTop},
        {"gap, left", -1, Ahead::Gap, 1040.0f, FloorTop},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetRig();
        WriteFixtures({{DashAttack, 10.0f, 2, 2, 2}});
        const float startX = c.facing > 0 ? 600.0f : 1320.0f;
        const float edge = startX + c.facing * 305.0f;
        switch (c.ahead)
        {
        case Ahead::Open:
            rig->Ground();
            break;
        case Ahead::Step:
            rig->Ground();
            rig->Floor(edge, 1920.0f, FloorTop - 20.0f, 100.0f);
            break;
        case Ahead::Wall:
            rig->Ground();
            rig->Floor(c.facing > 0 ? edge : edge - 100.0f, c.facing > 0 ? edge + 100.0f : edge,
                       FloorTop - 300.0f, 300.0f);
            break;
        case Ahead::Gap:
            rig->Floor(c.facing > 0 ? 0.0f : edge, c.facing > 0 ? edge : 1920.0f, FloorTop);
            break;
        }
        Player* player = ReadyPlayer({startX, FloorTop}, c.facing);
        ASSERT_NE(player, nullptr);
        GameData& data = rig->Data();

        player->ChangeState(DashAttack);
        rig->Frames(2);
        EXPECT_FLOAT_EQ(player->position.x, startX) << "frames 0 and 1 stand";
        EXPECT_EQ(data.timeScalePercent, 100);
        rig->Frame();
        EXPECT_FLOAT_EQ(player->position.x, c.endX);
        EXPECT_FLOAT_EQ(player->position.y, c.endY);
        EXPECT_EQ(data.timeScalePercent, 0);
        EXPECT_FLOAT_EQ(data.slowMotionRemaining, 10.0f);

        int frozen = 0;
        while (player->state == DashAttack && frozen < 20)
        {
            rig->Frame();
            if (player->state == DashAttack)
            {
                ++frozen;
                EXPECT_EQ(data.timeScalePercent, 0);
                EXPECT_FLOAT_EQ(data.dt, 0.0f) << "the rest of the game stands still";
            }
        }
        EXPECT_EQ(frozen, SheetFrames - 3) << "the dash's own time runs on the raw frame time";
        EXPECT_EQ(player->state, Idle);
        EXPECT_EQ(data.timeScalePercent, 100);
        rig->Frame();
        EXPECT_FLOAT_EQ(data.dt, PlayerRig::Dt) << "time runs again";
        EXPECT_FALSE(player->IsAreaEnabled("DashAttack"));
    }
}

// Without a "CutAnimFrame", or with one the animation never shows on a later frame (0, negative,
// past the last frame), the dash attack plays without moving or freezing anything.
TEST_F(PlayerAttackTest, NoDashWithoutAUsableCutFrame)
{
    Player* player = ArmedPlayer({{DashAttack, 10.0f, 2, 2}}, 600.0f, 1);
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->attackData[DashAttack].cutAnimFrame.has_value()) << "absent in the file";
    GameData& data = rig->Data();
    struct Case
    {
        const char* name;
        std::optional<int> cut;
    };
    for (const Case& c : {Case{"absent", std::nullopt}, Case{"0", 0}, Case{"negative", -1},
                          Case{"last frame + 1", SheetFrames}, Case{"far past the sheet", 40}})
    {
        SCOPED_TRACE(c.name);
        player->attackData[DashAttack].cutAnimFrame = c.cut;
        player->position.x = 600.0f;
        player->SyncBodyTransform();
        player->ChangeState(DashAttack);
        int updates = 0;
        while (player->state == DashAttack && updates < 30)
        {
            rig->Frame();
            ++updates;
            EXPECT_EQ(data.timeScalePercent, 100);
        }
        EXPECT_EQ(player->state, Idle);
        EXPECT_EQ(updates, SheetFrames + 1);
        EXPECT_FLOAT_EQ(player->position.x, 600.0f);
        rig->Frames(20);
    }
}

// Two targets between the start and the end of a dash are both hit when its area comes on, each
// with the dash row's damage and no push.
TEST_F(PlayerAttackTest, DashHitsEveryTargetOnItsPath)
{
    Player* player = ArmedPlayer({{DashAttack, 7.0f, 2, 3, 2}}, 600.0f, 1);
    ASSERT_NE(player, nullptr);
    auto* near = new HitDummy(&rig->Data(), {750.0f, FloorTop});
    auto* far = new HitDummy(&rig->Data(), {1000.0f, FloorTop});
    auto* beyond = new HitDummy(&rig->Data(), {1400.0f, FloorTop});

    player->ChangeState(DashAttack);
    rig->FramesUntil([&] { return player->state != DashAttack; }, 30);
    ASSERT_FLOAT_EQ(player->position.x, 1190.0f);
    for (HitDummy* dummy : {near, far})
    {
        ASSERT_EQ(dummy->hits.size(), 1u);
        EXPECT_FLOAT_EQ(dummy->hits[0].damage, 7.0f) << "the row's damage, not the area's";
        EXPECT_EQ(dummy->hits[0].knockback, Vec2(0.0f, 0.0f));
    }
    EXPECT_TRUE(beyond->hits.empty()) << "past the end of the dash";
}

// A sheet without frames never finishes: the attack runs on until a hit that interrupts it (its row
// deals 0) or death, and nothing breaks on the way.
TEST_F(PlayerAttackTest, AttackWithAnEmptySheetRunsUntilAHitOrDeath)
{
    WriteFixtures({});
    for (const int state :
         {LightAttack1, HeavyAttack, ChargedAttack, FallAttackImpact, DashAttack, FlurryAttack})
    {
        WriteFixtureSheet(state, 0);
    }
    rig->Ground();
    Player* player = ReadyPlayer({960.0f, FloorTop}, -1);
    ASSERT_NE(player, nullptr);
    for (const int state :
         {LightAttack1, HeavyAttack, ChargedAttack, FallAttackImpact, DashAttack, FlurryAttack})
    {
        for (const bool dies : {false, true})
        {
            SCOPED_TRACE(std::string(PlayerStateName(state)) + (dies ? ", death" : ", hit"));
            ASSERT_TRUE(player->animations[state].frames.empty());
            player->health = 40.0f;
            player->position = {960.0f, FloorTop};
            player->SyncBodyTransform();
            player->ChangeState(state);
            rig->Frames(60);
            EXPECT_EQ(player->state, state) << PlayerStateName(player->state);
            EXPECT_EQ(rig->Data().timeScalePercent, 100);
            if (dies)
            {
                player->health = 0.0f;
                rig->Frame();
                EXPECT_EQ(player->state, Death);
                player->health = 40.0f;
                player->deathTimer.Restart();
                player->ChangeState(Idle);
            }
            else
            {
                player->ApplyDamage(1.0f, {2.0f, 0.0f});
                EXPECT_EQ(player->state, TakeDamage);
                rig->FramesUntil([&] { return player->state == Idle; }, 120);
            }
            ASSERT_EQ(player->state, Idle);
        }
    }
}

// A player destroyed while its dash holds the game still lets time run again.
TEST_F(PlayerAttackTest, DestroyedMidDashReleasesTheFrozenGame)
{
    Player* player = ArmedPlayer({{DashAttack, 10.0f, 2, 2, 2}}, 600.0f, 1);
    ASSERT_NE(player, nullptr);
    GameData& data = rig->Data();
    player->ChangeState(DashAttack);
    rig->Frames(3);
    ASSERT_EQ(player->state, DashAttack);
    ASSERT_EQ(data.timeScalePercent, 0);

    delete player;
    rig->player = nullptr;
    rig->stage->player = nullptr;
    EXPECT_EQ(data.timeScalePercent, 100);
    EXPECT_FLOAT_EQ(data.slowMotionRemaining, 0.0f);
    rig->Frame();
    EXPECT_FLOAT_EQ(data.dt, PlayerRig::Dt);
}
