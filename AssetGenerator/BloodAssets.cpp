#include "GeneratorKit.h"

#include "Miscellaneous/Effects/BloodPaths.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

// The blood layer's files: one flying drop, a few stain splats and the shader that keeps stains on
// solid ground.
namespace Gen
{
namespace
{
constexpr int SplatCount = 4;
constexpr unsigned SplatSize = 160;  // pixels; drawn at about a fifth of that

const sf::Color Rim(78, 4, 8);      // dried edge
const sf::Color Core(146, 14, 20);  // fresh middle

// Paints a stain into a world-space tile only where the collision mask part under the tile is
// solid. The part covers maskSize world pixels from maskOrigin; its texture is packed, row 0 at its
// top: 32 mask pixels a texel, 8 a channel (red first), the leftmost in the lowest bit. The tile
// covers tileSize world pixels from tileOrigin (gl_FragCoord counts from its bottom row). Float
// maths on small whole numbers, exact in any GLSL version.
constexpr const char* ShaderText = R"(uniform sampler2D texture;
uniform sampler2D collisionMask;
uniform vec2 maskOrigin;
uniform vec2 maskSize;
uniform vec2 tileOrigin;
uniform float tileSize;

void main()
{
    vec2 world = tileOrigin + vec2(gl_FragCoord.x, tileSize - gl_FragCoord.y);
    vec2 pixel = floor(world - maskOrigin);
    float inside = step(0.0, pixel.x) * step(pixel.x + 1.0, maskSize.x) * step(0.0, pixel.y) *
                   step(pixel.y + 1.0, maskSize.y);
    float texels = ceil(maskSize.x * 0.03125);
    float column = floor(pixel.x * 0.03125);
    vec4 texel = texture2D(collisionMask, vec2((column + 0.5) / texels, (pixel.y + 0.5) / maskSize.y));
    float within = pixel.x - column * 32.0;
    float channel = floor(within * 0.125);
    float bit = within - channel * 8.0;
    float value = floor(dot(texel, vec4(equal(vec4(channel), vec4(0.0, 1.0, 2.0, 3.0)))) * 255.0 + 0.5);
    vec4 low = vec4(equal(vec4(bit), vec4(0.0, 1.0, 2.0, 3.0)));
    vec4 high = vec4(equal(vec4(bit), vec4(4.0, 5.0, 6.0, 7.0)));
    float shifted = floor(value * (dot(low, vec4(1.0, 0.5, 0.25, 0.125)) +
                                  dot(high, vec4(0.0625, 0.03125, 0.015625, 0.0078125))));
    float solid = inside * (shifted - 2.0 * floor(shifted * 0.5));
    vec4 stain = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    gl_FragColor = vec4(stain.rgb, stain.a * solid);
}
)";

struct Ball
{
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
};

sf::Uint8 Mix(sf::Uint8 a, sf::Uint8 b, float t)
{
    return static_cast<sf::Uint8>(
        std::clamp(static_cast<float>(a) + (static_cast<float>(b) - a) * t, 0.0f, 255.0f));
}

// Metaballs: a pixel is inside where the summed field passes 1; the band just above 1 is the
// anti-aliased, darker rim.
void PaintBlobs(Canvas& canvas, const std::vector<Ball>& balls, Noise& grain)
{
    for (unsigned y = 0; y < canvas.Height(); ++y)
    {
        for (unsigned x = 0; x < canvas.Width(); ++x)
        {
            float field = 0.0f;
            for (const Ball& ball : balls)
            {
                const float dx = static_cast<float>(x) + 0.5f - ball.x;
                const float dy = static_cast<float>(y) + 0.5f - ball.y;
                const float ratio = ball.radius * ball.radius / std::max(dx * dx + dy * dy, 0.01f);
                field += ratio * ratio;  // a steep falloff keeps streaks apart from the pool
            }
            const float alpha = std::clamp((field - 1.0f) * 1.5f, 0.0f, 1.0f);
            if (alpha <= 0.0f)
            {
                continue;
            }
            const float depth = std::clamp((field - 1.0f) * 0.25f, 0.0f, 1.0f);
            const float speckle = (grain.Next() - 0.5f) * 0.25f;
            const float t = std::clamp(depth + speckle, 0.0f, 1.0f);
            canvas.image.setPixel(x, y,
                                  sf::Color(Mix(Rim.r, Core.r, t), Mix(Rim.g, Core.g, t),
                                            Mix(Rim.b, Core.b, t), static_cast<sf::Uint8>(alpha * 255.0f)));
        }
    }
}

bool MakeSplat(const fs::path& path, int variant)
{
    Canvas canvas(SplatSize, SplatSize);
    Noise noise(7700u + static_cast<uint32_t>(variant) * 131u);
    const float c = static_cast<float>(SplatSize) * 0.5f;
    std::vector<Ball> balls;

    // An uneven pool in the middle.
    balls.push_back({c, c, 17.0f + noise.Next() * 5.0f});
    const int lobes = 5 + static_cast<int>(noise.Next() * 4.0f);
    for (int i = 0; i < lobes; ++i)
    {
        const float a = noise.Next() * 2.0f * Pi;
        const float d = 8.0f + noise.Next() * 16.0f;
        balls.push_back({c + std::cos(a) * d, c + std::sin(a) * d, 6.0f + noise.Next() * 7.0f});
    }
    // Streaks thrown outward, thinning toward a droplet at their end.
    const int streaks = 7 + static_cast<int>(noise.Next() * 6.0f);
    for (int i = 0; i < streaks; ++i)
    {
        const float a = noise.Next() * 2.0f * Pi;
        const float length = 30.0f + noise.Next() * 38.0f;
        const float width = 2.2f + noise.Next() * 2.0f;
        for (float d = 14.0f; d < length; d += 3.0f)
        {
            const float thin = 1.0f - (d - 14.0f) / length * 0.6f;
            balls.push_back({c + std::cos(a) * d, c + std::sin(a) * d, width * thin});
        }
        balls.push_back({c + std::cos(a) * length, c + std::sin(a) * length, width * 1.1f});
    }
    // Loose droplets around the splat.
    const int droplets = 10 + static_cast<int>(noise.Next() * 8.0f);
    for (int i = 0; i < droplets; ++i)
    {
        const float a = noise.Next() * 2.0f * Pi;
        const float d = 40.0f + noise.Next() * 30.0f;
        balls.push_back({c + std::cos(a) * d, c + std::sin(a) * d, 1.2f + noise.Next() * 2.2f});
    }

    PaintBlobs(canvas, balls, noise);
    return canvas.Save(path);
}

bool MakeDrop(const fs::path& path)
{
    // 25 pixels wide: the drop's scale factors are fractions of that width.
    Canvas canvas(25, 25);
    Noise noise(4141u);
    PaintBlobs(canvas, {{12.5f, 13.5f, 7.5f}, {12.5f, 8.0f, 3.5f}}, noise);
    canvas.FillCircle(10.0f, 10.5f, 1.8f, sf::Color(220, 90, 90, 150));  // wet glint
    return canvas.Save(path);
}

bool WriteShader(const fs::path& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ShaderText;
    return static_cast<bool>(file);
}
}

void GenerateBloodAssets()
{
    Ensure(BloodPaths::Drop, MakeDrop);
    for (int i = 1; i <= SplatCount; ++i)
    {
        Ensure(std::string(BloodPaths::SplashFolder) + "Blood" + std::to_string(i) + ".png",
               [i](const fs::path& path) { return MakeSplat(path, i); });
    }
    Ensure(BloodPaths::Shader, WriteShader);
}
}
