#pragma once

#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <SFML/Graphics/Color.hpp>

#include <string>

// The arena's stand-in for an object a boss manager activates when the fight starts: a lamp on a post
// that glows green from its first activation on, with one pip lit under it per activation, so a
// picture tells how often it fired. It stands behind the fighters and draws nothing else.
class SignalLamp : public Interactable
{
public:
    static constexpr float LampRadius = 34.0f;   ///< pixels
    static constexpr float PostWidth = 16.0f;    ///< pixels
    static constexpr float PostHeight = 300.0f;  ///< pixels, from the position (its foot) up to the lamp
    static constexpr int Pips = 4;               ///< activations the pips can count
    static constexpr float PipSize = 18.0f;      ///< pixels, square
    static constexpr float PipGap = 8.0f;        ///< pixels
    static constexpr float PipsDrop = 60.0f;     ///< pixels from the lamp's centre down to the pips' top
    static inline const sf::Color DarkColour{60, 34, 34};
    static inline const sf::Color LitColour{70, 255, 110};

    int activations = 0;

    /// position: the foot of the post, on the floor.
    SignalLamp(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    // Activation
    void Interact() override;

    /// World pixels: the lamp's centre.
    [[nodiscard]] Vec2 LampCentre() const;
    /// World pixels: the centre of pip i (0 on the left).
    [[nodiscard]] Vec2 PipCentre(int i) const;
};
