/*
 * Creates enemies from a stored kind and destroys those found in an actor list. MakeEnemyOfType
 * leaves the choice of class to Allocate and handles a null result in one place; DeleteAllEnemies
 * picks enemies by their dynamic type, so other actors stay.
 */
#include "States/Game/EnemyFactory.h"

#include "Miscellaneous/Core/Logger.h"
#include "States/Game/Actor/Enemy/Boss/BossFinal.h"
#include "States/Game/Actor/Enemy/Boss/BossMechaV2.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"
#include "States/Game/Actor/Enemy/StaticEnemies/ClassicTurret.h"
#include "States/Game/Actor/Player/Player.h"

#include <new>
#include <vector>

namespace
{
EnemyParent* Allocate(GameData* data, Player* target, EnemyType type)
{
    switch (type)
    {
    case EnemyType::GroundHeavy:
        return new (std::nothrow) HeavyMeleeEnemy(data, target);
    case EnemyType::Drone:
        return new (std::nothrow) BasicDroneEnemy(data, target);
    case EnemyType::ClassicTurret:
        return new (std::nothrow) ClassicTurret(data, target);
    case EnemyType::BossMecha:
        return new (std::nothrow) BossMechaV2(data, target);
    case EnemyType::BossFinal:
        return new (std::nothrow) BossFinal(data, target);
    // Takes EnemyType::RedRobot itself and values outside the enum alike: 1 and 42 both give a
    // RedRobot.
    default:
        return new (std::nothrow) RedRobot(data, target);
    }
}
}

EnemyParent* MakeEnemyOfType(GameData* data, Player* target, EnemyType type)
{
    EnemyParent* enemy = Allocate(data, target, type);
    if (!enemy)
    {
        LogLine("Failed to allocate Enemy!", LogLevel::Error, true);
        return nullptr;
    }
    enemy->target = target;
    return enemy;
}

int DeleteAllEnemies(Array<Actor*>* actors)
{
    if (!actors)
    {
        return 0;
    }
    // Collected first: each delete shrinks the list being walked.
    std::vector<EnemyParent*> enemies;
    for (Actor* actor : *actors)
    {
        // The cast gives null for other actors and for null entries, so both are skipped.
        if (auto* enemy = dynamic_cast<EnemyParent*>(actor))
        {
            enemies.push_back(enemy);
        }
    }
    // Every collected pointer has to stay valid until its turn, so an enemy's destructor must not
    // delete another enemy.
    for (EnemyParent* enemy : enemies)
    {
        delete enemy;
    }
    return static_cast<int>(enemies.size());
}
