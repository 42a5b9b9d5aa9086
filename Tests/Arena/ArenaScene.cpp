#include "Arena/ArenaScene.h"

#include "Arena/ColliderPainter.h"
#include "Arena/DummyAttacker.h"
#include "Arena/DummyTarget.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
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

void ArenaScene::BuildLayoutExtras(const std::string&) {}

void ArenaScene::OnDummyDied(DummyTarget& dummy)
{
    ++deaths;
    if (target == &dummy)
    {
        target = nullptr;
    }
    if (onTargetDied)
    {
        onTargetDied(dummy);
    }
}
