/*
 * Supplies the fonts, window icon and mouse cursor through one pattern: each asset pairs a
 * destination from AssetPaths with a callable that takes a path and returns whether writing
 * succeeded. GenerateCoreAssets hands these pairs to Ensure; fonts are copied from installed
 * system files, while the two images are drawn in code on a Canvas.
 */
#include "GeneratorKit.h"

#include "Miscellaneous/Assets/AssetPaths.h"

#include <cmath>

// Fonts, the window icon and the mouse cursor.
namespace Gen
{
namespace
{
// Position is the font index given to AssetPaths::FontPath, so reordering entries swaps fonts. A
// missing entry would be null, which std::string cannot be built from.
const char* const FontSources[AssetPaths::FontCount] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",           // FPS line, menus, labels
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",                // FPS details
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",       // animation tool
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",  // animation tool titles
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",       // loading-screen terminal
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",  // LCD panel
};

const sf::Color Ink(24, 22, 34);
const sf::Color Steel(176, 190, 214);
const sf::Color Ember(222, 62, 44);

bool MakeIcon(const fs::path& path)
{
    // 107x96: a dark shield with a red blade across it.
    Canvas canvas(107, 96);
    canvas.FillPolygon({{8, 6}, {99, 6}, {99, 50}, {53.5f, 92}, {8, 50}}, Ink);
    // Inset 6 pixels at the sides (8 to 14, 99 to 93), so the Ink shape beneath stays visible as a
    // border.
    canvas.FillPolygon({{14, 12}, {93, 12}, {93, 48}, {53.5f, 85}, {14, 48}}, sf::Color(58, 64, 92));
    canvas.Line(26, 74, 84, 18, 9, Steel);
    canvas.Line(26, 74, 84, 18, 3, sf::Color::White);
    canvas.Line(30, 52, 48, 70, 7, Ember);
    canvas.FillCircle(24, 76, 6, Ember);
    return canvas.Save(path);
}

bool MakeCursor(const fs::path& path)
{
    // An arrow whose tip sits on the hotspot (5, 6).
    Canvas canvas(32, 32);
    const std::vector<sf::Vector2f> outline = {{5, 6},   {5, 30},  {11, 24}, {16, 31},
                                               {20, 29}, {15, 22}, {23, 22}};
    canvas.FillPolygon(outline, sf::Color::Black);
    // Lies within the black outline and is painted after it, leaving a dark rim.
    const std::vector<sf::Vector2f> inner = {{7, 11},  {7, 26},  {11, 22}, {16, 28},
                                             {17, 27}, {13, 20}, {19, 20}};
    canvas.FillPolygon(inner, sf::Color(240, 240, 240));
    canvas.FillRect(5, 6, 2, 2, Ember);
    return canvas.Save(path);
}
}

void GenerateCoreAssets()
{
    for (int i = 0; i < AssetPaths::FontCount; ++i)
    {
        const std::string source = FontSources[i];
        Ensure(AssetPaths::FontPath(i), [&](const fs::path& path) {
            std::error_code error;
            // The error_code overload reports a missing source or an already existing destination
            // through error instead of throwing, and the lambda turns that into false.
            fs::copy_file(source, path, error);
            return !error;
        });
    }
    Ensure(AssetPaths::Icon, MakeIcon);
    Ensure(AssetPaths::Cursor, MakeCursor);
}
}
