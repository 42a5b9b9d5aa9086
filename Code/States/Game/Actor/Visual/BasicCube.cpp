/*
 * Runs a level sprite from its names to its drawn picture. The constructor picks the first texture
 * and shader on offer and builds the property list, whose entries point at the actor's own fields.
 * Update moves scroll, rotation and shader time on; Draw brings in values set from outside,
 * chooses between the plain picture and the tiled area, and hands over to shadedSprite. Changes
 * that affect which properties show go through propertiesDirty or rebuild the list at once. The
 * uniforms vector is shared with the shader code, and its last record scales shader time.
 */
#include "States/Game/Actor/Visual/BasicCube.h"

#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/ShaderDatabase.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cmath>

SKARN_REGISTER_ACTOR(SpriteActor, "Sprite", "Game/Visual")

namespace
{
// The numbers are not list positions: "Soft Shadow" comes second but carries 2, and "Shadow" third
// but carries 1.
const PropertyChoice ShadowChoices[] = {{"None", 0},    {"Soft Shadow", 2}, {"Shadow", 1},
                                        {"Abstrat", 3}, {"Volume", 4},      {"", 0}};

/// Texels along one side of a tiled rectangle: far beyond any screen, still exact as a float.
constexpr double MaxTiledSide = 16777216.0;

// The run's asset cache, or one of the sprites' own for a sprite made without data (tests only).
AssetManager& AssetsOf(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    // Made on first use and never deleted, so a reference handed out stays valid until the process
    // ends.
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}

std::string FirstLabel(const PropertyChoice* choices) { return choices ? choices->label : std::string(); }

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

/// floor(value) reduced into 0 .. size - 1, in doubles so that no far position or long scroll
/// overflows an integer; a value that is not finite gives 0.
int WrapTexel(double value, unsigned int size)
{
    if (!std::isfinite(value) || size == 0)
    {
        return 0;
    }
    // std::fmod keeps the sign of its first argument, so negative positions need the size added:
    // for -2.5 and size 64, floor gives -3, fmod -3, and the result is 61.
    double wrapped = std::fmod(std::floor(value), static_cast<double>(size));
    if (wrapped < 0.0)
    {
        wrapped += size;
    }
    return std::clamp(static_cast<int>(wrapped), 0, static_cast<int>(size) - 1);
}

/// ceil(area / factor) as a texture rectangle side, at least 1 and at most MaxTiledSide.
int TiledSide(double area, double factor)
{
    // Rounding up keeps the area covered: 1080 / 0.7 is 1542.9, so 1543 texels. The clamp comes
    // before the cast because converting a double outside int's range is undefined.
    const double side = std::ceil(area / factor);
    if (!std::isfinite(side))
    {
        return static_cast<int>(MaxTiledSide);
    }
    return static_cast<int>(std::clamp(side, 1.0, MaxTiledSide));
}
}

SpriteActor::SpriteActor(GameData* data, Vec2 position) : Actor(data, position), shadedSprite(AssetsOf(data))
{
    shadedSprite.texture = shadedSprite.assets->GetTexture("");
    shadedSprite.sprite.setTexture(*shadedSprite.texture, true);
    shadedSprite.SetOrigin({0.0f, 0.0f});
    shadedSprite.SetPosition(this->position);

    textureName = FirstLabel(GetLevelSpriteChoices());
    shaderName = FirstLabel(GetShaderChoices());

    shaderEnabled = false;
    RebuildProperties();
    ApplyTexture();
    LoadShader();
    shadedSprite.useShader = false;
}

std::string SpriteActor::GetTypeName() { return "Sprite"; }

void SpriteActor::RebuildProperties()
{
    propertiesDirty = false;
    // The old entries point into uniforms, so they go before AddShaderUniformProperties replaces
    // that vector.
    properties.Clear();
    AddBaseProperties();
    if (shaderName.empty())
    {
        shaderName = FirstLabel(GetShaderChoices());
    }
    AddShaderUniformProperties();
}

void SpriteActor::AddBaseProperties()
{
    const auto declare = [this](const char* name, int type, void* value, const char* category,
                                int categoryOrder, int order) -> Property& {
        Property property;
        property.name = name;
        property.type = type;
        property.value = value;
        property.category = category;
        property.categoryOrder = categoryOrder;
        property.order = order;
        properties.Add(property);
        // Returns the stored entry, not the local one, so callers can go on setting it. Each
        // caller finishes with its reference before the next declare, so nothing relies on entries
        // staying put as the list grows.
        return properties.Get(properties.count - 1);
    };
    const auto bound = [](Property& property, float min, float max) {
        property.min = min;
        property.max = max;
    };
    // Visibility is worked out only while the list is built. That is why "Repeat X" and "Repeat Y"
    // ask for a rebuild when they change.
    const bool repeating = repeatX || repeatY;

    bound(declare("Scale", Property::Position, &scale, "Transform", 10, 10), 0.01f, 15.0f);
    bound(declare("Origin", Property::Position, &origin, "Transform", 10, 10), 0.01f, 15.0f);
    Property& shadow =
        declare("Shadow", Property::Enumeration, &shadedSprite.shadowMode, "Transform", 10, 10);
    shadow.choices = ShadowChoices;
    bound(shadow, 0.01f, 15.0f);
    declare("Repeat X", Property::Bool, &repeatX, "Repeat", 20, 10)
        .onChanged.Add(this, &SpriteActor::RequestRebuild);
    declare("Repeat Y", Property::Bool, &repeatY, "Repeat", 20, 20)
        .onChanged.Add(this, &SpriteActor::RequestRebuild);
    declare("Repeat X Follow Camera", Property::Bool, &repeatXFollowCamera, "Repeat", 20, 30).visible =
        repeatX;
    declare("Repeat Y Follow Camera", Property::Bool, &repeatYFollowCamera, "Repeat", 20, 40).visible =
        repeatY;
    Property& size = declare("Repeat Size", Property::Position, &repeatSize, "Repeat", 20, 50);
    bound(size, 64.0f, 20000.0f);
    size.visible = repeating;
    Property& speed =
        declare("Repeat Scroll Speed", Property::Position, &repeatScrollSpeed, "Repeat", 20, 60);
    bound(speed, -2000.0f, 2000.0f);
    speed.visible = repeating;
    Property& texture = declare("Texture", Property::StringChoice, &textureName, "Rendering", 30, 10);
    texture.choices = GetLevelSpriteChoices();
    texture.onChanged.Add(this, &SpriteActor::ApplyTexture);
    declare("Shader Enabled", Property::Bool, &shaderEnabled, "Shader", 40, 10)
        .onChanged.Add(this, &SpriteActor::OnShaderEnabledChanged);
    Property& shader = declare("Shader", Property::StringChoice, &shaderName, "Shader", 40, 20);
    shader.choices = GetShaderChoices();
    shader.onChanged.Add(this, &SpriteActor::OnShaderChanged);
    declare("Rotation Velocity", Property::Float, &rotationVelocity, "Transform", 10, 20)
        .onChanged.Add(this, &SpriteActor::OnRotationVelocityChanged);
}

void SpriteActor::ApplyTexture()
{
    std::string path;
    const NamePathMap& sprites = LevelSpriteMap();
    // The name is resolved in steps: a database name gives its path, and any other name serves as
    // the path itself. A result with no slash, backslash or colon gets the level folder in front,
    // so an unlisted "brick.png" becomes "Assets/Sprites/Level/brick.png".
    if (const auto found = sprites.find(textureName); found != sprites.end())
    {
        path = found->second;
    }
    if (path.empty())
    {
        path = textureName;
    }
    if (!path.empty() && path.find_first_of("/\\:") == std::string::npos)
    {
        path = "Assets/Sprites/Level/" + path;
    }

    shadedSprite.texture = shadedSprite.assets->GetTexture(path);
    sf::Sprite& sprite = shadedSprite.sprite;
    sprite.setTexture(*shadedSprite.texture, true);
    const sf::Vector2u size = shadedSprite.texture->getSize();
    sprite.setTextureRect(sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
    // The origin is held as fractions of the rectangle, so it is applied again once a texture of
    // another size is in place.
    shadedSprite.SetOrigin(shadedSprite.originFactors);
}

void SpriteActor::LoadShader()
{
    shadedSprite.SetShader(FindShaderEntry(shaderName).path);
    // The flag alone is not enough: the entry needs a path and a shader must have been obtained,
    // otherwise the sprite draws without one.
    shadedSprite.useShader = shaderEnabled && ShaderHasPath() && shadedSprite.shader != nullptr;
    shaderTime = 0.0f;
}

bool SpriteActor::ShaderHasPath() const { return !FindShaderEntry(shaderName).path.empty(); }

sf::Vector2u SpriteActor::MainFrameSize() const
{
    // Without a frame the size is 0 x 0; Draw later replaces it with the size of its target.
    return gameData && gameData->frame ? gameData->frame->getSize() : sf::Vector2u(0, 0);
}

void SpriteActor::RequestRebuild() { propertiesDirty = true; }

void SpriteActor::OnShaderEnabledChanged()
{
    shadedSprite.useShader = shaderEnabled && ShaderHasPath() && shadedSprite.shader != nullptr;
    // Uniform properties take their visibility from shaderEnabled when built, so the list is made
    // again. Shader time is not reset here: it stands still while disabled and then carries on.
    RebuildProperties();
    UpdateAutomaticUniforms(MainFrameSize(), 0.0f);
}

void SpriteActor::OnShaderChanged()
{
    // Loading comes first because it sets shaderTime to 0, which the automatic uniforms then
    // receive at the end.
    LoadShader();
    RebuildProperties();
    UpdateAutomaticUniforms(MainFrameSize(), 0.0f);
}

void SpriteActor::OnRotationVelocityChanged()
{
    if (rotationVelocity == 0.0f)
    {
        // Setting the velocity to 0 turns the sprite upright. Update only adds to the angle, so
        // without this it would stay where it stopped.
        shadedSprite.SetRotation(0.0f);
    }
}

void SpriteActor::Update(float dt)
{
    // "Origin" has no listener; copying it on each update is how an edit takes effect.
    shadedSprite.SetOrigin(origin);
    drawnSinceUpdate = false;
    if (propertiesDirty)
    {
        // The rebuild must precede the reading of the multiplier below, since it replaces the
        // records.
        RebuildProperties();
        UpdateAutomaticUniforms(MainFrameSize(), 0.0f);
    }
    // Grows even while nothing repeats: 100 pixels per second over 0.016 s adds 1.6.
    scrollOffset += repeatScrollSpeed * dt;

    // A runaway value must not leave the sprite without a rotation for good.
    const float turned = shadedSprite.sprite.getRotation() + dt * rotationVelocity;
    shadedSprite.SetRotation(FiniteOr(turned, 0.0f));

    // The last record is "DeltaTime Multiplier". At 0.5, a dt of 0.016 moves shader time by 0.008,
    // while scroll and rotation keep the full dt.
    const float multiplier = uniforms.empty() ? 1.0f : uniforms.back().floatValue;
    UpdateAutomaticUniforms(MainFrameSize(), dt * multiplier);
}

void SpriteActor::Draw(sf::RenderTarget& target)
{
    if (drawnSinceUpdate)
    {
        // The flag starts true, so a sprite that gets no updates still moves on by one frame's dt
        // at each draw, the first included.
        Update(gameData ? gameData->dt : 0.0f);
    }
    drawnSinceUpdate = true;
    // Catches a change made between the last Update and this draw.
    if (propertiesDirty)
    {
        RebuildProperties();
        UpdateAutomaticUniforms(MainFrameSize(), 0.0f);
    }
    shadedSprite.SetScale(scale);

    if (refreshPending)
    {
        // Values a loader set after construction reach the texture and the shader here.
        ApplyTexture();
        // Also works out useShader again, as a loader may have written shaderEnabled without
        // calling its listener.
        LoadShader();
        // Loaded values went straight into the records and fired no listener, so each is sent on
        // once here.
        for (size_t i = 0; i < uniforms.size(); ++i)
        {
            ApplyShaderUniform(i);
        }
        refreshPending = false;
    }
    // The target may differ in size from the main frame given in Update, so the resolution is set
    // again without advancing time.
    RefreshAutomaticUniforms(target.getSize());

    if (!repeatX && !repeatY)
    {
        shadedSprite.SetScale(scale);
        shadedSprite.SetPosition(position);
        const sf::Vector2u size = shadedSprite.texture ? shadedSprite.texture->getSize() : sf::Vector2u(0, 0);
        // Earlier tiling may have left a larger or shifted rectangle, so the full texture is
        // restored before the origin is worked out from it.
        shadedSprite.sprite.setTextureRect(
            sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
        shadedSprite.SetOrigin(shadedSprite.originFactors);
    }
    else
    {
        // The scene has set the camera's view for this actor's layer and parallax on the frame.
        const sf::RenderTarget* frame = gameData && gameData->frame ? gameData->frame : &target;
        UpdateTiling(frame->getView());
    }
    shadedSprite.Draw(target);
}

void SpriteActor::UpdateTiling(const sf::View& view)
{
    const sf::Texture* texture = shadedSprite.texture;
    // Leaves the sprite as it was; an empty texture has no texels to wrap around.
    if (!texture || texture->getSize().x == 0 || texture->getSize().y == 0)
    {
        return;
    }
    const sf::Vector2u textureSize = texture->getSize();

    // Wide types throughout: sizes, scales and positions read from files may be anything.
    const double areaW = std::max(static_cast<double>(FiniteOr(repeatSize.x, 1.0f)), 1.0);
    const double areaH = std::max(static_cast<double>(FiniteOr(repeatSize.y, 1.0f)), 1.0);
    // Mirroring by a negative scale does not change how many texels are needed, so only the
    // magnitude counts. The floor of 0.001 keeps the later division away from zero.
    const double kx = std::max(std::fabs(static_cast<double>(FiniteOr(scale.x, 1.0f))), 0.001);
    const double ky = std::max(std::fabs(static_cast<double>(FiniteOr(scale.y, 1.0f))), 0.001);
    const sf::Vector2f centre = view.getCenter();

    // A following area starts half its width left of the camera: centre 1000 and width 1920 give
    // 40. When the camera moves 10 to the right the anchor becomes 50, so at scale 1 the pattern
    // appears to stand still in the world.
    const double anchorX = repeatXFollowCamera ? centre.x - areaW * 0.5 : position.x;
    const double anchorY = repeatYFollowCamera ? centre.y - areaH * 0.5 : position.y;
    const int left = repeatX ? WrapTexel(anchorX + scrollOffset.x, textureSize.x) : 0;
    const int top = repeatY ? WrapTexel(anchorY + scrollOffset.y, textureSize.y) : 0;
    // The sprite's scale enlarges the rectangle again when drawn: 1920 pixels at scale 2 need 960
    // texels.
    const int width = repeatX ? TiledSide(areaW, kx) : static_cast<int>(textureSize.x);
    const int height = repeatY ? TiledSide(areaH, ky) : static_cast<int>(textureSize.y);

    shadedSprite.sprite.setTextureRect(sf::IntRect(left, top, width, height));
    // Must follow the new rectangle, whose size turns the fractions into texels.
    shadedSprite.SetOrigin(shadedSprite.originFactors);
    shadedSprite.SetPosition(
        {repeatXFollowCamera ? centre.x : position.x, repeatYFollowCamera ? centre.y : position.y});
}

// Scale and position reach the sprite in Draw, so an edit to them shows in this box only after the
// next draw.
sf::FloatRect SpriteActor::GetBounds() { return shadedSprite.sprite.getGlobalBounds(); }
