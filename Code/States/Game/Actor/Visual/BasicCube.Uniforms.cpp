/*
 * Builds the records for the uniforms of the sprite's shader, offers the editable ones as
 * properties and copies their values into the map shadedSprite keeps. AddShaderUniformProperties
 * makes records and properties together; an edit lands in a record through the property's pointer,
 * and the listener then calls ApplyShaderUniform to pass it on. Automatic records get no property:
 * SetAutomaticUniforms fills them from the step, the shader time and a size. Since properties
 * point into uniforms, that vector must not reallocate while they are listed.
 */
#include "States/Game/Actor/Visual/BasicCube.h"

#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/ShaderDatabase.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr const char* MultiplierName = "DeltaTime Multiplier";

std::string Lowered(std::string text)
{
    // std::tolower is undefined for most negative values, so each char passes through unsigned
    // char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The property type a uniform of this (lower-cased) type is edited as; -1 when it has none.
int PropertyTypeOf(const std::string& type)
{
    if (type == "float")
    {
        return Property::Float;
    }
    if (type == "int")
    {
        return Property::Int;
    }
    if (type == "bool")
    {
        return Property::Bool;
    }
    if (type == "vec2")
    {
        return Property::Position;
    }
    if (IsColorUniformType(type))
    {
        return Property::Colour;
    }
    if (type == "sampler2d")
    {
        return Property::StringChoice;
    }
    return -1;
}

// The pointer leads into the record itself. It has to pick the member ApplyShaderUniform reads for
// the same type, or an edit would never reach the shader.
void* ValueOf(ShaderUniform& uniform, int propertyType)
{
    switch (propertyType)
    {
    case Property::Float:
        return &uniform.floatValue;
    case Property::Int:
        return &uniform.intValue;
    case Property::Bool:
        return &uniform.boolValue;
    case Property::Position:
        return &uniform.vec2Value;
    case Property::Colour:
        return uniform.vec4Value;
    case Property::StringChoice:
        return &uniform.textureName;
    default:
        return nullptr;
    }
}

// Names match with their case, types in the stored lower case. A uniform whose type changed finds
// nothing and starts from its default.
const ShaderUniform* FindKept(const std::vector<ShaderUniform>& old, const std::string& name,
                              const std::string& type)
{
    for (const ShaderUniform& uniform : old)
    {
        if (uniform.name == name && uniform.type == type)
        {
            return &uniform;
        }
    }
    return nullptr;
}

/// Keeps the values, not the identity: name, type and automatic come from the new declaration.
void TakeValues(ShaderUniform& to, const ShaderUniform& from)
{
    to.floatValue = from.floatValue;
    to.intValue = from.intValue;
    to.boolValue = from.boolValue;
    to.vec2Value = from.vec2Value;
    std::copy(std::begin(from.vec4Value), std::end(from.vec4Value), std::begin(to.vec4Value));
    to.textureName = from.textureName;
}
}

bool IsAutomaticUniform(const std::string& name, const std::string& type)
{
    const std::string lowName = Lowered(name);
    const std::string lowType = Lowered(type);
    // The type counts as much as the name: an "int timer" is not automatic and becomes an editable
    // property.
    if (lowType == "float")
    {
        return lowName == "dt" || lowName == "timer" || lowName == "timeelapsed";
    }
    return lowType == "vec2" && lowName == "screenresolution";
}

bool IsColorUniformType(const std::string& type)
{
    const std::string lowType = Lowered(type);
    return lowType == "vec4" || lowType == "color";
}

void SpriteActor::AddShaderUniformProperties()
{
    ShaderDatabase::Load();
    // Without an entry the list ends up empty, with no multiplier record either; Update then uses
    // a multiplier of 1.
    if (ShaderDatabase::Entries().count(shaderName) == 0)
    {
        uniforms.clear();
        return;
    }

    const ShaderEntry& entry = FindShaderEntry(shaderName);
    const std::vector<ShaderUniform> old = std::move(uniforms);
    uniforms.clear();
    // The properties keep pointers into this vector, so it must not outgrow this allocation. The
    // extra place is for the multiplier record.
    uniforms.reserve(entry.uniforms.size() + 1);
    for (const auto& [name, declaredType] : entry.uniforms)
    {
        ShaderUniform uniform;
        uniform.name = name;
        uniform.type = Lowered(declaredType);
        uniform.automatic = IsAutomaticUniform(name, declaredType);
        const int propertyType = PropertyTypeOf(uniform.type);
        // A type with no editor, such as vec3, gets no record, so an index in uniforms can differ
        // from the place in the entry.
        if (!uniform.automatic && propertyType < 0)
        {
            continue;
        }
        // Values survive a rebuild, and even a change of shader, where name and type both match.
        if (const ShaderUniform* kept = FindKept(old, uniform.name, uniform.type))
        {
            TakeValues(uniform, *kept);
        }
        else if (IsColorUniformType(uniform.type))
        {
            // A new colour starts as opaque white; the record's own zeros would be transparent
            // black.
            std::fill(std::begin(uniform.vec4Value), std::end(uniform.vec4Value), 1.0f);
        }
        else if (uniform.type == "sampler2d")
        {
            const PropertyChoice* textures = GetShaderTextureChoices();
            uniform.textureName = textures ? textures->label : std::string();
        }
        uniforms.push_back(uniform);
        const size_t index = uniforms.size() - 1;
        if (uniform.automatic)
        {
            continue;
        }

        Property property;
        property.name = uniform.name;
        property.type = propertyType;
        property.value = ValueOf(uniforms[index], propertyType);
        property.category = "Shader Uniforms";
        property.categoryOrder = 50;
        // The index counts automatic records too: with "dt" first and a colour second, the colour
        // gets order 101.
        property.order = 100 + static_cast<int>(index);
        property.visible = shaderEnabled;
        if (propertyType == Property::StringChoice)
        {
            property.choices = GetShaderTextureChoices();
        }
        property.onChanged.Add([this, index] { ApplyShaderUniform(index); });
        properties.Add(property);
        // The listener runs only on a change, so the starting value is sent here.
        ApplyShaderUniform(index);
    }

    ShaderUniform multiplier;
    multiplier.name = MultiplierName;
    multiplier.type = "float";
    multiplier.floatValue = 1.0f;
    if (const ShaderUniform* kept = FindKept(old, MultiplierName, "float"))
    {
        TakeValues(multiplier, *kept);
    }
    // This record must stay last: Update reads the multiplier from uniforms.back().
    uniforms.push_back(multiplier);

    Property property;
    property.name = MultiplierName;
    property.type = Property::Float;
    property.value = &uniforms.back().floatValue;
    property.category = "General";
    property.categoryOrder = 100;
    property.order = 1000;
    property.visible = shaderEnabled;
    properties.Add(property);
}

void SpriteActor::ApplyShaderUniform(size_t index)
{
    if (index >= uniforms.size())
    {
        return;
    }
    const ShaderUniform& uniform = uniforms[index];
    UniformValue value;
    if (uniform.type == "float")
    {
        value.kind = UniformValue::Float;
        value.floatValue = uniform.floatValue;
    }
    else if (uniform.type == "int")
    {
        value.kind = UniformValue::Int;
        value.intValue = uniform.intValue;
    }
    else if (uniform.type == "bool")
    {
        value.kind = UniformValue::Bool;
        value.boolValue = uniform.boolValue;
    }
    else if (uniform.type == "vec2")
    {
        value.kind = UniformValue::Vector2;
        value.vec2Value = uniform.vec2Value;
    }
    else if (IsColorUniformType(uniform.type))
    {
        value.kind = UniformValue::Vector4;
        std::copy(std::begin(uniform.vec4Value), std::end(uniform.vec4Value), std::begin(value.vec4Value));
    }
    else if (uniform.type == "sampler2d")
    {
        const NamePathMap& textures = ShaderTextureMap();
        const auto found = textures.find(uniform.textureName);
        // A name the map does not know is taken as a path. An empty result leaves any earlier
        // value in place.
        const std::string path = found != textures.end() ? found->second : uniform.textureName;
        if (path.empty())
        {
            return;
        }
        value.kind = UniformValue::Texture;
        value.texture = shadedSprite.assets->GetTexture(path);
    }
    else
    {
        return;
    }
    shadedSprite.uniforms[uniform.name] = value;
}

void SpriteActor::UpdateAutomaticUniforms(sf::Vector2u size, float step)
{
    if (!shaderEnabled)
    {
        return;
    }
    // The step already includes the multiplier: 0.016 s at a multiplier of 2 adds 0.032. A step of
    // 0 feeds the values without moving time, and also becomes lastStep.
    shaderTime += step;
    lastStep = step;
    SetAutomaticUniforms(size, step);
}

void SpriteActor::RefreshAutomaticUniforms(sf::Vector2u size)
{
    if (!shaderEnabled)
    {
        return;
    }
    // Reusing the last step keeps "dt" steady for this draw while the size follows the real
    // target.
    SetAutomaticUniforms(size, lastStep);
}

void SpriteActor::SetAutomaticUniforms(sf::Vector2u size, float step)
{
    for (size_t i = 0; i < uniforms.size(); ++i)
    {
        ShaderUniform& uniform = uniforms[i];
        if (!uniform.automatic)
        {
            continue;
        }
        if (uniform.type == "float")
        {
            uniform.floatValue = Lowered(uniform.name) == "dt" ? step : shaderTime;
        }
        else if (uniform.type == "vec2")
        {
            uniform.vec2Value = Vec2(static_cast<float>(size.x), static_cast<float>(size.y));
        }
        ApplyShaderUniform(i);
    }
}
