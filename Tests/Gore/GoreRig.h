#pragma once

#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <cstdlib>
#include <memory>
#include <thread>

// A scene made current on a scene manager of the test's own, with the game's generated assets and
// a fresh physics world: actors made here join it, and actors that delete themselves leave it.
// Needs GL for the textures, so every user skips without a display.
class GoreRig
{
public:
    static constexpr float Dt = 1.0f / 60.0f;  ///< seconds, the fixed step of every test

    GoreRig() : folder("gore")
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        DesaturateShader::SetMainThread();
        hasAssets = folder.BorrowGameAssets();
        data.assets = &assets;
        manager = std::make_unique<SceneManager>(&data);
        data.sceneManager = manager.get();
        manager->AddScene<Scene>("Gore");
        scene = manager->scenes.at("Gore");
        manager->current = scene;
        scene->OnEnter();
        Random::Seed(1234u);
    }
    /// The manager exits the scene (deleting what is left of its actors) before the caches go.
    ~GoreRig()
    {
        manager.reset();
        DesaturateShader::SetMainThread(std::thread::id());
    }
    GoreRig(const GoreRig&) = delete;
    GoreRig& operator=(const GoreRig&) = delete;

    /// Actors update, the world steps once; dt in seconds.
    void Step(float dt = Dt) { scene->Update(dt); }
    void StepFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += Dt)
        {
            Step();
        }
    }
    template <typename T>
    [[nodiscard]] size_t CountOf() const
    {
        return scene->GetActorsOfType<T>().count;
    }

    ScratchFolder folder;
    bool hasAssets = false;
    GameData data;
    AssetManager assets;
    std::unique_ptr<SceneManager> manager;
    Scene* scene = nullptr;  ///< owned by the manager
};
