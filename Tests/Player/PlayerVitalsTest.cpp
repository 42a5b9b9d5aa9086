/*
 * Drives a player through a scene one frame at a time, 60 frames to the second, and checks how
 * health, rage, death and respawn play out. The tests write fields such as health or rageCounter
 * directly, run a frame so that the player's own update reacts, then read the result from the
 * player, the stage or the shared shader and sound state. Durations are counted in frames, with
 * two or three frames of slack. The respawn service is tested differently: it is called directly
 * and checked with no frame in between, so the values seen are those the call itself left.
 */
#include "Player/PlayerRig.h"

#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundPlayer.h"
#include "States/Game/Actor/Effects/Limbs.h"
#include "States/Game/Actor/Player/CornerSensors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Health and rage over time, the grey screen and the heartbeat, and death with the respawn.

namespace
{
using namespace PlayerState;
using Key = sf::Keyboard::Key;

class PlayerVitalsTest : public PlayerRigTest
{};

// Health falls by one point per second of scene time; during rage too, although the player's own
// time (its walk, for one) runs 1.5 times faster. A rage of five notches lasts 2 s.
TEST_F(PlayerVitalsTest, HealthDrainsOnePointPerSecondWithOrWithoutRage)
{
    for (const bool rage : {false, true})
    {
        SCOPED_TRACE(rage ? "in rage" : "no rage");
        // Assignment alone would build the new rig while the old one still lives; emptying the
        // pointer first means the two never exist together.
        rig.reset();
        rig = std::make_unique<PlayerRig>();
        Player* player = StandingPlayer(300.0f);
        ASSERT_NE(player, nullptr);
        int rageFrames = 0;
        if (rage)
        {
            // Rage ends with the counter at 25, so starting from 20 leaves five notches of 0.4 s,
            // 2 s in all.
            player->rageCounter = 20;
            rig->Tap(Key::E);
            rig->Frame();  // the press is read from the input state the last update left
            ASSERT_TRUE(player->rageActive);
            // Rage is already active when this frame ends, so the frame counts toward its length.
            rageFrames = 1;
        }

        const float health = player->health;
        rig->keys.SetKey(Key::D, true);
        // 59 frames here and one more below make the 60 over which health must fall by one point.
        // The last is stepped alone so that its single move can be measured: 4.25 px, or 6.375 px
        // in rage.
        rig->Frames(59);
        ASSERT_EQ(player->state, Walk);
        const float x = player->position.x;
        rig->Frame();
        EXPECT_NEAR(health - player->health, 1.0f, 0.02f);
        EXPECT_NEAR(player->position.x - x, rage ? 4.25f * 1.5f : 4.25f, 1e-3f);
        EXPECT_EQ(player->rageActive, rage);
        if (rage)
        {
            EXPECT_EQ(player->sprite.sprite.getColor(), sf::Color(255, 100, 100, 255));
            rig->keys.SetKey(Key::D, false);
            // The 60 are the frames walked above; the wait adds the rest until rage ends.
            rageFrames += 60 + rig->FramesUntil([&] { return !player->rageActive; }, 120);
            EXPECT_NEAR(rageFrames / 60.0f, 5 * 0.4f, 2.0f / 60.0f);
            EXPECT_EQ(player->rageCounter, 25);
        }
    }
}

// Above half health the picture keeps its colour; below, its percent is health / 22.5.
TEST_F(PlayerVitalsTest, ScreenGreysBelowHalfHealth)
{
    Player* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    // One frame drains about 0.017, so 22.6 is still above the limit when compared, while 22.5
    // drops just under it. 0.01 is less than one frame's drain and covers health running out.
    for (const float health : {40.0f, 22.6f, 22.5f, 15.0f, 11.25f, 2.0f, 0.01f})
    {
        SCOPED_TRACE(health);
        player->health = health;
        rig->Frame();
        const float now = player->health;  // after this update's drain
        EXPECT_NEAR(DesaturateShader::TargetPercent(), now > 22.5f ? 1.0f : now / 22.5f, 1e-4f);
    }
}

// Below a third of the maximum the heart beats, louder toward 0; above it, it stops.
TEST_F(PlayerVitalsTest, HeartbeatPlaysBelowAThirdOfHealth)
{
    Player* player = StandingPlayer();
    ASSERT_NE(player, nullptr);
    struct Case
    {
        float health;
        bool beats;
    };
    // The same player goes through the cases in order, so the closing 30 checks that a heart
    // already beating at 5 stops. 15.05 is still about 15.03 after the drain, just above a third
    // of 45.
    for (const Case& c :
         {Case{20.0f, false}, Case{15.05f, false}, Case{14.0f, true}, Case{5.0f, true}, Case{30.0f, false}})
    {
        SCOPED_TRACE(c.health);
        player->health = c.health;
        rig->Frame();
        ASSERT_NE(player->heartbeatSound, nullptr);
        EXPECT_EQ(player->heartbeatSound->state == SoundEmitter::Playing, c.beats);
        if (c.beats)
        {
            // Health 14 drains to about 13.98, giving a volume near 6.8; 5 gives about 66.8.
            EXPECT_NEAR(player->heartbeatSound->volume, (1.0f - player->health / 15.0f) * 100.0f, 0.01f);
            // Asked again every update, a beat plays to its end instead of starting over.
            const sf::Sound* beat = player->heartbeatSound->Sound();
            rig->Frames(3);
            EXPECT_EQ(player->heartbeatSound->Sound(), beat);
        }
    }
}

// Dying in the air: the body sinks 10 px per second and can be steered at walking speed; after 1.5 s
// the limbs burst and the player is gone, and 3 s later it stands at its spawn point, whole, with
// one set of sounds as before.
TEST_F(PlayerVitalsTest, DiesInTheAirThenRespawnsAtItsSpawnPoint)
{
    const Vec2 spawn{600.0f, PlayerRig::FloorTop};
    rig->Ground();
    Player* player = rig->Spawn(spawn);
    ASSERT_NE(player, nullptr);
    rig->Frames(20);
    // Both counts are compared again after the respawn: the player's own list and the shared one,
    // where emitters left behind by the old sounds would show.
    const size_t soundEntries = player->soundPlayer->entries.size();
    const size_t emitters = SoundEmitters().size();
    EXPECT_EQ(soundEntries, 15u);

    rig->keys.SetKey(Key::Space, true);
    rig->Frames(12);
    rig->keys.SetKey(Key::Space, false);
    ASSERT_EQ(player->state, Jump);
    player->health = 0.0f;
    rig->Frame();
    ASSERT_EQ(player->state, Death);
    EXPECT_FALSE(player->CanBeHit());
    // The frame that entered Death is the first of the 1.5 s.
    int frames = 1;

    float y = player->position.y;
    rig->Frames(30);
    frames += 30;
    // 30 frames are half a second, hence 5 px.
    EXPECT_NEAR(player->position.y - y, 5.0f, 0.5f) << "10 px per second";
    const float x = player->position.x;
    rig->keys.SetKey(Key::D, true);
    rig->Frames(20);
    rig->keys.SetKey(Key::D, false);
    frames += 20;
    EXPECT_NEAR(player->position.x - x, 20 * 4.25f, 0.01f) << "steered at walking speed";
    EXPECT_TRUE(player->visible);
    EXPECT_NE(player->sprite.drawOffset, Vec2(0.0f, 0.0f)) << "the body trembles";

    // 51 frames have passed and the burst is due near frame 90, so about 39 more are expected,
    // well inside the limit.
    const int burst = rig->FramesUntil([&] { return !player->visible; }, 120);
    ASSERT_GT(burst, 0);
    frames += burst;
    EXPECT_NEAR(frames / 60.0f, 1.5f, 2.0f / 60.0f);
    EXPECT_GT(player->limbCount, 0);
    EXPECT_EQ(rig->stage->GetActorsOfType<Limbs>().count, static_cast<size_t>(player->limbCount));

    const int back = rig->FramesUntil([&] { return player->state == Idle; }, 300);
    ASSERT_GT(back, 0);
    frames += back;
    // 1.5 s to the burst plus 3 s to the respawn, counted from the frame of death.
    EXPECT_NEAR(frames / 60.0f, 4.5f, 3.0f / 60.0f);
    EXPECT_EQ(player->position, spawn);
    EXPECT_TRUE(player->visible);
    // Not compared with the full 45, since the drain may already have taken a little.
    EXPECT_GT(player->health, 44.9f);
    EXPECT_EQ(player->soundPlayer->entries.size(), soundEntries) << "sounds are not stacked";
    EXPECT_EQ(SoundEmitters().size(), emitters);

    // The position matched above because the player was put there; another half second shows that
    // the floor holds it.
    rig->Frames(30);
    EXPECT_EQ(player->state, Idle);
    EXPECT_FLOAT_EQ(player->position.y, spawn.y) << "stands on the floor again";
}

// The respawn service: back to the remembered point, else where the player is; the transient state
// reset, the rest kept.
TEST_F(PlayerVitalsTest, RespawnReturnsToTheRememberedPointElseStaysWhereItDied)
{
    EXPECT_FALSE(RespawnPlayer(nullptr));
    Player* player = StandingPlayer(600.0f);
    ASSERT_NE(player, nullptr);
    const b2BodyId floor = rig->stage->GetActorsOfType<ActorLevelFloorCollider>().Get(0)->body;
    const size_t soundEntries = player->soundPlayer->entries.size();
    const size_t emitters = SoundEmitters().size();

    struct Case
    {
        const char* name;
        bool remembers;
        Vec2 expected;
    };
    const Vec2 died{1400.0f, 500.0f};
    // In the second case respawnPoint still holds the first case's point while the flag is
    // cleared, so the old value must be ignored and then overwritten with the place of death.
    for (const Case& c : {Case{"remembered point", true, {600.0f, PlayerRig::FloorTop}},
                          Case{"nothing remembered", false, died}})
    {
        SCOPED_TRACE(c.name);
        // Done before the fields are written, so nothing that entering Death changes can overwrite
        // the values below.
        player->ChangeState(Death);
        // Sets the field alone; the physics body is checked separately after the call.
        player->position = died;
        player->hasRespawnPoint = c.remembers;
        player->velocity = {3.0f, 4.0f};
        player->health = -2.0f;
        player->hitLanded = true;
        player->spriteFollowsPosition = false;
        player->visible = false;
        player->attackActive = true;
        player->comboStep = 3;
        player->lightBuffered = true;
        player->heavyBuffered = true;
        player->leftWalls = {floor};
        player->rightWalls = {floor};
        player->floors = {floor};
        player->ceilings = {floor};
        player->upperCorner->count = 2;
        player->lowerCorner->count = 1;
        for (PlayerTimer* timer : {&player->lightCooldownTimer, &player->heavyCooldownTimer,
                                   &player->regrabTimer, &player->coyoteTimer, &player->comboTimer})
        {
            // Not zero, so that a reset can be told from a timer left alone.
            timer->elapsed = 0.05f;
        }
        // From here on the values must survive the call, so they too differ from their cleared
        // state.
        player->rageCounter = 7;
        player->rageActive = true;
        player->deathTimer.elapsed = 1.5f;
        player->respawnTimer.elapsed = 3.0f;
        player->dodgeCooldownTimer.elapsed = 0.1f;

        ASSERT_TRUE(RespawnPlayer(player));

        EXPECT_EQ(player->position, c.expected);
        EXPECT_EQ(player->respawnPoint, c.expected);
        EXPECT_TRUE(player->hasRespawnPoint);
        // Physics units are 64 px, with y pointing the other way: x 600 becomes 9.375, and the
        // second case's y 500 becomes -7.8125.
        EXPECT_NEAR(b2Body_GetPosition(player->body).x, c.expected.x / 64.0f, 1e-4f);
        EXPECT_NEAR(b2Body_GetPosition(player->body).y, -c.expected.y / 64.0f, 1e-4f);
        EXPECT_EQ(b2Body_GetLinearVelocity(player->body), Vec2(0.0f, 0.0f));
        EXPECT_EQ(player->state, Idle);
        EXPECT_EQ(player->velocity, Vec2(0.0f, 0.0f));
        // Exactly full, as no frame has drained it yet.
        EXPECT_FLOAT_EQ(player->health, 45.0f);
        EXPECT_FALSE(player->hitLanded);
        EXPECT_TRUE(player->spriteFollowsPosition);
        EXPECT_TRUE(player->visible);
        EXPECT_EQ(player->sprite.position, c.expected) << "the sprite follows at once";
        EXPECT_FALSE(player->attackActive);
        EXPECT_EQ(player->comboStep, 0);
        EXPECT_FALSE(player->lightBuffered);
        EXPECT_FALSE(player->heavyBuffered);
        EXPECT_TRUE(player->leftWalls.empty());
        EXPECT_TRUE(player->rightWalls.empty());
        EXPECT_TRUE(player->floors.empty());
        EXPECT_TRUE(player->ceilings.empty());
        EXPECT_EQ(player->upperCorner->count, 0);
        EXPECT_EQ(player->lowerCorner->count, 0);
        for (const PlayerTimer* timer : {&player->lightCooldownTimer, &player->heavyCooldownTimer,
                                         &player->regrabTimer, &player->coyoteTimer, &player->comboTimer})
        {
            EXPECT_FLOAT_EQ(timer->elapsed, 0.0f);
        }
        // Kept as they were.
        EXPECT_EQ(player->rageCounter, 7);
        EXPECT_TRUE(player->rageActive);
        EXPECT_FLOAT_EQ(player->deathTimer.elapsed, 1.5f);
        EXPECT_FLOAT_EQ(player->respawnTimer.elapsed, 3.0f);
        EXPECT_FLOAT_EQ(player->dodgeCooldownTimer.elapsed, 0.1f);

        // The baseline dates from before the loop, so sounds stacked by either respawn would show
        // here.
        EXPECT_EQ(player->soundPlayer->entries.size(), soundEntries) << "a respawn replaces the sounds";
        EXPECT_EQ(SoundEmitters().size(), emitters);
        ASSERT_NE(player->heartbeatSound, nullptr);
        // A pointer that is not null could still refer to a removed emitter; finding it in the
        // shared list shows that it is a current one.
        EXPECT_NE(std::find(SoundEmitters().begin(), SoundEmitters().end(), player->heartbeatSound),
                  SoundEmitters().end());
    }
}
}
