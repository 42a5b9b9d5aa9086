#include "Boss/BossFinalRig.h"

#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr float Dt = EnemyRig::Dt;
constexpr float GroundY = EnemyRig::FloorTop - 30.0f;  ///< the boss's origin standing on the floor

struct SwingCase
{
    float offset;  ///< the boss's x minus the aim point's x, pixels
    bool swingsAtOnce;
};

// Under 400 px along x the swing starts where the boss stands; from 400 px it walks first, and the walk
// ends as soon as the distance drops below 400.
TEST_F(BossFinalTest, SwingStartsUnder400PixelsElseTheBossWalksFirst)
{
    const SwingCase cases[] = {{399.0f, true},   {-399.0f, true},  {400.0f, false},
                               {-400.0f, false}, {1000.0f, false}, {0.0f, true}};
    Player* player = Target();
    ASSERT_EQ(player->GetAimPoint().x, PlayerX);
    for (const SwingCase& c : cases)
    {
        SCOPED_TRACE(c.offset);
        BossFinal* boss = Boss(PlayerX + c.offset);
        boss->anchorsReady = true;
        Force(boss, BossFinal::AttackBasic);
        if (c.swingsAtOnce)
        {
            EXPECT_EQ(boss->animIndex, BossFinal::AnimSwing);
            EXPECT_EQ(boss->velocity, Vec2());
        }
        else
        {
            EXPECT_EQ(boss->animIndex, BossFinal::AnimWalk);
            EXPECT_EQ(boss->velocity, Vec2(c.offset > 0.0f ? -1.0f : 1.0f, 0.0f));
            EXPECT_TRUE(boss->walkSound->loop);
            const int frames = rig->FramesUntil([&] { return boss->animIndex == BossFinal::AnimSwing; }, 600);
            ASSERT_GT(frames, 0);
            const float distance = std::fabs(boss->position.x - PlayerX);
            EXPECT_LT(distance, 400.0f);
            EXPECT_GT(distance, 400.0f - 200.0f * Dt * 2.0f) << "stopped as soon as it was near";
            EXPECT_EQ(boss->walkSound->state, SoundEmitter::Idle);
        }
        delete boss;
    }
}

// The swing: a lunge on frame 4, the area of the facing side on frame 5, both off and still on frame
// 6, and the attack ends with the sheet.
TEST_F(BossFinalTest, SwingLungesAndStrikesOnTheFacingSide)
{
    Target();
    for (const float side : {-1.0f, 1.0f})
    {
        SCOPED_TRACE(side);
        const float start = PlayerX + side * 200.0f;
        BossFinal* boss = Boss(start);
        boss->anchorsReady = true;
        // Back from an earlier attack: idle turns it toward the player.
        boss->ChangeState(EnemyState::Idle);
        Force(boss, BossFinal::AttackBasic);
        const char* facing = side > 0.0f ? "Attack_left" : "Attack_right";
        const char* behind = side > 0.0f ? "Attack_right" : "Attack_left";
        std::vector<int> struckFrames;
        for (int i = 0; i < 60 && boss->state == EnemyState::Attack; ++i)
        {
            const BossStep step = Step(boss);
            EXPECT_FALSE(boss->IsAreaEnabled(behind));
            if (boss->IsAreaEnabled(facing))
            {
                struckFrames.push_back(step.frameSeen);
            }
            if (step.frameSeen == BossFinal::LungeFrame)
            {
                EXPECT_EQ(step.velocity, Vec2(-side * 10.0f, 0.0f));
            }
            if (step.frameSeen == BossFinal::StopFrame)
            {
                EXPECT_EQ(step.velocity, Vec2());
            }
        }
        EXPECT_EQ(struckFrames, std::vector<int>{BossFinal::StrikeFrame});
        EXPECT_EQ(boss->state, EnemyState::Idle);
        EXPECT_LT(side * (boss->position.x - start), -10.0f) << "lunged toward the player";
        delete boss;
    }
}

struct DashCase
{
    const char* name;
    Vec2 anchor;  ///< pixels
    float xSign;  ///< of the dash's x direction
};

// The dash aims at the player but never upward: from above-right it goes left and down, from below it
// still goes down; its sprite turns along it and the "Dash" area comes on.
TEST_F(BossFinalTest, DashNeverGoesUpward)
{
    const DashCase cases[] = {
        {"above right", {PlayerX + 600.0f, 300.0f}, -1.0f},
        {"above left", {PlayerX - 700.0f, 500.0f}, 1.0f},
        {"below left", {PlayerX - 500.0f, 1300.0f}, 1.0f},
        {"below right", {PlayerX + 400.0f, 1500.0f}, -1.0f},
    };
    Player* player = Target();
    for (const DashCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BossFinal* boss = Boss(PlayerX + 1500.0f);
        BossFinalManager* manager = Arena(boss, {{c.anchor, true, true, false, false}});
        boss->SetupAnchors();
        boss->anchorsReady = true;
        Force(boss, BossFinal::AttackTeleportDash);
        ASSERT_GT(rig->FramesUntil([&] { return boss->animIndex == BossFinal::AnimDash; }, 200), 0);
        const Vec2 aim = player->GetAimPoint();
        const Vec2 expected = Vec2{aim.x - c.anchor.x, std::fabs(aim.y - c.anchor.y)};
        const Vec2 unit = expected * (1.0f / expected.Length());
        EXPECT_NEAR(boss->velocity.x, unit.x * 10.0f, 0.05f);
        EXPECT_NEAR(boss->velocity.y, unit.y * 10.0f, 0.05f);
        EXPECT_GT(boss->velocity.y, 0.0f);
        EXPECT_EQ(boss->velocity.x > 0.0f, c.xSign > 0.0f);
        EXPECT_EQ(boss->FacingLeft(), c.xSign < 0.0f);
        EXPECT_TRUE(boss->IsAreaEnabled("Dash"));
        const float degrees =
            std::atan2(unit.y, unit.x) * 180.0f / 3.14159f + (c.xSign < 0.0f ? 180.0f : 0.0f);
        EXPECT_NEAR(boss->sprites[BossFinal::AnimDash].rotation, degrees, 0.1f);
        EXPECT_FALSE(boss->CanBeHit());
        boss->manager = nullptr;
        manager->boss = nullptr;
        delete boss;
    }
}

// A side contact during the dash mirrors it along x, and the flags are used up.
TEST_F(BossFinalTest, DashBouncesOffASide)
{
    Target();
    BossFinal* boss = FloatingBoss({PlayerX + 600.0f, 400.0f});
    boss->anchorsReady = true;
    boss->state = EnemyState::Attack;
    boss->currentAttack = BossFinal::AttackTeleportDash;
    boss->animIndex = BossFinal::AnimDash;
    boss->FaceDirection({-6.0f, 8.0f});
    boss->touchedLeft = true;
    rig->Frame();
    EXPECT_EQ(boss->velocity, Vec2(6.0f, 8.0f));
    EXPECT_FALSE(boss->FacingLeft());
    EXPECT_FALSE(boss->touchedLeft);
    EXPECT_NEAR(boss->sprites[BossFinal::AnimDash].rotation, std::atan2(0.8f, 0.6f) * 180.0f / 3.14159f,
                0.01f);
    boss->touchedRight = true;
    rig->Frame();
    EXPECT_EQ(boss->velocity, Vec2(-6.0f, 8.0f));
    EXPECT_NEAR(boss->sprites[BossFinal::AnimDash].rotation,
                std::atan2(0.8f, -0.6f) * 180.0f / 3.14159f + 180.0f, 0.01f);
    EXPECT_FALSE(boss->touchedRight);
}

// After the landing animation the slide loses one unit every 0.1 s, from 5 to 0 in five steps; the
// "Dash" area goes off with the last, and the boss is idle 0.5 s later.
TEST_F(BossFinalTest, SlideLosesOneUnitEveryTenthOfASecond)
{
    Target(-1500.0f);
    for (const float side : {1.0f, -1.0f})
    {
        SCOPED_TRACE(side);
        BossFinal* boss = Boss(1000.0f);
        boss->anchorsReady = true;
        boss->state = EnemyState::Attack;
        boss->currentAttack = BossFinal::AttackTeleportDash;
        boss->invulnerable = true;
        boss->animIndex = BossFinal::AnimSlide;
        boss->SetAreaEnabled("Dash", true, 0);
        boss->FaceDirection({side * 5.0f, 0.0f});

        std::vector<int> stepFrames;
        std::vector<float> speeds;
        int frame = 0;
        int slideEnd = -1;
        while (boss->state == EnemyState::Attack && frame < 300)
        {
            const float before = boss->velocity.x;
            const bool finishedBefore = boss->animations[BossFinal::AnimSlide].finished;
            rig->Frame();
            ++frame;
            if (finishedBefore && slideEnd < 0)
            {
                slideEnd = frame - 1;
            }
            if (boss->velocity.x != before && boss->state == EnemyState::Attack)
            {
                stepFrames.push_back(frame);
                speeds.push_back(boss->velocity.x);
                EXPECT_EQ(boss->IsAreaEnabled("Dash"), boss->velocity.x != 0.0f);
            }
        }
        EXPECT_EQ(speeds, (std::vector<float>{side * 4.0f, side * 3.0f, side * 2.0f, side * 1.0f, 0.0f}));
        ASSERT_EQ(stepFrames.size(), 5u);
        ASSERT_GE(slideEnd, 0);
        EXPECT_NEAR((stepFrames[0] - slideEnd) * Dt, 0.1f, Dt * 1.01f);
        for (size_t i = 1; i < stepFrames.size(); ++i)
        {
            EXPECT_NEAR((stepFrames[i] - stepFrames[i - 1]) * Dt, 0.1f, Dt * 1.01f);
        }
        EXPECT_EQ(boss->state, EnemyState::Idle);
        EXPECT_NEAR((frame - stepFrames.back()) * Dt, 0.5f, Dt * 1.01f);
        EXPECT_TRUE(boss->CanBeHit());
        delete boss;
    }
}

struct SweepCase
{
    const char* name;
    float startX;  ///< where the sweep begins: one of the two ground anchors
    float leftX;   ///< of the two anchors
    float rightX;
    float direction;  ///< 8, -8, or 0 when it stops at once
};

// The sweep crosses to the other outermost ground anchor at 1600 px/s, 300 px above the start anchor;
// with both anchors at the same x it stops on the update it starts.
TEST_F(BossFinalTest, SweepCrossesToTheOtherGroundAnchor)
{
    const SweepCase cases[] = {
        {"from the left", 400.0f, 400.0f, 1600.0f, 8.0f},
        {"from the right", 1600.0f, 400.0f, 1600.0f, -8.0f},
        {"anchors at one x", 1000.0f, 1000.0f, 1000.0f, 0.0f},
    };
    Target();
    for (const SweepCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vec2 hover{c.startX, GroundY - 300.0f};
        BossFinal* boss = FloatingBoss(hover);
        BossFinalManager* manager = Arena(boss, {{{c.leftX, GroundY}, false, false, true, false},
                                                 {{c.rightX, GroundY}, false, false, true, false}});
        boss->SetupAnchors();
        boss->anchorsReady = true;
        boss->state = EnemyState::Attack;
        boss->currentAttack = BossFinal::AttackSweep;
        boss->invulnerable = true;
        boss->SetAreaEnabled("Spin", true, 0);
        boss->animIndex = BossFinal::AnimSpinStart;
        boss->animations[BossFinal::AnimSpinStart].finished = true;

        const BossStep first = Step(boss);
        if (c.direction == 0.0f)
        {
            EXPECT_EQ(first.animAfter, BossFinal::AnimSpinEnd);
            EXPECT_FALSE(boss->IsAreaEnabled("Spin"));
        }
        else
        {
            EXPECT_EQ(first.animAfter, BossFinal::AnimSpin);
            EXPECT_EQ(first.velocity, Vec2(c.direction, 0.0f));
            EXPECT_NEAR(first.position.x - c.startX, c.direction * 200.0f * Dt, 0.01f);
            const float farX = c.direction > 0.0f ? c.rightX : c.leftX;
            const int frames =
                rig->FramesUntil([&] { return boss->animIndex == BossFinal::AnimSpinEnd; }, 300);
            ASSERT_GT(frames, 0);
            EXPECT_NEAR(frames * Dt, std::fabs(farX - c.startX) / 1600.0f, 2.0f * Dt);
            EXPECT_NEAR(boss->position.y, hover.y, 1.0f) << "level with the start";
            EXPECT_GE(c.direction * (boss->position.x - farX), 0.0f);
            EXPECT_EQ(boss->velocity, Vec2());
            EXPECT_FALSE(boss->IsAreaEnabled("Spin"));
        }
        boss->manager = nullptr;
        manager->boss = nullptr;
        delete boss;
    }
}

struct EffectCase
{
    const char* name;
    int anim;
    bool showsEffect;
};

// A hit on the player shows the dash's effect only during the dash or the slide, at the player, for
// 0.8 s; any hit on the player turns all four areas off, a hit on anything else leaves them on.
TEST_F(BossFinalTest, HitEffectOnlyInTheDashOrTheSlide)
{
    const EffectCase cases[] = {
        {"swing", BossFinal::AnimSwing, false}, {"spin", BossFinal::AnimSpin, false},
        {"dash", BossFinal::AnimDash, true},    {"slide", BossFinal::AnimSlide, true},
        {"idle", BossFinal::AnimIdle, false},
    };
    Player* player = Target();
    const char* areas[] = {"Attack_left", "Attack_right", "Spin", "Dash"};
    for (const EffectCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BossFinal* boss = FloatingBoss({PlayerX + 2500.0f, 300.0f});
        boss->anchorsReady = true;
        boss->cooldownLeft = 100.0f;  // keeps it idle while the effect runs
        boss->animIndex = c.anim;
        RedRobot* robot = rig->Spawn<RedRobot>({PlayerX + 3000.0f, 300.0f});
        for (const char* area : areas)
        {
            boss->SetAreaEnabled(area, true, 0);
        }
        const float robotHealth = robot->GetHealth();
        boss->OnHit(robot);
        EXPECT_FALSE(boss->effectActive);
        EXPECT_LT(robot->GetHealth(), robotHealth);
        for (const char* area : areas)
        {
            EXPECT_TRUE(boss->IsAreaEnabled(area)) << area;
        }

        const float health = player->GetHealth();
        boss->OnHit(player);
        EXPECT_NEAR(player->GetHealth(), health - 1.0f, 1e-4f);
        EXPECT_EQ(boss->effectActive, c.showsEffect);
        for (const char* area : areas)
        {
            EXPECT_FALSE(boss->IsAreaEnabled(area)) << area;
        }
        if (c.showsEffect)
        {
            EXPECT_EQ(boss->sprites[BossFinal::AnimHitEffect].position, player->GetAimPoint());
            const int frames = rig->FramesUntil([&] { return !boss->effectActive; }, 120);
            EXPECT_NEAR(frames * Dt, 0.8f, 1.5f * Dt);
            EXPECT_EQ(boss->effectTimer, 0.0f);
        }
        delete robot;
        delete boss;
    }
}

// The effect shows at the player behind the boss: where both overlap the boss's sheet is seen.
TEST_F(BossFinalTest, HitEffectIsDrawnBehindTheBoss)
{
    const sf::Color bossColour(220, 40, 40);
    const sf::Color effectColour(40, 220, 40);
    WriteSheet("idle", {Dt, Dt}, bossColour);
    WriteSheet("attack1/effect_p5", {Dt, Dt}, effectColour);
    Target();
    const Vec2 feet{960.0f, 600.0f};
    BossFinal* boss = FloatingBoss(feet);
    boss->anchorsReady = true;
    boss->cooldownLeft = 100.0f;
    rig->Frame();
    ASSERT_EQ(boss->animIndex, BossFinal::AnimIdle);

    struct DrawCase
    {
        const char* name;
        bool effect;
        Vec2 effectAt;  ///< pixels
        sf::Color atBoss;
        sf::Color beside;  ///< 40 px right of the boss
    };
    const DrawCase cases[] = {
        {"no effect", false, feet, bossColour, sf::Color::Black},
        {"effect under the boss", true, feet, bossColour, sf::Color::Black},
        {"effect beside the boss", true, feet + Vec2(40.0f, 0.0f), bossColour, effectColour},
    };
    for (const DrawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        boss->effectActive = c.effect;
        boss->sprites[BossFinal::AnimHitEffect].SetPosition(c.effectAt);
        boss->sprites[BossFinal::AnimIdle].SetPosition(feet);
        sf::RenderTexture frame;
        ASSERT_TRUE(frame.create(FrameWidth, FrameHeight));
        frame.clear(sf::Color::Black);
        boss->Draw(frame);
        frame.display();
        const sf::Image image = frame.getTexture().copyToImage();
        EXPECT_EQ(image.getPixel(960, 580), c.atBoss);
        EXPECT_EQ(image.getPixel(1000, 580), c.beside);
    }
}

struct WindowCase
{
    const char* name;
    int attack;
    int firstHittableAnim;  ///< the animation on show once the boss can be hit again
};

// From frame 15 of "tp_in" the boss cannot be hit, until the return teleport (spin, sweep), the
// landing (dive) or the end of the attack (dash).
TEST_F(BossFinalTest, UntargetableFromTheVanishUntilTheAttackReturns)
{
    const WindowCase cases[] = {
        {"dash", BossFinal::AttackTeleportDash, BossFinal::AnimIdle},
        {"spin", BossFinal::AttackSpin, BossFinal::AnimTeleportOut},
        {"sweep", BossFinal::AttackSweep, BossFinal::AnimTeleportOut},
        {"dive", BossFinal::AttackDive, BossFinal::AnimDiveImpact},
    };
    Target();
    for (const WindowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Random::Seed(11u);
        BossFinal* boss = Boss(PlayerX + 1000.0f);
        BossFinalManager* manager = Arena(boss, {{{PlayerX + 800.0f, 500.0f}, true, false, false, false},
                                                 {{PlayerX - 600.0f, GroundY}, false, false, true, false},
                                                 {{PlayerX + 700.0f, GroundY}, false, false, true, false}});
        boss->SetupAnchors();
        boss->anchorsReady = true;
        Force(boss, c.attack);
        const std::vector<BossStep> steps = RunAttack(boss);
        ASSERT_EQ(boss->state, EnemyState::Idle) << "the attack ended";
        bool vanished = false;
        bool back = false;
        std::set<int> shown;
        for (const BossStep& step : steps)
        {
            shown.insert(step.animAfter);
            if (step.animBefore == BossFinal::AnimTeleportIn && step.frameSeen == BossFinal::VanishFrame)
            {
                vanished = true;
            }
            if (step.animAfter == c.firstHittableAnim && vanished)
            {
                back = true;
            }
            EXPECT_EQ(step.canBeHit, !vanished || back)
                << "update showing " << step.animBefore << " frame " << step.frameSeen;
        }
        EXPECT_TRUE(vanished);
        EXPECT_TRUE(back || c.firstHittableAnim == BossFinal::AnimIdle);
        EXPECT_TRUE(boss->CanBeHit());
        EXPECT_EQ(shown.count(BossFinal::AnimTeleportIn), 1u);
        if (c.attack == BossFinal::AttackDive)
        {
            EXPECT_EQ(boss->forcedAttack, BossFinal::AttackBasic) << "a dive is followed by the swing";
        }
        boss->manager = nullptr;
        manager->boss = nullptr;
        delete boss;
    }
}

// The spin follows a figure-eight 400 x 200 px around the point 300 px above the player for at least
// 3 s, then ends on a random update.
TEST_F(BossFinalTest, SpinCirclesAboveThePlayerForAtLeastThreeSeconds)
{
    Player* player = Target();
    BossFinal* boss = Boss(PlayerX + 1000.0f);
    BossFinalManager* manager = Arena(boss, {{{PlayerX - 600.0f, GroundY}, false, false, true, false}});
    boss->SetupAnchors();
    boss->anchorsReady = true;
    const Vec2 centre = player->GetAimPoint() - Vec2{0.0f, 300.0f};
    Force(boss, BossFinal::AttackSpin);
    const std::vector<BossStep> steps = RunAttack(boss);
    int spinUpdates = 0;
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const BossStep& step : steps)
    {
        if (step.animBefore == BossFinal::AnimSpin)
        {
            ++spinUpdates;
            minX = std::min(minX, step.position.x);
            maxX = std::max(maxX, step.position.x);
            EXPECT_LE(std::fabs(step.position.y - centre.y), 201.0f);
        }
    }
    EXPECT_GE(spinUpdates * Dt, 3.0f - Dt);
    EXPECT_NEAR(boss->teleportTarget.x, PlayerX - 600.0f, 0.01f) << "returned to the ground anchor";
    EXPECT_GT(maxX - centre.x, 300.0f);
    EXPECT_LT(minX - centre.x, -300.0f);
    boss->manager = nullptr;
    manager->boss = nullptr;
}

// Without an air anchor the dive always falls straight down from 1200 px above the player at 1600 px/s.
TEST_F(BossFinalTest, DiveFallsStraightDownWithoutAnAirAnchor)
{
    Player* player = Target();
    for (uint32_t seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        BossFinal* boss = Boss(PlayerX + 1000.0f);
        boss->anchorsReady = true;
        Force(boss, BossFinal::AttackDive);
        ASSERT_GT(rig->FramesUntil([&] { return boss->animIndex == BossFinal::AnimSpin; }, 200), 0);
        EXPECT_EQ(boss->velocity, Vec2(0.0f, 8.0f));
        EXPECT_EQ(boss->teleportTarget, player->GetAimPoint() - Vec2(0.0f, 1200.0f));
        EXPECT_TRUE(boss->IsAreaEnabled("Spin"));
        ASSERT_GT(rig->FramesUntil([&] { return boss->state == EnemyState::Idle; }, 300), 0);
        EXPECT_NEAR(boss->position.x, PlayerX, 0.01f);
        delete boss;
    }
}

// While frame 15 of "tp_in" or frame 4 of the swing shows over several updates, their sound starts
// once and plays on rather than restarting every update.
TEST_F(BossFinalTest, VanishAndLungeSoundsStartOnce)
{
    WriteTone(std::string(BossFinal::SoundFolder) + "TP.wav", 2.0f);
    WriteTone(std::string(BossFinal::SoundFolder) + "basicAttack.wav", 2.0f);
    std::vector<float> vanish(BossFinal::VanishFrame + 1, Dt);
    vanish.back() = 0.1f;
    WriteSheet("tp_in", vanish);
    std::vector<float> swing(BossFinal::StopFrame + 1, Dt);
    swing[BossFinal::LungeFrame] = 0.1f;
    WriteSheet("Att_basic", swing);
    Target();

    struct SoundCase
    {
        int attack;
        int anim;
        int frame;
    };
    for (const SoundCase& c :
         {SoundCase{BossFinal::AttackDive, BossFinal::AnimTeleportIn, BossFinal::VanishFrame},
          SoundCase{BossFinal::AttackBasic, BossFinal::AnimSwing, BossFinal::LungeFrame}})
    {
        SCOPED_TRACE(c.attack);
        BossFinal* boss = Boss(PlayerX + 200.0f);
        boss->anchorsReady = true;
        SoundEmitter* emitter =
            c.attack == BossFinal::AttackDive ? boss->teleportSound : boss->basicAttackSound;
        Force(boss, c.attack);
        std::set<sf::Sound*> sounds;
        int updates = 0;
        for (int i = 0; i < 120 && boss->state == EnemyState::Attack; ++i)
        {
            const BossStep step = Step(boss);
            if (step.animBefore == c.anim && step.frameSeen == c.frame)
            {
                ++updates;
                ASSERT_EQ(emitter->state, SoundEmitter::Playing);
                sounds.insert(emitter->Sound());
            }
        }
        EXPECT_GE(updates, 5);
        EXPECT_EQ(sounds.size(), 1u) << "one sound, never restarted";
        delete boss;
    }
}
// A fight in a full arena: every attack comes up, the boss keeps to the arena, and the draw never
// repeats the attack before last.
TEST_F(BossFinalTest, AFullArenaFightUsesEveryAttack)
{
    Random::Seed(31u);
    Player* player = Target();
    player->health = 1.0e6f;  // outlives the fight
    BossFinal* boss = Boss(PlayerX + 900.0f);
    Arena(boss, {{{PlayerX + 1100.0f, 500.0f}, true, false, false, false},
                 {{PlayerX - 1100.0f, 500.0f}, false, true, false, false},
                 {{PlayerX - 800.0f, GroundY}, false, false, true, false},
                 {{PlayerX + 800.0f, GroundY}, false, false, true, false},
                 {{PlayerX, 200.0f}, false, false, false, true}});
    std::vector<int> selected;
    for (int frame = 0; frame < 90 * 60; ++frame)
    {
        const EnemyState before = boss->state;
        rig->Frame();
        if (before != EnemyState::Attack && boss->state == EnemyState::Attack)
        {
            selected.push_back(boss->currentAttack);
        }
        ASSERT_TRUE(std::isfinite(boss->position.x) && std::isfinite(boss->position.y));
        ASSERT_GT(boss->position.x, -2000.0f);
        ASSERT_LT(boss->position.x, 4000.0f);
        ASSERT_LT(boss->position.y, EnemyRig::FloorTop + 100.0f) << "never through the floor";
    }
    EXPECT_EQ(std::set<int>(selected.begin(), selected.end()), (std::set<int>{0, 1, 2, 3, 4}));
    for (size_t i = 2; i < selected.size(); ++i)
    {
        if (selected[i - 1] != BossFinal::AttackDive)
        {
            EXPECT_NE(selected[i], selected[i - 2]) << "selection " << i;
        }
    }
}
}
