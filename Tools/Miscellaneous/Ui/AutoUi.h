#pragma once

#include <SFML/Graphics/Rect.hpp>

#include <string>

namespace sf
{
class RenderTarget;
}
struct GameData;
class Scene;

// Base of screen-space widgets. Constructing one registers it with the current scene, which
// updates, draws and finally deletes it; destroying one earlier takes it out of that list.
class AutoUi
{
public:
    GameData* gameData = nullptr;  ///< borrowed
    Scene* scene = nullptr;        ///< the scene it registered with; borrowed
    std::string name = ".";

    explicit AutoUi(GameData* data);
    AutoUi(const AutoUi&) = delete;
    AutoUi& operator=(const AutoUi&) = delete;

    virtual ~AutoUi();
    virtual std::string GetTypeName();
    /// dt in seconds.
    virtual void Update(float dt);
    /// Screen space: the target's default view is set.
    virtual void Draw(sf::RenderTarget& target);
    virtual sf::FloatRect GetBounds();
};
