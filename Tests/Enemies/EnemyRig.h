#pragma once

#include "Support/DisplayTest.h"
#include "Support/SceneDisplaySupport.h"
#include "Support/ScratchFolder.h"

#include "Application.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/PlayerSpawning.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The stage the enemy tests run on: an empty scene with a 1920x1080 game camera, as the game scene has.
class EnemyStage : public Scene
{
public:
    explicit EnemyStage(GameData* data) : Scene(data) {}

    void OnEnter() override
    {
        Scene::OnEnter();
        camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
        camera->gameData = gameData;
        const Vec2 centre{FrameWidth * 0.5f, FrameHeight * 0.5f};
        camera->target = centre;
        camera->position = centre;
        camera->view.setCenter(centre.x, centre.y);
    }
    void OnExit() override
    {
        Scene::OnExit();
        delete camera;
        camera = nullptr;
    }
};

/// One asset cache for the whole test process, never freed, as the game keeps its caches for the run.
inline AssetManager& EnemyTestAssets()
{
    static AssetManager* assets = new AssetManager();
    return *assets;
}

// An in-process stage for real enemies and a real player as their target: a scratch working folder
// holding copies of the player's generated files (and whatever enemy sheets and sounds a test writes),
// a scene manager with the stage current, and frames of 1/60 s run as the main loop runs them (the
// scene updated, then the emitters). The enemy art is not needed: missing sheets fall back and warn.
// Needs a display for textures and shaders, so every user skips without one.
class EnemyRig
{
public:
    static constexpr float Dt = 1.0f / 60.0f;  ///< seconds
    static constexpr float FloorTop = 960.0f;  ///< pixels: the top of the floor Ground() builds

    EnemyRig() : folder("enemy")
    {
        Random::Seed(4321u);
        SetInputSource(&keys);
        hasAssets = CopyPlayerAssets();
        managerRig.data.assets = &EnemyTestAssets();
        managerRig.data.debugDraw = false;
        managerRig.manager->AddScene<EnemyStage>("Stage");
        stage = static_cast<EnemyStage*>(managerRig.manager->scenes.at("Stage"));
        stage->OnEnter();
        managerRig.manager->current = stage;
    }
    /// The manager's end exits the stage, which deletes the player, the enemies and the colliders.
    ~EnemyRig() { SetInputSource(nullptr); }
    EnemyRig(const EnemyRig&) = delete;
    EnemyRig& operator=(const EnemyRig&) = delete;

    /// A block collider: centre, size and rotation (degrees, clockwise on screen) in pixels.
    ActorLevelFloorCollider* Block(Vec2 centre, Vec2 size, float rotation = 0.0f)
    {
        auto* block = new ActorLevelFloorCollider(&managerRig.data, centre);
        block->size = size;
        block->rotation = rotation;
        block->ApplyProperties();
        return block;
    }
    /// A flat floor from left to right whose top is at top (pixels).
    ActorLevelFloorCollider* Floor(float left, float right, float top = FloorTop, float height = 80.0f)
    {
        return Block({(left + right) * 0.5f, top + height * 0.5f}, {right - left, height});
    }
    /// A wall standing on the floor with its left face at left.
    ActorLevelFloorCollider* Wall(float left, float height = 600.0f, float width = 80.0f)
    {
        return Block({left + width * 0.5f, FloorTop - height * 0.5f}, {width, height});
    }

    /// The player made by the game's spawn service, its feet at feet.
    Player* SpawnPlayer(Vec2 feet)
    {
        player = SpawnPlayerAt(&managerRig.data, feet);
        return player;
    }

    /// An enemy made as the factory makes it, its body moved as the spawner moves it: the body origin (the
    /// centre of its wheel) at origin.
    template <class T>
    T* Spawn(Vec2 origin)
    {
        auto* enemy = new T(&managerRig.data, player);
        Physics::SetTransform(enemy->body, origin, 0.0f);
        enemy->position = origin;
        return enemy;
    }
    /// The same with the wheel resting on the floor at x.
    template <class T>
    T* SpawnOnFloor(float x)
    {
        T* enemy = Spawn<T>({x, 0.0f});
        const float r = enemy->size.x * 0.5f + 5.0f;
        Physics::SetTransform(enemy->body, {x, FloorTop - r}, 0.0f);
        enemy->position = {x, FloorTop - r};
        return enemy;
    }

    /// One frame of the main loop without a window: the scene update (actors, then the physics step and
    /// its contact reports), then the sound emitters.
    void Frame()
    {
        const float dt = AdvanceFrameTime(managerRig.data, Dt);
        managerRig.manager->Update(dt);
        UpdateSoundEmitters();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }
    /// Frames until done() holds, at most maxFrames; the number of frames run, or -1 when it never held.
    int FramesUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 1; i <= maxFrames; ++i)
        {
            Frame();
            if (done())
            {
                return i;
            }
        }
        return -1;
    }

    /// Whether the actor is still one of the stage's.
    [[nodiscard]] bool InScene(const Actor* actor) const
    {
        for (Actor* a : *stage->actors)
        {
            if (a == actor)
            {
                return true;
            }
        }
        return false;
    }

    /// An animation text of count frames of duration seconds each, "<base>_Info.txt" (no sheet image).
    static void WriteSheet(const std::string& base, int count, float duration)
    {
        std::filesystem::create_directories(std::filesystem::path(base).parent_path());
        std::ofstream out(base + "_Info.txt");
        out << "[ANIMATION]\nNAME test\n";
        for (int i = 0; i < count; ++i)
        {
            out << "FRAME " << i * 32 << " 0 32 32 " << duration << " 16 32\n";
        }
    }
    /// A short tone at path, so an emitter made from it has a buffer.
    static void WriteSound(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<sf::Int16> samples(4410);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            samples[i] = static_cast<sf::Int16>((i / 20) % 2 == 0 ? 3000 : -3000);
        }
        sf::SoundBuffer buffer;
        buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100);
        buffer.saveToFile(path);
    }

    [[nodiscard]] GameData& Data() { return managerRig.data; }

    ScriptedInputSource keys;
    ScratchFolder folder;
    bool hasAssets = false;  ///< the generated player assets were there to copy
    ManagerRig managerRig;
    EnemyStage* stage = nullptr;  ///< owned by the manager
    Player* player = nullptr;     ///< owned by the stage

private:
    // Copies, never links: the player writes into its folder. False when one is missing.
    static bool CopyPlayerAssets()
    {
        namespace fs = std::filesystem;
        const fs::path game = fs::path(SKARN_GAME_DIR);
        for (const char* part :
             {"Assets/Sprites/Entities/Player", "Assets/Sounds/Player",
              "Assets/Sprites/Entities/EntityHit.frag", "Assets/Sprites/Entities/Limbs/Player"})
        {
            const fs::path from = game / part;
            std::error_code error;
            fs::create_directories(fs::path(part).parent_path(), error);
            fs::copy(from, part, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
            if (error || !fs::exists(from))
            {
                return false;
            }
        }
        return true;
    }
};

// A fresh rig for every test, with a ground floor across the frame and the player standing on it.
class EnemyRigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<EnemyRig>();
        ASSERT_TRUE(rig->hasAssets) << "run the asset generator on Game/ first";
    }
    void TearDown() override { rig.reset(); }

    /// The ground from left to right and the player standing on it at x, past its first updates.
    Player* StandingPlayer(float x, float left = -2000.0f, float right = 4000.0f)
    {
        rig->Floor(left, right);
        Player* player = rig->SpawnPlayer({x, EnemyRig::FloorTop});
        rig->Frames(20);
        return player;
    }

    std::unique_ptr<EnemyRig> rig;
};
