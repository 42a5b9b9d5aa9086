#pragma once

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/ShadedSprite.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
class View;
}

// One uniform the sprite's shader declares, with the value the level gives it.
struct ShaderUniform
{
    std::string name;        ///< as the shader declares it, case kept
    std::string type;        ///< lower-cased: "float", "int", "bool", "vec2", "vec4", "sampler2d"...
    bool automatic = false;  ///< fed by the sprite every frame; no property, never saved
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
    Vec2 vec2Value;
    float vec4Value[4] = {0.0f, 0.0f, 0.0f, 0.0f};  ///< r, g, b, a
    std::string textureName;                        ///< a ShaderTextureData name, or a path
};

/// A float "dt", "timer" or "timeelapsed", or a vec2 "screenresolution", in any case.
[[nodiscard]] bool IsAutomaticUniform(const std::string& name, const std::string& type);
/// "vec4" or "color", in any case.
[[nodiscard]] bool IsColorUniformType(const std::string& type);

// One textured picture of a level: a database texture, scaled, spun, optionally tiled over a
// scrolling area that can follow the camera, and optionally drawn through a shader whose uniforms
// become properties. No body.
class SpriteActor : public Actor
{
public:
    ShadedSprite shadedSprite;
    std::string textureName;  ///< a LevelSpriteData name, or a path
    bool shaderEnabled = false;
    std::string shaderName;  ///< a shader database name
    Vec2 scale{1.0f, 1.0f};
    Vec2 origin{0.5f, 0.5f};  ///< fractions of the texture rectangle
    bool repeatX = false;
    bool repeatY = false;
    bool repeatXFollowCamera = true;
    bool repeatYFollowCamera = true;
    Vec2 repeatSize{1920.0f, 1080.0f};    ///< pixels on screen
    Vec2 repeatScrollSpeed;               ///< pixels per second
    Vec2 scrollOffset;                    ///< pixels; runtime only
    float rotationVelocity = 0.0f;        ///< degrees per second
    float shaderTime = 0.0f;              ///< seconds since the shader was loaded, scaled
    std::vector<ShaderUniform> uniforms;  ///< the shader's, then "DeltaTime Multiplier" last
    bool propertiesDirty = false;         ///< rebuild the property list at the next update or draw
    bool refreshPending = true;           ///< re-apply texture, shader and uniforms at the next draw
    bool drawnSinceUpdate = true;         ///< no Update since the last Draw

    SpriteActor(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    void Update(float dt) override;

    // Drawing
    /// Runs Update first when none ran since the last draw (the editor updates no actors).
    void Draw(sf::RenderTarget& target) override;

    // Editor
    sf::FloatRect GetBounds() override;

    // Properties
    void RebuildProperties();
    void AddBaseProperties();
    /// Listener of "Texture".
    void ApplyTexture();
    void LoadShader();
    /// Texture rectangle and position of a tiled sprite for the given view.
    void UpdateTiling(const sf::View& view);
    /// Listener of "Repeat X" and "Repeat Y": their dependants' visibility changes.
    void RequestRebuild();
    void OnShaderEnabledChanged();
    void OnShaderChanged();
    void OnRotationVelocityChanged();

    // Shader uniforms (BasicCube.Uniforms.cpp)
    /// Rebuilds uniforms for shaderName and appends their properties, then "DeltaTime Multiplier".
    void AddShaderUniformProperties();
    /// Writes one record into the sprite's uniform map; an index outside the list does nothing.
    void ApplyShaderUniform(size_t index);
    /// Advances shaderTime by step (seconds) and feeds the automatic records; nothing while the
    /// shader is disabled.
    void UpdateAutomaticUniforms(sf::Vector2u size, float step);
    /// The same without advancing time, right before a draw into a target of that size.
    void RefreshAutomaticUniforms(sf::Vector2u size);

private:
    void SetAutomaticUniforms(sf::Vector2u size, float step);
    [[nodiscard]] sf::Vector2u MainFrameSize() const;
    [[nodiscard]] bool ShaderHasPath() const;

    float lastStep = 0.0f;  ///< the step the last UpdateAutomaticUniforms gave "dt"
};
