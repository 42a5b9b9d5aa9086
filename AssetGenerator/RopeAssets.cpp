#include "GeneratorKit.h"

#include "Miscellaneous/Assets/RopeAssetPaths.h"

#include <algorithm>
#include <cmath>

// The rope's link pictures: one link standing upright, drawn between two segment centres. The game
// tints each type (steel, hemp, cream, blue-grey, white), so they are drawn in light neutral tones and
// the tint gives the colour. Each is a little longer than its type's link distance, so neighbours meet.
namespace Gen
{
namespace
{
const sf::Color Ink(40, 40, 44);
const sf::Color Shade(128, 128, 132);
const sf::Color Body(214, 214, 218);
const sf::Color Shine(255, 255, 255);

/// Brightness across a lit cylinder: light from the upper left, dark at the far edge. t in -1 .. 1.
sf::Color AcrossCylinder(float t)
{
    const float light = std::clamp(1.0f - 0.55f * (t + 0.35f) * (t + 0.35f), 0.0f, 1.0f);
    const sf::Color lit = Art::Mix(Shade, Body, light);
    return t > -0.55f && t < -0.25f ? Art::Mix(lit, Shine, 0.6f) : lit;
}

/// A straight run of cord: a lit cylinder with its strands twisting round it every twist pixels.
bool DrawCord(const fs::path& path, int width, int height, float twist, float strandDepth)
{
    Canvas canvas(static_cast<unsigned>(width), static_cast<unsigned>(height));
    const float half = static_cast<float>(width) * 0.5f;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const float t = (static_cast<float>(x) + 0.5f - half) / half;
            sf::Color colour = AcrossCylinder(t);
            // Strands lean one way; the groove between two is darker.
            const float phase =
                std::fmod(static_cast<float>(y) + t * twist * 0.6f + 64.0f * twist, twist) / twist;
            if (phase < 0.22f)
            {
                colour = Art::Scaled(colour, 1.0f - strandDepth);
            }
            // A thread too thin for an outline stays light all across.
            if (width < 5)
            {
                colour = Art::Mix(colour, Shine, 0.5f);
            }
            else if (x == 0 || x == width - 1)
            {
                colour = Ink;
            }
            canvas.Blend(x, y, colour);
        }
    }
    return canvas.Save(path);
}

/// One oval link of a chain seen face on, with half of the next link, seen edge on, above and below
/// it: laid end to end the pictures alternate the two, each edge-on bar passing through a ring.
bool DrawChainLink(const fs::path& path)
{
    constexpr int Width = 18;
    constexpr int Height = 48;
    Canvas canvas(Width, Height);
    const float cx = Width * 0.5f;
    const float cy = Height * 0.5f;
    // The edge-on halves first, so the ring lies over them where they enter its hole.
    for (int y = 0; y < Height; ++y)
    {
        const float dy = std::fabs(static_cast<float>(y) + 0.5f - cy);
        if (dy < 6.0f)
        {
            continue;
        }
        for (int x = static_cast<int>(cx) - 3; x < static_cast<int>(cx) + 3; ++x)
        {
            const bool rim = x == static_cast<int>(cx) - 3 || x == static_cast<int>(cx) + 2;
            canvas.Blend(
                x, y,
                rim ? Ink : Art::Scaled(AcrossCylinder((static_cast<float>(x) + 0.5f - cx) / 3.0f), 0.85f));
        }
    }
    for (int y = 0; y < Height; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            const float outer = (dx * dx) / (8.5f * 8.5f) + (dy * dy) / (16.0f * 16.0f);
            const float inner = (dx * dx) / (3.5f * 3.5f) + (dy * dy) / (9.5f * 9.5f);
            if (outer > 1.0f || inner < 1.0f)
            {
                continue;
            }
            const bool rim = outer > 0.8f || inner < 1.3f;
            canvas.Blend(x, y, rim ? Ink : AcrossCylinder(dx / 8.5f));
        }
    }
    return canvas.Save(path);
}

/// A length of pipe with a bolted flange at its top, where it meets the next one.
bool DrawPipe(const fs::path& path)
{
    constexpr int Width = 14;
    constexpr int Height = 22;
    constexpr int Tube = 10;
    Canvas canvas(Width, Height);
    const int left = (Width - Tube) / 2;
    for (int y = 0; y < Height; ++y)
    {
        const bool flange = y < 4;
        const int x0 = flange ? 0 : left;
        const int x1 = flange ? Width : left + Tube;
        for (int x = x0; x < x1; ++x)
        {
            const float t = (static_cast<float>(x - x0) + 0.5f) / static_cast<float>(x1 - x0) * 2.0f - 1.0f;
            const bool edge = x == x0 || x == x1 - 1 || (flange && (y == 0 || y == 3));
            canvas.Blend(x, y, edge ? Ink : AcrossCylinder(t));
        }
    }
    // Two bolt heads on the flange.
    canvas.FillRect(2, 1, 2, 2, Shine);
    canvas.FillRect(Width - 4, 1, 2, 2, Shine);
    return canvas.Save(path);
}

}

void GenerateRopeAssets()
{
    Ensure(RopeAssetPaths::Chain, DrawChainLink);
    Ensure(RopeAssetPaths::Rope, [](const fs::path& p) { return DrawCord(p, 10, 22, 7.0f, 0.35f); });
    Ensure(RopeAssetPaths::LightRope, [](const fs::path& p) { return DrawCord(p, 6, 22, 6.0f, 0.2f); });
    Ensure(RopeAssetPaths::Pipe, DrawPipe);
    Ensure(RopeAssetPaths::String, [](const fs::path& p) { return DrawCord(p, 3, 10, 5.0f, 0.1f); });
}
}
