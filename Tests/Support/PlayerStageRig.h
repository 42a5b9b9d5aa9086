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
#include "Miscellaneous/Scene.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/PlayerSpawning.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The stage the in-process gameplay tests run on: an empty scene with a 1920x1080 game camera, the
// way the game scene has one. With followPlayer the camera follows the player's camera point and
// steps with the raw frame time; without it the camera stays centred on the frame.
class PlayerStage : public Scene
{
public:
    Player* player = nullptr;  ///< the scene's; set by the rig when it spawns one
    bool followPlayer = true;

    explicit PlayerStage(GameData* data) : Scene(data) {}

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
    void Update(float dt) override
    {
        Scene::Update(dt);
        if (camera && followPlayer)
        {
            if (player)
            {
                camera->target = player->cameraPoint;
            }
            camera->Update();
        }
    }
    void OnExit() override
    {
        player = nullptr;
        Scene::OnExit();
        delete camera;
        camera = nullptr;
    }
};

/// One asset cache for the whole test process, never freed (as the game keeps its caches for the run):
/// every rig's scratch folder holds the same copies of the player's files, and decoding its sheets
/// is most of what making a player costs.
inline AssetManager& SharedAssets()
{
    static AssetManager* assets = new AssetManager();
    return *assets;
}

// An in-process arena around one real player: a scratch working folder holding COPIES of the
// generated player folder (the player rewrites its PlayerData.json there), its sounds, hit shader
// and limbs; a scene manager with the stage current; scripted keys; and frames of 1/60 s run the way
// the main loop runs them (slow motion applied to the frame time, the scene updated, then the
// emitters). Needs a display for the frame texture and the shaders, so every user skips without one.
class PlayerStageRig
{
public:
    static constexpr float Dt = 1.0f / 60.0f;  ///< seconds
    static constexpr float FloorTop = 960.0f;  ///< pixels: the top of the floor the rigs build

    explicit PlayerStageRig(const std::string& folderName) : folder(folderName)
    {
        Random::Seed(4321u);
        SetInputSource(&keys);
        hasAssets = CopyPlayerAssets();
        managerRig.data.assets = &SharedAssets();
        managerRig.manager->AddScene<PlayerStage>("Stage");
        stage = static_cast<PlayerStage*>(managerRig.manager->scenes.at("Stage"));
        stage->OnEnter();
        managerRig.manager->current = stage;
    }
    /// The manager's end exits the stage, which deletes the player and every other actor. A test
    /// that made another scene current leaves the stage entered: it is exited here (its camera is
    /// set only while it is entered).
    ~PlayerStageRig()
    {
        SetInputSource(nullptr);
        if (stage && stage->camera && managerRig.manager && managerRig.manager->current != stage)
        {
            stage->OnExit();
        }
    }
    PlayerStageRig(const PlayerStageRig&) = delete;
    PlayerStageRig& operator=(const PlayerStageRig&) = delete;

    /// A block collider: centre, size and rotation (degrees, clockwise on screen) in pixels.
    ActorLevelFloorCollider* Block(Vec2 centre, Vec2 size, float rotation = 0.0f, bool traversable = false)
    {
        auto* block = new ActorLevelFloorCollider(&managerRig.data, centre);
        block->size = size;
        block->rotation = rotation;
        block->traversable = traversable;
        block->ApplyProperties();
        return block;
    }
    /// A flat floor from left to right whose top is at top (pixels), height pixels thick.
    ActorLevelFloorCollider* Floor(float left, float right, float top = FloorTop, float height = 80.0f,
                                   bool traversable = false)
    {
        return Block({(left + right) * 0.5f, top + height * 0.5f}, {right - left, height}, 0.0f, traversable);
    }

    /// The player made by the game's spawn service, its feet at feet.
    Player* SpawnPlayer(Vec2 feet)
    {
        player = SpawnPlayerAt(&managerRig.data, feet);
        stage->player = player;
        return player;
    }

    /// One frame of the main loop without a window: the frame time through slow motion, the scene
    /// update (actors, then the physics step and its contact reports), then the sound emitters.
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
    /// Down for one frame, then up.
    void Tap(sf::Keyboard::Key key)
    {
        keys.SetKey(key, true);
        Frame();
        keys.SetKey(key, false);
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

    /// The frame as the scene draws it (without the physics debug view), laid over an opaque backdrop:
    /// the scene leaves what it does not draw transparent.
    sf::Image Picture(sf::Color backdrop)
    {
        managerRig.data.debugDraw = false;
        managerRig.manager->DrawInto(managerRig.frame);
        managerRig.frame.display();
        const sf::Image drawn = managerRig.frame.getTexture().copyToImage();
        sf::Image picture;
        picture.create(drawn.getSize().x, drawn.getSize().y, backdrop);
        picture.copy(drawn, 0, 0, {}, true);
        return picture;
    }
    /// Where a world point (pixels) lands in the frame through the stage's camera.
    sf::Vector2i ScreenPoint(Vec2 world) const
    {
        return managerRig.frame.mapCoordsToPixel({world.x, world.y}, stage->camera->view);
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
    PlayerStage* stage = nullptr;  ///< owned by the manager
    Player* player = nullptr;      ///< owned by the stage

private:
    // Copies, never links: the player writes into its folder. False when a part the player needs is
    // missing; the HUD's pictures, the shaders and the blood splashes are copied when they exist.
    static bool CopyPlayerAssets()
    {
        namespace fs = std::filesystem;
        const fs::path game = fs::path(SKARN_GAME_DIR);
        const auto copy = [&](const char* part) {
            std::error_code error;
            fs::create_directories(fs::path(part).parent_path(), error);
            fs::copy(game / part, part, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                     error);
            return !error && fs::exists(game / part);
        };
        for (const char* part :
             {"Assets/Sprites/Game/PlayerHUD", "Assets/Shaders", "Assets/Sprites/Game/Particle/SplashBlood"})
        {
            copy(part);
        }
        for (const char* part :
             {"Assets/Sprites/Entities/Player", "Assets/Sounds/Player",
              "Assets/Sprites/Entities/EntityHit.frag", "Assets/Sprites/Entities/Limbs/Player"})
        {
            if (!copy(part))
            {
                return false;
            }
        }
        return true;
    }
};
