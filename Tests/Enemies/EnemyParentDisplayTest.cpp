#include "Enemies/EnemyRig.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"

#include <cmath>
#include <vector>

namespace
{
// The base alone, as the level's kill zone or a target dummy sees it: no shapes, no family behaviour.
class BareEnemy : public EnemyParent
{
public:
    using EnemyParent::EnemyParent;
};

// Deletes every enemy of the scene from inside its own update, once, as the level's respawn does between
// the updates of the other actors.
class EnemySweeper : public Actor
{
public:
    bool armed = false;
    int deleted = 0;

    explicit EnemySweeper(GameData* data) : Actor(data) {}

    void Update(float) override
    {
        if (!armed)
        {
            return;
        }
        armed = false;
        std::vector<EnemyParent*> enemies;
        for (Actor* actor : *gameData->sceneManager->current->actors)
        {
            if (auto* enemy = dynamic_cast<EnemyParent*>(actor))
            {
                enemies.push_back(enemy);
            }
        }
        for (EnemyParent* enemy : enemies)
        {
            delete enemy;
            ++deleted;
        }
    }
};

class EnemyParentTest : public EnemyRigTest
{};

struct SightCase
{
    const char* name;
    float distance;  ///< pixels from the enemy to the player's aim point
    bool wall;       ///< level geometry halfway between
    bool visible;
};

// The line of sight is tried with the player's real aim point; the enemy's detection range is 800.
TEST_F(EnemyParentTest, DetectTargetNeedsRangeAndAClearLine)
{
    Player* player = StandingPlayer(400.0f);
    ASSERT_NE(player, nullptr);
    const SightCase cases[] = {
        {"inside the range", 799.0f, false, true},  {"exactly at the range", 800.0f, false, false},
        {"beyond the range", 800.5f, false, false}, {"behind a wall", 500.0f, true, false},
        {"on top of the enemy", 0.0f, false, true},
    };
    for (const SightCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vec2 aim = player->GetAimPoint();
        auto* enemy = rig->Spawn<HeavyMeleeEnemy>({aim.x + c.distance, aim.y});
        ActorLevelFloorCollider* wall =
            c.wall ? rig->Block({aim.x + c.distance * 0.5f, aim.y}, {40.0f, 800.0f}) : nullptr;
        ASSERT_EQ(enemy->detectionRange, 800.0f);
        ASSERT_EQ((player->GetAimPoint() - enemy->position).Length(), c.distance);
        enemy->targetVisible = !c.visible;
        enemy->DetectTarget();
        EXPECT_EQ(enemy->targetVisible, c.visible);
        delete enemy;
        delete wall;
    }
}

// Without a target nothing is seen, whatever the range.
TEST_F(EnemyParentTest, NoTargetSeesNothing)
{
    StandingPlayer(400.0f);
    auto* enemy = rig->SpawnOnFloor<RedRobot>(600.0f);
    enemy->target = nullptr;
    enemy->targetVisible = true;
    enemy->DetectTarget();
    EXPECT_FALSE(enemy->targetVisible);
}

// A kill in the middle of a swing restarts the cooldown on the way out, the enemy cannot be hit from the
// moment of death, and it leaves the scene five seconds later.
TEST_F(EnemyParentTest, KillInAttackThenRemovalFiveSecondsLater)
{
    Player* player = StandingPlayer(200.0f);
    auto* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(1500.0f);
    rig->Frame();
    enemy->ChangeState(EnemyState::Attack);
    enemy->cooldownLeft = 0.0f;

    enemy->TakeDamage(1000.0f, {0.0f, 0.0f});
    EXPECT_EQ(enemy->state, EnemyState::Dead);
    EXPECT_EQ(enemy->prevState, EnemyState::Attack);
    EXPECT_FLOAT_EQ(enemy->cooldownLeft, enemy->attackCooldown);
    EXPECT_TRUE(enemy->dead);
    EXPECT_TRUE(enemy->removalPending);
    EXPECT_FALSE(enemy->CanBeHit());
    EXPECT_FALSE(b2Body_IsValid(enemy->body));
    EXPECT_EQ(enemy->walkSound, nullptr);

    // Counted from the next update: 300 updates of 1/60 s, give or take the rounding of the sum.
    const int frames = rig->FramesUntil([&] { return !rig->InScene(enemy); }, 400);
    EXPECT_GE(frames, 299);
    EXPECT_LE(frames, 301);
    EXPECT_TRUE(rig->InScene(player));
}

// The base's damage only subtracts; the next update takes the enemy to Dead.
TEST_F(EnemyParentTest, BaseDamageReachesDeadAtTheNextUpdate)
{
    StandingPlayer(200.0f);
    auto* enemy = new BareEnemy(&rig->Data(), rig->player);
    enemy->maxHealth = 10.0f;
    enemy->health = 10.0f;
    rig->Frame();

    enemy->TakeDamage(4.0f, {5.0f, 0.0f});
    EXPECT_FLOAT_EQ(enemy->health, 6.0f);
    enemy->TakeDamage(6.0f, {5.0f, 0.0f});
    EXPECT_EQ(enemy->state, EnemyState::Idle);
    EXPECT_FALSE(enemy->dead);
    EXPECT_TRUE(enemy->CanBeHit());

    rig->Frame();
    EXPECT_EQ(enemy->state, EnemyState::Dead);
    EXPECT_TRUE(enemy->dead);
    EXPECT_TRUE(enemy->removalPending);
    EXPECT_FALSE(enemy->CanBeHit());
}

// Touching the target hurts a base enemy (drones and turrets keep this), and Hurt gives way to Chase.
TEST_F(EnemyParentTest, BaseContactWithTheTargetHurtsThenChases)
{
    Player* player = StandingPlayer(200.0f);
    auto* enemy = new BareEnemy(&rig->Data(), player);
    enemy->health = 10.0f;
    enemy->hurtDuration = 0.25f;
    ActorLevelFloorCollider* block = rig->Block({2000.0f, 500.0f}, {100.0f, 100.0f});
    enemy->OnContactBegin({block, {1.0f, 0.0f}, "Enemy", "Platform"});
    EXPECT_EQ(enemy->state, EnemyState::Idle);

    enemy->OnContactBegin({player, {1.0f, 0.0f}, "Enemy", "Player_Damage_Zone"});
    EXPECT_EQ(enemy->state, EnemyState::Hurt);
    EXPECT_FLOAT_EQ(enemy->hurtTimer, 0.25f);
    EXPECT_FLOAT_EQ(enemy->hurtShake.period, 0.25f);
    const int frames = rig->FramesUntil([&] { return enemy->state == EnemyState::Chase; }, 60);
    EXPECT_NEAR(frames, 15, 1);  // 0.25 s, give or take the rounding of the sum
    EXPECT_EQ(enemy->shakeOffset, Vec2{});
}

// The respawn deletes every enemy between two actors' updates: enemies in every state, one already
// dying, one with its swing live, one hurt, go in the middle of a frame and the game goes on.
TEST_F(EnemyParentTest, DeletingEveryEnemyMidFrameIsSafe)
{
    StandingPlayer(300.0f);
    const size_t emittersBefore = SoundEmitters().size();
    auto* walker = rig->SpawnOnFloor<RedRobot>(700.0f);
    auto* sweeper = new EnemySweeper(&rig->Data());
    auto* swinger = rig->SpawnOnFloor<HeavyMeleeEnemy>(1000.0f);
    auto* hurt = rig->SpawnOnFloor<RedRobot>(1300.0f);
    auto* dying = rig->SpawnOnFloor<HeavyMeleeEnemy>(1600.0f);
    auto* bare = new BareEnemy(&rig->Data(), rig->player);
    bare->health = 5.0f;
    rig->Frames(5);

    walker->ChangeState(EnemyState::Patrol);
    swinger->ChangeState(EnemyState::Attack);
    swinger->SetAreaEnabled("Attack_left", true, 1);
    hurt->TakeDamage(1.0f, {2.0f, 0.0f});
    dying->TakeDamage(1000.0f, {0.0f, 0.0f});
    ASSERT_EQ(hurt->state, EnemyState::Hurt);
    ASSERT_TRUE(dying->removalPending);

    sweeper->armed = true;
    rig->Frame();
    EXPECT_EQ(sweeper->deleted, 5);
    EXPECT_EQ(SoundEmitters().size(), emittersBefore);
    for (Actor* actor : *rig->stage->actors)
    {
        EXPECT_EQ(dynamic_cast<EnemyParent*>(actor), nullptr);
    }
    rig->Frames(30);
    EXPECT_TRUE(rig->InScene(rig->player));
}
}
