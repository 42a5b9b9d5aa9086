#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/VertexBuffer.hpp>

#include <array>

namespace sf
{
class RenderTarget;
}

// A glowing line between two points: a quad of constant width shaded from a white core to transparent
// edges by a fragment shader the program carries as text, and a glow disc rendered once into a texture
// and shown as a sprite. Owned by its user, which writes the colour, the width and both ends, places the
// glow sprite and draws the beam in the frames it shows. Needs GL (the shader and the glow texture).
class LaserBeam
{
public:
    static constexpr float DefaultWidth = 24.0f;  ///< pixels
    static constexpr float GlowFactor = 2.5f;     ///< the glow's side is width x GlowFactor, truncated
    static constexpr const char* ColourUniform = "laserColor";

    sf::Color colour{255, 0, 0, 255};
    sf::Shader shader;
    bool shaderReady = false;  ///< compiled; without it the beam is drawn unshaded
    /// The corners: 0 and 1 at start, 2 and 3 at end; the texture coordinate's y runs 0 .. 1 across the
    /// beam. Their colours stay white.
    std::array<sf::Vertex, 4> vertices;
    sf::VertexBuffer vertexBuffer{sf::Quads, sf::VertexBuffer::Stream};
    bool bufferReady = false;  ///< the GPU buffer exists; otherwise the corners are drawn from memory
    sf::RenderTexture glowTexture;
    sf::Sprite glowSprite;       ///< shows glowTexture, origin at its centre; the user places it
    float width = DefaultWidth;  ///< pixels
    Vec2 start;                  ///< pixels
    Vec2 end;                    ///< pixels

    LaserBeam();

    LaserBeam(const LaserBeam&) = delete;
    LaserBeam& operator=(const LaserBeam&) = delete;

    /// Rebuilds the four corners from start, end and width and uploads them. A beam of no length
    /// collapses to its start point.
    void UpdateQuad();
    /// Redraws the glow disc for the current width. A width too small (or not a number) for a 1-pixel
    /// glow leaves the glow as it was.
    void RenderCurve();
    /// colour and the shader's colour uniform together.
    void SetColour(sf::Color c);
    /// UpdateQuad, the quad through the shader, then the glow sprite with default states.
    void Draw(sf::RenderTarget& target);

    /// The fragment shader's text: GLSL 1.20, with the uniforms' defaults written in it.
    [[nodiscard]] static const char* ShaderSource();
};
