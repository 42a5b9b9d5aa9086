/*
 * Draws a backdrop from several copies of one repeating texture, each with its own scale, opacity,
 * speed and drift, so that they slide at different rates and suggest depth. Init builds the canvas
 * and fresh layers; the setters then spread values from the near layer, index 0, to the far one,
 * the last. Update moves the layers and wraps their offsets, and Draw flattens them onto the
 * canvas before showing it as one sprite. The texture is borrowed, must outlive the backdrop and
 * must have repetition switched on by the caller.
 */
#include "States/Menu/LayeredGridBackground.h"

#include "Miscellaneous/Core/Random.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

namespace
{
float Lerp(float near, float far, float t) { return t * (far - near) + near; }

/// A whole number from min to max (max below min gives min).
float RandomWhole(float min, float max)
{
    // Both ends count: -10 to 10 gives a span of 21, so remainders 0 to 20 become -10 to 10.
    const int span = static_cast<int>(max - min + 1.0f);
    if (span < 1)
    {
        return min;
    }
    return static_cast<float>(Random::Next() % span) + min;
}

/// One correction per update: an offset that left (-period, 0] by more than a period comes back
/// over later frames rather than in a loop here.
float Wrap(float offset, float period)
{
    // With a period of 100, an offset of 3 becomes -97 and one of -103 becomes -3. Staying at or
    // below zero keeps the layer's left and top edges from entering the canvas.
    if (offset > 0.0f)
    {
        return offset - period;
    }
    if (offset < -period)
    {
        return offset + period;
    }
    return offset;
}
}

// Rises steeply and then flattens, from 0 at the first layer to 1 at the last: with five layers
// the second is already at about 0.72. Needs n of at least 2, since n - 1 is the divisor; callers
// treat a single layer separately.
float LayeredGridBackground::Curve(int i, int n)
{
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float value = (1.0f - std::exp(-5.0f * t)) / (1.0f - std::exp(-5.0f));
    return std::clamp(value, 0.0f, 1.0f);
}

void LayeredGridBackground::Init(Vec2 newSize, const sf::Texture* newTexture)
{
    canvas = std::make_unique<sf::RenderTexture>();
    canvas->create(static_cast<unsigned>(newSize.x), static_cast<unsigned>(newSize.y));
    InitLayers(newSize, newTexture ? newTexture->getSize() : sf::Vector2u());
    // Set after InitLayers, which clears the pointer.
    texture = newTexture;
    if (texture)
    {
        for (GridLayer& layer : layers)
        {
            // Keeps the rectangle InitLayers set: the sheet repeats over it.
            layer.sprite.setTexture(*texture);
        }
    }
}

void LayeredGridBackground::InitLayers(Vec2 newSize, sf::Vector2u newTextureSize)
{
    size = newSize;
    texture = nullptr;
    textureSize = newTextureSize;
    // Fresh layers lose any earlier speed, colour, scale, drift and offset, so the setters have to
    // be called again after this.
    layers.assign(LayerCount, GridLayer{});
    const int width = static_cast<int>(textureSize.x);
    const int height = static_cast<int>(textureSize.y);
    for (GridLayer& layer : layers)
    {
        // Two periods each way is a provisional size; SetScales enlarges it to fit the backdrop
        // when there is more than one layer.
        layer.sprite.setTextureRect({0, 0, 2 * width, 2 * height});
    }
}

void LayeredGridBackground::SetSpeeds(float far, float near)
{
    const int n = static_cast<int>(layers.size());
    for (int i = 0; i < n; ++i)
    {
        layers[static_cast<size_t>(i)].speed = n == 1 ? near : Lerp(near, far, Curve(i, n));
    }
}

void LayeredGridBackground::SetAlphas(float far, float near)
{
    // Clamped so that the conversion to a byte below stays within 0 to 255; 0.5 becomes 127.
    far = std::clamp(far, 0.0f, 1.0f);
    near = std::clamp(near, 0.0f, 1.0f);
    const int n = static_cast<int>(layers.size());
    for (int i = 0; i < n; ++i)
    {
        const float alpha = n == 1 ? near : Lerp(near, far, Curve(i, n));
        sf::Sprite& sprite = layers[static_cast<size_t>(i)].sprite;
        sf::Color colour = sprite.getColor();
        colour.a = static_cast<sf::Uint8>(alpha * 255.0f);
        sprite.setColor(colour);
    }
}

void LayeredGridBackground::SetScales(float far, float near)
{
    const int n = static_cast<int>(layers.size());
    if (n == 1)
    {
        layers[0].sprite.setScale(near, near);
        return;
    }
    const float width = static_cast<float>(textureSize.x);
    const float height = static_cast<float>(textureSize.y);
    for (int i = 0; i < n; ++i)
    {
        // Scales are spread evenly, unlike speeds and alphas, which follow Curve.
        const float s = Lerp(near, far, static_cast<float>(i) / static_cast<float>(n - 1));
        sf::Sprite& sprite = layers[static_cast<size_t>(i)].sprite;
        sprite.setScale(s, s);
        // A picture without pixels, or a layer shrunk to nothing, has no period to repeat.
        if (width * s <= 0.0f || height * s <= 0.0f)
        {
            continue;
        }
        // At its scale the layer covers at least twice the backdrop, so a shift of one texture
        // period never uncovers an edge.
        const float across = std::ceil(size.x / (width * s)) * 2.0f * width;
        const float down = std::ceil(size.y / (height * s)) * 2.0f * height;
        sprite.setTextureRect({0, 0, static_cast<int>(across), static_cast<int>(down)});
    }
}

void LayeredGridBackground::RandomizeDrift(Vec2 min, Vec2 max)
{
    for (GridLayer& layer : layers)
    {
        layer.drift.x = RandomWhole(min.x, max.x);
        layer.drift.y = RandomWhole(min.y, max.y);
    }
}

void LayeredGridBackground::Update(float dt, Vec2 motion)
{
    const float width = static_cast<float>(textureSize.x);
    const float height = static_cast<float>(textureSize.y);
    for (GridLayer& layer : layers)
    {
        // motion is a distance, and is still multiplied by dt: 10 pixels at speed 5 over 0.04
        // seconds shift the layer by 2. Drift is in pixels a second and moves it even when motion
        // is zero.
        layer.offset += motion * (layer.speed * dt) + layer.drift * dt;
        const sf::Vector2f layerScale = layer.sprite.getScale();
        // The period is the texture's size as drawn, so a wrap moves the layer by exactly one
        // repeat and does not show.
        layer.offset.x = Wrap(layer.offset.x, width * layerScale.x);
        layer.offset.y = Wrap(layer.offset.y, height * layerScale.y);
        layer.sprite.setPosition(layer.offset.x, layer.offset.y);
    }
    // The backdrop's own placement reaches the sprite here, so a change to it shows only after the
    // next Update.
    composite.setOrigin(origin.x, origin.y);
    composite.setPosition(position.x, position.y);
    composite.setRotation(rotation);
    composite.setScale(scale.x, scale.y);
}

void LayeredGridBackground::Draw(sf::RenderTarget& target)
{
    // Nothing can be drawn before Init has made the canvas.
    if (!canvas)
    {
        return;
    }
    canvas->clear(sf::Color::Black);
    for (const GridLayer& layer : layers)
    {
        // A fully transparent layer adds nothing but a screenful of blending.
        if (layer.sprite.getColor().a != 0)
        {
            canvas->draw(layer.sprite);
        }
    }
    canvas->display();
    // Resetting the rectangle makes the sprite cover the whole canvas, even if Init has since made
    // one of another size.
    composite.setTexture(canvas->getTexture(), true);
    target.draw(composite);
}
