#include "States/Game/Actor/Visual/CrtShader.h"

#include <SFML/Graphics/Shader.hpp>

namespace
{
// The picture's sampler is called "source": some GL stacks refuse a sampler named like the
// texture() function. The blur adds the centre sample to an n x n window that sits left of and below
// it, and divides by n x n only: the screens are tuned to that slight overshoot.
constexpr const char* Crt = R"(#version 330 core
uniform sampler2D source;
uniform vec2 screenResolution;
uniform float percent = 0.0;
uniform float lineSize = 25.0;
uniform vec2 resolutionTarget = vec2(860.0, 640.0);
uniform float curvature = 4.0;
uniform float u_exposure = 1.0;
uniform vec4 colorMod = vec4(1.0, 1.0, 1.0, 1.0);
uniform int blurScale = 1;

out vec4 color;

const float Pi = 3.14159265359;

float Stripe(float x, float shift, float f)
{
    return 2.0 + (cos((x + shift) * Pi * f) * 0.5 + 0.5);
}

void main()
{
    vec2 uv = gl_FragCoord.xy / screenResolution;

    vec2 q = uv * 2.0 - 1.0;
    vec2 o = abs(q.yx) / curvature;
    q = q + q * o * o;
    vec2 remapped = q * 0.5 + 0.5;

    vec2 p = floor(remapped * resolutionTarget) / resolutionTarget;

    int n = 2 * blurScale + 1;
    vec4 c = texture(source, p) * colorMod;
    for (int i = 0; i < n * n; ++i)
    {
        vec2 shift = vec2(float(-(n + 1) + i % n), float(-(n + 1) + i / n)) / resolutionTarget;
        c += texture(source, p + shift) * colorMod;
    }
    c = c / float(n * n);

    float h = screenResolution.y;
    float d = clamp(abs(remapped.y * h - h * percent) / lineSize, 0.0, 1.0);
    c += c * exp((1.0 - d) * Pi) * 0.025;

    if (remapped.x >= 0.0 && remapped.x <= 1.0 && remapped.y >= 0.0 && remapped.y <= 1.0)
    {
        float f = resolutionTarget.x;
        float halfCell = 1.0 / (2.0 * f);
        vec4 filters = vec4(Stripe(remapped.x, halfCell, f), Stripe(remapped.x, -halfCell, f),
                            Stripe(remapped.x, 5.0 * halfCell, f), 2.0);
        c = c * filters / 3.0;
    }
    else
    {
        c = vec4(0.0);
    }

    color = vec4(c.rgb * u_exposure, c.a);
}
)";
}

const char* CrtShader::Source() { return Crt; }

bool CrtShader::Load(sf::Shader& shader, sf::Vector2f size, const sf::Glsl::Vec4& colorMod)
{
    if (!shader.loadFromMemory(Crt, sf::Shader::Fragment))
    {
        return false;
    }
    Configure(shader, size, colorMod);
    return true;
}

void CrtShader::Configure(sf::Shader& shader, sf::Vector2f size, const sf::Glsl::Vec4& colorMod)
{
    shader.setUniform("source", sf::Shader::CurrentTexture);
    shader.setUniform("screenResolution", sf::Glsl::Vec2(size));
    shader.setUniform("resolutionTarget", sf::Glsl::Vec2(size));
    shader.setUniform("blurScale", 1);
    shader.setUniform("curvature", 6.5f);
    shader.setUniform("colorMod", colorMod);
}
