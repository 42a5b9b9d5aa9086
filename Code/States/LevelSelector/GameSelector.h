#pragma once

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Motion/Oscillator.h"
#include "Miscellaneous/Scene.h"
#include "States/LevelSelector/MapSelector.h"
#include "States/Menu/LayeredGridBackground.h"

// The level selector: the player rides an elevator down an endless shaft beside a map with a button
// per level. A level's button selects it and starts the "Game" scene; the back button returns to the
// "Menu". No key or mouse event is handled here: the buttons poll the mouse in Update.
class GameSelector : public Scene
{
public:
    static constexpr Vec2 CameraCentre{768.0f, 432.0f};  ///< pixels
    static constexpr float SceneLoadZoom = 0.8f;
    static constexpr Vec2 ElevatorPosition{1274.88f, 864.0f};  ///< the cabin's bottom centre, pixels
    static constexpr float ElevatorScale = 0.5f;
    static constexpr float RiderLift = 30.0f;  ///< pixels the rider's feet stand above the cabin's bottom
    static constexpr float RiderScale = 0.8f;  ///< mirrored: the rider faces left
    static constexpr Vec2 MapPosition{100.0f, 150.0f};

    Vec2 riderAnchor;  ///< pixels: where the rider stands while the cabin is at rest
    ShadedSprite rider;
    ShadedSprite overlay;
    SpriteAnimation riderAnimation;
    LayeredGridBackground background;
    ShadedSprite elevator;
    ShadedSprite rope;
    Vec2 gridDrift{0.0f, 60.0f};  ///< the constant motion fed to the grid, pixels per second
    Vec2 ropeStep{0.0f, 12.0f};   ///< pixels a frame, whatever the frame time
    Oscillator elevatorSway{
        {0.0f, 0.0f}, {20.0f, 10.0f}, 10.0f, OscillatorKind::BounceLoop, EaseKind::Linear};
    Oscillator ropeSway{{0.0f, 0.0f}, {20.0f, 10.0f}, 10.0f, OscillatorKind::BounceLoop, EaseKind::Linear};
    MapSelector mapSelector{MapPosition};
    bool showCursor = false;  ///< the next update shows the cursor (a window call, so not on the switch task)

    explicit GameSelector(GameData* data);
    /// Deletes the camera.
    ~GameSelector() override;

    /// On the switch task: a fresh camera, the pictures, the rider's animation and the grid. Without
    /// an asset cache (a bare context) only the camera is made.
    void OnEnter() override;
    /// The buttons, the sway, the rider, the grid, the cable's scroll, then at most one scene request.
    void Update(float dt) override;
    /// Back to front in the target's current view: grid, cable, cabin, rider, map, buttons, overlay.
    void Draw(sf::RenderTarget& target) override;
    void OnExit() override;

    /// The cable's top moved back up by whole periods (pixels) until it is at or above 0, so the
    /// cable always reaches the top of the screen; a period that is not positive puts it at 0.
    [[nodiscard]] static float WrapRopeTop(float top, float period);
};
