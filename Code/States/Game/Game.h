#pragma once

#include "Miscellaneous/Input/Input.h"
#include "Miscellaneous/Scene.h"

#include <memory>

class Player;
struct LevelSnapshot;

// Plays the level SelectedLevelId names: its entry builds every stored actor, the links between
// them, the player at its start and the enemies of the enemy spawns; while it runs, the camera
// follows the player (held back by camera blockers) and Escape opens and closes the settings
// overlay. A level that cannot be read leaves an empty scene whose overlay and exits still work.
class Game : public Scene
{
public:
    static constexpr float CameraLiftInPlayerHeights = 1.5f;  ///< the start view looks above the player

    Player* player = nullptr;  ///< borrowed: an actor of the scene, made by the last entry; may be null

    explicit Game(GameData* data);
    /// Deletes the camera and takes the "DEBUG" listener back.
    ~Game() override;

    /// On the switch task: the camera, the base entry, then the level. Touches neither the window
    /// nor the input map, which belong to the main thread.
    void OnEnter() override;
    /// Adds the "DEBUG" listener the first time, then the base update, the camera's follow and the
    /// hidden cursor.
    void Update(float dt) override;
    /// The level through the camera, then the open settings overlay in the target's default view.
    void Draw(sf::RenderTarget& target) override;
    /// Numpad0 marks the blood mask for rebuilding; Escape opens or closes the overlay.
    void OnKeyPressed(sf::Keyboard::Key key) override;
    /// A left press goes to the open overlay at the mouse's current place.
    void OnMouseButtonPressed(sf::Event::MouseButtonEvent button) override;
    void OnMouseMoved(sf::Event::MouseMoveEvent move) override;

    /// The "DEBUG" action was pressed; nothing in the game itself.
    virtual void OnDebugAction(Input input);

private:
    /// With a level read: its actors, their links, the player at its start and the enemies.
    void BuildLevel(const LevelSnapshot& level);
    /// Into the current "DEBUG" action's pressed list, unless this scene is already in it.
    void AddDebugListener();
    /// Window pixels to the window's default view; the point itself without a window.
    [[nodiscard]] Vec2 OverlayPoint(int x, int y) const;

    std::weak_ptr<Input::Listeners> debugListeners;  ///< the list holding our listener, if any
    int debugListenerId = -1;
};
