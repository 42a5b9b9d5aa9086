#include "GeneratorKit.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace Gen
{
namespace
{
fs::path root = ".";
int written = 0;
int failed = 0;

// 5x7 glyphs, one string of 7 rows per character, '#' = ink.
const std::map<char, const char*>& Glyphs()
{
    static const std::map<char, const char*> glyphs = {
        {'A', " ### #   ##   #######   ##   ##   #"},  {'B', "#### #   ##### #   ##   ##   ##### "},
        {'C', " ### #   ##    #    #    #   # ### "},  {'D', "#### #   ##   ##   ##   ##   ##### "},
        {'E', "######    ###  #    #    #    #####"},  {'F', "######    ###  #    #    #    #    "},
        {'G', " ### #   ##    # ####   ##   # ### "},  {'H', "#   ##   #######   ##   ##   ##   #"},
        {'I', " ###   #    #    #    #    #   ### "},  {'J', "  ###   #    #    #    ##   # ### "},
        {'K', "#   ##  # # #  ##   # #  #  # #   #"},  {'L', "#    #    #    #    #    #    #####"},
        {'M', "#   ### ## # ##   ##   ##   ##   #"},   {'N', "#   ###  ## # ##  ###   ##   ##   #"},
        {'O', " ### #   ##   ##   ##   ##   # ### "},  {'P', "#### #   ##   ##### #    #    #    "},
        {'Q', " ### #   ##   ##   ## # ##  #  ## #"},  {'R', "#### #   ##   ##### # #  #  # #   #"},
        {'S', " ### #   ##     ###     ##   # ### "},  {'T', "#####  #    #    #    #    #    #  "},
        {'U', "#   ##   ##   ##   ##   ##   # ### "},  {'V', "#   ##   ##   ##   # # #  # #   #  "},
        {'W', "#   ##   ##   ##   ## # ### ##   #"},   {'X', "#   ##   # # #   #   # # #   ##   #"},
        {'Y', "#   ##   # # #   #    #    #    #  "},  {'Z', "#####    #   #   #   #   #    #####"},
        {'0', " ### #   ##  ### # ###  ##   # ### "},  {'1', "  #   ##    #    #    #    #   ### "},
        {'2', " ### #   #    #   #   #   #   #####"},  {'3', " ### #   #    #  ##     ##   # ### "},
        {'4', "   #   ##  # # #  # #####   #    # "},  {'5', "######    ####     #    ##   # ### "},
        {'6', " ### #    #    #### #   ##   # ### "},  {'7', "#####    #   #   #    #    #    #  "},
        {'8', " ### #   ##   # ### #   ##   # ### "},  {'9', " ### #   ##   # ####    #    # ### "},
        {'-', "               ###               "},    {'.', "                              ##  "},
        {'_', "                              #####"},  {':', "      ##         ##              "},
        {'/', "    #    #   #   #   #    #    #    "}, {' ', "                                   "},
    };
    return glyphs;
}
}

void SetRoot(const fs::path& newRoot) { root = newRoot; }

fs::path Root() { return root; }

fs::path PartialPath(const fs::path& path)
{
    // Same folder, so the rename cannot cross file systems; same extension, because the image and
    // sound writers choose the format by it.
    return path.parent_path() / (path.stem().string() + ".partial" + path.extension().string());
}

namespace
{
// Moves a finished file to its name unless something took the name meanwhile; a hard link fails
// rather than replace, where a rename would overwrite.
bool MoveIntoPlace(const fs::path& partial, const fs::path& path)
{
    std::error_code error;
    fs::create_hard_link(partial, path, error);
    if (error && error != std::errc::file_exists)
    {
        // A file system without hard links: rename, having just checked the name is free.
        error.clear();
        if (fs::exists(path, error))
        {
            fs::remove(partial, error);
            return true;
        }
        fs::rename(partial, path, error);
        return !error;
    }
    fs::remove(partial, error);
    return true;
}
}

bool Ensure(const std::string& relativePath, const std::function<bool(const fs::path&)>& make)
{
    const fs::path path = root / relativePath;
    std::error_code error;
    if (fs::exists(path, error))
    {
        return true;
    }
    fs::create_directories(path.parent_path(), error);

    // Made under a temporary name and moved into place only once complete: an interrupted run
    // leaves at most a partial file, which the next run replaces, never a truncated asset that it
    // would take for finished and skip.
    const fs::path partial = PartialPath(path);
    fs::remove(partial, error);
    if (make(partial) && fs::exists(partial, error) && MoveIntoPlace(partial, path))
    {
        ++written;
        return true;
    }
    fs::remove(partial, error);
    ++failed;
    std::cerr << "AssetGenerator: could not write " << path << "\n";
    return false;
}

int WrittenCount() { return written; }

int FailedCount() { return failed; }

Canvas::Canvas(unsigned width, unsigned height, sf::Color fill) { image.create(width, height, fill); }

void Canvas::Blend(int x, int y, sf::Color c)
{
    if (x < 0 || y < 0 || x >= static_cast<int>(Width()) || y >= static_cast<int>(Height()))
    {
        return;
    }
    if (c.a == 255)
    {
        image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), c);
        return;
    }
    const sf::Color d = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    const float a = c.a / 255.0f;
    const float outA = a + d.a / 255.0f * (1.0f - a);
    auto mix = [&](sf::Uint8 s, sf::Uint8 t) {
        if (outA <= 0.0f)
        {
            return sf::Uint8(0);
        }
        return static_cast<sf::Uint8>(std::lround((s * a + t * (d.a / 255.0f) * (1.0f - a)) / outA));
    };
    image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                   sf::Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
                             static_cast<sf::Uint8>(std::lround(outA * 255.0f))));
}

void Canvas::FillRect(int x, int y, int w, int h, sf::Color colour)
{
    for (int j = y; j < y + h; ++j)
    {
        for (int i = x; i < x + w; ++i)
        {
            Blend(i, j, colour);
        }
    }
}

void Canvas::OutlineRect(int x, int y, int w, int h, int t, sf::Color colour)
{
    FillRect(x, y, w, t, colour);
    FillRect(x, y + h - t, w, t, colour);
    FillRect(x, y + t, t, h - 2 * t, colour);
    FillRect(x + w - t, y + t, t, h - 2 * t, colour);
}

void Canvas::FillCircle(float cx, float cy, float radius, sf::Color colour)
{
    const int x0 = static_cast<int>(std::floor(cx - radius));
    const int x1 = static_cast<int>(std::ceil(cx + radius));
    const int y0 = static_cast<int>(std::floor(cy - radius));
    const int y1 = static_cast<int>(std::ceil(cy + radius));
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            const float dx = x + 0.5f - cx;
            const float dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius)
            {
                Blend(x, y, colour);
            }
        }
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, sf::Color colour)
{
    const float length = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, static_cast<int>(length));
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        FillCircle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness * 0.5f, colour);
    }
}

void Canvas::FillPolygon(const std::vector<sf::Vector2f>& points, sf::Color colour)
{
    if (points.size() < 3)
    {
        return;
    }
    float minY = points[0].y, maxY = points[0].y;
    for (const auto& p : points)
    {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
    {
        const float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < points.size(); ++i)
        {
            const sf::Vector2f a = points[i];
            const sf::Vector2f b = points[(i + 1) % points.size()];
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
            {
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
        {
            for (int x = static_cast<int>(std::lround(xs[i])); x < static_cast<int>(std::lround(xs[i + 1]));
                 ++x)
            {
                Blend(x, y, colour);
            }
        }
    }
}

void Canvas::VerticalGradient(sf::Color top, sf::Color bottom)
{
    for (unsigned y = 0; y < Height(); ++y)
    {
        const float t = Height() > 1 ? static_cast<float>(y) / static_cast<float>(Height() - 1) : 0.0f;
        const sf::Color c(static_cast<sf::Uint8>(top.r + (bottom.r - top.r) * t),
                          static_cast<sf::Uint8>(top.g + (bottom.g - top.g) * t),
                          static_cast<sf::Uint8>(top.b + (bottom.b - top.b) * t),
                          static_cast<sf::Uint8>(top.a + (bottom.a - top.a) * t));
        for (unsigned x = 0; x < Width(); ++x)
        {
            image.setPixel(x, y, c);
        }
    }
}

int Canvas::TextWidth(const std::string& text, int scale)
{
    return static_cast<int>(text.size()) * 6 * scale - scale;
}

void Canvas::Text(int x, int y, const std::string& text, int scale, sf::Color colour)
{
    int penX = x;
    for (char raw : text)
    {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        const auto found = Glyphs().find(c);
        if (found != Glyphs().end())
        {
            const std::string rows = found->second;
            for (int row = 0; row < 7; ++row)
            {
                for (int col = 0; col < 5; ++col)
                {
                    const size_t index = static_cast<size_t>(row * 5 + col);
                    if (index < rows.size() && rows[index] == '#')
                    {
                        FillRect(penX + col * scale, y + row * scale, scale, scale, colour);
                    }
                }
            }
        }
        penX += 6 * scale;
    }
}

bool Canvas::Save(const fs::path& path) const { return image.saveToFile(path.string()); }

float Noise::Next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

bool WriteSound(const fs::path& path, const std::vector<int16_t>& samples, unsigned sampleRate)
{
    sf::OutputSoundFile file;
    if (!file.openFromFile(path.string(), sampleRate, 1))
    {
        return false;
    }
    file.write(samples.data(), samples.size());
    return true;
}

std::string SingleRowInfoText(const std::string& imagePath, const std::string& clipName, int frames,
                              float frameWidth, float frameHeight, float duration)
{
    return SingleRowInfoText(imagePath, clipName, frames, frameWidth, frameHeight, duration, 0.0f);
}

std::string SingleRowInfoText(const std::string& imagePath, const std::string& clipName, int frames,
                              float frameWidth, float frameHeight, float duration, float pivotLift,
                              float pivotShift)
{
    std::ostringstream text;
    text << "# Animation Tool Export v2\n# Image: " << imagePath << "\n# Animations: 1\n\n";
    text << "[ANIMATION]\nNAME " << clipName << "\nSTART " << 0.0f << ' ' << 0.0f << "\nFRAMES " << frames
         << "\n";
    for (int i = 0; i < frames; ++i)
    {
        text << "FRAME " << static_cast<float>(i) * frameWidth << ' ' << 0.0f << ' ' << frameWidth << ' '
             << frameHeight << ' ' << duration << ' ' << frameWidth * 0.5f + pivotShift << ' '
             << frameHeight - pivotLift << "\n";
    }
    text << "\n";
    return text.str();
}

bool WriteTextFile(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

bool WriteColourMixShader(const fs::path& path)
{
    return WriteTextFile(path, R"(uniform sampler2D texture;
uniform vec4 Color;
uniform float ColorIntensity;

void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    gl_FragColor = vec4(mix(pixel.rgb, Color.rgb, ColorIntensity), pixel.a);
}
)");
}
}
