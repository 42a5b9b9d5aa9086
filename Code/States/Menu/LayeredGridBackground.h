#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <memory>
#include <vector>

namespace sf
{
class RenderTarget;
class Texture;
}

// One copy of the grid picture, repeated over a texture rectangle wider than the screen.
struct GridLayer
{
    sf::Sprite sprite;
    Vec2 offset;         ///< pixels; the sprite's position
    float speed = 0.0f;  ///< how strongly the layer follows the motion given to Update
    Vec2 drift;          ///< the layer's own velocity, pixels per second
};

// The backdrop shared by the title screens: ten copies of a repeating grid, each at its own scale,
// transparency and speed, drawn back to front into a canvas so the grid seems to stream past in
// depth. In every settings call "near" is layer 0 (drawn first) and "far" the last layer.
class LayeredGridBackground
{
public:
    static constexpr int LayerCount = 10;

    Vec2 position;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;  ///< degrees
    Vec2 origin;
    std::unique_ptr<sf::RenderTexture> canvas;  ///< made by Init: layers alone need no GL
    sf::Sprite composite;                       ///< shows canvas on the caller's target
    Vec2 size;                                  ///< pixels, as given to Init
    const sf::Texture* texture = nullptr;       ///< borrowed from the asset cache; must repeat
    sf::Vector2u textureSize;                   ///< pixels of texture, kept for the layout
    std::vector<GridLayer> layers;              ///< layer 0 is drawn first

    LayeredGridBackground() = default;
    LayeredGridBackground(const LayeredGridBackground&) = delete;
    LayeredGridBackground& operator=(const LayeredGridBackground&) = delete;

    /// Makes the canvas of size pixels and ten fresh layers of texture; the settings must be
    /// applied again afterwards. Needs a GL context.
    void Init(Vec2 size, const sf::Texture* texture);
    /// The layers alone, for a texture of that size: no canvas, no GL.
    void InitLayers(Vec2 size, sf::Vector2u textureSize);

    void SetSpeeds(float far, float near);
    /// Both clamped to 0..1 first; alpha is applied as 0..255.
    void SetAlphas(float far, float near);
    /// A straight line from near to far; every layer then repeats over at least twice the size.
    void SetScales(float far, float near);
    /// Whole numbers from min to max per axis, from the game's random source; an axis whose max is
    /// below its min gets min.
    void RandomizeDrift(Vec2 min, Vec2 max);

    /// motion: how far the view moved this frame (pixels), e.g. the mouse's movement.
    void Update(float dt, Vec2 motion);
    void Draw(sf::RenderTarget& target);

    /// 0 at the first layer, rising steeply to 1 at the last: most layers sit near the far value.
    [[nodiscard]] static float Curve(int i, int n);
};
