#pragma once

#include <atomic>
#include <map>
#include <string>

namespace sf
{
class RenderTarget;
}
struct GameData;
class Scene;

// Owns the scenes by name and switches between them. (Minimal form; switching arrives with the scenes.)
class SceneManager
{
public:
    enum State : int { Loading = 0, OutTransition = 1, InTransition = 2, Running = 3 };

    GameData* gameData = nullptr;
    Scene* current = nullptr;
    std::map<std::string, Scene*> scenes;
    std::atomic<int> state{Running};

    explicit SceneManager(GameData* data) : gameData(data) {}

    void Update(float dt);
    /// The scene-manager part of the frame drawing: the running scene, or the loading screen.
    void DrawInto(sf::RenderTarget& target);
};
