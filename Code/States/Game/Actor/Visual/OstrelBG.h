#pragma once

#include "Miscellaneous/Actor.h"

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

// The underground lab's energy ring: a lab wall with a circuit layer over it, along whose traces a
// cyan ring runs outward from a fixed centre and starts again. The ring is a fragment shader that
// lights only the pixels where the mask's red channel is above 0. No body.
class OstrelBG : public Actor
{
public:
    static constexpr float PhaseEnd = 2.0f;  ///< the ring's largest radius, in image heights

    sf::Texture maskTexture;  ///< a copy of the mask picture, which the shader samples
    sf::Sprite circuitSprite;
    sf::Sprite backgroundSprite;
    sf::Shader ringShader;
    float phase = 0.0f;        ///< the ring's radius, 0 .. PhaseEnd; not saved
    Vec2 scale{1.0f, 1.0f};    ///< "Scale" of the circuit layer only
    float speed = 1.0f;        ///< "Speed": phase units per second
    bool shaderReady = false;  ///< compiled; without it the circuit is drawn unlit

    OstrelBG(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    /// Advances the ring and hands its radius to the shader.
    void Update(float dt) override;

    // Drawing
    /// The wall, then the circuit through the ring shader.
    void Draw(sf::RenderTarget& target) override;

    // Editor
    /// The circuit layer's box in world pixels.
    sf::FloatRect GetBounds() override;
    /// Both pictures on the position; the scale on the circuit only.
    void ApplyProperties() override;

    /// phase advanced by step (phase units) and brought back into 0 .. PhaseEnd: a value past the
    /// end starts again from 0, a negative one (a reversed ring) comes round from the end, and one
    /// that is not a number starts at 0.
    [[nodiscard]] static float WrapPhase(float phase, float step);
    /// The shader's text: GLSL 1.30, sampling "texture" (the circuit) and "u_mask".
    [[nodiscard]] static const char* ShaderSource();
};
