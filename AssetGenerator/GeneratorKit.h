#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Small drawing and sound helpers for the asset generator. Everything is deterministic: no
// clock, fixed seeds, so screenshots and tests are stable.
namespace Gen
{
namespace fs = std::filesystem;

inline constexpr float Pi = 3.14159265f;

/// The game's working folder every path is relative to.
void SetRoot(const fs::path& root);
fs::path Root();

/// Makes Root()/relativePath when it does not exist yet, never overwriting: make(target) writes the
/// file at target, a temporary name beside it, and returns false on failure; the finished file is
/// then moved to its name. True when the file exists afterwards. Counts what it wrote and failed.
bool Ensure(const std::string& relativePath, const std::function<bool(const fs::path&)>& make);
/// The temporary name a file is made under: "<stem>.partial<extension>" in the same folder.
fs::path PartialPath(const fs::path& path);
int WrittenCount();
int FailedCount();

struct Canvas
{
    sf::Image image;

    Canvas(unsigned width, unsigned height, sf::Color fill = sf::Color::Transparent);
    [[nodiscard]] unsigned Width() const { return image.getSize().x; }
    [[nodiscard]] unsigned Height() const { return image.getSize().y; }

    void Blend(int x, int y, sf::Color colour);
    void FillRect(int x, int y, int w, int h, sf::Color colour);
    void OutlineRect(int x, int y, int w, int h, int thickness, sf::Color colour);
    void FillCircle(float cx, float cy, float radius, sf::Color colour);
    void Line(float x0, float y0, float x1, float y1, float thickness, sf::Color colour);
    void FillPolygon(const std::vector<sf::Vector2f>& points, sf::Color colour);
    void VerticalGradient(sf::Color top, sf::Color bottom);
    /// Block capitals, digits and a little punctuation from a built-in 5x7 font; scale = pixel size.
    void Text(int x, int y, const std::string& text, int scale, sf::Color colour);
    static int TextWidth(const std::string& text, int scale);
    bool Save(const fs::path& path) const;
};

/// Deterministic pseudo-random numbers in [0, 1).
struct Noise
{
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float Next();
};

/// The animation tool's export text for one clip of equal frames in one row from the left edge, each
/// with its pivot at the bottom centre: header, empty line, one block, floats in the default stream
/// form, line feeds (exactly what the tool writes).
std::string SingleRowInfoText(const std::string& imagePath, const std::string& clipName, int frames,
                              float frameWidth, float frameHeight, float duration);
/// The same with the pivot pivotLift pixels above the bottom edge (a body whose origin is not its feet)
/// and pivotShift pixels right of the centre.
std::string SingleRowInfoText(const std::string& imagePath, const std::string& clipName, int frames,
                              float frameWidth, float frameHeight, float duration, float pivotLift,
                              float pivotShift = 0.0f);
/// Writes text as the file's bytes; false when it could not.
bool WriteTextFile(const fs::path& path, const std::string& text);
/// A fragment shader that mixes the image's colour toward "Color" by "ColorIntensity" (0 none, 1 all)
/// and keeps its alpha, so outlines stay: the hit flash of entities and the HUD's tinted emblem.
bool WriteColourMixShader(const fs::path& path);

/// Mono 16-bit samples at sampleRate written as WAV (or OGG by the ending).
bool WriteSound(const fs::path& path, const std::vector<int16_t>& samples, unsigned sampleRate = 44100);
}
