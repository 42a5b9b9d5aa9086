#pragma once

#include "Enemies/EnemyRig.h"

#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/LevelEditor/Actors/LevelEnemySpawn.h"
#include "States/LevelEditor/Actors/LevelPlayerSpawn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The enemy stage with a player standing on its floor, and spawn points placed the way a level load
// places them (constructed at a position, then their fields set).
class SpawnStageTest : public EnemyRigTest
{
protected:
    void SetUp() override
    {
        EnemyRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        player = StandingPlayer(300.0f);
        ASSERT_NE(player, nullptr);
    }

    LevelPlayerSpawn* PlayerSpawn(Vec2 at, bool isDefault, bool isActive)
    {
        auto* spawn = new LevelPlayerSpawn(&rig->Data(), at);
        spawn->isDefault = isDefault;
        spawn->isActive = isActive;
        return spawn;
    }
    LevelEnemySpawn* EnemySpawn(Vec2 at, float radius, int count, EnemyType type,
                                const std::string& id = "obj_1")
    {
        auto* spawn = new LevelEnemySpawn(&rig->Data(), at);
        spawn->objectId = id;
        spawn->spawnRadius = radius;
        spawn->spawnCount = count;
        spawn->enemyType = static_cast<int>(type);
        spawn->BindManager();
        return spawn;
    }

    /// The stage's enemies, in list order.
    std::vector<EnemyParent*> Enemies() const
    {
        std::vector<EnemyParent*> enemies;
        for (Actor* actor : *rig->stage->actors)
        {
            if (auto* enemy = dynamic_cast<EnemyParent*>(actor))
            {
                enemies.push_back(enemy);
            }
        }
        return enemies;
    }

    /// Whatever the call printed on the console (the log's lines).
    template <class Call>
    static std::string Printed(Call call)
    {
        testing::internal::CaptureStdout();
        call();
        return testing::internal::GetCapturedStdout();
    }
    static size_t Occurrences(const std::string& text, const std::string& part)
    {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        {
            ++found;
        }
        return found;
    }

    Player* player = nullptr;  ///< the stage's
};
