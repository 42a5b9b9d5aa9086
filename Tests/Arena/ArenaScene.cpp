#include "Arena/ArenaScene.h"

#include "Arena/ColliderPainter.h"
#include "Arena/DummyAttacker.h"
#include "Arena/DummyTarget.h"
#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/Folders.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "States/Game/Actor/Effects/LevelParticle.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"
#include "States/LevelEditor/Actors/LevelBoxCollider.h"

#include <cstdlib>

ArenaScene::ArenaScene(GameData* data) : Scene(data) {}

void ArenaScene::OnEnter()
{
    Scene::OnEnter();
    bloodEnabled = true;
    camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
    camera->gameData = gameData;
    const Vec2 centre{FrameWidth * 0.5f, FrameHeight * 0.5f};
    camera->target = centre;
    camera->position = centre;
    camera->view.setCenter(centre.x, centre.y);

    if (layout.empty())
    {
        const char* chosen = std::getenv(LayoutVariable);
        layout = chosen && *chosen ? chosen : DefaultLayout;
    }
    if (!BuildLayout(layout))
    {
        LogLine("Arena: unknown layout '" + layout + "'", LogLevel::Warning, false);
    }
}

void ArenaScene::Update(float dt)
{
    Scene::Update(dt);
    if (camera)
    {
        camera->Update();
    }
}

void ArenaScene::OnExit()
{
    target = nullptr;
    attacker = nullptr;
    delete limbSpawner;
    limbSpawner = nullptr;
    Scene::OnExit();
    delete camera;
    camera = nullptr;
}

std::vector<std::string> ArenaScene::LayoutNames() { return {"combat"}; }

bool ArenaScene::BuildLayout(const std::string& name)
{
    if (name == "combat")
    {
        BuildCombatLayout();
        BuildLayoutExtras(name);
        return true;
    }
    return false;
}

void ArenaScene::BuildCombatLayout()
{
    new ColliderPainter(gameData);
    // The floor's top is at y 960; walls keep the dummy on the stage.
    auto* floor = new ActorLevelFloorCollider(gameData, {960.0f, 1000.0f});
    floor->size = {1800.0f, 80.0f};
    floor->ApplyProperties();
    for (const float x : {40.0f, 1880.0f})
    {
        auto* wall = new ActorLevelFloorCollider(gameData, {x, 600.0f});
        wall->size = {80.0f, 720.0f};
        wall->ApplyProperties();
    }
    auto* ledge = new LevelBoxCollider(gameData, {1450.0f, 700.0f});
    ledge->size = {360.0f, 32.0f};
    ledge->cornerLeftEnabled = true;
    ledge->cornerRightEnabled = true;
    ledge->ApplyProperties();

    attacker = new DummyAttacker(gameData, {860.0f, 960.0f - DummyAttacker::Height * 0.5f});
    target = new DummyTarget(gameData, {1080.0f, 960.0f - DummyTarget::Height * 0.5f});
    target->onDeath = [this](DummyTarget& dummy) { OnDummyDied(dummy); };
}

void ArenaScene::BuildLayoutExtras(const std::string& name)
{
    if (name != "combat")
    {
        return;
    }
    // A fire standing on the floor, left of the fight.
    auto* fire = new LevelParticle(gameData, {300.0f, 920.0f});
    fire->type = LevelParticle::Fire;
    fire->rotation = -90;  // rising
    fire->speed = 120.0f;
    fire->dispersion = {30.0f, 6.0f};
    fire->ApplyParticleType();

    // The dummy bursts into the player's limbs, thrown up and out so they tumble onto the floor.
    delete limbSpawner;
    limbSpawner = new LimbSpawner(gameData);
    const std::vector<std::string> files = ListFiles(GoreAssetPaths::PlayerLimbsFolder, ".png");
    for (size_t i = 0; i < files.size(); ++i)
    {
        limbSpawner->RegisterPrefabWithParams(std::to_string(i), files[i], {0.25f, 0.25f}, {0.5f, 0.5f},
                                              1.0f);
    }
    limbSpawner->minAngle = 200.0f;
    limbSpawner->maxAngle = 340.0f;
    limbSpawner->minSpeed = 300.0f;
    limbSpawner->maxSpeed = 600.0f;
}

void ArenaScene::OnDummyDied(DummyTarget& dummy)
{
    ++deaths;
    if (target == &dummy)
    {
        target = nullptr;
    }
    if (limbSpawner && !limbSpawner->prefabs.empty())
    {
        limbSpawner->SpawnBurst(dummy.position, static_cast<int>(limbSpawner->prefabs.size()));
    }
    if (onTargetDied)
    {
        onTargetDied(dummy);
    }
}
