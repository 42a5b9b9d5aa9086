#pragma once

#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>

// A frame updated but not drawn, for a test that lets game time pass and looks only at the end: what
// drawing changes besides the picture is changed all the same, so the play is the one drawn frames
// give. Scene::Draw sorts the actors (the next update runs them in that order) and builds the blood
// mask when it went stale (a drop that dies leaves its stain only once a mask is built); the blood
// layer's draw settles the stains left since (each takes random numbers). The manager draws nothing
// else of a scene: the loading screen and the tiles are pictures only. While the switch task runs, an
// undrawn frame also takes up to a frame's time (1/60 s) waiting for it, as a frame held to 60 a
// second would: the task's work takes real time, and frames without that pace would run a switch's
// frame count out before its scene is entered.
inline void KeepDrawSideState(SceneManager& manager)
{
    if (manager.state.load() == SceneManager::Loading && manager.loadTask.valid())
    {
        manager.loadTask.wait_for(std::chrono::microseconds(16667));
        return;
    }
    Scene* scene = manager.current;
    if (manager.state.load() != SceneManager::Running || scene == nullptr)
    {
        return;
    }
    scene->SortActorsByLayer();
    if (scene->bloodEnabled)
    {
        scene->BuildBloodCollisionMask();
        if (scene->camera && scene->bloodSplash)
        {
            scene->bloodSplash->SettlePendingStains();
        }
    }
}

/// The same for the whole frame GameData::DrawFrame draws: the post shader's percent queued by the
/// switch task is applied there too, and the window's GL context is left current, as the display
/// leaves it, for what the next update draws into textures.
inline void KeepDrawSideState(GameData& data)
{
    if (data.window)
    {
        data.window->setActive(true);
    }
    DesaturateShader::ApplyPending();
    if (data.sceneManager)
    {
        KeepDrawSideState(*data.sceneManager);
    }
}

/// Whether a frame of a game may go undrawn. Not while a switch is under way in a game with a
/// window: there undrawn frames have crashed the software GL driver now and then, in the loading
/// screen's static noise drawn beside a level's entry on the switch task (drawn switch frames never
/// have). The rigs' frame texture without a window has no such trouble.
inline bool MayGoUndrawn(const GameData& data)
{
    return !data.window || !data.sceneManager || data.sceneManager->state.load() == SceneManager::Running;
}
