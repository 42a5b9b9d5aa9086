#include "States/Game/Actor/Visual/OstrelBG.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/EnergyRingAssetPaths.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

SKARN_REGISTER_ACTOR(OstrelBG, "Energy Cuve", "Level/Energy Cuve")

namespace
{
// Per pixel: the circuit's colour; where the mask's red is above 0, a ring of radius u_percent
// (grown in steps of 1 / u_sacade, measured in image heights about u_center) adds u_color, brightest
// at the ring's middle and gone u_lumScale away on either side.
constexpr const char* FragmentSource = R"(#version 130
uniform sampler2D texture;
uniform sampler2D u_mask;
uniform vec4 u_color;
uniform vec2 u_center;
uniform float u_percent;
uniform float u_sacade;
uniform float u_lumScale;
uniform float u_exposure;
uniform float u_ratio;

// smoothstep for either order of the edges.
float Smooth(float e0, float e1, float x)
{
    float k = clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return k * k * (3.0 - 2.0 * k);
}

void main()
{
    vec2 t = gl_TexCoord[0].xy;
    vec4 base = texture2D(texture, t);
    float m = texture2D(u_mask, t).r;
    if (m > 0.0)
    {
        float p = u_percent;
        if (p > 0.0)
        {
            p = floor(p * u_sacade) / u_sacade;
        }
        vec2 d = t - u_center;
        d.x *= u_ratio;
        float r = length(d);
        float power = Smooth(r + u_lumScale, r, p) * Smooth(r - u_lumScale, r, p);
        base += u_color * (u_exposure * power);
    }
    gl_FragColor = base;
}
)";

const sf::Glsl::Vec2 RingCentre(0.37f, 0.5f);  // texture coordinates
constexpr float RingHalfWidth = 0.08f;         // image heights
constexpr float RingExposure = 0.6f;
constexpr float RingSteps = 120.0f;  // steps per image height of radius
const sf::Glsl::Vec4 RingColour(0.0f, 0.6f, 1.0f, 1.0f);

// The run's asset cache, or one of the decoration's own for one made without data (tests only).
AssetManager& AssetsOf(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}

const char* OstrelBG::ShaderSource() { return FragmentSource; }

OstrelBG::OstrelBG(GameData* data, Vec2 position) : Actor(data, position)
{
    AssetManager& assets = AssetsOf(data);
    // A copy of the mask the shader keeps a pointer to, whatever becomes of the cached one.
    maskTexture = *assets.GetTexture(EnergyRingAssetPaths::Mask);
    circuitSprite.setTexture(*assets.GetTexture(EnergyRingAssetPaths::Circuit), true);
    backgroundSprite.setTexture(*assets.GetTexture(EnergyRingAssetPaths::Wall), true);
    phase = 0.0f;

    const sf::Vector2u maskSize = maskTexture.getSize();
    shaderReady =
        sf::Shader::isAvailable() && ringShader.loadFromMemory(FragmentSource, sf::Shader::Fragment);
    if (shaderReady)
    {
        ringShader.setUniform("texture", sf::Shader::CurrentTexture);
        ringShader.setUniform("u_mask", maskTexture);
        ringShader.setUniform("u_center", RingCentre);
        ringShader.setUniform("u_lumScale", RingHalfWidth);
        ringShader.setUniform("u_exposure", RingExposure);
        ringShader.setUniform("u_sacade", RingSteps);
        ringShader.setUniform("u_color", RingColour);
        // Only an empty picture (never the fallback) has no height: its ring stays unscaled.
        ringShader.setUniform("u_ratio", maskSize.y > 0
                                             ? static_cast<float>(maskSize.x) / static_cast<float>(maskSize.y)
                                             : 1.0f);
        ringShader.setUniform("u_percent", phase);
    }
    else
    {
        LogLine("Energy ring: no shader, the circuit is drawn unlit", LogLevel::Warning, true);
    }

    const sf::Vector2f origin(static_cast<float>(maskSize.x) * 0.5f, static_cast<float>(maskSize.y) * 0.5f);
    circuitSprite.setOrigin(origin);
    backgroundSprite.setOrigin(origin);
    this->position = position;
    scale = {1.0f, 1.0f};
    speed = 1.0f;

    const auto declare = [this](const char* name, int type, void* value, float min, float max) {
        Property property = Property::Declare(name, type, value, min, max);
        property.onChanged.Add(this, &OstrelBG::ApplyProperties);
        properties.Add(property);
    };
    declare("Position", Property::Position, &this->position, 0.0f, 0.0f);
    declare("Scale", Property::Position, &scale, 0.0f, 0.0f);
    declare("Speed", Property::Float, &speed, 0.0f, 50.0f);

    ApplyProperties();
}

std::string OstrelBG::GetTypeName() { return "OstrelBG"; }

float OstrelBG::WrapPhase(float phase, float step)
{
    float next = phase + step;
    if (!std::isfinite(next))
    {
        return 0.0f;
    }
    if (next > PhaseEnd)
    {
        // One subtraction is exact; a frame of many turns (a huge speed or frame time) wraps in one
        // step instead of subtracting turn by turn, which never ends once 2 is below the float's
        // precision. A whole number of turns lands on the end, as turn-by-turn subtraction would.
        next = next <= 2.0f * PhaseEnd ? next - PhaseEnd : std::fmod(next, PhaseEnd);
        if (next == 0.0f)
        {
            next = PhaseEnd;
        }
    }
    else if (next < 0.0f)
    {
        next = std::fmod(next, PhaseEnd) + PhaseEnd;
    }
    return next;
}

void OstrelBG::Update(float dt)
{
    phase = WrapPhase(phase, dt * speed);
    if (shaderReady)
    {
        ringShader.setUniform("u_percent", phase);
    }
    Actor::Update(dt);
}

void OstrelBG::Draw(sf::RenderTarget& target)
{
    target.draw(backgroundSprite);
    sf::RenderStates states;
    if (shaderReady)
    {
        states.shader = &ringShader;
    }
    target.draw(circuitSprite, states);
}

sf::FloatRect OstrelBG::GetBounds() { return circuitSprite.getGlobalBounds(); }

void OstrelBG::ApplyProperties()
{
    // A file may hold "nan": the pictures then stay where they were rather than vanish into it.
    const sf::Vector2f at(FiniteOr(position.x, circuitSprite.getPosition().x),
                          FiniteOr(position.y, circuitSprite.getPosition().y));
    circuitSprite.setPosition(at);
    backgroundSprite.setPosition(at);
    circuitSprite.setScale(FiniteOr(scale.x, 1.0f), FiniteOr(scale.y, 1.0f));
}
