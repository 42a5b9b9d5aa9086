#include "GeneratorKit.h"

#include <cmath>

// The pictures level sprite shaders sample besides the sprite itself.
namespace Gen
{
namespace
{
constexpr unsigned ShimmerSide = 256;

/// A tileable field of soft light bands, like light through moving water: every wave has a whole
/// number of periods across the picture, so its edges meet when the texture repeats.
bool MakeShimmerNoise(const fs::path& path)
{
    Canvas canvas(ShimmerSide, ShimmerSide, sf::Color::Black);
    const sf::Color deep(18, 40, 72);
    const sf::Color light(150, 220, 240);
    struct Wave
    {
        float kx, ky, phase, weight;
    };
    const Wave waves[] = {{2, 1, 0.3f, 1.0f}, {-1, 3, 1.7f, 0.8f}, {3, -2, 4.1f, 0.6f}, {5, 4, 2.2f, 0.35f}};
    const float tau = 2.0f * Pi;
    for (unsigned y = 0; y < ShimmerSide; ++y)
    {
        for (unsigned x = 0; x < ShimmerSide; ++x)
        {
            const float u = static_cast<float>(x) / ShimmerSide;
            const float v = static_cast<float>(y) / ShimmerSide;
            float sum = 0.0f;
            float total = 0.0f;
            for (const Wave& wave : waves)
            {
                sum += wave.weight * std::sin(tau * (wave.kx * u + wave.ky * v) + wave.phase);
                total += wave.weight;
            }
            // Sharpened toward the crests, so the light gathers into thin caustic lines.
            const float t = std::pow(0.5f + 0.5f * sum / total, 3.0f);
            canvas.image.setPixel(x, y, Art::Mix(deep, light, t));
        }
    }
    return canvas.Save(path);
}
}

void GenerateShaderTextureAssets() { Ensure("Assets/Shaders/Textures/ShimmerNoise.png", MakeShimmerNoise); }
}
