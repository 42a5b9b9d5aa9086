#pragma once

#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Physics/Physics.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <atomic>
#include <future>
#include <map>
#include <string>

namespace sf
{
class RenderTarget;
class Texture;
}
struct GameData;
class LoadingScreen;
class Scene;
class TileTransition;

// Owns every scene by name for the whole run and switches between them without stalling the
// window: the old scene's last frame breaks into tiles over the loading screen, a task on another
// thread runs the old scene's OnExit and the new one's OnEnter, and the new scene's first frame
// grows back in tiles before it runs live. Everything but that task runs on the main thread.
class SceneManager
{
public:
    /// Switch states. Only the main thread changes the state.
    enum State : int
    {
        Loading = 0,        ///< the switch task may be running: nothing of a scene is touched
        OutTransition = 1,  ///< the old scene's snapshot shrinks away over the loading screen
        InTransition = 2,   ///< the new scene's snapshot grows in over the loading screen
        Running = 3,        ///< the current scene runs live
    };

    static constexpr const char* SplashPath = AssetPaths::Splash;
    static constexpr const char* NoisePath = AssetPaths::Noise;
    static constexpr float TransitionTime = 1.0f;  ///< seconds per half of a switch
    static constexpr float NoiseVolume = 50.0f;    ///< 0..100 while switching, before the effects volume

    GameData* gameData = nullptr;          ///< borrowed
    Scene* current = nullptr;              ///< written only by the switch task while one runs
    Scene* next = nullptr;                 ///< the requested scene; cleared by the switch task
    std::map<std::string, Scene*> scenes;  ///< owned; deleted with the manager
    bool overlayTransition = false;        ///< tiles drawn over the running scene (set by level objects)
    std::atomic<int> state{Running};
    sf::Texture* snapshot = nullptr;         ///< owned: the frozen frame the tiles show
    sf::Texture* splash = nullptr;           ///< owned
    LoadingScreen* loadingScreen = nullptr;  ///< owned
    std::future<bool> loadTask;              ///< the running or last switch task
    sf::SoundBuffer noiseBuffer;
    sf::Sound noiseSound;                  ///< loops at volume 0 for the whole run; fades while switching
    TileTransition* transition = nullptr;  ///< owned
    b2DebugDraw debugDraw;  ///< the world's debug drawing; the scene sets its target as context

    explicit SceneManager(GameData* data);
    /// Shutdown: waits for a running switch, exits the current scene, then deletes every scene and
    /// the screens.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Constructs a T with the GameData and registers it under name; false (and nothing built)
    /// when the name is taken.
    template <typename T>
    bool AddScene(const std::string& name)
    {
        if (scenes.count(name) != 0)
        {
            return false;
        }
        scenes[name] = new T(gameData);
        return true;
    }

    /// Requests a switch to the scene registered under name. Refused while the switch task may run
    /// and for an unknown name; in the transitions it restarts from the scene current then.
    bool LoadScene(std::string name);
    /// Freezes a frame of the current scene into snapshot and starts the tiles: growing in over the
    /// loading screen, or else shrinking away from it.
    void CaptureTransitionSnapshot(bool growing);
    /// One step of the state machine; dt in seconds.
    void Update(float dt);
    /// The manager's part of the frame: the running scene, or the loading screen with the tiles.
    void DrawInto(sf::RenderTarget& target);
    /// Blocks until a running switch task has finished; for shutdown.
    void WaitForSwitchTask();

private:
    void StartSwitchTask();
    /// The task's body: the old scene's exit, the new current scene, its entry.
    bool RunSwitch();
    /// Presents GameData::frame and copies it into snapshot, resized to match; nothing without a frame.
    void CopyFrameToSnapshot();
    void FadeNoise(float towards, float t);
    void DrawTiles(sf::RenderTarget& target);
};
