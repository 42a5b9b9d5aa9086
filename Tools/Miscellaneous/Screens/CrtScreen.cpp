#include "Miscellaneous/Screens/CrtScreen.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>

namespace
{
// Fragment (i + 0.5, j + 0.5) of the grid texture is coarse pixel (i, j): p comes out exactly as the
// one-pass shader's floor(remap * resolutionTarget) / resolutionTarget. The sum of the ten fetches is
// stored divided by their count, which keeps it within 0..1 in an 8-bit texture; the pixel pass scales
// it back and applies colorMod. The blur's size is compiled in and the tearing (Crisp) only where it is
// on: a software rasteriser divides integers lane by lane in a loop of unknown length, and works out
// both sides of a branch, sines included, for every fetch.
constexpr const char* CellBody = R"(
uniform sampler2D source;
uniform sampler2D u_glitchTex;
uniform vec2 resolutionTarget = vec2(860.0, 640.0);
#ifdef TEARING
uniform float u_time = 0.0;
uniform float u_crispOffset = 0.0;
uniform float u_crispScale = 50.0;
#endif

out vec4 color;

const float Pi = 3.14159265;

vec2 Crisp(vec2 q)
{
#ifdef TEARING
    if (u_crispOffset <= 0.0)
        return q;
    return vec2(q.x + sin(q.y * 2.0 * Pi * u_crispScale + u_time) * u_crispOffset, q.y);
#else
    return q;
#endif
}

// What texture() reads from a texture that is neither smooth nor repeated (nearest texel, edges
// clamped), without the sampler's filtering work.
vec4 Nearest(sampler2D picture, vec2 q)
{
    ivec2 size = textureSize(picture, 0);
    return texelFetch(picture, clamp(ivec2(floor(q * vec2(size))), ivec2(0), size - 1), 0);
}

void main()
{
    vec2 p = floor(gl_FragCoord.xy) / resolutionTarget;
    vec2 g = Nearest(u_glitchTex, Crisp(p)).rg / 4.0;

    vec4 sum = Nearest(source, Crisp(p + g));
    const int n = 2 * BLUR_SCALE + 1;
    const int o = -(n + 1);
    for (int i = 0; i < n * n; ++i)
    {
        vec2 shift = vec2(float(o + i % n), float(o + i / n)) / resolutionTarget;
        sum += Nearest(source, Crisp(p + g + shift));
    }
    color = sum / float(n * n + 1);
}
)";

// The one-pass shader's curvature, its coarse pixel read from the grid texture, then its per-pixel
// parts unchanged.
constexpr const char* PixelSourceText = R"(#version 330 core
uniform sampler2D cells;
uniform vec2 screenResolution;
uniform float percent = 0.0;
uniform float lineSize = 25.0;
uniform vec2 resolutionTarget = vec2(860.0, 640.0);
uniform float curvature = 4.0;
uniform float u_exposure = 1.0;
uniform vec4 colorMod = vec4(1.0, 1.0, 1.0, 1.0);
uniform int blurScale = 1;
uniform float u_vignette = 0.25;

out vec4 color;

const float Pi = 3.14159265;

float Mask(float x, float shift, float f)
{
    return cos((x + shift) * Pi * f) * 0.5 + 0.5;
}

void main()
{
    vec2 uv = gl_FragCoord.xy / screenResolution;

    vec2 u = uv * 2.0 - 1.0;
    vec2 offset = abs(u.yx) / curvature;
    u = u + u * offset * offset;
    vec2 remap = u * 0.5 + 0.5;

    // Outside the grid the pixel is black below; on its far edge (remap exactly 1) the vignette is 0.
    ivec2 cell = clamp(ivec2(floor(remap * resolutionTarget)), ivec2(0), textureSize(cells, 0) - 1);
    int n = 2 * blurScale + 1;
    vec4 c = texelFetch(cells, cell, 0) * (float(n * n + 1) / float(n * n)) * colorMod;

    float d = clamp(abs(remap.y * screenResolution.y - screenResolution.y * percent) / lineSize, 0.0, 1.0);
    c += c * exp((1.0 - d) * Pi) * 0.025;

    if (remap.x >= 0.0 && remap.x <= 1.0 && remap.y >= 0.0 && remap.y <= 1.0)
    {
        float f = resolutionTarget.x;
        float h = 1.0 / (2.0 * f);
        c *= vec4(2.0 + Mask(remap.x, h, f), 2.0 + Mask(remap.x, -h, f), 2.0 + Mask(remap.x, 5.0 * h, f), 2.0) / 3.0;
    }
    else
    {
        c = vec4(0.0);
    }

    float v = clamp(u_vignette, 0.0, 1.0);
    vec2 w = remap * (1.0 - remap.yx);
    float vig = pow(max(w.x * w.y * mix(5.0, 15.0, 1.0 - v), 0.0), v);

    color = vec4(c.rgb * u_exposure, c.a) * vig;
}
)";

}

CrtScreen::CrtScreen(sf::Vector2u grid) : grid(grid)
{
    // The tearing pass is compiled by the first draw that needs it.
    const bool cellsMade = cells.create(grid.x, grid.y);
    const bool plainCompiled = Compile(plainPass, false);
    const bool pixelCompiled = pixelShader.loadFromMemory(PixelSourceText, sf::Shader::Fragment);
    ready = cellsMade && plainCompiled && pixelCompiled;
    if (!ready)
    {
        return;
    }
    pixelShader.setUniform("cells", cells.getTexture());
    pixelShader.setUniform("resolutionTarget",
                           sf::Glsl::Vec2(static_cast<float>(grid.x), static_cast<float>(grid.y)));
}

bool CrtScreen::Compile(CellPass& pass, bool tearing)
{
    pass.blurScale = blurScale;
    pass.compiled = pass.shader.loadFromMemory(CellSource(tearing, blurScale), sf::Shader::Fragment);
    if (!pass.compiled)
    {
        return false;
    }
    pass.shader.setUniform("source", sf::Shader::CurrentTexture);
    pass.shader.setUniform("resolutionTarget",
                           sf::Glsl::Vec2(static_cast<float>(grid.x), static_cast<float>(grid.y)));
    return true;
}

void CrtScreen::SetUniform(const std::string& name, float x)
{
    if (name == "u_time")
    {
        time = x;
    }
    else if (name == "u_crispOffset")
    {
        crispOffset = x;
    }
    else if (name == "u_crispScale")
    {
        crispScale = x;
    }
    else if (ready)
    {
        pixelShader.setUniform(name, x);
    }
}

void CrtScreen::SetUniform(const std::string& name, int x)
{
    if (name == "blurScale")
    {
        blurScale = x;
    }
    // The pixel pass reads it too (the blur's sample count); a name it does not know it reports.
    if (ready)
    {
        pixelShader.setUniform(name, x);
    }
}

void CrtScreen::SetUniform(const std::string& name, const sf::Glsl::Vec2& v)
{
    if (ready)
    {
        pixelShader.setUniform(name, v);
    }
}

void CrtScreen::SetUniform(const std::string& name, const sf::Glsl::Vec4& v)
{
    if (ready)
    {
        pixelShader.setUniform(name, v);
    }
}

void CrtScreen::SetUniform(const std::string& name, const sf::Texture& texture)
{
    if (name == "u_glitchTex")
    {
        glitch = &texture;
    }
    else if (ready)
    {
        pixelShader.setUniform(name, texture);
    }
}

void CrtScreen::Draw(const sf::Texture& picture, const sf::FloatRect& area, sf::RenderTarget& target)
{
    const bool tearing = crispOffset > 0.0f;
    CellPass& pass = tearing ? tearingPass : plainPass;
    if (ready && (!pass.compiled || pass.blurScale != blurScale))
    {
        ready = Compile(pass, tearing);
    }
    if (!ready)
    {
        return;
    }
    if (glitch)
    {
        pass.shader.setUniform("u_glitchTex", *glitch);
    }
    if (tearing)
    {
        pass.shader.setUniform("u_time", time);
        pass.shader.setUniform("u_crispOffset", crispOffset);
        pass.shader.setUniform("u_crispScale", crispScale);
    }

    // The first pass overwrites every texel, alpha included: no clear, no blending.
    const sf::Vector2u size = picture.getSize();
    sf::Sprite whole(picture);
    whole.setScale(static_cast<float>(grid.x) / static_cast<float>(std::max(size.x, 1u)),
                   static_cast<float>(grid.y) / static_cast<float>(std::max(size.y, 1u)));
    sf::RenderStates cellStates(sf::BlendNone);
    cellStates.shader = &pass.shader;
    cells.draw(whole, cellStates);
    cells.display();

    // The pixel pass reads the grid with texelFetch: the quad's texture coordinates are unused.
    sf::VertexArray quad(sf::TriangleStrip, 4);
    quad[0].position = {area.left, area.top};
    quad[1].position = {area.left + area.width, area.top};
    quad[2].position = {area.left, area.top + area.height};
    quad[3].position = {area.left + area.width, area.top + area.height};
    target.draw(quad, sf::RenderStates(&pixelShader));
}

std::string CrtScreen::CellSource(bool tearing, int blurScale)
{
    return "#version 330 core\n" + std::string(tearing ? "#define TEARING\n" : "") + "#define BLUR_SCALE " +
           std::to_string(blurScale) + "\n" + CellBody;
}

const char* CrtScreen::PixelSource() { return PixelSourceText; }
