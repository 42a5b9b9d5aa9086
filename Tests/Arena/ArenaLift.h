#pragma once

#include "States/LevelEditor/Actors/Interactable/Lift.h"

#include <SFML/Graphics/Color.hpp>

#include <string>

// The lift as the arena shows it: the lift's own room and timing, its floor on the arena's, drawn as
// a cabin in a frame behind a double door. The door stays shut until an activation (a link or the
// boss's death), then slides open over the lift's movement; the light over it turns from red to
// green as it starts.
class ArenaLift : public Lift
{
public:
    static constexpr float Width = 260.0f;   ///< pixels, the frame's outer edge
    static constexpr float Height = 380.0f;  ///< pixels, from the position (the sill) up
    static constexpr float Frame = 22.0f;    ///< pixels of frame round the doorway
    static constexpr float LightRadius = 16.0f;
    static inline const sf::Color ShutLight{230, 40, 40};
    static inline const sf::Color OpenLight{70, 255, 110};
    static inline const sf::Color CabinColour{255, 214, 120};
    static inline const sf::Color DoorColour{150, 158, 170};

    /// position: the middle of the sill, on the floor.
    ArenaLift(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    /// 0 shut .. 1 open.
    [[nodiscard]] float Openness() const;
    /// World pixels: the light's centre over the doorway.
    [[nodiscard]] Vec2 LightCentre() const;
    /// World pixels: the top of the lift's floor, where it was placed.
    [[nodiscard]] float Sill() const;
};
