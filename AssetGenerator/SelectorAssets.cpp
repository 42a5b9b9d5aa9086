#include "GeneratorKit.h"

#include "Miscellaneous/Assets/LevelSelectorAssetPaths.h"

#include <array>
#include <cmath>
#include <vector>

// The level selector: the sector map with its site buttons and back button, the elevator cabin, its
// cable and the frame laid over the screen. One cold teal palette, with the game's ember red for
// what is pressed.
namespace Gen
{
namespace
{
namespace Paths = LevelSelectorAssetPaths;

const sf::Color Night(10, 16, 24);
const sf::Color Panel(16, 34, 42);
const sf::Color Teal(40, 150, 160);
const sf::Color Cyan(120, 230, 226);
const sf::Color Pale(214, 246, 240);
const sf::Color Ember(222, 62, 44);
const sf::Color SteelDark(58, 70, 84);
const sf::Color Steel(128, 144, 160);
const sf::Color SteelLight(196, 208, 220);

constexpr int MapWidth = 760;
constexpr int MapHeight = 1100;

/// The map's sea floor, pixels from the top at column x: a shelf on the left, a trench in the
/// middle and a rise on the right.
float SeaFloor(float x)
{
    const float shelf = 772.0f;
    const float trench = 930.0f;
    const float t = std::exp(-std::pow((x - 420.0f) / 70.0f, 2.0f));
    const float rise = 10.0f * std::sin(x * 0.045f);
    return shelf + (trench - shelf) * t + rise;
}

bool MakeMap(const fs::path& path)
{
    Canvas canvas(MapWidth, MapHeight, Night);
    const float w = static_cast<float>(MapWidth);
    const float h = static_cast<float>(MapHeight);
    constexpr float Sea = 300.0f;

    // Sky, then the sea darkening with depth, then rock under the floor.
    for (int y = 0; y < MapHeight; ++y)
    {
        const float fy = static_cast<float>(y);
        sf::Color row = Art::Mix(sf::Color(22, 30, 48), sf::Color(40, 52, 74), fy / Sea);
        if (fy >= Sea)
        {
            row = Art::Mix(sf::Color(22, 86, 110), sf::Color(8, 28, 52), (fy - Sea) / (h - Sea));
        }
        canvas.FillRect(0, y, MapWidth, 1, row);
    }
    Noise noise(7141u);
    for (int x = 0; x < MapWidth; ++x)
    {
        const float fx = static_cast<float>(x);
        const int floor = static_cast<int>(SeaFloor(fx));
        for (int y = floor; y < MapHeight; ++y)
        {
            // Strata: bands that follow the floor's shape.
            const float depth = static_cast<float>(y - floor);
            const bool band = static_cast<int>(depth / 38.0f + std::sin(fx * 0.02f) * 0.6f) % 2 == 0;
            const sf::Color rock = band ? sf::Color(54, 44, 40) : sf::Color(42, 34, 34);
            canvas.FillRect(x, y, 1, 1, Art::Mix(rock, Night, std::fmin(depth / 600.0f, 0.6f)));
        }
        canvas.FillRect(x, floor - 2, 1, 4, sf::Color(96, 150, 140));
    }
    for (int i = 0; i < 220; ++i)
    {
        const float x = noise.Next() * w;
        const float y = SeaFloor(x) + 12.0f + noise.Next() * (h - SeaFloor(x));
        canvas.FillCircle(x, y, 1.5f + noise.Next() * 2.5f, sf::Color(84, 70, 62, 160));
    }

    // The surface: a shore on the left with the shaft head, and the waterline.
    canvas.FillPolygon({{0, 250}, {170, 250}, {230, 300}, {0, 300}}, sf::Color(52, 46, 50));
    canvas.FillRect(92, 196, 36, 54, SteelDark);
    canvas.OutlineRect(92, 196, 36, 54, 3, Steel);
    canvas.Line(110, 196, 110, 170, 4, Steel);
    canvas.FillRect(0, static_cast<int>(Sea) - 1, MapWidth, 3, sf::Color(140, 210, 220));
    for (int x = 0; x < MapWidth; x += 24)
    {
        canvas.Line(static_cast<float>(x), Sea - 6.0f, static_cast<float>(x) + 12.0f, Sea - 10.0f, 2,
                    sf::Color(170, 230, 236, 180));
    }

    // The sunken city on the shelf.
    const float shelfBase = SeaFloor(240.0f);
    const int towers[][3] = {{150, 30, 110}, {186, 26, 170}, {218, 34, 130},
                             {258, 22, 190}, {286, 32, 120}, {322, 24, 90}};
    for (const auto& tower : towers)
    {
        const int x = tower[0];
        const int tw = tower[1];
        const int th = tower[2];
        const int top = static_cast<int>(shelfBase) - th;
        canvas.FillRect(x, top, tw, th + 10, sf::Color(20, 60, 76));
        canvas.OutlineRect(x, top, tw, th + 10, 2, sf::Color(46, 112, 124));
        for (int wy = top + 10; wy < top + th - 6; wy += 16)
        {
            for (int wx = x + 5; wx + 5 < x + tw; wx += 9)
            {
                if (noise.Next() < 0.35f)
                {
                    canvas.FillRect(wx, wy, 4, 6, sf::Color(120, 230, 226, 150));
                }
            }
        }
    }

    // Faint survey grid and a frame.
    for (int x = 40; x < MapWidth; x += 80)
    {
        canvas.FillRect(x, 0, 1, MapHeight, sf::Color(150, 230, 230, 26));
    }
    for (int y = 40; y < MapHeight; y += 80)
    {
        canvas.FillRect(0, y, MapWidth, 1, sf::Color(150, 230, 230, 26));
    }

    // The route down the shaft, through every site.
    std::vector<sf::Vector2f> route = {{110, 250}, {110, 420}};
    for (int i = 2; i >= 0; --i)
    {
        route.push_back({Paths::MapSites[i].x, Paths::MapSites[i].y});
    }
    for (size_t i = 0; i + 1 < route.size(); ++i)
    {
        const sf::Vector2f a = route[i];
        const sf::Vector2f b = route[i + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        for (float d = 0.0f; d < length; d += 18.0f)
        {
            const float t0 = d / length;
            const float t1 = std::fmin((d + 10.0f) / length, 1.0f);
            canvas.Line(a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, a.x + (b.x - a.x) * t1,
                        a.y + (b.y - a.y) * t1, 4, sf::Color(230, 220, 150, 200));
        }
    }

    // Each site: a halo, a ring and crosshair ticks around where its button sits.
    for (const Paths::MapSite& site : Paths::MapSites)
    {
        const float x = site.x;
        const float y = site.y;
        canvas.FillCircle(x, y, 58.0f, sf::Color(Cyan.r, Cyan.g, Cyan.b, 30));
        canvas.FillCircle(x, y, 46.0f, sf::Color(Cyan.r, Cyan.g, Cyan.b, 40));
        for (int a = 0; a < 48; a += 2)
        {
            const float a0 = static_cast<float>(a) / 48.0f * 2.0f * Pi;
            const float a1 = static_cast<float>(a + 1) / 48.0f * 2.0f * Pi;
            canvas.Line(x + std::cos(a0) * 40.0f, y + std::sin(a0) * 40.0f, x + std::cos(a1) * 40.0f,
                        y + std::sin(a1) * 40.0f, 3, Cyan);
        }
        canvas.Line(x - 60.0f, y, x - 46.0f, y, 3, Cyan);
        canvas.Line(x + 46.0f, y, x + 60.0f, y, 3, Cyan);
        canvas.Line(x, y - 60.0f, x, y - 46.0f, 3, Cyan);
        canvas.Line(x, y + 46.0f, x, y + 60.0f, 3, Cyan);
    }

    // Title plate and the panel's rim.
    canvas.FillRect(24, 24, 300, 56, sf::Color(8, 20, 28, 220));
    canvas.OutlineRect(24, 24, 300, 56, 2, Teal);
    canvas.Text(40, 38, "SECTOR MAP", 4, Pale);
    canvas.OutlineRect(0, 0, MapWidth, MapHeight, 10, sf::Color(26, 60, 68));
    canvas.OutlineRect(10, 10, MapWidth - 20, MapHeight - 20, 3, Teal);
    for (const auto& corner : {sf::Vector2i{10, 10}, sf::Vector2i{MapWidth - 50, 10},
                               sf::Vector2i{10, MapHeight - 50}, sf::Vector2i{MapWidth - 50, MapHeight - 50}})
    {
        canvas.OutlineRect(corner.x, corner.y, 40, 40, 4, Cyan);
    }
    return canvas.Save(path);
}

/// One band of a site button: a disc with a ring, its colours by look.
void DrawSiteBand(Canvas& canvas, int band, sf::Color fill, sf::Color ring, sf::Color core, float coreRadius)
{
    const float size = static_cast<float>(canvas.Width());
    const float cx = size * 0.5f;
    const float cy = size * 0.5f + static_cast<float>(band) * size;
    canvas.FillCircle(cx, cy, size * 0.46f, Night);
    canvas.FillCircle(cx, cy, size * 0.42f, ring);
    canvas.FillCircle(cx, cy, size * 0.34f, fill);
    canvas.FillCircle(cx, cy, coreRadius, core);
    canvas.FillCircle(cx - coreRadius * 0.3f, cy - coreRadius * 0.3f, coreRadius * 0.35f,
                      sf::Color(255, 255, 255, 150));
}

bool MakeSiteButton(const fs::path& path)
{
    constexpr int Band = 96;
    Canvas canvas(Band, Band * 3);
    DrawSiteBand(canvas, 0, Panel, Teal, Cyan, 12.0f);
    DrawSiteBand(canvas, 1, sf::Color(30, 70, 78), Pale, sf::Color(250, 236, 150), 18.0f);
    DrawSiteBand(canvas, 2, sf::Color(70, 22, 18), Ember, sf::Color(255, 170, 120), 10.0f);
    return canvas.Save(path);
}

bool MakeBackButton(const fs::path& path)
{
    constexpr int Width = 220;
    constexpr int Band = 100;
    Canvas canvas(Width, Band * 3);
    const sf::Color fills[3] = {Panel, sf::Color(30, 76, 84), sf::Color(92, 26, 20)};
    const sf::Color rims[3] = {Teal, Pale, Ember};
    const sf::Color inks[3] = {Cyan, sf::Color(250, 236, 150), sf::Color(255, 200, 170)};
    for (int band = 0; band < 3; ++band)
    {
        const int top = band * Band;
        const float mid = static_cast<float>(top) + Band * 0.5f;
        canvas.FillRect(4, top + 4, Width - 8, Band - 8, fills[band]);
        canvas.OutlineRect(4, top + 4, Width - 8, Band - 8, 5, rims[band]);
        // A left arrow, then the word.
        canvas.FillPolygon({{22, mid},
                            {52, mid - 26},
                            {52, mid - 11},
                            {72, mid - 11},
                            {72, mid + 11},
                            {52, mid + 11},
                            {52, mid + 26}},
                           inks[band]);
        canvas.Text(86, top + 32, "BACK", 5, inks[band]);
    }
    return canvas.Save(path);
}

bool MakeElevator(const fs::path& path)
{
    // 520x880, drawn at half size with its bottom centre on the cabin's place. The floor plate's top
    // is 60 pixels above the bottom, where the rider's feet stand.
    constexpr int W = 520;
    constexpr int H = 880;
    Canvas canvas(W, H);

    // Hoist block on the roof, where the cable comes in.
    canvas.FillRect(200, 0, 120, 70, SteelDark);
    canvas.OutlineRect(200, 0, 120, 70, 4, Steel);
    canvas.FillCircle(260, 36, 22, Steel);
    canvas.FillCircle(260, 36, 10, SteelDark);

    // Back wall: opaque panels with ribs, lit from the ceiling lamp.
    canvas.FillRect(40, 110, W - 80, 710, sf::Color(24, 40, 50));
    for (int x = 70; x < W - 60; x += 60)
    {
        canvas.FillRect(x, 130, 6, 680, sf::Color(34, 56, 66));
    }
    for (int y = 120; y < 810; y += 140)
    {
        canvas.FillRect(40, y, W - 80, 4, sf::Color(34, 56, 66));
    }
    canvas.FillPolygon({{230, 130}, {290, 130}, {440, 810}, {80, 810}}, sf::Color(120, 230, 226, 22));

    // Roof, pillars and cross braces.
    canvas.FillRect(10, 70, W - 20, 50, Steel);
    canvas.FillRect(10, 110, W - 20, 10, SteelDark);
    canvas.FillRect(10, 70, W - 20, 6, SteelLight);
    canvas.FillRect(10, 70, 36, 750, Steel);
    canvas.FillRect(W - 46, 70, 36, 750, Steel);
    canvas.FillRect(10, 70, 8, 750, SteelLight);
    canvas.FillRect(W - 46, 70, 8, 750, SteelLight);
    canvas.Line(46, 130, 120, 200, 8, SteelDark);
    canvas.Line(W - 46, 130, W - 120, 200, 8, SteelDark);
    for (int y = 160; y < 800; y += 90)
    {
        canvas.FillCircle(28, static_cast<float>(y), 5, SteelDark);
        canvas.FillCircle(W - 28, static_cast<float>(y), 5, SteelDark);
    }

    // Ceiling lamp.
    canvas.FillRect(220, 120, 80, 14, SteelDark);
    canvas.Glow({260, 140}, 14, Cyan, 40);

    // Floor plate with hazard stripes on its edge.
    canvas.FillRect(0, 820, W, 60, SteelDark);
    canvas.FillRect(0, 820, W, 8, SteelLight);
    for (int x = 0; x < W; x += 40)
    {
        canvas.FillPolygon({{static_cast<float>(x), 880},
                            {static_cast<float>(x) + 20, 836},
                            {static_cast<float>(x) + 40, 836},
                            {static_cast<float>(x) + 20, 880}},
                           sf::Color(214, 170, 60));
    }
    canvas.OutlineRect(0, 820, W, 60, 3, sf::Color(20, 24, 30));
    return canvas.Save(path);
}

bool MakeRope(const fs::path& path)
{
    // 48x430: a twisted steel cable whose strands repeat every 43 pixels, ten times, so the picture
    // tiles vertically without a seam.
    constexpr int W = 48;
    constexpr int H = 430;
    constexpr float Twist = 43.0f;
    Canvas canvas(W, H);
    constexpr float Left = 16.0f;
    constexpr float Right = 32.0f;
    canvas.FillRect(static_cast<int>(Left), 0, static_cast<int>(Right - Left), H, SteelDark);
    for (int y = 0; y < H; ++y)
    {
        for (int x = static_cast<int>(Left); x < static_cast<int>(Right); ++x)
        {
            const float u = (static_cast<float>(x) - Left) / (Right - Left);
            // Diagonal strands: a stripe per half twist, rounded by the cable's curve.
            const float phase =
                std::fmod(static_cast<float>(y) + u * Twist * 0.5f, Twist * 0.5f) / (Twist * 0.5f);
            const float strand = 0.5f + 0.5f * std::sin(phase * 2.0f * Pi);
            const float round = std::sin(u * Pi);
            const sf::Color c = Art::Mix(SteelDark, SteelLight, strand * round * 0.9f);
            canvas.FillRect(x, y, 1, 1, c);
        }
    }
    canvas.FillRect(static_cast<int>(Left), 0, 2, H, sf::Color(20, 24, 30));
    canvas.FillRect(static_cast<int>(Right) - 2, 0, 2, H, sf::Color(20, 24, 30));
    return canvas.Save(path);
}

bool MakeOverlay(const fs::path& path)
{
    // 960x540, stretched to the frame: a dark bezel with cyan corner brackets and a faint vignette,
    // clear in the middle.
    constexpr int W = 960;
    constexpr int H = 540;
    constexpr int Rim = 14;
    Canvas canvas(W, H);
    for (int i = 0; i < 40; ++i)
    {
        const auto alpha = static_cast<sf::Uint8>(90 - i * 2);
        canvas.OutlineRect(Rim + i, Rim + i, W - 2 * (Rim + i), H - 2 * (Rim + i), 1,
                           sf::Color(0, 0, 0, alpha));
    }
    canvas.OutlineRect(0, 0, W, H, Rim, sf::Color(12, 22, 30));
    canvas.OutlineRect(Rim - 3, Rim - 3, W - 2 * (Rim - 3), H - 2 * (Rim - 3), 2, Teal);
    constexpr int Arm = 46;
    for (const auto& [x, y, dx, dy] :
         {std::array<int, 4>{Rim, Rim, 1, 1}, std::array<int, 4>{W - Rim, Rim, -1, 1},
          std::array<int, 4>{Rim, H - Rim, 1, -1}, std::array<int, 4>{W - Rim, H - Rim, -1, -1}})
    {
        const int left = dx > 0 ? x : x - Arm;
        const int top = dy > 0 ? y : y - 4;
        canvas.FillRect(left, top, Arm, 4, Cyan);
        canvas.FillRect(dx > 0 ? x : x - 4, dy > 0 ? y : y - Arm, 4, Arm, Cyan);
    }
    // Ticks along the top and bottom rims.
    for (int x = 80; x < W - 60; x += 40)
    {
        canvas.FillRect(x, 4, 2, 6, Teal);
        canvas.FillRect(x, H - 10, 2, 6, Teal);
    }
    return canvas.Save(path);
}
}

void GenerateSelectorAssets()
{
    EnsureAll({{Paths::Map, MakeMap},
               {Paths::LevelButton, MakeSiteButton},
               {Paths::BackButton, MakeBackButton},
               {Paths::Elevator, MakeElevator},
               {Paths::Rope, MakeRope},
               {Paths::Overlay, MakeOverlay}});
}
}
