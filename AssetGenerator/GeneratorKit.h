#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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

/// One file for EnsureAll: its path below Root() and how it is made (as for Ensure).
struct FileJob
{
    std::string relativePath;
    std::function<bool(const fs::path&)> make;
};
/// Ensure for many files at once: the missing ones are made by a few worker threads, each under its
/// temporary name, then moved into place and counted one at a time in list order. Every make must be
/// safe to run beside the others (it draws and writes its own file only).
void EnsureAll(std::vector<FileJob> jobs);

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

    /// A filled outline inside a rim of rimColour, rim pixels wide, so overlapping parts stay apart
    /// (the rim is the outline pushed out from its centre: meant for convex outlines).
    void Shape(const std::vector<sf::Vector2f>& points, sf::Color fill, float rim, sf::Color rimColour);
    void Disc(sf::Vector2f centre, float radius, sf::Color fill, float rim, sf::Color rimColour);
    /// A segment from a to b, halfA and halfB pixels wide on each side, round ends, rimmed.
    void Capsule(sf::Vector2f a, sf::Vector2f b, float halfA, float halfB, sf::Color fill, float rim,
                 sf::Color rimColour);
    /// A lamp: a bright core with a highlight inside three faint rings of its light.
    void Glow(sf::Vector2f centre, float radius, sf::Color light);
    /// Draws source over this canvas, turned by angle (radians, clockwise on screen) and scaled about
    /// sourcePivot, which lands on at; alpha (0..1) fades it. Sampled bilinearly.
    void Stamp(const Canvas& source, sf::Vector2f sourcePivot, sf::Vector2f at, float angle = 0.0f,
               float scale = 1.0f, float alpha = 1.0f);
    /// The smallest rectangle holding every pixel that is not fully transparent; empty when none.
    [[nodiscard]] sf::IntRect DrawnBounds() const;
    /// Saves the drawn part only, with margin pixels around it (a limb then spins about itself);
    /// false when nothing is drawn.
    bool SaveTrimmed(const fs::path& path, unsigned margin = 2) const;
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
/// Frames laid in rows from the top-left corner: columns per row, each frame frameW x frameH pixels.
struct SheetGrid
{
    int frames = 0;
    int columns = 1;
    int frameW = 0;
    int frameH = 0;

    /// As many columns as fit in maxWidth pixels, so no sheet outgrows what a GPU takes as a texture.
    static SheetGrid Fitting(int frames, int frameW, int frameH, int maxWidth = 8192);
    [[nodiscard]] int Width() const { return frameW * columns; }
    [[nodiscard]] int Height() const { return frameH * ((frames + columns - 1) / columns); }
    /// The top-left corner of frame i in the sheet.
    [[nodiscard]] sf::Vector2i Corner(int i) const
    {
        return {(i % columns) * frameW, (i / columns) * frameH};
    }
};
/// The animation tool's export text for a grid of frames, one duration each (seconds), every frame
/// pivoting on pivot (pixels from its top-left corner).
std::string GridInfoText(const std::string& imagePath, const std::string& clipName, const SheetGrid& grid,
                         const std::vector<float>& durations, sf::Vector2f pivot);
/// Draws frame i with drawFrame(canvas, i) on a canvas of its own (nothing spills into a neighbour)
/// and saves the grid of them.
bool SaveGridSheet(const SheetGrid& grid, const std::function<void(Canvas&, int)>& drawFrame,
                   const fs::path& path);
/// Writes text as the file's bytes; false when it could not.
bool WriteTextFile(const fs::path& path, const std::string& text);
/// A fragment shader that mixes the image's colour toward "Color" by "ColorIntensity" (0 none, 1 all)
/// and keeps its alpha, so outlines stay: the hit flash of entities and the HUD's tinted emblem.
bool WriteColourMixShader(const fs::path& path);

/// Mono 16-bit samples at sampleRate written as WAV (or OGG by the ending).
bool WriteSound(const fs::path& path, const std::vector<int16_t>& samples, unsigned sampleRate = 44100);

/// Geometry and colour for posed drawings. Outlines are written in a part's own frame (pixels, y
/// down) and placed by turning that frame by an angle (radians, clockwise on screen).
namespace Art
{
using Vec = sf::Vector2f;

Vec Place(Vec local, Vec origin, float angle);
std::vector<Vec> Placed(const std::vector<Vec>& local, Vec origin, float angle);
std::vector<Vec> Ellipse(Vec centre, float rx, float ry, float angle = 0.0f, int points = 24);
/// Every point pushed away from the outline's centre by the given pixels.
std::vector<Vec> Grown(const std::vector<Vec>& points, float by);
/// Angles from straight down (limbs hanging from a joint) and from straight up (a torso, a held
/// blade); positive turns toward +x.
Vec Along(Vec from, float angleFromDown, float length);
Vec Up(Vec from, float angleFromUp, float length);
/// The middle joint of a two-bone limb from root to end (upper and lower lengths, pixels), bent to
/// the +x side or the other; an end out of reach straightens the limb toward it.
Vec Bend(Vec root, Vec end, float upper, float lower, bool towardPlusX);

sf::Color Scaled(sf::Color colour, float factor);
sf::Color WithAlpha(sf::Color colour, float alpha);
sf::Color Mix(sf::Color a, sf::Color b, float t);
/// 0 at 0, 1 at 1, flat at both ends.
float Ease(float t);

/// A pose (any type with a mix(a, b, t) blend) at each of frames frames: eased between the keys
/// (frame, pose), the first key at frame 0, the last held to the end.
template <typename Pose, typename MixPoses>
std::vector<Pose> Keyed(int frames, const std::vector<std::pair<int, Pose>>& keys, MixPoses mix)
{
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i)
    {
        Pose pose = keys.back().second;
        for (size_t k = 0; k + 1 < keys.size(); ++k)
        {
            if (i >= keys[k].first && i <= keys[k + 1].first)
            {
                const float t = static_cast<float>(i - keys[k].first) /
                                static_cast<float>(std::max(1, keys[k + 1].first - keys[k].first));
                pose = mix(keys[k].second, keys[k + 1].second, Ease(t));
                break;
            }
        }
        poses.push_back(pose);
    }
    return poses;
}
}

/// Sounds built as floats in -1..1 at Rate samples a second, then written at 16 bits.
namespace Synth
{
using Signal = std::vector<float>;
inline constexpr unsigned Rate = 44100;

Signal Silence(float seconds);
/// Seconds at sample i.
float TimeOf(size_t i);
/// part mixed into signal from offset seconds on, times gain; signal grows to hold it.
void AddAt(Signal& signal, const Signal& part, float offset, float gain = 1.0f);
/// Normalised so the loudest sample is peak (0..1); a few milliseconds of fade at both ends keep a
/// one-shot sound from clicking (fadeEdges false for a loop that must join up).
std::vector<int16_t> ToPcm(const Signal& signal, float peak, bool fadeEdges = true);

/// A heavy blow: a sine falling in pitch as it dies, with a little grit of noise at the start.
Signal Thud(float seconds, float hz, float grit, uint32_t seed);
/// Air pushed aside: noise through a band that sweeps from lowHz to highHz and back.
Signal Whoosh(float seconds, float lowHz, float highHz, uint32_t seed);
/// Struck metal: partials at baseHz times each ratio, the higher ones dying faster (decay seconds).
Signal Clang(float seconds, float baseHz, const std::vector<float>& ratios, float decay);
/// Electric sparks: clicks of bright noise at random moments (density a second), thinning out.
Signal Crackle(float seconds, float density, uint32_t seed);
/// A buzzing saw gliding from fromHz to toHz, its level rising then falling along the way.
Signal Glide(float seconds, float fromHz, float toHz);
/// Low noise under cutoffHz: engines, rockets, rubble.
Signal Rumble(float seconds, float cutoffHz, uint32_t seed);
}
}
