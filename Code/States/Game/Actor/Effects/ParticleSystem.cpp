/*
 * Keeps a list of sprite particles that are spawned, advanced and batched into one draw call. Emit
 * copies the system's sheet settings into the new particle, so a later change of frame count, rate
 * or looping affects new particles only. Update works in whole passes over the list: frames first,
 * then colour and motion, then ageing, so the colour shown belongs to the age before this step.
 * Removal comes last and changes the list order.
 */
#include "States/Game/Actor/Effects/ParticleSystem.h"

#include "Miscellaneous/Core/Random.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float Pi = 3.1415927f;
constexpr float VelocityDecay = 5.0f;  // per second: e^(-5t)

// 0 .. 255 from a fraction raised to a power; a fraction that is not a number (a zero lifetime)
// counts as fully faded.
sf::Uint8 Channel(float t, float exponent)
{
    // With exponent 1, half the life left gives 127.5, cut to 127. Exponent 0 holds the channel at
    // 255.
    const float value = std::pow(t, exponent) * 255.0f;
    // The test is negated because any comparison with NaN is false; value <= 0 would let NaN
    // through to the cast.
    if (!(value > 0.0f))
    {
        return 0;
    }
    return static_cast<sf::Uint8>(std::min(value, 255.0f));
}

// Moves the frame rectangle to the current frame, wrapping into the next row at the sheet's
// right edge.
void PlaceFrame(Particle& particle)
{
    const ParticleAnimation& animation = particle.animation;
    sf::IntRect rect = animation.baseRect;
    rect.left += animation.currentFrame * rect.width;
    const int sheetWidth = static_cast<int>(animation.textureSize.x);
    if (animation.textureSize.x != 0 && animation.textureSize.y != 0)
    {
        // On a 256 px sheet with 64 px frames, frame 5 starts at 320 and wraps to 64 in the second
        // row. The left > 0 test ends the loop for a frame wider than the sheet.
        while (rect.left + rect.width > sheetWidth && rect.left > 0)
        {
            rect.left -= sheetWidth;
            rect.top += rect.height;
        }
    }
    particle.sprite.setTextureRect(rect);
}

void Animate(Particle& particle, float dt)
{
    ParticleAnimation& animation = particle.animation;
    // Guards the division below. The rectangle set by Emit stays, and finished stays false, so a
    // still particle leaves the list only by ageing, which needs loop.
    if (animation.framesPerSecond <= 0)
    {
        return;
    }
    const float frameTime = 1.0f / static_cast<float>(animation.framesPerSecond);
    animation.frameTimer += dt;
    // A long step may pass several frames and the remainder is kept: at 10 frames per second, 0.25
    // s advances two frames and leaves 0.05 s.
    while (animation.frameTimer > frameTime)
    {
        animation.currentFrame += 1;
        animation.frameTimer -= frameTime;
        if (animation.currentFrame >= animation.frameCount)
        {
            if (!animation.loop)
            {
                animation.finished = true;
                animation.currentFrame = animation.frameCount - 1;
                // Skipping PlaceFrame here does not show: Update removes a finished particle in
                // the same call.
                return;
            }
            animation.currentFrame = 0;
        }
    }
    PlaceFrame(particle);
}
}

// Takes r modulo the spread in hundredths, then shifts by half the spread. For d = 10 and r =
// 12345: 12345 % 1000 = 345, so 3.45 - 5 = -1.55 px.
float ParticleSystem::DispersionOffset(float d, int r)
{
    if (!std::isfinite(d))
    {
        return 0.0f;
    }
    // The spread in whole hundredths; beyond the draw's range the modulo leaves r as it is.
    const double steps = std::trunc(static_cast<double>(d) * 100.0);
    // Catches spreads below 0.01 px, which would otherwise make the modulo divide by zero.
    if (steps == 0.0)
    {
        return 0.0f;
    }
    const int wrapped = std::abs(steps) > Random::Max ? r : r % static_cast<int>(steps);
    return static_cast<float>(wrapped) / 100.0f - d / 2.0f;
}

void ParticleSystem::Emit(Vec2 position, float lifetime, float angle, float speed, Vec2 scale,
                          const std::array<float, 4>& colourExponents)
{
    if (!texture)
    {
        return;
    }
    // An axis without spread uses up no random number.
    const float offsetX = DispersionOffset(dispersion.x, dispersion.x != 0.0f ? Random::Next() : 0);
    const float offsetY = DispersionOffset(dispersion.y, dispersion.y != 0.0f ? Random::Next() : 0);

    const sf::Vector2u size = texture->getSize();
    // At least one frame, since the sheet width is divided by it. The sheet is taken as a single
    // row: 256 px and 4 frames give 64 px each.
    const int frames = std::max(frameCount, 1);
    const int frameWidth = static_cast<int>(size.x) / frames;
    const int frameHeight = static_cast<int>(size.y);
    const sf::IntRect rect(0, 0, frameWidth, frameHeight);

    Particle particle;
    particle.sprite.setTexture(*texture);
    particle.sprite.setTextureRect(rect);
    particle.sprite.setPosition(position.x + offsetX, position.y + offsetY);
    // Position, rotation and scale then all refer to the frame's centre rather than its top left
    // corner.
    particle.sprite.setOrigin(static_cast<float>(frameWidth) / 2.0f, static_cast<float>(frameHeight) / 2.0f);
    particle.sprite.setRotation(static_cast<float>(Random::Next() % 360));
    particle.sprite.setScale(scale.x, scale.y);

    particle.animation.textureSize = size;
    particle.animation.frameCount = frames;
    particle.animation.framesPerSecond = framesPerSecond;
    particle.animation.baseRect = rect;
    particle.animation.loop = loop;
    particle.lifetime = lifetime;
    // With y pointing down, 0 degrees flies right and 90 degrees flies down.
    const float radians = angle * Pi / 180.0f;
    particle.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    particle.colourExponents = colourExponents;
    particles.push_back(particle);
}

void ParticleSystem::Update(float dt, Vec2 wind)
{
    for (Particle& particle : particles)
    {
        Animate(particle, dt);
    }

    // Exponential decay makes the velocity left after a given time independent of the step length:
    // two steps of 0.05 s leave the same 61 % as one of 0.1 s.
    const float decay = std::exp(-VelocityDecay * dt);
    for (Particle& particle : particles)
    {
        // The fraction of life left. Non-looping particles never age, so theirs stays at 1 and
        // they do not fade.
        const float t = 1.0f - particle.age / particle.lifetime;
        const std::array<float, 4>& e = particle.colourExponents;
        particle.sprite.setColor(
            sf::Color(Channel(t, e[0]), Channel(t, e[1]), Channel(t, e[2]), Channel(t, e[3])));
        // The particle's own velocity alone dies away; wind and baseVelocity keep acting at full
        // strength.
        particle.velocity *= decay;
        const Vec2 move = (particle.velocity + wind + baseVelocity) * dt;
        particle.sprite.move(move.x, move.y);
    }

    for (Particle& particle : particles)
    {
        if (particle.animation.loop)
        {
            particle.age += dt;
            particle.dead = particle.age >= particle.lifetime;
        }
        else
        {
            particle.dead = particle.animation.finished;
        }
    }

    // Runs backwards so that the particle moved into slot i comes from the end, where it was
    // already checked.
    for (size_t i = particles.size(); i-- > 0;)
    {
        if (particles[i].dead)
        {
            if (i + 1 != particles.size())
            {
                particles[i] = std::move(particles.back());
            }
            particles.pop_back();
        }
    }
}

void ParticleSystem::Draw(sf::RenderTarget& target, sf::VertexArray& vertices) const
{
    if (!texture || particles.empty())
    {
        return;
    }
    vertices.setPrimitiveType(sf::Triangles);
    // Six vertices make two triangles per particle; corners 1 and 2 lie on the shared diagonal and
    // are written twice.
    vertices.resize(particles.size() * 6);
    size_t v = 0;
    for (const Particle& particle : particles)
    {
        // The sprite's own quad: its texture rectangle placed by its transform.
        const sf::IntRect rect = particle.sprite.getTextureRect();
        // The quad's size is positive while the texture coordinates keep the sign, so a negative
        // rectangle width mirrors the image.
        const auto width = static_cast<float>(std::abs(rect.width));
        const auto height = static_cast<float>(std::abs(rect.height));
        const sf::Transform& transform = particle.sprite.getTransform();
        const sf::Color colour = particle.sprite.getColor();
        const auto left = static_cast<float>(rect.left);
        const auto top = static_cast<float>(rect.top);
        const auto right = left + static_cast<float>(rect.width);
        const auto bottom = top + static_cast<float>(rect.height);
        const sf::Vertex corners[4] = {
            {transform.transformPoint(0.0f, 0.0f), colour, {left, top}},
            {transform.transformPoint(0.0f, height), colour, {left, bottom}},
            {transform.transformPoint(width, 0.0f), colour, {right, top}},
            {transform.transformPoint(width, height), colour, {right, bottom}},
        };
        vertices[v++] = corners[0];
        vertices[v++] = corners[1];
        vertices[v++] = corners[2];
        vertices[v++] = corners[2];
        vertices[v++] = corners[1];
        vertices[v++] = corners[3];
    }
    // The vertices are already in their final place, so the render states carry the texture and no
    // extra transform.
    target.draw(vertices, sf::RenderStates(texture));
}
