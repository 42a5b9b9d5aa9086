#include "GeneratorKit.h"

#include "Miscellaneous/Assets/DecorationAssetPaths.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The TV screen's two programmes: the channel logo that bounces about the screen, and the soda
// advert, a short loop of a can sliding in under its brand name over a turning sunburst.
namespace Gen
{
namespace
{

const sf::Color Ink(16, 18, 26);
const sf::Color Violet(150, 70, 255);
const sf::Color Cyan(60, 230, 255);
const sf::Color CanRed(230, 40, 50);
const sf::Color CanShade(150, 20, 34);
const sf::Color Silver(220, 224, 232);
const sf::Color Gold(255, 214, 60);

constexpr unsigned LogoWidth = 1600;  // pixels: 160 x 90 once drawn at a tenth
constexpr unsigned LogoHeight = 900;

/// A rectangle with rounded corners of radius r.
void RoundedRect(Canvas& canvas, float x, float y, float w, float h, float r, sf::Color colour)
{
    canvas.FillRect(static_cast<int>(x + r), static_cast<int>(y), static_cast<int>(w - 2 * r),
                    static_cast<int>(h), colour);
    canvas.FillRect(static_cast<int>(x), static_cast<int>(y + r), static_cast<int>(r),
                    static_cast<int>(h - 2 * r), colour);
    canvas.FillRect(static_cast<int>(x + w - r), static_cast<int>(y + r), static_cast<int>(r),
                    static_cast<int>(h - 2 * r), colour);
    for (const sf::Vector2f corner : {sf::Vector2f(x + r, y + r), sf::Vector2f(x + w - r, y + r),
                                      sf::Vector2f(x + r, y + h - r), sf::Vector2f(x + w - r, y + h - r)})
    {
        canvas.FillCircle(corner.x, corner.y, r, colour);
    }
}

// A violet badge in a cyan rim, the channel's name in white block capitals over a small "TV" and
// a signal arc; transparent around it.
bool MakeLogo(const fs::path& path)
{
    Canvas canvas(LogoWidth, LogoHeight);
    const float w = static_cast<float>(LogoWidth);
    const float h = static_cast<float>(LogoHeight);
    RoundedRect(canvas, 0.0f, 0.0f, w, h, 160.0f, Cyan);
    RoundedRect(canvas, 50.0f, 50.0f, w - 100.0f, h - 100.0f, 120.0f, Violet);
    RoundedRect(canvas, 90.0f, 90.0f, w - 180.0f, h - 180.0f, 90.0f, Art::Scaled(Violet, 0.75f));

    const int nameScale = 50;
    const int nameWidth = Canvas::TextWidth("VONU", nameScale);
    const int nameX = (static_cast<int>(LogoWidth) - nameWidth) / 2;
    canvas.Text(nameX + 16, 156, "VONU", nameScale, Ink);
    canvas.Text(nameX, 140, "VONU", nameScale, sf::Color::White);

    const int tvScale = 22;
    const int tvWidth = Canvas::TextWidth("TV", tvScale);
    canvas.Text((static_cast<int>(LogoWidth) - tvWidth) / 2, 560, "TV", tvScale, Cyan);
    for (int arc = 0; arc < 3; ++arc)
    {
        const float radius = 80.0f + 55.0f * static_cast<float>(arc);
        for (float a = -0.7f; a <= 0.7f; a += 0.02f)
        {
            const float x = 1260.0f + std::sin(a) * radius;
            const float y = 760.0f - std::cos(a) * radius;
            canvas.FillCircle(x, y, 14.0f, Gold);
        }
    }
    canvas.FillCircle(1260.0f, 760.0f, 30.0f, Gold);
    return canvas.Save(path);
}

/// The can, upright, its middle at (cx, cy): red body, silver lid and foot, a white label band.
void Can(Canvas& canvas, float cx, float cy, int frame)
{
    constexpr float HalfW = 38.0f;
    constexpr float HalfH = 70.0f;
    const int left = static_cast<int>(cx - HalfW);
    const int top = static_cast<int>(cy - HalfH);
    canvas.FillRect(left, top, static_cast<int>(2 * HalfW), static_cast<int>(2 * HalfH), CanRed);
    canvas.FillRect(left, top, 14, static_cast<int>(2 * HalfH), CanShade);
    canvas.FillRect(left, top, static_cast<int>(2 * HalfW), 12, Silver);
    canvas.FillRect(left + 4, top + static_cast<int>(2 * HalfH) - 10, static_cast<int>(2 * HalfW) - 8, 10,
                    Silver);
    canvas.FillRect(left, top + 46, static_cast<int>(2 * HalfW), 40, sf::Color::White);
    canvas.Text(left + (static_cast<int>(2 * HalfW) - Canvas::TextWidth("SODA", 3)) / 2, top + 56, "SODA", 3,
                CanRed);
    // A shine that runs across the can as the advert plays.
    const int shine = left + 10 + (frame * 7) % 60;
    canvas.FillRect(shine, top + 14, 6, static_cast<int>(2 * HalfH) - 26,
                    Art::WithAlpha(sf::Color::White, sf::Uint8{120}));
    canvas.OutlineRect(left, top, static_cast<int>(2 * HalfW), static_cast<int>(2 * HalfH), 3, Ink);
}

void AdvertFrame(Canvas& canvas, int frame)
{
    const int size = DecorationAssetPaths::AdvertFrameSize;
    const float s = static_cast<float>(size);
    const float t = static_cast<float>(frame) / static_cast<float>(DecorationAssetPaths::AdvertFrameCount);

    // A warm sky whose colour swings over the loop, under a sunburst turning a little each frame.
    const float swing = 0.5f + 0.5f * std::sin(t * 2.0f * Pi);
    canvas.VerticalGradient(Art::Mix(sf::Color(255, 120, 40), sf::Color(240, 60, 140), swing),
                            Art::Mix(sf::Color(120, 20, 80), sf::Color(60, 20, 120), swing));
    const sf::Vector2f centre(s * 0.5f, s * 0.58f);
    constexpr int Rays = 12;
    for (int ray = 0; ray < Rays; ray += 2)
    {
        const float a0 = (static_cast<float>(ray) + t * 2.0f) * 2.0f * Pi / Rays;
        const float a1 = a0 + 2.0f * Pi / Rays;
        canvas.FillPolygon({centre,
                            {centre.x + std::cos(a0) * s, centre.y + std::sin(a0) * s},
                            {centre.x + std::cos(a1) * s, centre.y + std::sin(a1) * s}},
                           Art::WithAlpha(Gold, sf::Uint8{70}));
    }

    // Bubbles rising through the picture, each on its own column and pace.
    Noise noise(77u);
    for (int b = 0; b < 14; ++b)
    {
        const float x = noise.Next() * s;
        const float start = noise.Next() * s;
        const float pace = 8.0f + noise.Next() * 10.0f;
        const float radius = 3.0f + noise.Next() * 6.0f;
        const float y = std::fmod(start - pace * static_cast<float>(frame) + 2.0f * s, s);
        canvas.FillCircle(x, y, radius, Art::WithAlpha(sf::Color::White, sf::Uint8{150}));
    }

    // The can slides in over the first third, then bobs.
    const float slide = std::min(1.0f, static_cast<float>(frame) / 6.0f);
    const float canX = -50.0f + (s * 0.5f + 50.0f) * Art::Ease(slide);
    const float canY = s * 0.6f + (frame >= 6 ? std::sin(static_cast<float>(frame - 6) * 0.9f) * 8.0f : 0.0f);
    Can(canvas, canX, canY, frame);

    // The brand drops in once the can stands; the slogan blinks at the end.
    if (frame >= 6)
    {
        const int drop = std::max(0, 10 - frame) * 8;
        const int scale = 4;
        const int width = Canvas::TextWidth("BRINDAXE", scale);
        canvas.FillRect((size - width) / 2 - 8, 14 - drop, width + 16, 7 * scale + 16, Ink);
        canvas.Text((size - width) / 2, 22 - drop, "BRINDAXE", scale, Gold);
    }
    if (frame >= 12 && frame % 2 == 0)
    {
        const int scale = 2;
        const int width = Canvas::TextWidth("FIZZ YOUR FIGHT", scale);
        canvas.FillRect((size - width) / 2 - 6, size - 36, width + 12, 7 * scale + 12,
                        Art::WithAlpha(Ink, sf::Uint8{200}));
        canvas.Text((size - width) / 2, size - 30, "FIZZ YOUR FIGHT", scale, sf::Color::White);
    }
    canvas.OutlineRect(0, 0, size, size, 4, Ink);
}

bool MakeAdvert(const fs::path& path)
{
    return SaveGridSheet(SheetGrid::Row(DecorationAssetPaths::AdvertFrameCount,
                                        DecorationAssetPaths::AdvertFrameSize,
                                        DecorationAssetPaths::AdvertFrameSize),
                         AdvertFrame, path);
}

}

void GenerateDecorationAssets()
{
    Ensure(DecorationAssetPaths::LogoVonu, MakeLogo);
    Ensure(DecorationAssetPaths::BrindaxeSoda, MakeAdvert);
}
}
