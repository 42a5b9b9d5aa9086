#include "Enemies/EnemyRig.h"

#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/Boss/BossParent.h"
#include "States/Game/Actor/Enemy/Boss/BossUI.h"
#include "States/LevelEditor/Actors/Interactable/Lift.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr float BossHealth = 100.0f;

// A boss with health and a size, as the two real bosses give themselves, and nothing more.
class PlainBoss : public BossParent
{
public:
    PlainBoss(GameData* data, Player* target) : BossParent(data, target)
    {
        maxHealth = BossHealth;
        health = BossHealth;
        size = {200.0f, 300.0f};
    }
};

// A boss bound to a manager of the given kind on the enemy stage, the player standing 600 px away.
class BossSmoke : public EnemyRigTest
{
protected:
    void SetUp() override
    {
        EnemyRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        StandingPlayer(400.0f);
        BossFinalManager::SetCreditsRoll([this](GameData*) { ++rolls; });
    }
    void TearDown() override
    {
        BossFinalManager::SetCreditsRoll(nullptr);
        EnemyRigTest::TearDown();
    }

    template <class Manager>
    Manager* Bind(PlainBoss* boss, Vec2 placed = {100.0f, 100.0f})
    {
        auto* manager = new Manager(&rig->Data(), placed);
        boss->manager = manager;
        manager->boss = boss;
        return manager;
    }

    int rolls = 0;
};

// The whole fight's end, through the real frame: the debug key kills, the manager learns it and the
// lift opens; the final manager rolls the credits 2 s later and asks for the menu 2 s after that.
TEST_F(BossSmoke, DebugKillEndsTheFightAndLeadsToTheMenu)
{
    rig->managerRig.manager->AddScene<Scene>("Menu");
    Scene* menu = rig->managerRig.manager->scenes.at("Menu");
    auto* lift = new Lift(&rig->Data(), {-800.0f, 800.0f});
    auto* boss = rig->SpawnOnFloor<PlainBoss>(1000.0f);
    auto* manager = Bind<BossFinalManager>(boss);
    manager->liftRequired = lift;
    lift->elapsed = lift->animTime;  // the opening at the level's start is over
    rig->Frames(3);
    EXPECT_NEAR(manager->position.x, boss->position.x, 0.001f) << "the manager follows its boss";
    ASSERT_FALSE(manager->bossDead);

    rig->keys.SetKey(sf::Keyboard::U, true);
    rig->Frame();
    rig->keys.SetKey(sf::Keyboard::U, false);
    EXPECT_TRUE(boss->dead);
    EXPECT_TRUE(manager->bossDead);
    EXPECT_EQ(manager->fightState, BossManager::BossKilled);
    EXPECT_TRUE(lift->animating);
    EXPECT_TRUE(lift->used);

    const int toRoll = rig->FramesUntil([&] { return rolls > 0; }, 300);
    EXPECT_NEAR(toRoll * EnemyRig::Dt, 2.0f, 2.5f * EnemyRig::Dt);
    EXPECT_TRUE(manager->creditsShown);
    const int toMenu = rig->FramesUntil([&] { return rig->managerRig.manager->next == menu; }, 300);
    EXPECT_NEAR(toMenu * EnemyRig::Dt, 2.0f, 2.5f * EnemyRig::Dt);
    EXPECT_EQ(rolls, 1);
}

// Without a target the bar never shows, and an unknown distance never latches the intro.
TEST_F(BossSmoke, BarStaysHiddenWithoutATarget)
{
    auto* boss = new PlainBoss(&rig->Data(), nullptr);
    ASSERT_NE(boss->bossUI, nullptr);
    rig->Frames(10);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(FrameWidth, FrameHeight));
    target.clear(sf::Color::Black);
    boss->bossUI->Draw(target);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    for (unsigned y = 0; y < image.getSize().y; y += 4)
    {
        for (unsigned x = 0; x < image.getSize().x; x += 4)
        {
            ASSERT_EQ(image.getPixel(x, y), sf::Color::Black) << x << ", " << y;
        }
    }
    EXPECT_FALSE(boss->bossUI->farLatched);
}

// Boss and manager forget each other whichever goes first, so neither touches the other afterwards.
TEST_F(BossSmoke, BossAndManagerUnlinkWhicheverIsDeletedFirst)
{
    {
        SCOPED_TRACE("the boss first");
        auto* boss = rig->SpawnOnFloor<PlainBoss>(1000.0f);
        auto* manager = Bind<BossManager>(boss);
        rig->Frames(2);
        const Vec2 followed = manager->position;
        BossUI* bar = boss->bossUI;
        delete boss;
        EXPECT_EQ(manager->boss, nullptr);
        EXPECT_EQ(bar->boss, nullptr);
        rig->Frames(2);
        EXPECT_NEAR(manager->position.x, followed.x, 0.001f);
        EXPECT_NEAR(manager->position.y, followed.y, 0.001f);
        delete manager;
    }
    {
        SCOPED_TRACE("the manager first");
        auto* boss = rig->SpawnOnFloor<PlainBoss>(1200.0f);
        auto* manager = Bind<BossManager>(boss);
        delete manager;
        EXPECT_EQ(boss->manager, nullptr);
        boss->ApplyDamage(BossHealth, {});
        EXPECT_TRUE(boss->dead);
        rig->Frames(2);
    }
    {
        SCOPED_TRACE("the scene's exit, in both list orders");
        auto* early = new BossManager(&rig->Data(), {0.0f, 0.0f});
        auto* boss = rig->SpawnOnFloor<PlainBoss>(1400.0f);
        auto* late = new BossManager(&rig->Data(), {0.0f, 0.0f});
        boss->manager = early;
        early->boss = boss;
        auto* other = rig->SpawnOnFloor<PlainBoss>(1600.0f);
        other->manager = late;
        late->boss = other;
        rig->Frames(2);
        // The rig's end exits the stage, which deletes the actors in list order.
    }
}

// A manager that never gets a boss stays where it was placed.
TEST_F(BossSmoke, ManagerWithoutABossStaysWherePlaced)
{
    auto* manager = new BossFinalManager(&rig->Data(), {321.0f, 123.0f});
    rig->Frames(30);
    EXPECT_NEAR(manager->position.x, 321.0f, 0.001f);
    EXPECT_NEAR(manager->position.y, 123.0f, 0.001f);
    EXPECT_EQ(rolls, 0);
}
}
