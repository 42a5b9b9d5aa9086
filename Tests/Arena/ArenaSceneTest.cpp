#include "Arena/ArenaScene.h"

#include "Arena/DummyAttacker.h"
#include "Arena/DummyTarget.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/Input/InputSource.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"
#include "States/LevelEditor/Actors/LevelBoxCollider.h"
#include "Support/DisplayTest.h"
#include "Support/SceneDisplaySupport.h"

#include <gtest/gtest.h>

#include <algorithm>

// The combat layout run in-process through the scene manager: fixed steps of 1/60 s, the arena keys
// from the scripted input source.

class ArenaSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        Random::Seed(7);
        SetInputSource(&keys);
        rig = std::make_unique<ManagerRig>();
        rig->manager->AddScene<ArenaScene>("Arena");
        arena = static_cast<ArenaScene*>(rig->manager->scenes.at("Arena"));
        arena->layout = "combat";
        ASSERT_TRUE(rig->SwitchTo("Arena"));
        // The dummy settles on the floor.
        Frames(30);
    }
    void TearDown() override
    {
        rig.reset();
        SetInputSource(nullptr);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            rig->Frame(1.0f / 60.0f);
        }
    }

    /// One press of the key, one frame long, then the frames after it.
    void Press(sf::Keyboard::Key key, int framesAfter)
    {
        keys.SetKey(key, true);
        Frames(1);
        keys.SetKey(key, false);
        Frames(framesAfter);
    }

    ScriptedInputSource keys;
    std::unique_ptr<ManagerRig> rig;
    ArenaScene* arena = nullptr;
};

TEST_F(ArenaSceneTest, CombatLayoutStandsBothDummiesOnTheFloor)
{
    EXPECT_EQ(arena->GetActorsOfType<ActorLevelFloorCollider>().count, 4u);
    EXPECT_EQ(arena->GetActorsOfType<LevelBoxCollider>().count, 1u);
    ASSERT_NE(arena->target, nullptr);
    ASSERT_NE(arena->attacker, nullptr);
    EXPECT_NEAR(arena->target->position.y, 960.0f - DummyTarget::Height * 0.5f, 2.0f)
        << "resting on the floor";
    EXPECT_EQ(arena->target->health, 75.0f);
    EXPECT_FALSE(arena->attacker->IsAreaEnabled("Swing")) << "the swing waits for its key";
    EXPECT_FALSE(arena->BuildLayout("nothing"));
}

TEST_F(ArenaSceneTest, ThreeSwingsHitTheDummyWithBloodAndFlashAndKillIt)
{
    DummyTarget* target = arena->target;
    int burstDrops = -1;
    arena->onTargetDied = [&](DummyTarget& dummy) {
        EXPECT_EQ(&dummy, target);
        burstDrops = static_cast<int>(arena->bloodSplash->drops.size());
    };

    Press(DummyAttacker::SwingKey, 0);
    EXPECT_EQ(target->health, 50.0f);
    EXPECT_GT(target->flash, 0.9f);
    const std::vector<Blood*>& drops = arena->bloodSplash->drops;
    ASSERT_EQ(drops.size(), static_cast<size_t>(25.0f * BloodSplashSystem::DropsPerAmount));
    // The first hit's blood flies along (0, 0): straight along the x axis' fan, never backward.
    EXPECT_TRUE(
        std::all_of(drops.begin(), drops.end(), [](const Blood* drop) { return drop->velocity.x >= 0.0f; }));
    EXPECT_EQ(target->knockback, Vec2(1.0f, 0.0f)) << "stored after the hit: away from the attacker";

    // Once the swing is over, a key held down swings once more; the flash has faded by then.
    Frames(DummyAttacker::SwingTicks + 1);
    EXPECT_FALSE(arena->attacker->IsAreaEnabled("Swing"));
    keys.SetKey(DummyAttacker::SwingKey, true);
    Frames(30);
    keys.SetKey(DummyAttacker::SwingKey, false);
    Frames(1);
    EXPECT_EQ(target->health, 25.0f);
    EXPECT_EQ(arena->attacker->swings, 2);
    EXPECT_LT(target->flash, 0.1f);
    EXPECT_FALSE(arena->attacker->IsAreaEnabled("Swing")) << "the swing's timer ran out";

    Press(DummyAttacker::SwingKey, 2);
    EXPECT_EQ(arena->deaths, 1);
    EXPECT_EQ(arena->target, nullptr);
    EXPECT_EQ(arena->GetActorsOfType<DummyTarget>().count, 0u) << "the dummy is gone";
    EXPECT_GT(burstDrops, static_cast<int>(25.0f * BloodSplashSystem::DropsPerAmount))
        << "a lethal hit bursts";

    Press(DummyAttacker::SwingKey, 10);
    EXPECT_EQ(arena->deaths, 1) << "nothing left to hit";
}

TEST_F(ArenaSceneTest, AttackerTurnedAwayMissesTheDummy)
{
    keys.SetKey(DummyAttacker::LeftKey, true);
    Frames(2);
    keys.SetKey(DummyAttacker::LeftKey, false);
    EXPECT_EQ(arena->attacker->facing, -1);
    EXPECT_LT(arena->attacker->position.x, 860.0f);
    Press(DummyAttacker::SwingKey, 5);
    EXPECT_EQ(arena->target->health, 75.0f);
    EXPECT_EQ(arena->attacker->areas.size(), 1u) << "turning rebuilt the one swing area";

    keys.SetKey(DummyAttacker::RightKey, true);
    Frames(2);
    keys.SetKey(DummyAttacker::RightKey, false);
    Press(DummyAttacker::SwingKey, 5);
    EXPECT_EQ(arena->target->health, 50.0f);
}
