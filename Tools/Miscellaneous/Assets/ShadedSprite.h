#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <map>
#include <string>

namespace sf
{
class RenderTarget;
class Shader;
class Texture;
}
class AssetManager;

// One shader uniform kept by name; a fresh entry is a float 0.
struct UniformValue
{
    enum Kind : int
    {
        Float = 0,
        Int = 1,
        Bool = 2,
        Vector2 = 3,
        Vector4 = 4,
        Texture = 5
    };

    int kind = Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
    Vec2 vec2Value;
    float vec4Value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const sf::Texture* texture = nullptr;  ///< not owned
};

// A sprite drawn through an optional fragment shader whose uniforms are sent on every draw.
struct ShadedSprite
{
    AssetManager* assets = nullptr;  ///< borrowed; the cache outlives every sprite
    sf::Shader* shader = nullptr;    ///< from the asset cache; not owned
    sf::RenderStates states;
    bool useShader = false;
    sf::Texture* texture = nullptr;  ///< from the asset cache; not owned
    std::map<std::string, UniformValue> uniforms;
    Vec2 position;
    float rotation = 0.0f;  ///< degrees
    Vec2 scale;
    Vec2 originFactors;
    sf::Sprite sprite;
    Vec2 drawOffset;     ///< pixels, applied only while drawing
    int shadowMode = 0;  ///< kept for the level files; drawing ignores it

    explicit ShadedSprite(AssetManager& assets);

    void SetTexture(const std::string& path);
    /// Origin as fractions of the local bounds: (0, 0) top-left, (0.5, 0.5) centre.
    void SetOrigin(Vec2 factors);
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    void SetScale(Vec2 s);
    /// Empty path: no shader. Setting a shader, even the same one, clears the uniforms.
    void SetShader(const std::string& path);
    void Draw(sf::RenderTarget& target);
};
