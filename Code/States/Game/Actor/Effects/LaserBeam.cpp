/*
 * Draws a line between two points as a shaded quad with a round glow sprite laid over it. The
 * constructor compiles one fragment shader, sets its colour and uses it to render the glow into a
 * texture. Draw then rebuilds the quad from the current ends and width and runs it through the
 * same shader. The glow is a finished picture, so a new colour or width shows in it after another
 * RenderCurve, while the quad picks up a new width at the next Draw.
 */
#include "States/Game/Actor/Effects/LaserBeam.h"

#include "Miscellaneous/Core/Logger.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <vector>

namespace
{
// The beam's five steps: a sine curve across the quad, a white wave line along it (constant when the
// texture coordinate's x is 0, as on the beam, so a white core), an alpha falling from the middle to
// both edges, the colour whitened toward the middle, and the wave line laid over it.
constexpr const char* FragmentSource = R"(#version 120
#ifdef GL_ES
precision highp float;
#endif

uniform vec4 laserColor;
uniform float amplitude = 0.45;
uniform float frequency = 0.4;
uniform float phase;
uniform float thickness = 0.05;
uniform float aa = 0.09;
uniform float wave = 1.0;

const float PI = 3.14159265358979323846;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    float curveY = 0.5 + amplitude * sin((uv.x * frequency - phase) * 2.0 * PI);
    float waveAlpha = 1.0 - smoothstep(thickness - aa, thickness + aa, abs(uv.y - curveY));
    float a = uv.y / 0.5;
    if (a > 1.0)
    {
        a = 1.0 - (a - 1.0);
    }
    vec4 col = vec4(mix(laserColor.rgb, vec3(1.0), a * 0.5), a);
    gl_FragColor = mix(col, vec4(1.0), waveAlpha * clamp(wave, 0.0, 1.0));
}
)";

constexpr int RimPoints = 361;          // 0 .. 360 degrees, both ends
constexpr float MaxGlowSide = 4096.0f;  // pixels; beyond any texture size a GPU gives
constexpr float DegreesToRadians = 3.14159265f / 180.0f;
}

const char* LaserBeam::ShaderSource() { return FragmentSource; }

LaserBeam::LaserBeam()
{
    for (sf::Vertex& vertex : vertices)
    {
        // The shader reads its colour from the uniform and ignores this one, which shows in the
        // flat draw.
        vertex.color = sf::Color::White;
    }
    bufferReady = sf::VertexBuffer::isAvailable() && vertexBuffer.create(vertices.size());
    shaderReady = sf::Shader::isAvailable() && shader.loadFromMemory(FragmentSource, sf::Shader::Fragment);
    if (!shaderReady)
    {
        LogLine("Laser beam: no shader, the beam is drawn flat", LogLevel::Warning, true);
    }
    width = DefaultWidth;
    // Must come before RenderCurve, which bakes the uniform's colour into the glow.
    SetColour(colour);
    RenderCurve();
    glowSprite.setTexture(glowTexture.getTexture(), false);
}

// The shader uses the red, green and blue of the uniform; the alpha of c changes nothing on
// screen.
void LaserBeam::SetColour(sf::Color c)
{
    colour = c;
    if (shaderReady)
    {
        shader.setUniform(ColourUniform, sf::Glsl::Vec4(colour));
    }
}

void LaserBeam::UpdateQuad()
{
    const Vec2 d = end - start;
    const float length = d.Length();
    // Guards against 0 / 0: a zero direction also makes the sideways vector zero, so all corners
    // stay finite.
    const Vec2 along = length > 0.0f ? d / length : Vec2{};
    const float h = width / 2.0f;
    const Vec2 left{-along.y * h, along.x * h};  // (-s, c) x h
    // From (0, 0) to (100, 0) at width 24, left is (0, 12) and the corners are (0, 12), (0, -12),
    // (100, -12), (100, 12).
    const Vec2 corners[4] = {start + left, start - left, end - left, end + left};
    const float across[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        vertices[i].position = {corners[i].x, corners[i].y};
        vertices[i].texCoords = {0.0f, across[i]};
    }
    if (bufferReady)
    {
        vertexBuffer.update(vertices.data());
    }
}

void LaserBeam::RenderCurve()
{
    const float side = std::trunc(width * GlowFactor);
    // Written as a negation so that a NaN width also returns, and bounded above before the cast to
    // unsigned. Width 24 gives 60; width 0.3 gives 0.75, truncated to 0, and returns.
    if (!(side >= 1.0f && side <= MaxGlowSide))
    {
        return;
    }
    const auto n = static_cast<unsigned>(side);
    if (!glowTexture.create(n, n))
    {
        return;
    }
    glowTexture.clear(sf::Color::Transparent);

    const float half = static_cast<float>(n) / 2.0f;
    std::vector<sf::Vertex> fan;
    fan.reserve(RimPoints + 1);
    // The centre takes the beam's middle (y 0.5) and the rim its edge (y 0), so the disc fades
    // outward. With x at 0.5 and phase 0 the wave line lies near y 0.93, out of reach, so the disc
    // has no pure white core.
    fan.emplace_back(sf::Vector2f(half, half), sf::Color::White, sf::Vector2f(0.5f, 0.5f));
    for (int i = 0; i < RimPoints; ++i)
    {
        const float angle = static_cast<float>(i) * DegreesToRadians;
        fan.emplace_back(sf::Vector2f(half + half * std::cos(angle), half + half * std::sin(angle)),
                         sf::Color::White, sf::Vector2f(0.5f, 0.0f));
    }
    sf::RenderStates states;
    if (shaderReady)
    {
        states.shader = &shader;
    }
    glowTexture.draw(fan.data(), fan.size(), sf::TriangleFan, states);
    glowTexture.display();

    // True resets the texture rectangle, because the side changes with the width.
    glowSprite.setTexture(glowTexture.getTexture(), true);
    glowSprite.setOrigin(half, half);
}

void LaserBeam::Draw(sf::RenderTarget& target)
{
    UpdateQuad();
    sf::RenderStates states;
    if (shaderReady)
    {
        states.shader = &shader;
    }
    if (bufferReady)
    {
        target.draw(vertexBuffer, states);
    }
    else
    {
        target.draw(vertices.data(), vertices.size(), sf::Quads, states);
    }
    target.draw(glowSprite);
}
