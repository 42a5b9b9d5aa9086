#pragma once

#include "States/Game/Actor/Effects/Particle.h"

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/VertexArray.hpp>

#include <array>
#include <vector>

namespace sf
{
class RenderTarget;
class Texture;
}

// A flat list of sprite particles that all share one sheet: emitted, animated, faded, moved and
// removed (swap with the last) in place.
class ParticleSystem
{
public:
    sf::Texture* texture = nullptr;  ///< from the asset cache; not owned
    int frameCount = 1;
    int framesPerSecond = 0;
    bool loop = true;  ///< looping particles age out; the others die with their last frame
    std::vector<Particle> particles;
    Vec2 baseVelocity;  ///< px/s, added to every particle's move
    Vec2 dispersion;    ///< pixels: spawn-offset range per axis

    /// Animation, colour and motion, ageing and removal, in that order. dt in seconds, wind in px/s.
    void Update(float dt, Vec2 wind);
    /// Appends one particle at position (pixels) plus the dispersion offset; angle in degrees, speed
    /// in px/s. Nothing without a texture.
    void Emit(Vec2 position, float lifetime, float angle, float speed, Vec2 scale,
              const std::array<float, 4>& colourExponents);

    /// Every particle in list order, as drawing each sprite would, in one draw call: they all share
    /// the sheet. vertices is the caller's scratch buffer, refilled here.
    void Draw(sf::RenderTarget& target, sf::VertexArray& vertices) const;

    /// The offset along one axis of spread d for a random draw r (0 .. 32767): -d/2 in steps of
    /// 0.01 px, and none when d rounds to no step or is not a number.
    [[nodiscard]] static float DispersionOffset(float d, int r);
};
