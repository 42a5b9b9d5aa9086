#pragma once

#include "Application.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"

// The game's own frames of dt seconds (RunFrame) until its scene manager runs a scene live, at most
// maxFrames; whether it does. Long frames get a switch that is not under test over quickly.
inline bool RunFramesUntilRunning(GameData& data, float dt, int maxFrames = 600)
{
    for (int i = 0; i < maxFrames && data.sceneManager->state.load() != SceneManager::Running; ++i)
    {
        RunFrame(data, dt);
    }
    return data.sceneManager->state.load() == SceneManager::Running;
}
