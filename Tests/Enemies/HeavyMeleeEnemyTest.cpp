#include "Enemies/EnemyRig.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"

namespace
{
constexpr float Pixels = Physics::PixelsPerMeter;

class HeavyMeleeEnemyTest : public EnemyRigTest
{};

// The shield side's damage box sits 48 px ahead of the body: turning around moves it behind the other
// way, the same shape all along, and a player's swing on that side finds it.
TEST_F(HeavyMeleeEnemyTest, DamageBoxFlipsWithTheFacing)
{
    StandingPlayer(-1000.0f);
    auto* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(1000.0f);
    const b2ShapeId box = enemy->damageBox;
    ASSERT_TRUE(b2Shape_IsValid(box));
    const auto centre = [&] { return b2Shape_GetPolygon(enemy->damageBox).centroid * Pixels; };
    EXPECT_NEAR(centre().x, 48.0f, 1e-3f);
    EXPECT_NEAR(-centre().y, -88.0f, 1e-3f);

    const Vec2 turns[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f},
                          {1.0f, 0.0f},  {0.0f, 1.0f}, {-2.0f, 0.0f}};
    const float expected[] = {-48.0f, -48.0f, -48.0f, 48.0f, 48.0f, -48.0f};
    for (size_t i = 0; i < std::size(turns); ++i)
    {
        SCOPED_TRACE(i);
        enemy->SetVelocity(turns[i], true);
        EXPECT_NEAR(centre().x, expected[i], 1e-3f);
        EXPECT_NEAR(-centre().y, -88.0f, 1e-3f);
        EXPECT_TRUE(enemy->damageBox == box);
        const auto* data = static_cast<ShapeUserData*>(b2Shape_GetUserData(box));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->tag, "DamageEnemy");
        EXPECT_EQ(b2Shape_GetFilter(box).categoryBits, 0x8u);
    }
}

struct MultiplierCase
{
    bool facingRight;
    bool playerRight;
    float taken;  ///< of a 10-point hit
};

// A hit from the side the robot faces lands on its shield and counts once; in its back, twice. The red
// robot has no shield.
TEST_F(HeavyMeleeEnemyTest, BackHitsCountTwice)
{
    const MultiplierCase cases[] = {
        {true, true, 10.0f},
        {true, false, 20.0f},
        {false, false, 10.0f},
        {false, true, 20.0f},
    };
    StandingPlayer(1000.0f);
    for (const MultiplierCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.facingRight) + std::to_string(c.playerRight));
        auto* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(c.playerRight ? 600.0f : 1400.0f);
        auto* red = rig->SpawnOnFloor<RedRobot>(c.playerRight ? 600.0f : 1400.0f);
        for (GroundEnemyParent* e :
             {static_cast<GroundEnemyParent*>(enemy), static_cast<GroundEnemyParent*>(red)})
        {
            e->SetVelocity({c.facingRight ? 1.0f : -1.0f, 0.0f}, true);
            e->SetVelocity({0.0f, 0.0f}, true);
        }
        enemy->TakeDamage(10.0f, {0.0f, 0.0f});
        red->TakeDamage(10.0f, {0.0f, 0.0f});
        EXPECT_FLOAT_EQ(enemy->health, 75.0f - c.taken);
        EXPECT_FLOAT_EQ(red->health, 15.0f);
        delete enemy;
        delete red;
    }
}

// The robots die at their health from the front: 75 for the heavy one, 25 for the red one.
TEST_F(HeavyMeleeEnemyTest, FrontalDamageToDeath)
{
    StandingPlayer(1000.0f);
    auto* heavy = rig->SpawnOnFloor<HeavyMeleeEnemy>(600.0f);
    auto* red = rig->SpawnOnFloor<RedRobot>(1400.0f);
    red->SetVelocity({-1.0f, 0.0f}, true);
    for (int i = 0; i < 74; ++i)
    {
        heavy->TakeDamage(1.0f, {0.0f, 0.0f});
    }
    for (int i = 0; i < 24; ++i)
    {
        red->TakeDamage(1.0f, {0.0f, 0.0f});
    }
    EXPECT_FALSE(heavy->dead);
    EXPECT_FALSE(red->dead);
    heavy->TakeDamage(1.0f, {0.0f, 0.0f});
    red->TakeDamage(1.0f, {0.0f, 0.0f});
    EXPECT_TRUE(heavy->dead);
    EXPECT_TRUE(red->dead);
}

// The heavy robot has one hit sound: about half its hits on the player are silent, and every one still
// hurts. The red robot always plays one of its two bat sounds.
TEST_F(HeavyMeleeEnemyTest, HitSoundsAndAMissingSecondOne)
{
    for (const char* path :
         {"Assets/Sounds/Ennemy/Shield/ShieldHit.wav", "Assets/Sounds/Ennemy/Sword/BatHit.wav",
          "Assets/Sounds/Ennemy/Sword/BatHit2.wav"})
    {
        EnemyRig::WriteSound(path);
    }
    Player* player = StandingPlayer(1000.0f);
    player->healthDrain = 0.0f;
    auto* heavy = rig->SpawnOnFloor<HeavyMeleeEnemy>(1200.0f);
    auto* red = rig->SpawnOnFloor<RedRobot>(800.0f);
    EXPECT_EQ(heavy->hitSound2, nullptr);
    ASSERT_NE(red->hitSound2, nullptr);
    const float before = player->health;
    int heavyPlays = 0;
    for (int i = 0; i < 40; ++i)
    {
        const sf::Sound* shield = heavy->hitSound->Sound();
        heavy->OnHit(player);
        heavyPlays += heavy->hitSound->Sound() != shield ? 1 : 0;

        const sf::Sound* first = red->hitSound->Sound();
        const sf::Sound* second = red->hitSound2->Sound();
        red->OnHit(player);
        const int redPlays =
            (red->hitSound->Sound() != first ? 1 : 0) + (red->hitSound2->Sound() != second ? 1 : 0);
        EXPECT_EQ(redPlays, 1) << "hit " << i;
    }
    EXPECT_GT(heavyPlays, 5);
    EXPECT_LT(heavyPlays, 35);
    EXPECT_NEAR(player->health, before - 40.0f * (0.3f + 0.5f), 1e-3f);
}
}
