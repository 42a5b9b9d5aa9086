/*
 * Wraps an SFML sprite with a texture and an optional shader fetched by path from the asset
 * manager. The setters store each value in a field and pass it on to the sprite at once, while
 * uniforms wait in a map until Draw() sends them. Draw() reads the sprite, not the fields, so
 * writing to position, rotation or scale directly moves nothing.
 */
#include "Miscellaneous/Assets/ShadedSprite.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/Logger.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>

ShadedSprite::ShadedSprite(AssetManager& assets) : assets(&assets) {}

void ShadedSprite::SetTexture(const std::string& path)
{
    texture = assets->GetTexture(path);
    // The true resets the texture rectangle to the new picture's full size.
    sprite.setTexture(*texture, true);
    // The origin is held in pixels, so it is worked out again: factors of 0.5 give (32, 64) for a
    // 64 x 128 picture.
    SetOrigin(originFactors);
}

void ShadedSprite::SetOrigin(Vec2 factors)
{
    originFactors = factors;
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(bounds.left + bounds.width * factors.x, bounds.top + bounds.height * factors.y);
}

void ShadedSprite::SetPosition(Vec2 p)
{
    position = p;
    sprite.setPosition(p.x, p.y);
}

void ShadedSprite::SetRotation(float degrees)
{
    rotation = degrees;
    sprite.setRotation(degrees);
}

void ShadedSprite::SetScale(Vec2 s)
{
    scale = s;
    sprite.setScale(s.x, s.y);
}

void ShadedSprite::SetShader(const std::string& path)
{
    // Cleared before the lookup, so a path that fails to load loses the uniforms too.
    uniforms.clear();
    shader = path.empty() ? nullptr : assets->GetShader(path);
    if (shader)
    {
        states = sf::RenderStates(shader);
        useShader = true;
        return;
    }
    states.shader = nullptr;
    states.texture = nullptr;
    useShader = false;
    if (!path.empty())
    {
        LogLine("Failed to Load shader at " + path, LogLevel::Error, true);
    }
}

void ShadedSprite::Draw(sf::RenderTarget& target)
{
    // The offset is undone after drawing; otherwise it would add up, 100 to 103 to 106 for an
    // offset of 3.
    const sf::Vector2f remembered = sprite.getPosition();
    sprite.setPosition(remembered.x + drawOffset.x, remembered.y + drawOffset.y);
    if (useShader && shader)
    {
        // Sent on each draw, since the cached shader may have been given other values through
        // another sprite.
        for (const auto& [name, value] : uniforms)
        {
            switch (value.kind)
            {
            case UniformValue::Float:
                shader->setUniform(name, value.floatValue);
                break;
            case UniformValue::Int:
                shader->setUniform(name, value.intValue);
                break;
            case UniformValue::Bool:
                shader->setUniform(name, value.boolValue);
                break;
            case UniformValue::Vector2:
                shader->setUniform(name, sf::Glsl::Vec2(value.vec2Value.x, value.vec2Value.y));
                break;
            case UniformValue::Vector4:
                shader->setUniform(name, sf::Glsl::Vec4(value.vec4Value[0], value.vec4Value[1],
                                                        value.vec4Value[2], value.vec4Value[3]));
                break;
            case UniformValue::Texture:
                // Without a texture the uniform keeps whatever it was last given.
                if (value.texture)
                {
                    shader->setUniform(name, *value.texture);
                }
                break;
            default:
                break;
            }
        }
        target.draw(sprite, states);
    }
    else
    {
        target.draw(sprite);
    }
    sprite.setPosition(remembered);
}
