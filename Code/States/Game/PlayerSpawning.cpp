/*
 * Builds the player and brings it back after a death. MakePlayer checks the allocation and the
 * physics body, and SpawnPlayerAt builds on it to place both and remember the point. RespawnPlayer
 * reuses the existing object: it picks a point, resets the state, moves the body, then has
 * RespawnEnemies renew the enemies with the placed player as their target.
 */
#include "States/Game/PlayerSpawning.h"

#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Player/CornerSensors.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/LevelEditor/Actors/LevelEnemySpawn.h"
#include "States/LevelEditor/Actors/LevelPlayerSpawn.h"

#include <new>
#include <string>
#include <vector>

namespace
{
// Where a respawn puts the player, among the scene's player spawns in list order.
Vec2 RespawnPointFor(const Player& player, Array<Actor*>& actors)
{
    // One pass remembers the first spawn of each rank, and the ranks are compared only after it.
    // With a plain spawn, then an inactive default, then an active one, the third is chosen.
    const LevelPlayerSpawn* firstActive = nullptr;
    const LevelPlayerSpawn* firstDefault = nullptr;
    const LevelPlayerSpawn* firstAny = nullptr;
    for (Actor* actor : actors)
    {
        const auto* spawn = dynamic_cast<const LevelPlayerSpawn*>(actor);
        if (!spawn)
        {
            continue;
        }
        if (spawn->isDefault && spawn->isActive)
        {
            return spawn->position;
        }
        if (spawn->isActive && !firstActive)
        {
            firstActive = spawn;
        }
        if (spawn->isDefault && !firstDefault)
        {
            firstDefault = spawn;
        }
        if (!firstAny)
        {
            firstAny = spawn;
        }
    }
    if (firstActive)
    {
        return firstActive->position;
    }
    if (firstDefault)
    {
        return firstDefault->position;
    }
    // A remembered point beats a spawn that is neither active nor default, so firstAny counts only
    // for a player without one.
    if (player.hasRespawnPoint)
    {
        return player.respawnPoint;
    }
    return firstAny ? firstAny->position : player.position;
}
}

Player* MakePlayer(GameData* data)
{
    auto* player = new (std::nothrow) Player(data);
    if (!player)
    {
        LogLine("Failed to allocate Player!", LogLevel::Error, true);
        return nullptr;
    }
    // SpawnPlayerAt moves the body without a check of its own, so a player with an invalid body
    // must not get out of here.
    if (!b2Body_IsValid(player->body))
    {
        LogLine("Player body invalid!", LogLevel::Error, true);
        delete player;
        return nullptr;
    }
    return player;
}

Player* SpawnPlayerAt(GameData* data, const Vec2& position)
{
    Player* player = MakePlayer(data);
    if (!player)
    {
        return nullptr;
    }
    Physics::SetTransform(player->body, position, 0.0f);
    player->position = position;
    player->respawnPoint = position;
    player->hasRespawnPoint = true;
    LogLine("Player spawned at " + position.ToString(), LogLevel::Info, false);
    return player;
}

bool RespawnPlayer(Player* player)
{
    if (!player || !player->gameData || !player->gameData->sceneManager ||
        !player->gameData->sceneManager->current || !player->gameData->sceneManager->current->actors)
    {
        return false;
    }
    Scene* scene = player->gameData->sceneManager->current;
    // Chosen before anything is reset, because the last fallback is the place where the player
    // still stands.
    const Vec2 point = RespawnPointFor(*player, *scene->actors);

    player->position = point;
    player->velocity = {};
    player->health = Player::MaxHealth;
    player->hitLanded = false;
    player->spriteFollowsPosition = true;
    player->visible = true;
    player->attackActive = false;
    player->comboStep = 0;
    player->lightBuffered = false;
    player->heavyBuffered = false;
    // Contacts gathered at the old place do not hold at the new one.
    player->leftWalls.clear();
    player->rightWalls.clear();
    player->floors.clear();
    player->ceilings.clear();
    player->upperCorner->count = 0;
    player->lowerCorner->count = 0;
    for (PlayerTimer* timer : {&player->lightCooldownTimer, &player->heavyCooldownTimer, &player->regrabTimer,
                               &player->coyoteTimer, &player->comboTimer})
    {
        timer->Restart();
    }
    if (b2Body_IsValid(player->body))
    {
        Physics::SetTransform(player->body, point, 0.0f);
        // The body has a velocity of its own; zeroing only the player's field would let it keep
        // moving.
        b2Body_SetLinearVelocity(player->body, {});
    }
    player->ChangeState(PlayerState::Idle);
    player->SyncBodyTransform();
    // A later respawn can fall back on this point if no spawn is then active or default.
    player->respawnPoint = point;
    player->hasRespawnPoint = true;
    player->LoadSounds();
    RespawnEnemies(scene, player);
    LogLine("Player respawned at " + point.ToString(), LogLevel::Info, false);
    return true;
}

void RespawnEnemies(Scene* scene, Player* player)
{
    if (!scene || !scene->actors || !player)
    {
        return;
    }
    // Read only for the count in the log line; the end of this list does not delete the enemies.
    std::vector<Actor*> spawned;
    LevelEnemySpawn::RespawnAll(player->gameData, player, scene->actors, spawned);
    LogLine("Respawned " + std::to_string(spawned.size()) + " enemies with player respawn.", LogLevel::Info,
            false);
}
