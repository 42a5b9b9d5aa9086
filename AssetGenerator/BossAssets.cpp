#include "GeneratorKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The bosses' art and sounds: the health bar shown under a boss fight, the mecha (a walking machine
// with a drill arm and two jets) and the final boss (a tall armoured swordsman), each with its
// sheets, the limbs it bursts into and its sounds, and the final boss's music.
namespace Gen
{
namespace
{
using Art::Vec;
using Synth::Signal;

const std::string BossFolder = "Assets/Sprites/Entities/Enemy/Boss/";
const sf::Color Ink(18, 18, 24);

// One animation: frames drawn one at a time, laid in rows, every frame pivoting on the point the
// boss's body origin is drawn at.
struct Clip
{
    std::string name;  ///< below the boss's folder, without ending, as the boss asks for it
    int frames = 1;
    int frameW = 0;
    int frameH = 0;
    std::vector<float> durations;  ///< seconds, one per frame
    Vec pivot;                     ///< pixels from each frame's top-left corner
    std::function<void(Canvas&, int)> draw;
};

/// Frame times as runs of (count, seconds).
std::vector<float> Durations(std::initializer_list<std::pair<int, float>> runs)
{
    std::vector<float> durations;
    for (const auto& [count, seconds] : runs)
    {
        durations.insert(durations.end(), static_cast<size_t>(count), seconds);
    }
    return durations;
}

// The pictures are drawn in parallel; the animation texts cost nothing and are written at once.
void AddClips(std::vector<FileJob>& jobs, const std::string& folder, const std::vector<Clip>& clips)
{
    for (const Clip& clip : clips)
    {
        const std::string base = folder + clip.name;
        const SheetGrid grid = SheetGrid::Fitting(clip.frames, clip.frameW, clip.frameH);
        jobs.push_back({base + ".png",
                        [clip, grid](const fs::path& path) { return SaveGridSheet(grid, clip.draw, path); }});
        Ensure(base + "_Info.txt", [&](const fs::path& path) {
            return WriteTextFile(path,
                                 GridInfoText(base + ".png", clip.name, grid, clip.durations, clip.pivot));
        });
    }
}

// A part the boss bursts into, drawn around the middle of a canvas of its own and trimmed to it.
struct Part
{
    std::string file;
    std::function<void(Canvas&, Vec)> draw;
};

/// Parts drawn at sheet size, enlarged so that the limb spawner's scale shows them as big as the
/// sheets do (sheet scale / limb scale).
void AddParts(std::vector<FileJob>& jobs, const std::string& folder, const std::vector<Part>& parts,
              float enlarge)
{
    for (const Part& part : parts)
    {
        jobs.push_back(
            {folder + part.file, [part, enlarge](const fs::path& path) {
                 Canvas drawn(520, 520);
                 part.draw(drawn, {260.0f, 260.0f});
                 Canvas big(static_cast<unsigned>(520.0f * enlarge), static_cast<unsigned>(520.0f * enlarge));
                 big.Stamp(drawn, {260.0f, 260.0f}, {260.0f * enlarge, 260.0f * enlarge}, 0.0f, enlarge);
                 return big.SaveTrimmed(path);
             }});
    }
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Shared effects, in the colours each boss passes.

void Sparks(Canvas& canvas, Vec at, float size, uint32_t seed, sf::Color hot)
{
    Noise noise(seed);
    for (int i = 0; i < 14; ++i)
    {
        const float angle = noise.Next() * 2.0f * Pi;
        const float length = size * (0.4f + 0.6f * noise.Next());
        const Vec tip = Art::Up(at, angle, length);
        const Vec base = Art::Up(at, angle, length * 0.3f);
        canvas.Line(base.x, base.y, tip.x, tip.y, 3.0f + 2.0f * noise.Next(), hot);
    }
    canvas.FillCircle(at.x, at.y, size * 0.32f, Art::WithAlpha(hot, 0.5f));
    canvas.FillCircle(at.x, at.y, size * 0.18f, sf::Color(255, 255, 240));
}

void Dust(Canvas& canvas, float x, float ground, float spread, float amount, uint32_t seed)
{
    Noise noise(seed);
    const int puffs = 5 + static_cast<int>(amount * 7.0f);
    for (int i = 0; i < puffs; ++i)
    {
        const float dx = (noise.Next() * 2.0f - 1.0f) * spread;
        const float radius = (10.0f + 16.0f * noise.Next()) * (0.6f + amount);
        canvas.FillCircle(x + dx, ground - radius * 0.6f - noise.Next() * 10.0f * amount, radius,
                          sf::Color(190, 178, 160, static_cast<sf::Uint8>(90 + 70 * noise.Next())));
    }
}

void SpeedLines(Canvas& canvas, float fromX, float toX, float top, float bottom, uint32_t seed,
                sf::Color colour)
{
    Noise noise(seed);
    for (int i = 0; i < 12; ++i)
    {
        const float y = Lerp(top, bottom, noise.Next());
        const float a = Lerp(fromX, toX, noise.Next() * 0.5f);
        const float b = Lerp(a, toX, 0.5f + 0.5f * noise.Next());
        canvas.Line(a, y, b, y, 2.0f + 3.0f * noise.Next(), colour);
    }
}

// An elliptic ring lying on the ground, as thick strokes: a landing's shock wave.
void GroundRing(Canvas& canvas, Vec centre, float rx, float ry, float thickness, sf::Color colour)
{
    const std::vector<Vec> ring = Art::Ellipse(centre, rx, ry, 0.0f, 48);
    for (size_t i = 0; i < ring.size(); ++i)
    {
        const Vec a = ring[i];
        const Vec b = ring[(i + 1) % ring.size()];
        canvas.Line(a.x, a.y, b.x, b.y, thickness, colour);
    }
}

// The health bar: a steel frame with cut ends round a trough, the same size full and empty, so the
// full one cropped from its right end shows the empty trough beside it with no seam.
constexpr int BarW = 1200;
constexpr int BarH = 60;

std::vector<Vec> BarOutline(float left, float top, float w, float h, float cut)
{
    return {{left + cut, top},         {left + w - cut, top}, {left + w, top + h * 0.5f},
            {left + w - cut, top + h}, {left + cut, top + h}, {left, top + h * 0.5f}};
}

/// Fills the inside of outline pixel by pixel with colourAt(x, y), keeping the outline's edges.
void PaintInside(Canvas& canvas, const std::vector<Vec>& outline,
                 const std::function<sf::Color(int, int)>& colourAt)
{
    Canvas mask(canvas.Width(), canvas.Height());
    mask.FillPolygon(outline, sf::Color::White);
    const sf::IntRect area = mask.DrawnBounds();
    for (int y = area.top; y < area.top + area.height; ++y)
    {
        for (int x = area.left; x < area.left + area.width; ++x)
        {
            if (mask.image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 0)
            {
                canvas.Blend(x, y, colourAt(x, y));
            }
        }
    }
}

void BarFrame(Canvas& canvas, float left, float top)
{
    const float w = static_cast<float>(BarW);
    const float h = static_cast<float>(BarH);
    canvas.FillPolygon(BarOutline(left, top, w, h, 28.0f), Ink);
    canvas.FillPolygon(BarOutline(left + 4.0f, top + 4.0f, w - 8.0f, h - 8.0f, 25.0f),
                       sf::Color(112, 116, 128));
    canvas.FillPolygon(BarOutline(left + 7.0f, top + 7.0f, w - 14.0f, h - 14.0f, 23.0f),
                       sf::Color(58, 60, 70));
    // Bolts on the cut ends.
    for (const float x : {left + 20.0f, left + w - 20.0f})
    {
        canvas.FillCircle(x, top + h * 0.5f, 5.0f, sf::Color(150, 154, 166));
        canvas.FillCircle(x, top + h * 0.5f, 2.0f, Ink);
    }
}

std::vector<Vec> Trough(float left, float top)
{
    return BarOutline(left + 34.0f, top + 12.0f, static_cast<float>(BarW) - 68.0f,
                      static_cast<float>(BarH) - 24.0f, 16.0f);
}

// Every tenth of the bar marked, so a boss's loss reads at a glance.
bool IsTick(float x, float left) { return std::fmod(x - left, static_cast<float>(BarW) / 10.0f) < 3.0f; }

void EmptyTrough(Canvas& canvas, float left, float top)
{
    PaintInside(canvas, Trough(left, top), [&](int x, int y) {
        const float v = (static_cast<float>(y) - top - 12.0f) / (static_cast<float>(BarH) - 24.0f);
        sf::Color c = Art::Mix(sf::Color(16, 6, 8), sf::Color(46, 16, 18), v);
        if (IsTick(static_cast<float>(x), left))
        {
            c = sf::Color(70, 30, 30);
        }
        return c;
    });
}

/// The fill up to fillRight (pixels from the canvas's left edge); glowEdge brightens its front.
void FullTrough(Canvas& canvas, float left, float top, float fillRight, bool glowEdge)
{
    PaintInside(canvas, Trough(left, top), [&](int x, int y) {
        const float fx = static_cast<float>(x);
        if (fx > fillRight)
        {
            return sf::Color::Transparent;
        }
        const float v = (static_cast<float>(y) - top - 12.0f) / (static_cast<float>(BarH) - 24.0f);
        sf::Color c = v < 0.5f ? Art::Mix(sf::Color(255, 190, 80), sf::Color(236, 84, 28), v * 2.0f)
                               : Art::Mix(sf::Color(236, 84, 28), sf::Color(150, 18, 22), (v - 0.5f) * 2.0f);
        if (v < 0.18f)
        {
            c = Art::Mix(c, sf::Color(255, 236, 190), 0.5f);
        }
        // Slanted stripes running through the fill.
        if (std::fmod(fx - left - (static_cast<float>(y) - top) * 0.6f + 1000.0f, 26.0f) < 7.0f)
        {
            c = Art::Scaled(c, 0.86f);
        }
        if (IsTick(fx, left))
        {
            c = Art::Scaled(c, 0.6f);
        }
        if (glowEdge && fillRight - fx < 24.0f)
        {
            c = Art::Mix(c, sf::Color(255, 250, 220), 1.0f - (fillRight - fx) / 24.0f);
        }
        return c;
    });
}

bool MakeBar(const fs::path& path, bool full)
{
    Canvas canvas(BarW, BarH);
    BarFrame(canvas, 0.0f, 0.0f);
    EmptyTrough(canvas, 0.0f, 0.0f);
    if (full)
    {
        FullTrough(canvas, 0.0f, 0.0f, static_cast<float>(BarW), false);
    }
    return canvas.Save(path);
}

// The bar's arrival, played once before the bars show: the frame opens from the middle, the fill
// sweeps in from the left and flashes, and the last frame is the full bar where the bars are drawn.
// The intro is drawn 42 screen pixels below the bars' top at the same 0.33 scale, so the bar sits
// 42 / 0.33 pixels above the frame's bottom edge.
constexpr int IntroW = 1280;
constexpr int IntroH = 200;
constexpr int IntroFrames = 14;
const float IntroBarTop = std::round(static_cast<float>(IntroH) - 42.0f / 0.33f);

void IntroFrame(Canvas& canvas, int i)
{
    const float left = (static_cast<float>(IntroW) - static_cast<float>(BarW)) * 0.5f;
    const float top = IntroBarTop;
    const float centre = static_cast<float>(IntroW) * 0.5f;
    if (i < 3)
    {
        // The frame unfolds from the middle behind a bright seam.
        Canvas bar(IntroW, IntroH);
        BarFrame(bar, left, top);
        EmptyTrough(bar, left, top);
        const float half = static_cast<float>(BarW) * 0.5f * Art::Ease(static_cast<float>(i + 1) / 3.0f);
        const int from = static_cast<int>(centre - half);
        canvas.image.copy(bar.image, static_cast<unsigned>(std::max(0, from)), 0,
                          sf::IntRect(std::max(0, from), 0, static_cast<int>(half * 2.0f), IntroH));
        canvas.FillRect(static_cast<int>(centre - half) - 4, static_cast<int>(top) - 6, 8, BarH + 12,
                        sf::Color(255, 220, 160, 200));
        canvas.FillRect(static_cast<int>(centre + half) - 4, static_cast<int>(top) - 6, 8, BarH + 12,
                        sf::Color(255, 220, 160, 200));
        return;
    }
    BarFrame(canvas, left, top);
    EmptyTrough(canvas, left, top);
    if (i < IntroFrames - 2)
    {
        const float t = Art::Ease(static_cast<float>(i - 2) / static_cast<float>(IntroFrames - 4));
        FullTrough(canvas, left, top, left + static_cast<float>(BarW) * t, true);
        return;
    }
    FullTrough(canvas, left, top, left + static_cast<float>(BarW), false);
    if (i == IntroFrames - 2)
    {
        // The filled bar flashes once, with sparks thrown off its ends.
        PaintInside(canvas, BarOutline(left, top, static_cast<float>(BarW), static_cast<float>(BarH), 28.0f),
                    [](int, int) { return sf::Color(255, 244, 214, 130); });
        Sparks(canvas, {left + 10.0f, top + BarH * 0.5f}, 40.0f, 7001u, sf::Color(255, 200, 120));
        Sparks(canvas, {left + BarW - 10.0f, top + BarH * 0.5f}, 40.0f, 7002u, sf::Color(255, 200, 120));
    }
}

void AddBossBar(std::vector<FileJob>& jobs)
{
    const std::string folder = BossFolder + "UI/";
    jobs.push_back({folder + "boss_HP_full.png", [](const fs::path& path) { return MakeBar(path, true); }});
    jobs.push_back({folder + "boss_HP_empty.png", [](const fs::path& path) { return MakeBar(path, false); }});
    Clip intro{"HP_animation",
               IntroFrames,
               IntroW,
               IntroH,
               Durations({{3, 0.05f}, {IntroFrames - 5, 0.05f}, {1, 0.09f}, {1, 0.12f}}),
               {static_cast<float>(IntroW) * 0.5f, static_cast<float>(IntroH)},
               IntroFrame};
    AddClips(jobs, folder, {intro});
}

// The mecha, drawn at scale 1 facing +x. Its body is a 105 px wheel under a 200 px box: the feet
// stand a wheel radius below the body's origin, where every sheet pivots, and the hull's top is
// about 410 px above the feet.
constexpr float MechWheel = 105.0f;
constexpr float MechHipHeight = 200.0f;  ///< hip above the ground when standing, pixels
constexpr float MechThighLength = 112.0f;
constexpr float MechShinLength = 118.0f;
constexpr float MechAnkle = 30.0f;

const sf::Color MechPlate(222, 128, 42);
const sf::Color MechPlateDark(146, 80, 34);
const sf::Color MechFrame(74, 80, 94);
const sf::Color MechFrameDark(44, 48, 60);
const sf::Color MechSteel(204, 210, 220);
const sf::Color MechSteelDark(112, 118, 132);
const sf::Color MechEye(255, 58, 36);
const sf::Color Hazard(252, 204, 44);
const sf::Color FlameHot(255, 236, 170);

struct MechPose
{
    float bodyX = 0.0f;          ///< the hull's shift toward +x from the frame's centre line, pixels
    float rise = 0.0f;           ///< the hull above its standing height, pixels (a crouch is negative)
    float tilt = 0.0f;           ///< the hull's lean toward +x, radians
    Vec frontFoot{44.0f, 0.0f};  ///< x from the centre line and lift above the ground, pixels
    Vec backFoot{-54.0f, 0.0f};
    float arm = 0.4f;     ///< the upper arm's angle from straight down toward +x, radians
    float drill = 1.0f;   ///< the drill's direction from straight down toward +x, radians
    float spin = 0.0f;    ///< the drill's turn, in grooves
    float jet = 0.35f;    ///< the nozzles from straight down toward -x, radians (thrust pushes +x)
    float flame = 0.08f;  ///< 0 none, 1 full thrust
    float eye = 1.0f;
};

MechPose Mix(const MechPose& a, const MechPose& b, float t)
{
    MechPose pose;
    pose.bodyX = Lerp(a.bodyX, b.bodyX, t);
    pose.rise = Lerp(a.rise, b.rise, t);
    pose.tilt = Lerp(a.tilt, b.tilt, t);
    pose.frontFoot = a.frontFoot + (b.frontFoot - a.frontFoot) * t;
    pose.backFoot = a.backFoot + (b.backFoot - a.backFoot) * t;
    pose.arm = Lerp(a.arm, b.arm, t);
    pose.drill = Lerp(a.drill, b.drill, t);
    pose.spin = Lerp(a.spin, b.spin, t);
    pose.jet = Lerp(a.jet, b.jet, t);
    pose.flame = Lerp(a.flame, b.flame, t);
    pose.eye = Lerp(a.eye, b.eye, t);
    return pose;
}

/// What a mecha frame shows around the machine.
struct MechFx
{
    bool strike = false;  ///< the drill bites: sparks and chips at its tip
    float speed = 0.0f;   ///< the rush: speed lines behind, 0..1
    bool brake = false;   ///< feet skid: dust and sparks at the feet
    float blast = 0.0f;   ///< the jets' wash on the ground under them, 0..1
    float land = 0.0f;    ///< a landing's shock ring and dust, 0..1
    float steam = 0.0f;   ///< vents puffing before a launch, 0..1
    float shake = 0.0f;   ///< pixels of jitter
    uint32_t seed = 1;
};

void MechFoot(Canvas& canvas, Vec ankle, sf::Color plate)
{
    canvas.Shape(Art::Placed({{-56.0f, 2.0f},
                              {34.0f, -2.0f},
                              {76.0f, 20.0f},
                              {76.0f, 30.0f},
                              {-62.0f, 30.0f},
                              {-66.0f, 12.0f}},
                             ankle, 0.0f),
                 MechFrameDark, 3.0f, Ink);
    canvas.Shape(Art::Placed({{-46.0f, -2.0f}, {28.0f, -6.0f}, {58.0f, 14.0f}, {-52.0f, 16.0f}}, ankle, 0.0f),
                 plate, 2.0f, Ink);
    // Toe claws and a heel spur.
    for (const float x : {60.0f, 78.0f})
    {
        canvas.Shape(
            Art::Placed({{x - 12.0f, 20.0f}, {x + 6.0f, 20.0f}, {x + 16.0f, 32.0f}, {x - 10.0f, 32.0f}},
                        ankle, 0.0f),
            MechSteelDark, 2.0f, Ink);
    }
    canvas.Shape(
        Art::Placed({{-60.0f, 20.0f}, {-44.0f, 20.0f}, {-48.0f, 32.0f}, {-74.0f, 32.0f}}, ankle, 0.0f),
        MechSteelDark, 2.0f, Ink);
    canvas.Disc(ankle, 13.0f, MechFrame, 3.0f, Ink);
}

void MechThigh(Canvas& canvas, Vec hip, Vec knee, sf::Color plate)
{
    canvas.Capsule(hip, knee, 30.0f, 24.0f, MechFrame, 3.0f, Ink);
    const Vec d = knee - hip;
    const float angle = std::atan2(-d.x, d.y);
    canvas.Shape(Art::Placed({{-26.0f, 6.0f}, {22.0f, 4.0f}, {18.0f, 70.0f}, {-20.0f, 84.0f}}, hip, angle),
                 plate, 3.0f, Ink);
}

void MechShin(Canvas& canvas, Vec knee, Vec ankle, sf::Color plate)
{
    // A hydraulic piston behind the shin, then the shin, then the knee cap.
    const Vec d = ankle - knee;
    const float angle = std::atan2(-d.x, d.y);
    const Vec pistonTop = Art::Place({-26.0f, 10.0f}, knee, angle);
    const Vec pistonEnd = Art::Place({-18.0f, 96.0f}, knee, angle);
    canvas.Line(pistonTop.x, pistonTop.y, pistonEnd.x, pistonEnd.y, 14.0f, Ink);
    canvas.Line(pistonTop.x, pistonTop.y, pistonEnd.x, pistonEnd.y, 8.0f, MechSteel);
    canvas.Capsule(knee, ankle, 24.0f, 16.0f, MechFrame, 3.0f, Ink);
    canvas.Shape(Art::Placed({{-2.0f, 18.0f}, {24.0f, 14.0f}, {20.0f, 90.0f}, {4.0f, 100.0f}}, knee, angle),
                 plate, 2.0f, Ink);
    canvas.Disc(knee, 22.0f, Hazard, 3.0f, Ink);
    canvas.Disc(knee, 9.0f, MechFrameDark, 0.0f, Ink);
}

/// The lower hull, body2: the engine block the legs hang from; hip at the origin of its frame.
void MechPelvis(Canvas& canvas, Vec hip, float tilt)
{
    canvas.Shape(Art::Placed({{-70.0f, -46.0f},
                              {64.0f, -46.0f},
                              {76.0f, -10.0f},
                              {58.0f, 28.0f},
                              {-54.0f, 28.0f},
                              {-76.0f, -8.0f}},
                             hip, tilt),
                 MechFrameDark, 3.0f, Ink);
    for (int i = 0; i < 4; ++i)
    {
        const float x = -46.0f + static_cast<float>(i) * 24.0f;
        const Vec a = Art::Place({x, -30.0f}, hip, tilt);
        const Vec b = Art::Place({x + 8.0f, 12.0f}, hip, tilt);
        canvas.Line(a.x, a.y, b.x, b.y, 5.0f, Ink);
    }
    canvas.Disc(hip, 20.0f, MechFrame, 3.0f, Ink);
}

/// The upper hull, body1: the armoured cab with the eye slit on its front; hip at its frame's origin.
void MechHull(Canvas& canvas, Vec hip, float tilt, float eye)
{
    const auto at = [&](float x, float y) { return Art::Place({x, y}, hip, tilt); };
    canvas.Shape(Art::Placed({{-112.0f, -40.0f},
                              {92.0f, -40.0f},
                              {128.0f, -96.0f},
                              {122.0f, -170.0f},
                              {80.0f, -212.0f},
                              {-78.0f, -214.0f},
                              {-118.0f, -172.0f},
                              {-126.0f, -96.0f}},
                             hip, tilt),
                 MechFrame, 4.0f, Ink);
    // The armour: a cap over the top and a big side plate.
    canvas.Shape(
        Art::Placed({{-76.0f, -212.0f}, {78.0f, -210.0f}, {110.0f, -180.0f}, {-112.0f, -176.0f}}, hip, tilt),
        MechPlate, 3.0f, Ink);
    canvas.Shape(
        Art::Placed({{-100.0f, -160.0f}, {36.0f, -160.0f}, {50.0f, -72.0f}, {-94.0f, -64.0f}}, hip, tilt),
        MechPlate, 3.0f, Ink);
    canvas.Shape(
        Art::Placed({{-100.0f, -92.0f}, {46.0f, -96.0f}, {50.0f, -72.0f}, {-94.0f, -64.0f}}, hip, tilt),
        MechPlateDark, 0.0f, Ink);
    // Vents and rivets on the plate.
    for (int i = 0; i < 3; ++i)
    {
        const float y = -146.0f + static_cast<float>(i) * 14.0f;
        const Vec a = at(-78.0f, y);
        const Vec b = at(-30.0f, y);
        canvas.Line(a.x, a.y, b.x, b.y, 6.0f, Ink);
    }
    for (const Vec rivet :
         {Vec(-90.0f, -150.0f), Vec(24.0f, -150.0f), Vec(-86.0f, -104.0f), Vec(34.0f, -106.0f)})
    {
        const Vec p = at(rivet.x, rivet.y);
        canvas.FillCircle(p.x, p.y, 4.0f, MechPlateDark);
    }
    // Hazard stripes along the lower edge.
    canvas.Shape(
        Art::Placed({{-104.0f, -58.0f}, {86.0f, -58.0f}, {94.0f, -44.0f}, {-110.0f, -44.0f}}, hip, tilt),
        Hazard, 2.0f, Ink);
    for (float x = -96.0f; x < 90.0f; x += 20.0f)
    {
        const Vec a = at(x, -57.0f);
        const Vec b = at(x - 9.0f, -45.0f);
        canvas.Line(a.x, a.y, b.x, b.y, 6.0f, Ink);
    }
    // The face: a dark visor housing with a burning slit.
    canvas.Shape(
        Art::Placed({{58.0f, -186.0f}, {118.0f, -172.0f}, {128.0f, -118.0f}, {64.0f, -116.0f}}, hip, tilt),
        MechFrameDark, 3.0f, Ink);
    canvas.Shape(
        Art::Placed({{72.0f, -162.0f}, {122.0f, -156.0f}, {124.0f, -138.0f}, {74.0f, -142.0f}}, hip, tilt),
        Ink, 0.0f, Ink);
    const sf::Color light = eye > 1.0f ? Art::Mix(MechEye, sf::Color::White, std::min(1.0f, eye - 1.0f))
                                       : Art::Scaled(MechEye, std::max(0.3f, eye));
    canvas.Glow(at(104.0f, -149.0f), 7.0f, light);
    canvas.Glow(at(88.0f, -150.0f), 4.0f, light);
    // An antenna and a lamp on the top.
    const Vec antennaBase = at(-40.0f, -212.0f);
    const Vec antennaTip = at(-58.0f, -262.0f);
    canvas.Line(antennaBase.x, antennaBase.y, antennaTip.x, antennaTip.y, 5.0f, Ink);
    canvas.Glow(antennaTip, 4.0f, Art::Scaled(MechEye, std::min(1.0f, eye)));
}

/// A teardrop of thrust from exit along direction (unit), length pixels, flickering by seed.
void Flame(Canvas& canvas, Vec exit, Vec direction, float length, float width, uint32_t seed)
{
    if (length < 4.0f)
    {
        return;
    }
    Noise noise(seed);
    const Vec across(-direction.y, direction.x);
    const std::vector<std::pair<float, sf::Color>> layers = {
        {1.0f, sf::Color(230, 70, 20, 110)},
        {0.78f, sf::Color(255, 132, 30, 190)},
        {0.55f, sf::Color(255, 206, 70, 230)},
        {0.3f, FlameHot},
    };
    for (const auto& [share, colour] : layers)
    {
        const float l = length * share * (0.9f + 0.2f * noise.Next());
        const float w = width * (0.5f + 0.5f * share);
        std::vector<Vec> drop;
        for (int k = 0; k <= 8; ++k)
        {
            const float u = static_cast<float>(k) / 8.0f;
            const float half = w * (1.0f + 0.25f * std::sin(u * Pi * 0.8f)) * std::pow(1.0f - u, 0.7f);
            drop.push_back(exit + direction * (u * l) + across * half);
        }
        for (int k = 8; k >= 0; --k)
        {
            const float u = static_cast<float>(k) / 8.0f;
            const float half = w * (1.0f + 0.25f * std::sin(u * Pi * 0.8f)) * std::pow(1.0f - u, 0.7f);
            drop.push_back(exit + direction * (u * l) - across * half);
        }
        canvas.FillPolygon(drop, colour);
    }
}

/// A jet pod hung from mount, its nozzle turned by angle (from straight down toward -x, on top of
/// the hull's tilt), firing a flame of the given thrust.
void MechJet(Canvas& canvas, Vec mount, float angle, float thrust, uint32_t seed, bool withFlame, bool far)
{
    const Vec dir(-std::sin(angle), std::cos(angle));
    const Vec top = mount - dir * 40.0f;
    const Vec bottom = mount + dir * 50.0f;
    const Vec across(-dir.y, dir.x);
    if (withFlame)
    {
        Flame(canvas, bottom + dir * 24.0f, dir, 30.0f + 200.0f * thrust, 18.0f + 10.0f * thrust, seed);
    }
    canvas.Capsule(top, bottom, 28.0f, 24.0f, MechFrameDark, 3.0f, Ink);
    canvas.Shape({top + across * 28.0f, bottom + across * 24.0f, bottom + across * 4.0f, top + across * 4.0f},
                 far ? MechPlateDark : MechPlate, 0.0f, Ink);
    for (const float u : {-20.0f, 20.0f})
    {
        const Vec a = mount + dir * u + across * 26.0f;
        const Vec b = mount + dir * u - across * 26.0f;
        canvas.Line(a.x, a.y, b.x, b.y, 4.0f, Ink);
    }
    // The nozzle bell, glowing inside when lit.
    const Vec bellEnd = bottom + dir * 22.0f;
    canvas.Shape({bottom + across * 16.0f, bellEnd + across * 24.0f, bellEnd - across * 24.0f,
                  bottom - across * 16.0f},
                 MechSteelDark, 3.0f, Ink);
    const sf::Color inner = thrust > 0.02f
                                ? Art::Mix(sf::Color(150, 60, 30), FlameHot, std::min(1.0f, thrust * 1.5f))
                                : sf::Color(40, 30, 30);
    canvas.FillPolygon(Art::Ellipse(bellEnd, 7.0f, 23.0f, std::atan2(dir.y, dir.x)), inner);
}

/// The drill from its base along angle (from straight down toward +x): a banded housing, then the
/// cone with its spiral grooves turned by spin (grooves); heat reddens the tip.
void MechDrill(Canvas& canvas, Vec base, float angle, float spin, float heat)
{
    const Vec dir(std::sin(angle), std::cos(angle));
    const Vec across(-dir.y, dir.x);
    const Vec housingEnd = base + dir * 66.0f;
    canvas.Shape({base + across * 30.0f, housingEnd + across * 36.0f, housingEnd - across * 36.0f,
                  base - across * 30.0f},
                 MechFrame, 3.0f, Ink);
    for (const float u : {14.0f, 40.0f})
    {
        const Vec a = base + dir * u + across * 33.0f;
        const Vec b = base + dir * u - across * 33.0f;
        canvas.Line(a.x, a.y, b.x, b.y, 8.0f, Hazard);
    }
    const float length = 168.0f;
    const Vec tip = housingEnd + dir * length;
    const std::vector<Vec> cone = {housingEnd + across * 42.0f, tip + across * 2.0f, tip - across * 2.0f,
                                   housingEnd - across * 42.0f};
    canvas.Shape(cone, MechSteel, 3.0f, Ink);
    // Shade on the far half, a highlight along the near edge.
    canvas.FillPolygon({housingEnd, tip, tip - across * 2.0f, housingEnd - across * 42.0f},
                       Art::WithAlpha(MechSteelDark, 0.55f));
    const Vec shineA = housingEnd + across * 30.0f + dir * 10.0f;
    const Vec shineB = housingEnd + across * 8.0f + dir * (length * 0.75f);
    canvas.Line(shineA.x, shineA.y, shineB.x, shineB.y, 4.0f, sf::Color(255, 255, 255, 170));
    // Spiral grooves: slanted cuts across the cone that travel toward the tip as it turns.
    const float turn = spin - std::floor(spin);
    for (int k = 0; k < 6; ++k)
    {
        const float u = (static_cast<float>(k) + turn) / 6.0f;
        const float u2 = std::min(1.0f, u + 0.09f);
        const float half = 42.0f * (1.0f - u);
        const float half2 = 42.0f * (1.0f - u2);
        const Vec a = housingEnd + dir * (u * length) + across * half;
        const Vec b = housingEnd + dir * (u2 * length) - across * half2;
        canvas.Line(a.x, a.y, b.x, b.y, 5.0f, Ink);
    }
    if (heat > 0.0f)
    {
        const Vec hot = housingEnd + dir * (length * 0.85f);
        canvas.FillCircle(hot.x, hot.y, 16.0f, Art::WithAlpha(sf::Color(255, 120, 40), 0.6f * heat));
        canvas.FillCircle(tip.x, tip.y, 8.0f, Art::WithAlpha(FlameHot, heat));
    }
}

void MechUpperArm(Canvas& canvas, Vec shoulder, Vec elbow)
{
    canvas.Capsule(shoulder, elbow, 26.0f, 22.0f, MechFrame, 3.0f, Ink);
    canvas.Disc(elbow, 18.0f, MechFrameDark, 3.0f, Ink);
    canvas.Disc(elbow, 7.0f, Hazard, 0.0f, Ink);
}

/// The drill arm's shoulder: an armoured housing on the cab's front corner.
void MechShoulder(Canvas& canvas, Vec shoulder, float tilt)
{
    canvas.Shape(Art::Placed({{-30.0f, -34.0f},
                              {26.0f, -38.0f},
                              {40.0f, -8.0f},
                              {30.0f, 26.0f},
                              {-26.0f, 28.0f},
                              {-38.0f, -4.0f}},
                             shoulder, tilt),
                 MechFrameDark, 4.0f, Ink);
    canvas.Shape(
        Art::Placed({{-24.0f, -30.0f}, {22.0f, -33.0f}, {30.0f, -18.0f}, {-30.0f, -14.0f}}, shoulder, tilt),
        MechPlate, 0.0f, Ink);
    canvas.Disc(shoulder, 11.0f, Hazard, 3.0f, Ink);
}

struct MechJoints
{
    Vec hip;
    Vec shoulder;
    Vec elbow;
    Vec jetNear;
    Vec jetFar;  ///< higher up and behind the near one
};

MechJoints MechJointsOf(const MechPose& pose, Vec foot)
{
    MechJoints joints;
    joints.hip = {foot.x + pose.bodyX, foot.y - MechHipHeight - pose.rise};
    joints.shoulder = Art::Place({84.0f, -92.0f}, joints.hip, pose.tilt);
    joints.elbow = Art::Along(joints.shoulder, pose.arm, 86.0f);
    joints.jetNear = Art::Place({-134.0f, -112.0f}, joints.hip, pose.tilt);
    joints.jetFar = Art::Place({-108.0f, -172.0f}, joints.hip, pose.tilt);
    return joints;
}

/// One mecha frame: the machine standing on foot (the middle of its ground line).
void DrawMech(Canvas& canvas, const MechPose& pose, Vec foot, const MechFx& fx)
{
    Noise jitter(fx.seed * 31u + 7u);
    const Vec shake(fx.shake * (jitter.Next() * 2.0f - 1.0f), fx.shake * (jitter.Next() * 2.0f - 1.0f));
    const Vec ground = foot;
    const MechJoints joints = MechJointsOf(pose, foot + shake);
    const float height = ground.y - joints.hip.y - MechHipHeight;

    // A shadow that shrinks as the machine rises.
    const float shadow = std::clamp(1.0f - height / 300.0f, 0.25f, 1.0f);
    for (int r = 0; r < 5; ++r)
    {
        canvas.FillPolygon(Art::Ellipse({joints.hip.x, ground.y - 2.0f}, (150.0f - 20.0f * r) * shadow,
                                        (18.0f - 2.5f * r) * shadow),
                           sf::Color(0, 0, 0, 22));
    }
    if (fx.blast > 0.0f)
    {
        Dust(canvas, joints.hip.x - 60.0f, ground.y, 170.0f * fx.blast, fx.blast, fx.seed + 3u);
    }
    if (fx.speed > 0.0f)
    {
        SpeedLines(canvas, joints.hip.x - 440.0f, joints.hip.x - 140.0f, joints.hip.y - 220.0f,
                   ground.y - 10.0f, fx.seed,
                   sf::Color(255, 255, 255, static_cast<sf::Uint8>(150 * fx.speed)));
    }

    const auto leg = [&](Vec footAt, sf::Color plate) {
        const Vec ankle(foot.x + footAt.x + shake.x, ground.y - MechAnkle - footAt.y);
        const Vec knee = Art::Bend(joints.hip, ankle, MechThighLength, MechShinLength, true);
        MechShin(canvas, knee, ankle, plate);
        MechThigh(canvas, joints.hip, knee, plate);
        MechFoot(canvas, ankle, plate);
    };

    // Far side first: the back leg in shade, the jets and their flames, then the hull, the near leg
    // and the drill arm in front.
    leg(pose.backFoot, MechPlateDark);
    const float jetAngle = pose.jet - pose.tilt;
    MechJet(canvas, joints.jetFar, jetAngle, pose.flame, fx.seed + 11u, true, true);
    MechJet(canvas, joints.jetNear, jetAngle, pose.flame, fx.seed + 12u, true, false);
    MechPelvis(canvas, joints.hip, pose.tilt);
    MechHull(canvas, joints.hip, pose.tilt, pose.eye);
    leg(pose.frontFoot, MechPlate);
    MechUpperArm(canvas, joints.shoulder, joints.elbow);
    MechDrill(canvas, joints.elbow, pose.drill, pose.spin, fx.strike ? 1.0f : 0.0f);
    MechShoulder(canvas, joints.shoulder, pose.tilt);

    const Vec drillDir(std::sin(pose.drill), std::cos(pose.drill));
    const Vec tip = joints.elbow + drillDir * (66.0f + 168.0f);
    if (fx.strike)
    {
        Sparks(canvas, tip, 110.0f, fx.seed + 5u, sf::Color(255, 214, 110));
        Noise chips(fx.seed + 6u);
        for (int i = 0; i < 8; ++i)
        {
            const Vec at = tip + Vec((chips.Next() - 0.3f) * 90.0f, (chips.Next() - 0.5f) * 90.0f);
            canvas.Shape(Art::Ellipse(at, 6.0f, 4.0f, chips.Next() * Pi), sf::Color(120, 104, 90), 2.0f, Ink);
        }
    }
    if (fx.brake)
    {
        Dust(canvas, foot.x + pose.frontFoot.x + 40.0f, ground.y, 70.0f, 0.8f, fx.seed + 8u);
        Sparks(canvas, {foot.x + pose.frontFoot.x + 60.0f, ground.y - 8.0f}, 40.0f, fx.seed + 9u,
               sf::Color(255, 214, 110));
    }
    if (fx.land > 0.0f)
    {
        GroundRing(canvas, {joints.hip.x, ground.y - 4.0f}, 120.0f + 160.0f * fx.land,
                   18.0f + 14.0f * fx.land, 6.0f * (1.2f - fx.land),
                   sf::Color(255, 236, 200, static_cast<sf::Uint8>(200 * (1.0f - fx.land * 0.6f))));
        Dust(canvas, joints.hip.x - 150.0f, ground.y, 60.0f, fx.land, fx.seed + 13u);
        Dust(canvas, joints.hip.x + 150.0f, ground.y, 60.0f, fx.land, fx.seed + 14u);
    }
    if (fx.steam > 0.0f)
    {
        Noise puff(fx.seed + 15u);
        for (int i = 0; i < 6; ++i)
        {
            const Vec at =
                Art::Place({-130.0f - puff.Next() * 60.0f * fx.steam, -120.0f - puff.Next() * 100.0f},
                           joints.hip, pose.tilt);
            canvas.FillCircle(at.x, at.y, 10.0f + 14.0f * fx.steam * puff.Next(),
                              sf::Color(230, 234, 240, static_cast<sf::Uint8>(150 * fx.steam)));
        }
    }
}

// Frames wide enough for the drill at full reach and the flames behind; the feet stand on a line
// near the bottom edge.
struct MechFraming
{
    int w = 600;
    int h = 470;
    float ground = 462.0f;  ///< the feet's line, pixels from the top
};

Clip MechClip(const std::string& name, const MechFraming& framing, const std::vector<MechPose>& poses,
              std::vector<float> durations, std::function<MechFx(int)> effects)
{
    Clip clip;
    clip.name = name;
    clip.frames = static_cast<int>(poses.size());
    clip.frameW = framing.w;
    clip.frameH = framing.h;
    clip.durations = std::move(durations);
    clip.pivot = {static_cast<float>(framing.w) * 0.5f, framing.ground - MechWheel};
    clip.draw = [poses, framing, effects](Canvas& canvas, int i) {
        DrawMech(canvas, poses[static_cast<size_t>(i)],
                 {static_cast<float>(framing.w) * 0.5f, framing.ground}, effects(i));
    };
    return clip;
}

/// A looping walk: each foot is planted for half the cycle, sliding back under the moving machine,
/// and swings forward in an arc for the other half; the hull bobs twice a cycle.
std::vector<MechPose> MechWalk(int frames, const MechPose& base, float stride, float lift)
{
    std::vector<MechPose> poses;
    for (int i = 0; i < frames; ++i)
    {
        const float phase = static_cast<float>(i) / static_cast<float>(frames);
        const auto footAt = [&](float offset, float home) {
            const float p = std::fmod(phase + offset, 1.0f);
            if (p < 0.5f)
            {
                return Vec(home + stride * (0.5f - 2.0f * p), 0.0f);
            }
            const float s = (p - 0.5f) * 2.0f;
            return Vec(home + stride * (Art::Ease(s) - 0.5f), lift * std::sin(Pi * s));
        };
        MechPose pose = base;
        pose.frontFoot = footAt(0.0f, base.frontFoot.x);
        pose.backFoot = footAt(0.5f, base.backFoot.x);
        pose.rise = base.rise - 10.0f * std::abs(std::sin(2.0f * Pi * phase));
        pose.tilt = base.tilt + 0.03f * std::sin(4.0f * Pi * phase);
        pose.arm = base.arm + 0.08f * std::sin(2.0f * Pi * phase);
        pose.drill = base.drill + 0.08f * std::sin(2.0f * Pi * phase);
        pose.spin = base.spin + 0.25f * static_cast<float>(i);
        poses.push_back(pose);
    }
    return poses;
}

std::vector<MechPose> MechKeys(int frames, const std::vector<std::pair<int, MechPose>>& keys)
{
    return Art::Keyed(frames, keys,
                      [](const MechPose& a, const MechPose& b, float t) { return Mix(a, b, t); });
}

/// The drill turns by step grooves a frame on top of what the keys say.
void Spin(std::vector<MechPose>& poses, float step)
{
    for (size_t i = 0; i < poses.size(); ++i)
    {
        poses[i].spin += step * static_cast<float>(i);
    }
}

std::vector<Clip> MechClips()
{
    const MechFraming stand;
    const MechFraming wide{860, 470, 462.0f};
    const MechFraming blast{640, 470, 462.0f};  ///< room for the jets' wash on the ground

    MechPose idle;
    MechPose sink = idle;
    sink.rise = -10.0f;
    sink.arm = 0.34f;
    sink.drill = 0.92f;
    sink.eye = 0.7f;
    sink.flame = 0.05f;

    std::vector<Clip> clips;
    {
        std::vector<MechPose> poses;
        for (int i = 0; i < 8; ++i)
        {
            const float t = 0.5f - 0.5f * std::cos(2.0f * Pi * static_cast<float>(i) / 8.0f);
            MechPose pose = Mix(idle, sink, t);
            pose.spin = 0.12f * static_cast<float>(i);
            pose.eye = 0.7f + 0.3f * (1.0f - t);
            poses.push_back(pose);
        }
        clips.push_back(MechClip("idle_sheet", stand, poses, Durations({{8, 0.12f}}), [](int i) {
            MechFx fx;
            fx.seed = 100u + static_cast<uint32_t>(i);
            return fx;
        }));
    }
    {
        MechPose march = idle;
        march.tilt = 0.08f;
        march.frontFoot.x = 30.0f;
        march.backFoot.x = -40.0f;
        march.arm = 0.3f;
        march.drill = 0.85f;
        clips.push_back(MechClip("walk_sheet", stand, MechWalk(12, march, 108.0f, 46.0f),
                                 Durations({{12, 0.09f}}), [](int i) {
                                     MechFx fx;
                                     fx.seed = 200u + static_cast<uint32_t>(i);
                                     return fx;
                                 }));
    }
    {
        // The strike: the drill drawn back and spun up, then driven forward to land on frame 8.
        MechPose cock = idle;
        cock.bodyX = -20.0f;
        cock.tilt = -0.12f;
        cock.rise = -16.0f;
        cock.arm = -0.7f;
        cock.drill = 1.25f;
        cock.frontFoot = {70.0f, 0.0f};
        cock.backFoot = {-70.0f, 0.0f};
        cock.eye = 1.3f;
        MechPose coiled = cock;
        coiled.bodyX = -30.0f;
        coiled.arm = -1.0f;
        coiled.drill = 1.4f;
        MechPose thrust = idle;
        thrust.bodyX = 40.0f;
        thrust.tilt = 0.22f;
        thrust.rise = -20.0f;
        thrust.frontFoot = {110.0f, 0.0f};
        thrust.backFoot = {-80.0f, 0.0f};
        thrust.arm = 1.45f;
        thrust.drill = 1.57f;
        thrust.eye = 1.6f;
        MechPose hold = thrust;
        hold.arm = 1.4f;
        hold.drill = 1.52f;
        std::vector<MechPose> poses =
            MechKeys(12, {{0, idle}, {3, cock}, {6, coiled}, {8, thrust}, {9, hold}, {11, idle}});
        Spin(poses, 0.35f);
        clips.push_back(MechClip("Att_basic", wide, poses,
                                 Durations({{3, 0.08f}, {4, 0.07f}, {1, 0.05f}, {2, 0.1f}, {2, 0.09f}}),
                                 [](int i) {
                                     MechFx fx;
                                     fx.seed = 300u + static_cast<uint32_t>(i);
                                     fx.strike = i == 8 || i == 9;
                                     fx.shake = i >= 4 && i <= 6 ? 3.0f : 0.0f;
                                     return fx;
                                 }));
    }
    {
        // The charge: crouched, drill levelled and jets turned back firing up; the rush from frame 11
        // to the stop on 17, then it straightens.
        MechPose brace = idle;
        brace.rise = -34.0f;
        brace.tilt = 0.1f;
        brace.bodyX = -16.0f;
        brace.frontFoot = {60.0f, 0.0f};
        brace.backFoot = {-90.0f, 0.0f};
        brace.arm = 1.2f;
        brace.drill = 1.57f;
        brace.jet = 1.2f;
        brace.flame = 0.25f;
        brace.eye = 1.3f;
        MechPose ready = brace;
        ready.flame = 0.6f;
        ready.rise = -40.0f;
        MechPose rush = brace;
        rush.bodyX = 24.0f;
        rush.tilt = 0.3f;
        rush.rise = -24.0f;
        rush.frontFoot = {90.0f, 14.0f};
        rush.backFoot = {-120.0f, 20.0f};
        rush.arm = 1.35f;
        rush.drill = 1.6f;
        rush.jet = 1.45f;
        rush.flame = 1.0f;
        rush.eye = 1.6f;
        MechPose stop = idle;
        stop.bodyX = -10.0f;
        stop.tilt = -0.18f;
        stop.rise = -30.0f;
        stop.frontFoot = {120.0f, 0.0f};
        stop.backFoot = {-40.0f, 0.0f};
        stop.arm = 0.9f;
        stop.drill = 1.3f;
        stop.jet = 0.6f;
        stop.flame = 0.1f;
        std::vector<MechPose> poses = MechKeys(
            20, {{0, idle}, {4, brace}, {10, ready}, {11, rush}, {16, rush}, {17, stop}, {19, idle}});
        Spin(poses, 0.45f);
        // The rush's flames flicker between two lengths.
        for (int i = 11; i <= 16; ++i)
        {
            poses[static_cast<size_t>(i)].flame = i % 2 == 0 ? 1.0f : 0.85f;
        }
        clips.push_back(MechClip("charge_sheet", wide, poses,
                                 Durations({{11, 0.07f}, {6, 0.08f}, {3, 0.09f}}), [](int i) {
                                     MechFx fx;
                                     fx.seed = 400u + static_cast<uint32_t>(i);
                                     fx.speed = i >= 11 && i <= 16 ? 1.0f : 0.0f;
                                     fx.brake = i == 17 || i == 18;
                                     fx.shake = i >= 6 && i <= 10 ? 2.0f + static_cast<float>(i - 6) : 0.0f;
                                     fx.steam = i >= 5 && i <= 10 ? 0.6f : 0.0f;
                                     return fx;
                                 }));
    }

    // The ground smash: crouch with the jets turned down, a rumble, the launch on 15, the rise from 19.
    MechPose squat = idle;
    squat.rise = -46.0f;
    squat.frontFoot = {62.0f, 0.0f};
    squat.backFoot = {-70.0f, 0.0f};
    squat.jet = 0.05f;
    squat.flame = 0.12f;
    squat.arm = 0.1f;
    squat.drill = 0.5f;
    squat.eye = 1.3f;
    MechPose primed = squat;
    primed.flame = 0.35f;
    primed.rise = -52.0f;
    MechPose launch = squat;
    launch.rise = 10.0f;
    launch.flame = 1.0f;
    launch.eye = 1.7f;
    launch.frontFoot = {40.0f, 0.0f};
    launch.backFoot = {-44.0f, 0.0f};
    MechPose airborne = launch;
    airborne.rise = 40.0f;
    airborne.frontFoot = {30.0f, 70.0f};
    airborne.backFoot = {-30.0f, 60.0f};
    airborne.arm = 0.25f;
    airborne.drill = 0.35f;
    airborne.tilt = 0.05f;
    {
        std::vector<MechPose> poses =
            MechKeys(22, {{0, idle}, {5, squat}, {14, primed}, {15, launch}, {19, airborne}});
        Spin(poses, 0.3f);
        for (int i = 19; i < 22; ++i)
        {
            poses[static_cast<size_t>(i)].flame = i % 2 == 0 ? 1.0f : 0.88f;
        }
        clips.push_back(
            MechClip("A2_P1", blast, poses, Durations({{15, 0.06f}, {4, 0.05f}, {3, 0.06f}}), [](int i) {
                MechFx fx;
                fx.seed = 500u + static_cast<uint32_t>(i);
                fx.steam = i >= 6 && i <= 14 ? 0.4f + 0.06f * static_cast<float>(i - 6) : 0.0f;
                fx.shake = i >= 8 && i <= 14 ? 3.0f : 0.0f;
                fx.blast = i >= 15 && i <= 19 ? 1.0f - 0.12f * static_cast<float>(i - 15) : 0.0f;
                return fx;
            }));
    }
    {
        std::vector<MechPose> poses;
        for (int i = 0; i < 6; ++i)
        {
            MechPose pose = airborne;
            const float phase = 2.0f * Pi * static_cast<float>(i) / 6.0f;
            pose.rise = 40.0f + 8.0f * std::sin(phase);
            pose.flame = 0.8f + 0.2f * std::abs(std::sin(phase * 1.5f));
            pose.frontFoot.y = 70.0f + 6.0f * std::sin(phase + 0.8f);
            pose.backFoot.y = 60.0f + 6.0f * std::sin(phase + 1.6f);
            pose.spin = 0.2f * static_cast<float>(i);
            pose.tilt = 0.05f + 0.03f * std::sin(phase);
            poses.push_back(pose);
        }
        clips.push_back(MechClip("A2_P2", blast, poses, Durations({{6, 0.07f}}), [](int i) {
            MechFx fx;
            fx.seed = 600u + static_cast<uint32_t>(i);
            return fx;
        }));
    }
    {
        MechPose impact = squat;
        impact.rise = -70.0f;
        impact.tilt = 0.12f;
        impact.frontFoot = {80.0f, 0.0f};
        impact.backFoot = {-86.0f, 0.0f};
        impact.flame = 0.0f;
        impact.jet = 0.2f;
        impact.arm = 0.7f;
        impact.drill = 1.1f;
        impact.eye = 1.6f;
        std::vector<MechPose> poses = MechKeys(10, {{0, impact}, {3, impact}, {9, idle}});
        poses[0].rise = -56.0f;
        clips.push_back(MechClip("A2_P3", stand, poses, Durations({{2, 0.06f}, {8, 0.08f}}), [](int i) {
            MechFx fx;
            fx.seed = 700u + static_cast<uint32_t>(i);
            fx.land = i < 5 ? static_cast<float>(i + 1) / 5.0f : 0.0f;
            fx.shake = i < 2 ? 4.0f : 0.0f;
            fx.steam = i >= 2 && i <= 6 ? 0.6f : 0.0f;
            return fx;
        }));
    }
    return clips;
}

std::vector<Part> MechParts()
{
    return {
        {"drill.png", [](Canvas& c, Vec at) { MechDrill(c, at - Vec(0.0f, 117.0f), 0.0f, 0.3f, 0.0f); }},
        {"jet1.png",
         [](Canvas& c, Vec at) { MechJet(c, at - Vec(0.0f, 10.0f), 0.0f, 0.0f, 1u, false, false); }},
        {"body1.png", [](Canvas& c, Vec at) { MechHull(c, at + Vec(0.0f, 127.0f), 0.0f, 0.4f); }},
        {"body2.png", [](Canvas& c, Vec at) { MechPelvis(c, at, 0.0f); }},
        {"jet2.png",
         [](Canvas& c, Vec at) {
             MechJet(c, at - Vec(0.0f, 10.0f), 0.0f, 0.0f, 2u, false, true);
             c.Line(at.x - 30.0f, at.y - 40.0f, at.x + 30.0f, at.y - 20.0f, 4.0f, Ink);
         }},
        {"legs.png",
         [](Canvas& c, Vec at) {
             const Vec hip = at - Vec(20.0f, 110.0f);
             const Vec ankle = at + Vec(0.0f, 80.0f);
             const Vec knee = Art::Bend(hip, ankle, MechThighLength, MechShinLength, true);
             MechShin(c, knee, ankle, MechPlate);
             MechThigh(c, hip, knee, MechPlate);
             MechFoot(c, ankle, MechPlate);
         }},
    };
}

// The final boss, drawn at 0.6 facing +x: a tall armoured swordsman with a long blade and a torn
// cape. Its body is a 30 px wheel under a 50 x 200 box, so its feet stand 30 / 0.6 sheet pixels
// below the body's origin; about 470 sheet pixels to the tip of his horn, some 280 on screen.
constexpr float KnightScale = 0.6f;
constexpr float KnightWheel = 30.0f / KnightScale;
constexpr float KnightThigh = 100.0f;
constexpr float KnightShin = 102.0f;
constexpr float KnightAnkle = 22.0f;
constexpr float KnightUpperArm = 78.0f;
constexpr float KnightForearm = 72.0f;
constexpr float BladeLength = 330.0f;

const sf::Color KnightSteel(74, 78, 98);
const sf::Color KnightSteelLight(138, 146, 172);
const sf::Color KnightSteelDark(40, 42, 56);
const sf::Color KnightCloth(150, 22, 42);
const sf::Color KnightClothDark(90, 12, 28);
const sf::Color KnightGold(206, 168, 86);
const sf::Color KnightLight(140, 238, 255);
const sf::Color BladeSteel(206, 216, 232);

struct KnightPose
{
    float hipX = 0.0f;         ///< the hip's shift toward +x from the frame's centre line, pixels
    float rise = 0.0f;         ///< the hip above the height the legs give it, pixels
    float torso = 0.06f;       ///< lean toward +x from upright, radians
    float head = 0.0f;         ///< extra tilt of the head on the torso
    float frontThigh = 0.16f;  ///< from straight down toward +x
    float frontKnee = 0.22f;   ///< the shin folds back by this much
    float backThigh = -0.22f;
    float backKnee = 0.16f;
    float frontArm = 0.35f;   ///< the sword arm, from straight down toward +x
    float frontElbow = 1.0f;  ///< the forearm folds forward by this much
    float backArm = -0.2f;    ///< the free arm, when the back hand is off the hilt
    float backElbow = 0.5f;
    float blade = 2.3f;     ///< from straight up toward +x, radians
    float twoHands = 1.0f;  ///< above 0.5 the back hand joins the front one on the grip
    float cape = 0.0f;      ///< the cape blown back (+) or forward, radians
    float glow = 0.35f;     ///< the blade's edge and the visor, 0 dim to 1 blazing
};

KnightPose Mix(const KnightPose& a, const KnightPose& b, float t)
{
    KnightPose pose;
    pose.hipX = Lerp(a.hipX, b.hipX, t);
    pose.rise = Lerp(a.rise, b.rise, t);
    pose.torso = Lerp(a.torso, b.torso, t);
    pose.head = Lerp(a.head, b.head, t);
    pose.frontThigh = Lerp(a.frontThigh, b.frontThigh, t);
    pose.frontKnee = Lerp(a.frontKnee, b.frontKnee, t);
    pose.backThigh = Lerp(a.backThigh, b.backThigh, t);
    pose.backKnee = Lerp(a.backKnee, b.backKnee, t);
    pose.frontArm = Lerp(a.frontArm, b.frontArm, t);
    pose.frontElbow = Lerp(a.frontElbow, b.frontElbow, t);
    pose.backArm = Lerp(a.backArm, b.backArm, t);
    pose.backElbow = Lerp(a.backElbow, b.backElbow, t);
    pose.blade = Lerp(a.blade, b.blade, t);
    pose.twoHands = Lerp(a.twoHands, b.twoHands, t);
    pose.cape = Lerp(a.cape, b.cape, t);
    pose.glow = Lerp(a.glow, b.glow, t);
    return pose;
}

std::vector<KnightPose> KnightKeys(int frames, const std::vector<std::pair<int, KnightPose>>& keys)
{
    return Art::Keyed(frames, keys,
                      [](const KnightPose& a, const KnightPose& b, float t) { return Mix(a, b, t); });
}

/// Hip height above the ground from the legs: the longer leg reaches the ground.
float KnightLegHeight(const KnightPose& pose)
{
    const auto reach = [](float thigh, float knee) {
        return KnightThigh * std::cos(thigh) + KnightShin * std::cos(thigh - knee);
    };
    return std::max(reach(pose.frontThigh, pose.frontKnee), reach(pose.backThigh, pose.backKnee)) +
           KnightAnkle;
}

struct KnightJoints
{
    Vec hip;
    Vec neck;
    Vec shoulder;
    Vec backShoulder;
    Vec elbow;
    Vec hand;  ///< the front hand on the grip, just under the guard
    Vec backElbow;
    Vec backHand;
};

KnightJoints KnightJointsOf(const KnightPose& pose, Vec hip)
{
    KnightJoints j;
    j.hip = hip;
    j.neck = Art::Up(hip, pose.torso, 150.0f);
    j.shoulder = Art::Place({8.0f, -124.0f}, hip, pose.torso);
    j.backShoulder = Art::Place({-14.0f, -128.0f}, hip, pose.torso);
    j.elbow = Art::Along(j.shoulder, pose.frontArm, KnightUpperArm);
    j.hand = Art::Along(j.elbow, pose.frontArm + pose.frontElbow, KnightForearm);
    if (pose.twoHands > 0.5f)
    {
        j.backHand = Art::Up(j.hand, pose.blade, -26.0f);
        const Vec a = Art::Bend(j.backShoulder, j.backHand, KnightUpperArm, KnightForearm, true);
        const Vec b = Art::Bend(j.backShoulder, j.backHand, KnightUpperArm, KnightForearm, false);
        j.backElbow = a.y > b.y ? a : b;
        const Vec d = j.backHand - j.backElbow;
        const float length = std::hypot(d.x, d.y);
        j.backHand = j.backElbow + d * (std::min(length, KnightForearm) / std::max(0.001f, length));
    }
    else
    {
        j.backElbow = Art::Along(j.backShoulder, pose.backArm, KnightUpperArm);
        j.backHand = Art::Along(j.backElbow, pose.backArm + pose.backElbow, KnightForearm);
    }
    return j;
}

/// The long blade from the grip at hilt along angle (from straight up toward +x): a wrapped grip and
/// a pommel behind the hand, a gold guard, then a single-edged blade whose edge burns with glow.
void KnightBlade(Canvas& canvas, Vec hilt, float angle, float glow)
{
    const Vec dir(std::sin(angle), -std::cos(angle));
    const Vec across(-dir.y, dir.x);  // toward the edge
    const Vec guard = hilt + dir * 16.0f;
    const Vec pommel = hilt - dir * 50.0f;
    canvas.Capsule(pommel, guard, 6.0f, 6.0f, KnightSteelDark, 2.0f, Ink);
    canvas.Disc(pommel, 9.0f, KnightGold, 2.5f, Ink);
    canvas.FillCircle(pommel.x, pommel.y, 4.0f, Art::Mix(KnightLight, sf::Color::White, 0.3f));
    const Vec tip = guard + dir * BladeLength;
    const Vec belly = guard + dir * (BladeLength * 0.8f);
    canvas.Shape(
        {guard + across * 15.0f, belly + across * 14.0f, tip, belly - across * 9.0f, guard - across * 11.0f},
        BladeSteel, 3.0f, Ink);
    // The spine's shade and a fuller groove down the flat.
    canvas.FillPolygon(
        {guard - across * 11.0f, belly - across * 9.0f, tip, belly - across * 2.0f, guard - across * 3.0f},
        Art::WithAlpha(sf::Color(120, 130, 150), 0.8f));
    const Vec fullerEnd = guard + dir * (BladeLength * 0.62f);
    canvas.Line(guard.x + dir.x * 10.0f, guard.y + dir.y * 10.0f, fullerEnd.x, fullerEnd.y, 4.0f,
                sf::Color(90, 100, 124));
    // The burning edge.
    const sf::Color edge = Art::Mix(BladeSteel, KnightLight, 0.4f + 0.6f * glow);
    const Vec e0 = guard + across * 13.0f;
    const Vec e1 = belly + across * 12.0f;
    if (glow > 0.5f)
    {
        canvas.Line(e0.x, e0.y, e1.x, e1.y, 12.0f * glow, Art::WithAlpha(KnightLight, 0.3f));
        canvas.Line(e1.x, e1.y, tip.x, tip.y, 10.0f * glow, Art::WithAlpha(KnightLight, 0.3f));
    }
    canvas.Line(e0.x, e0.y, e1.x, e1.y, 4.0f, edge);
    canvas.Line(e1.x, e1.y, tip.x, tip.y, 3.0f, edge);
    // The guard: a bar across with swept ends.
    canvas.Shape({guard + across * 30.0f - dir * 4.0f, guard + across * 36.0f + dir * 8.0f,
                  guard + dir * 6.0f, guard - across * 28.0f + dir * 8.0f,
                  guard - across * 24.0f - dir * 6.0f},
                 KnightGold, 2.5f, Ink);
}

/// The blade's sweep from angle from to angle to about the hand, as a pale band of light.
void BladeTrail(Canvas& canvas, Vec hand, float from, float to, float alpha)
{
    // A crescent: thin where the blade was, widest at the blade, brightest along the tip's path.
    const int steps = 18;
    const auto crescent = [&](float outer, float thickness) {
        std::vector<Vec> points;
        for (int i = 0; i <= steps; ++i)
        {
            points.push_back(Art::Up(hand, from + (to - from) * static_cast<float>(i) / steps, outer));
        }
        for (int i = steps; i >= 0; --i)
        {
            const float t = static_cast<float>(i) / steps;
            points.push_back(Art::Up(hand, from + (to - from) * t, outer - thickness * t * t));
        }
        return points;
    };
    canvas.FillPolygon(crescent(BladeLength + 20.0f, BladeLength * 0.75f),
                       Art::WithAlpha(KnightLight, 0.25f * alpha));
    canvas.FillPolygon(crescent(BladeLength + 20.0f, BladeLength * 0.35f),
                       Art::WithAlpha(KnightLight, 0.45f * alpha));
    canvas.FillPolygon(crescent(BladeLength + 20.0f, 26.0f), Art::WithAlpha(sf::Color::White, 0.85f * alpha));
}

void KnightFoot(Canvas& canvas, Vec ankle, float tilt, sf::Color plate)
{
    canvas.Shape(
        Art::Placed({{-18.0f, -10.0f}, {20.0f, -6.0f}, {58.0f, 14.0f}, {56.0f, 22.0f}, {-22.0f, 22.0f}},
                    ankle, tilt),
        plate, 3.0f, Ink);
    canvas.Shape(Art::Placed({{-22.0f, 16.0f}, {56.0f, 16.0f}, {58.0f, 22.0f}, {-22.0f, 22.0f}}, ankle, tilt),
                 KnightSteelDark, 0.0f, Ink);
}

void KnightThighPart(Canvas& canvas, Vec hip, Vec knee, sf::Color plate)
{
    canvas.Capsule(hip, knee, 22.0f, 18.0f, KnightSteelDark, 3.0f, Ink);
    const Vec d = knee - hip;
    const float angle = std::atan2(-d.x, d.y);
    canvas.Shape(Art::Placed({{-20.0f, 4.0f}, {22.0f, 0.0f}, {20.0f, 78.0f}, {-16.0f, 86.0f}}, hip, angle),
                 plate, 3.0f, Ink);
    const Vec a = Art::Place({-14.0f, 40.0f}, hip, angle);
    const Vec b = Art::Place({18.0f, 38.0f}, hip, angle);
    canvas.Line(a.x, a.y, b.x, b.y, 3.0f, Ink);
}

void KnightShinPart(Canvas& canvas, Vec knee, Vec ankle, sf::Color plate)
{
    canvas.Capsule(knee, ankle, 18.0f, 13.0f, plate, 3.0f, Ink);
    const Vec d = ankle - knee;
    const float angle = std::atan2(-d.x, d.y);
    canvas.Shape(Art::Placed({{4.0f, 8.0f}, {20.0f, 12.0f}, {14.0f, 84.0f}, {6.0f, 90.0f}}, knee, angle),
                 KnightSteelLight, 0.0f, Ink);
    // The knee cop with its spike.
    canvas.Shape(
        Art::Placed({{-14.0f, -16.0f}, {22.0f, -14.0f}, {40.0f, 0.0f}, {22.0f, 14.0f}, {-14.0f, 14.0f}}, knee,
                    angle),
        KnightSteelLight, 3.0f, Ink);
    canvas.FillCircle(knee.x, knee.y, 5.0f, KnightGold);
}

void KnightHips(Canvas& canvas, Vec hip, float lean)
{
    canvas.Shape(Art::Placed({{-34.0f, -26.0f}, {32.0f, -26.0f}, {42.0f, 20.0f}, {-44.0f, 20.0f}}, hip, lean),
                 KnightSteel, 3.0f, Ink);
    canvas.Shape(
        Art::Placed({{-36.0f, -28.0f}, {34.0f, -28.0f}, {34.0f, -16.0f}, {-36.0f, -16.0f}}, hip, lean),
        KnightCloth, 2.0f, Ink);
    canvas.FillPolygon(Art::Ellipse(Art::Place({4.0f, -22.0f}, hip, lean), 9.0f, 7.0f, lean), KnightGold);
}

/// The tabard flap hanging from the belt in front, swinging with the front thigh.
void KnightTabard(Canvas& canvas, Vec hip, float lean, float swing)
{
    const float angle = lean * 0.3f + swing * 0.6f;
    canvas.Shape(
        Art::Placed({{-8.0f, -18.0f}, {30.0f, -18.0f}, {26.0f, 80.0f}, {12.0f, 96.0f}, {-4.0f, 82.0f}}, hip,
                    angle),
        KnightCloth, 3.0f, Ink);
    canvas.Shape(Art::Placed({{0.0f, 70.0f}, {24.0f, 70.0f}, {22.0f, 80.0f}, {12.0f, 92.0f}, {2.0f, 80.0f}},
                             hip, angle),
                 KnightGold, 0.0f, Ink);
}

void KnightTorso(Canvas& canvas, Vec hip, float lean, float glow)
{
    canvas.Shape(Art::Placed({{-32.0f, -20.0f},
                              {30.0f, -20.0f},
                              {44.0f, -70.0f},
                              {54.0f, -120.0f},
                              {36.0f, -150.0f},
                              {-40.0f, -152.0f},
                              {-56.0f, -118.0f},
                              {-44.0f, -64.0f}},
                             hip, lean),
                 KnightSteel, 4.0f, Ink);
    // A raised ridge and the plate's lit side.
    canvas.Shape(Art::Placed({{12.0f, -26.0f},
                              {30.0f, -24.0f},
                              {46.0f, -72.0f},
                              {54.0f, -118.0f},
                              {38.0f, -146.0f},
                              {22.0f, -120.0f},
                              {20.0f, -70.0f}},
                             hip, lean),
                 KnightSteelLight, 0.0f, Ink);
    for (const float y : {-62.0f, -92.0f})
    {
        const Vec a = Art::Place({-42.0f, y}, hip, lean);
        const Vec b = Art::Place({44.0f, y - 4.0f}, hip, lean);
        canvas.Line(a.x, a.y, b.x, b.y, 3.0f, Ink);
    }
    // The core in the chest, lit like the blade.
    const Vec core = Art::Place({26.0f, -108.0f}, hip, lean);
    canvas.Disc(core, 9.0f, KnightGold, 3.0f, Ink);
    canvas.Glow(core, 5.0f, Art::Mix(KnightLight, sf::Color::White, glow * 0.5f));
}

void KnightHead(Canvas& canvas, Vec neck, float tilt, float glow)
{
    const auto at = [&](float x, float y) { return Art::Place({x, y}, neck, tilt); };
    // The plume streaming back from the crown.
    canvas.Shape(Art::Placed({{-6.0f, -62.0f},
                              {-30.0f, -66.0f},
                              {-78.0f, -40.0f},
                              {-96.0f, -8.0f},
                              {-58.0f, -30.0f},
                              {-20.0f, -40.0f}},
                             neck, tilt),
                 KnightCloth, 3.0f, Ink);
    canvas.Shape(Art::Placed({{-26.0f, 6.0f},
                              {-30.0f, -40.0f},
                              {-14.0f, -66.0f},
                              {10.0f, -80.0f},
                              {22.0f, -60.0f},
                              {34.0f, -30.0f},
                              {36.0f, 4.0f},
                              {14.0f, 14.0f}},
                             neck, tilt),
                 KnightSteel, 4.0f, Ink);
    canvas.Shape(Art::Placed({{6.0f, -74.0f},
                              {22.0f, -60.0f},
                              {34.0f, -30.0f},
                              {36.0f, 4.0f},
                              {20.0f, 10.0f},
                              {16.0f, -40.0f}},
                             neck, tilt),
                 KnightSteelLight, 0.0f, Ink);
    // A swept horn on the brow.
    canvas.Shape(
        Art::Placed({{12.0f, -58.0f}, {30.0f, -70.0f}, {62.0f, -104.0f}, {30.0f, -56.0f}}, neck, tilt),
        KnightGold, 3.0f, Ink);
    // The visor: a burning slit across the face and a short one down it.
    canvas.Shape(Art::Placed({{4.0f, -34.0f}, {38.0f, -34.0f}, {38.0f, -24.0f}, {4.0f, -24.0f}}, neck, tilt),
                 Ink, 0.0f, Ink);
    canvas.Shape(Art::Placed({{24.0f, -26.0f}, {32.0f, -26.0f}, {30.0f, -6.0f}, {24.0f, -6.0f}}, neck, tilt),
                 Ink, 0.0f, Ink);
    const sf::Color light = Art::Mix(KnightLight, sf::Color::White, glow * 0.6f);
    canvas.Line(at(8.0f, -29.0f).x, at(8.0f, -29.0f).y, at(35.0f, -29.0f).x, at(35.0f, -29.0f).y, 4.0f,
                light);
    canvas.Glow(at(28.0f, -29.0f), 4.0f + 2.0f * glow, light);
}

void KnightPauldron(Canvas& canvas, Vec shoulder, float lean)
{
    for (int plate = 2; plate >= 0; --plate)
    {
        const float y = static_cast<float>(plate) * 11.2f;
        canvas.Shape(Art::Placed({{-28.8f, -11.2f + y},
                                  {-8.0f, -27.2f + y},
                                  {24.0f, -24.0f + y},
                                  {35.2f, -4.8f + y},
                                  {24.0f, 8.0f + y},
                                  {-24.0f, 8.0f + y}},
                                 shoulder, lean),
                     plate == 0 ? KnightSteelLight : KnightSteel, 3.0f, Ink);
    }
    canvas.Shape(Art::Placed({{-9.6f, -24.0f}, {0.0f, -48.0f}, {8.0f, -24.0f}}, shoulder, lean), KnightGold,
                 2.5f, Ink);
}

void KnightUpperArmPart(Canvas& canvas, Vec shoulder, Vec elbow, sf::Color plate)
{
    canvas.Capsule(shoulder, elbow, 15.0f, 13.0f, plate, 3.0f, Ink);
}

void KnightForearmPart(Canvas& canvas, Vec elbow, Vec hand, sf::Color plate)
{
    const Vec d = hand - elbow;
    const float length = std::max(0.001f, std::hypot(d.x, d.y));
    const Vec cuff = elbow + d * (0.55f);
    canvas.Capsule(elbow, hand, 13.0f, 12.0f, KnightSteelDark, 3.0f, Ink);
    canvas.Capsule(cuff, hand - d * (6.0f / length), 17.0f, 15.0f, plate, 3.0f, Ink);
    canvas.Disc(elbow, 12.0f, KnightSteelLight, 3.0f, Ink);
}

void KnightHand(Canvas& canvas, Vec hand, sf::Color plate)
{
    canvas.Disc(hand, 13.0f, plate, 3.0f, Ink);
    canvas.FillCircle(hand.x + 3.0f, hand.y - 3.0f, 5.0f, KnightSteelLight);
}

/// The cape from the back of the shoulders, falling to the knees behind, its torn hem blown back
/// by swing (radians).
void KnightCape(Canvas& canvas, const KnightJoints& j, float lean, float swing, float flutter)
{
    const Vec top = Art::Place({-30.0f, -140.0f}, j.hip, lean);
    const Vec neck = Art::Place({-6.0f, -148.0f}, j.hip, lean);
    const float fall = 250.0f;
    const float back = swing + 0.18f;
    std::vector<Vec> cape = {neck, top};
    const Vec hemCentre = Art::Along(top, -back, fall);
    const Vec side(std::cos(back), -std::sin(back));  // along the hem
    for (int k = 0; k <= 6; ++k)
    {
        const float u = static_cast<float>(k) / 6.0f;
        const float ragged = (k % 2 == 0 ? 0.0f : -26.0f) + 8.0f * std::sin(flutter + static_cast<float>(k));
        cape.push_back(hemCentre + side * (-70.0f + 110.0f * u) + Vec(0.0f, ragged) * std::cos(back));
    }
    cape.push_back(Art::Place({10.0f, -100.0f}, j.hip, lean));
    canvas.Shape(cape, KnightClothDark, 3.0f, Ink);
    // A lit fold down the middle.
    canvas.FillPolygon(
        {top, Art::Along(top, -back + 0.05f, fall * 0.9f), Art::Along(top, -back - 0.1f, fall * 0.85f)},
        Art::WithAlpha(KnightCloth, 0.8f));
}

/// The swordsman with his hip at hip.
void DrawKnightAt(Canvas& canvas, const KnightPose& pose, Vec hip, float flutter)
{
    const KnightJoints j = KnightJointsOf(pose, hip);
    const auto leg = [&](float thigh, float knee, sf::Color plate, float ground) {
        const Vec kneeAt = Art::Along(hip, thigh, KnightThigh);
        Vec ankle = Art::Along(kneeAt, thigh - knee, KnightShin);
        ankle.y = std::min(ankle.y, ground - KnightAnkle);
        KnightThighPart(canvas, hip, kneeAt, plate);
        KnightShinPart(canvas, kneeAt, ankle, plate);
        KnightFoot(canvas, ankle, std::clamp((thigh - knee) * 0.6f, -0.9f, 0.9f), plate);
    };
    const float ground = hip.y + KnightLegHeight(pose) + pose.rise;

    KnightCape(canvas, j, pose.torso, pose.cape, flutter);
    if (pose.twoHands <= 0.5f)
    {
        KnightUpperArmPart(canvas, j.backShoulder, j.backElbow, KnightSteelDark);
        KnightForearmPart(canvas, j.backElbow, j.backHand, KnightSteel);
        KnightHand(canvas, j.backHand, KnightSteelDark);
    }
    leg(pose.backThigh, pose.backKnee, KnightSteelDark, ground);
    KnightHips(canvas, hip, pose.torso);
    KnightTorso(canvas, hip, pose.torso, pose.glow);
    KnightHead(canvas, j.neck, pose.torso + pose.head, pose.glow);
    leg(pose.frontThigh, pose.frontKnee, KnightSteel, ground);
    KnightTabard(canvas, hip, pose.torso, pose.frontThigh);
    if (pose.twoHands > 0.5f)
    {
        KnightUpperArmPart(canvas, j.backShoulder, j.backElbow, KnightSteelDark);
        KnightForearmPart(canvas, j.backElbow, j.backHand, KnightSteel);
    }
    KnightBlade(canvas, j.hand, pose.blade, pose.glow);
    if (pose.twoHands > 0.5f)
    {
        KnightHand(canvas, j.backHand, KnightSteelDark);
    }
    KnightUpperArmPart(canvas, j.shoulder, j.elbow, KnightSteel);
    KnightForearmPart(canvas, j.elbow, j.hand, KnightSteelLight);
    KnightHand(canvas, j.hand, KnightSteel);
    KnightPauldron(canvas, j.shoulder, pose.torso);
}

/// The hip of a pose standing on foot (the middle of its ground line).
Vec KnightHipOn(const KnightPose& pose, Vec foot)
{
    return {foot.x + pose.hipX, foot.y - KnightLegHeight(pose) - pose.rise};
}

/// What a swordsman frame shows around him.
struct KnightFx
{
    float trailFrom = 0.0f;  ///< the blade's angle the frame before; a trail when it differs enough
    bool trail = false;
    float dissolve = 0.0f;  ///< 0 whole, 1 gone to light
    bool upward = true;     ///< the dissolve's front runs from the feet up, else from the head down
    float column = 0.0f;    ///< a column of light standing where he is, 0..1
    float motes = 0.0f;     ///< sparks of light drifting around him, 0..1
    float gather = 0.0f;    ///< motes drawn inward toward the middle, 0..1
    float dust = 0.0f;      ///< dust at the feet, 0..1
    float sparks = 0.0f;    ///< sparks where the blade's tip touches the ground, 0..1
    float ring = 0.0f;      ///< a shock ring on the ground spreading, 0..1 (0 none)
    float aura = 0.0f;      ///< crackling light about the blade, 0..1
    uint32_t seed = 1;
};

float Hash(int x, int y, uint32_t seed)
{
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65536.0f;
}

/// Turns the figure to light: behind a front sweeping through it the pixels are gone, at the front
/// they burn, ahead of it they are tinted toward the light as the amount grows.
void Dissolve(Canvas& figure, float amount, bool upward, uint32_t seed)
{
    if (amount <= 0.0f)
    {
        return;
    }
    const sf::IntRect box = figure.DrawnBounds();
    if (box.width <= 0)
    {
        return;
    }
    const float edge = amount * 1.3f - 0.15f;
    for (int y = box.top; y < box.top + box.height; ++y)
    {
        const float fromFeet = static_cast<float>(box.top + box.height - y) / static_cast<float>(box.height);
        const float s = upward ? fromFeet : 1.0f - fromFeet;
        for (int x = box.left; x < box.left + box.width; ++x)
        {
            const sf::Color c = figure.image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.a == 0)
            {
                continue;
            }
            const float level = s + 0.16f * Hash(x / 4, y / 4, seed);
            sf::Color out;
            if (level < edge)
            {
                out = sf::Color::Transparent;
            }
            else if (level < edge + 0.1f)
            {
                out = Art::WithAlpha(Art::Mix(KnightLight, sf::Color::White, 0.5f), c.a / 255.0f);
            }
            else
            {
                out = Art::Mix(c, KnightLight, std::min(0.7f, amount * 0.8f));
                out.a = c.a;
            }
            figure.image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), out);
        }
    }
}

void LightColumn(Canvas& canvas, float x, float top, float bottom, float strength)
{
    const float half = 20.0f + 70.0f * strength;
    for (int ring = 4; ring >= 1; --ring)
    {
        const float w = half * static_cast<float>(ring) / 4.0f;
        canvas.FillRect(static_cast<int>(x - w), static_cast<int>(top), static_cast<int>(w * 2.0f),
                        static_cast<int>(bottom - top), Art::WithAlpha(KnightLight, 0.12f * strength));
    }
    canvas.FillRect(static_cast<int>(x - 4.0f - 6.0f * strength), static_cast<int>(top),
                    static_cast<int>(8.0f + 12.0f * strength), static_cast<int>(bottom - top),
                    Art::WithAlpha(sf::Color::White, 0.7f * strength));
}

void Motes(Canvas& canvas, Vec centre, float spreadX, float spreadY, float amount, float gather,
           uint32_t seed)
{
    Noise noise(seed);
    const int count = static_cast<int>(50.0f * amount);
    for (int i = 0; i < count; ++i)
    {
        Vec offset((noise.Next() * 2.0f - 1.0f) * spreadX, (noise.Next() * 2.0f - 1.0f) * spreadY);
        offset *= 1.0f - 0.8f * gather;
        const Vec at = centre + offset;
        const float size = 2.0f + 4.0f * noise.Next();
        canvas.FillCircle(at.x, at.y, size * 2.2f, Art::WithAlpha(KnightLight, 0.25f));
        canvas.FillCircle(at.x, at.y, size, Art::Mix(KnightLight, sf::Color::White, 0.6f));
    }
}

/// Zig-zag arcs of light about the blade.
void Crackle(Canvas& canvas, Vec hand, float angle, float amount, uint32_t seed)
{
    Noise noise(seed);
    for (int arc = 0; arc < static_cast<int>(2.0f + 4.0f * amount); ++arc)
    {
        Vec at = Art::Up(hand, angle, 40.0f + noise.Next() * BladeLength);
        for (int k = 0; k < 5; ++k)
        {
            const Vec next =
                at + Vec((noise.Next() * 2.0f - 1.0f) * 30.0f, (noise.Next() * 2.0f - 1.0f) * 30.0f);
            canvas.Line(at.x, at.y, next.x, next.y, 5.0f, Art::WithAlpha(KnightLight, 0.4f));
            canvas.Line(at.x, at.y, next.x, next.y, 2.0f, sf::Color::White);
            at = next;
        }
    }
}

/// One swordsman frame: the figure with its hip at hip, on a ground line at ground (pixels from the
/// frame's top), with the frame's effects.
void DrawKnightFrame(Canvas& canvas, const KnightPose& pose, Vec hip, float ground, const KnightFx& fx)
{
    const KnightJoints j = KnightJointsOf(pose, hip);
    const float flutter = static_cast<float>(fx.seed % 97u) * 0.7f;
    Canvas figure(canvas.Width(), canvas.Height());
    DrawKnightAt(figure, pose, hip, flutter);
    Dissolve(figure, fx.dissolve, fx.upward, fx.seed);

    // Behind him: the shadow, the column of light, the trail of the swing, the shock ring.
    if (ground < static_cast<float>(canvas.Height()) && fx.dissolve < 0.9f)
    {
        for (int r = 0; r < 4; ++r)
        {
            canvas.FillPolygon(Art::Ellipse({hip.x, ground - 2.0f}, 90.0f - 16.0f * r, 12.0f - 2.0f * r),
                               sf::Color(0, 0, 0, static_cast<sf::Uint8>(24.0f * (1.0f - fx.dissolve))));
        }
    }
    if (fx.column > 0.0f)
    {
        LightColumn(canvas, hip.x, 0.0f, ground, fx.column);
    }
    if (fx.trail)
    {
        BladeTrail(canvas, j.hand, fx.trailFrom, pose.blade, 1.0f);
    }
    if (fx.ring > 0.0f)
    {
        GroundRing(canvas, {hip.x + 40.0f, ground - 4.0f}, 80.0f + 340.0f * fx.ring, 14.0f + 16.0f * fx.ring,
                   8.0f * (1.1f - fx.ring),
                   Art::WithAlpha(Art::Mix(KnightLight, sf::Color::White, 0.4f), 1.0f - 0.7f * fx.ring));
    }

    canvas.Stamp(figure, hip, hip);

    if (fx.aura > 0.0f)
    {
        Crackle(canvas, j.hand, pose.blade, fx.aura, fx.seed + 3u);
    }
    if (fx.motes > 0.0f)
    {
        Motes(canvas, hip - Vec(0.0f, 120.0f), 120.0f, 200.0f, fx.motes, fx.gather, fx.seed + 5u);
    }
    if (fx.dust > 0.0f)
    {
        Dust(canvas, hip.x + 60.0f, ground, 110.0f, fx.dust, fx.seed + 7u);
    }
    if (fx.sparks > 0.0f)
    {
        const Vec tip = Art::Up(j.hand, pose.blade, BladeLength + 16.0f);
        Sparks(canvas, {tip.x, std::min(tip.y, ground - 6.0f)}, 60.0f * fx.sparks, fx.seed + 9u,
               Art::Mix(KnightLight, sf::Color(255, 230, 160), 0.6f));
    }
}

// A standing sheet pivots a wheel radius above the feet; a sheet of a body in the air (the dash,
// the spin) pivots at the frame's middle, where his body's centre is drawn.
struct KnightFraming
{
    int w = 720;
    int h = 600;
    bool standing = true;

    [[nodiscard]] float Ground() const { return static_cast<float>(h) - 10.0f; }
    [[nodiscard]] Vec Pivot() const
    {
        return standing ? Vec(static_cast<float>(w) * 0.5f, Ground() - KnightWheel)
                        : Vec(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    }
};

Clip KnightClip(const std::string& name, const KnightFraming& framing, const std::vector<KnightPose>& poses,
                std::vector<float> durations, std::function<KnightFx(int)> effects)
{
    Clip clip;
    clip.name = name;
    clip.frames = static_cast<int>(poses.size());
    clip.frameW = framing.w;
    clip.frameH = framing.h;
    clip.durations = std::move(durations);
    clip.pivot = framing.Pivot();
    clip.draw = [poses, framing, effects](Canvas& canvas, int i) {
        const KnightPose& pose = poses[static_cast<size_t>(i)];
        KnightFx fx = effects(i);
        if (i > 0 && std::abs(pose.blade - poses[static_cast<size_t>(i - 1)].blade) > 0.5f && fx.trail)
        {
            fx.trailFrom = poses[static_cast<size_t>(i - 1)].blade;
        }
        else
        {
            fx.trail = false;
        }
        const Vec foot(static_cast<float>(framing.w) * 0.5f, framing.Ground());
        DrawKnightFrame(canvas, pose, KnightHipOn(pose, foot), framing.Ground(), fx);
    };
    return clip;
}

/// Pixels on a side of the canvas a figure in the air is drawn on upright before it is turned: room
/// for him and his blade held straight out.
constexpr unsigned UprightSide = 1000;

/// A figure turning in the air about his middle, for the spin: drawn upright, then turned by angle
/// about the body's centre, which lands on the frame's pivot.
Clip KnightSpinClip(const std::string& name, const KnightFraming& framing,
                    const std::vector<KnightPose>& poses, const std::vector<float>& angles,
                    std::vector<float> durations, std::function<KnightFx(int)> effects,
                    std::function<float(int)> ring)
{
    Clip clip;
    clip.name = name;
    clip.frames = static_cast<int>(poses.size());
    clip.frameW = framing.w;
    clip.frameH = framing.h;
    clip.durations = std::move(durations);
    clip.pivot = framing.Pivot();
    clip.draw = [poses, angles, framing, effects, ring](Canvas& canvas, int i) {
        const KnightPose& pose = poses[static_cast<size_t>(i)];
        const KnightFx fx = effects(i);
        const Vec centre = framing.Pivot();
        // Drawn upright on a canvas of its own with the body's centre (a little above the hip) in
        // the middle, then turned onto the frame.
        Canvas upright(UprightSide, UprightSide);
        const Vec middle(static_cast<float>(UprightSide) * 0.5f, static_cast<float>(UprightSide) * 0.5f);
        DrawKnightFrame(upright, pose, middle + Vec(0.0f, 60.0f), static_cast<float>(UprightSide) * 4.0f, fx);
        const float whirl = ring(i);
        if (whirl > 0.0f)
        {
            // The blade's sweep as a ring of light where its edge passes.
            for (int k = 0; k < 3; ++k)
            {
                const float radius = 330.0f + 26.0f * static_cast<float>(k);
                GroundRing(canvas, centre, radius, radius, 18.0f - 4.0f * static_cast<float>(k),
                           Art::WithAlpha(KnightLight, whirl * (0.16f + 0.06f * static_cast<float>(k))));
            }
            const float a = angles[static_cast<size_t>(i)];
            for (int k = 0; k < 10; ++k)
            {
                const float u0 = a - 1.6f + 0.14f * static_cast<float>(k);
                const float u1 = u0 + 0.14f;
                const Vec p0 = centre + Vec(std::cos(u0), std::sin(u0)) * 370.0f;
                const Vec p1 = centre + Vec(std::cos(u1), std::sin(u1)) * 370.0f;
                canvas.Line(p0.x, p0.y, p1.x, p1.y, 3.0f + 0.8f * static_cast<float>(k),
                            Art::WithAlpha(sf::Color::White, whirl * 0.08f * static_cast<float>(k)));
            }
        }
        canvas.Stamp(upright, middle, centre, angles[static_cast<size_t>(i)]);
    };
    return clip;
}

/// The hit effect drawn on the player: two crossed cuts of light flaring and fading, looping.
void SlashEffect(Canvas& canvas, int i)
{
    const Vec c(static_cast<float>(canvas.Width()) * 0.5f, static_cast<float>(canvas.Height()) * 0.5f);
    const float t = static_cast<float>(i) / 6.0f;
    const float pulse = 0.6f + 0.4f * std::cos(2.0f * Pi * t);
    Noise noise(8000u + static_cast<uint32_t>(i));
    canvas.FillCircle(c.x, c.y, 70.0f * pulse, Art::WithAlpha(KnightLight, 0.25f));
    canvas.FillCircle(c.x, c.y, 40.0f * pulse, Art::WithAlpha(sf::Color::White, 0.5f));
    for (int ray = 0; ray < 12; ++ray)
    {
        const float angle = static_cast<float>(ray) * Pi / 6.0f + t * 0.5f;
        const float length = (70.0f + 70.0f * noise.Next()) * pulse;
        const Vec tip = Art::Up(c, angle, length);
        canvas.Line(c.x, c.y, tip.x, tip.y, 3.0f, Art::WithAlpha(KnightLight, 0.8f));
    }
    for (const float angle : {0.8f, -0.7f})
    {
        const float length = 150.0f * (0.8f + 0.2f * pulse);
        const Vec a = Art::Up(c, angle, length);
        const Vec b = Art::Up(c, angle + Pi, length);
        const Vec across = Art::Up({0.0f, 0.0f}, angle + Pi * 0.5f, 1.0f);
        canvas.FillPolygon({a, c + across * 18.0f * pulse, b, c - across * 18.0f * pulse},
                           Art::WithAlpha(KnightLight, 0.7f));
        canvas.FillPolygon({a, c + across * 7.0f * pulse, b, c - across * 7.0f * pulse}, sf::Color::White);
    }
    for (int k = 0; k < 8; ++k)
    {
        const Vec at = c + Vec((noise.Next() * 2.0f - 1.0f) * 140.0f, (noise.Next() * 2.0f - 1.0f) * 140.0f);
        canvas.FillCircle(at.x, at.y, 3.0f + 3.0f * noise.Next(), sf::Color(255, 255, 255, 220));
    }
}

std::vector<Clip> KnightClips()
{
    const KnightFraming stand{780, 660, true};
    const KnightFraming wide{1120, 700, true};
    const KnightFraming lowWide{1000, 560, true};
    const KnightFraming air{820, 820, false};
    const KnightFraming dash{1000, 440, false};

    KnightPose guard;
    KnightPose breathe = guard;
    breathe.torso = 0.1f;
    breathe.frontKnee = 0.32f;
    breathe.backKnee = 0.26f;
    breathe.frontThigh = 0.22f;
    breathe.blade = 2.36f;
    breathe.cape = 0.06f;
    breathe.glow = 0.55f;

    std::vector<Clip> clips;
    {
        std::vector<KnightPose> poses;
        for (int i = 0; i < 8; ++i)
        {
            const float t = 0.5f - 0.5f * std::cos(2.0f * Pi * static_cast<float>(i) / 8.0f);
            poses.push_back(Mix(guard, breathe, t));
        }
        clips.push_back(KnightClip("idle", stand, poses, Durations({{8, 0.13f}}), [](int i) {
            KnightFx fx;
            fx.seed = 1000u + static_cast<uint32_t>(i % 4);
            return fx;
        }));
    }
    {
        // A heavy march, the blade carried low in the front hand, trailing.
        KnightPose march = guard;
        march.torso = 0.12f;
        march.twoHands = 0.0f;
        march.frontArm = -0.2f;
        march.frontElbow = 0.4f;
        march.blade = -2.1f;
        march.frontThigh = 0.0f;
        march.backThigh = 0.0f;
        march.frontKnee = 0.2f;
        march.backKnee = 0.2f;
        march.cape = 0.2f;
        std::vector<KnightPose> poses;
        for (int i = 0; i < 12; ++i)
        {
            const float phase = 2.0f * Pi * static_cast<float>(i) / 12.0f;
            KnightPose pose = march;
            pose.frontThigh = 0.42f * std::sin(phase);
            pose.backThigh = -0.42f * std::sin(phase);
            pose.frontKnee = 0.2f + 0.7f * std::max(0.0f, std::cos(phase - 0.5f));
            pose.backKnee = 0.2f + 0.7f * std::max(0.0f, -std::cos(phase - 0.5f));
            pose.backArm = 0.35f * std::sin(phase);
            pose.frontArm = -0.2f - 0.15f * std::sin(phase);
            pose.blade = -2.1f - 0.1f * std::sin(phase);
            pose.cape = 0.2f + 0.06f * std::sin(2.0f * phase);
            pose.torso = 0.12f + 0.02f * std::cos(2.0f * phase);
            poses.push_back(pose);
        }
        clips.push_back(KnightClip("Walk", stand, poses, Durations({{12, 0.09f}}), [](int i) {
            KnightFx fx;
            fx.seed = 1100u + static_cast<uint32_t>(i);
            return fx;
        }));
    }

    // The salute before a teleport: the blade raised upright before the visor.
    KnightPose salute = guard;
    salute.torso = 0.0f;
    salute.frontArm = 0.25f;
    salute.frontElbow = 1.6f;
    salute.blade = 0.3f;
    salute.frontThigh = 0.1f;
    salute.backThigh = -0.12f;
    salute.frontKnee = 0.1f;
    salute.backKnee = 0.1f;
    salute.glow = 1.0f;
    salute.cape = -0.05f;
    {
        std::vector<KnightPose> poses = KnightKeys(18, {{0, guard}, {4, salute}});
        clips.push_back(KnightClip("tp_in", stand, poses, Durations({{18, 0.05f}}), [](int i) {
            KnightFx fx;
            fx.seed = 1200u + static_cast<uint32_t>(i);
            fx.dissolve = i < 5 ? 0.0f : std::min(1.0f, static_cast<float>(i - 4) / 10.0f);
            fx.column = i < 3 ? 0.0f : (i <= 15 ? std::min(1.0f, static_cast<float>(i - 2) / 8.0f) : 0.0f);
            fx.motes = i < 4 ? 0.0f : (i <= 15 ? 0.6f : 1.0f - 0.4f * static_cast<float>(i - 15));
            fx.aura = i >= 2 && i < 10 ? 0.5f : 0.0f;
            return fx;
        }));
    }
    {
        std::vector<KnightPose> poses = KnightKeys(16, {{0, salute}, {11, salute}, {15, guard}});
        clips.push_back(KnightClip("tp_out", stand, poses, Durations({{16, 0.05f}}), [](int i) {
            KnightFx fx;
            fx.seed = 1300u + static_cast<uint32_t>(i);
            fx.upward = false;
            fx.dissolve = i < 3 ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>(i - 2) / 9.0f);
            fx.column = i < 11 ? 1.0f - static_cast<float>(i) / 11.0f : 0.0f;
            fx.motes = i < 9 ? 0.8f - 0.08f * static_cast<float>(i) : 0.0f;
            fx.gather = i < 9 ? static_cast<float>(i) / 9.0f : 1.0f;
            return fx;
        }));
    }
    {
        // The swing: drawn back over the shoulder, the lunge on 4, the cut through on 5, stopped on 6.
        KnightPose windUp = guard;
        windUp.hipX = -20.0f;
        windUp.torso = -0.2f;
        windUp.frontThigh = 0.45f;
        windUp.frontKnee = 0.6f;
        windUp.backThigh = -0.25f;
        windUp.backKnee = 0.5f;
        windUp.frontArm = -0.3f;
        windUp.frontElbow = 2.0f;
        windUp.blade = -1.3f;
        windUp.cape = -0.1f;
        windUp.glow = 0.8f;
        KnightPose lunge = guard;
        lunge.hipX = 30.0f;
        lunge.torso = 0.45f;
        lunge.frontThigh = 0.9f;
        lunge.frontKnee = 0.8f;
        lunge.backThigh = -0.6f;
        lunge.backKnee = 0.1f;
        lunge.frontArm = 1.0f;
        lunge.frontElbow = 1.2f;
        lunge.blade = 0.6f;
        lunge.cape = 0.5f;
        lunge.glow = 1.0f;
        KnightPose cut = lunge;
        cut.hipX = 50.0f;
        cut.torso = 0.55f;
        cut.frontArm = 1.5f;
        cut.frontElbow = 0.2f;
        cut.blade = 1.75f;
        KnightPose through = cut;
        through.frontArm = 1.2f;
        through.frontElbow = 0.1f;
        through.blade = 2.6f;
        through.cape = 0.35f;
        std::vector<KnightPose> poses =
            KnightKeys(10, {{0, guard}, {3, windUp}, {4, lunge}, {5, cut}, {6, through}, {9, guard}});
        clips.push_back(KnightClip(
            "Att_basic", wide, poses,
            Durations({{1, 0.09f}, {2, 0.08f}, {1, 0.12f}, {1, 0.06f}, {1, 0.07f}, {4, 0.09f}}), [](int i) {
                KnightFx fx;
                fx.seed = 1400u + static_cast<uint32_t>(i);
                fx.trail = i >= 4 && i <= 6;
                fx.dust = i == 4 || i == 6 ? 0.6f : 0.0f;
                fx.aura = i == 3 ? 0.4f : 0.0f;
                return fx;
            }));
    }

    // The dash from a side anchor: a crouch with the blade drawn back, a deeper coil as it blazes,
    // the flight along the dash, the slide on landing.
    KnightPose crouch = guard;
    crouch.hipX = -10.0f;
    crouch.torso = 0.35f;
    crouch.frontThigh = 1.1f;
    crouch.frontKnee = 1.9f;
    crouch.backThigh = -0.1f;
    crouch.backKnee = 1.7f;
    crouch.frontArm = -0.5f;
    crouch.frontElbow = 1.6f;
    crouch.blade = 1.7f;
    crouch.cape = 0.1f;
    crouch.glow = 0.6f;
    KnightPose coil = crouch;
    coil.hipX = -24.0f;
    coil.torso = 0.5f;
    coil.frontArm = -0.8f;
    coil.frontElbow = 1.8f;
    coil.blade = 1.6f;
    coil.glow = 1.0f;
    coil.cape = 0.25f;
    {
        clips.push_back(KnightClip("attack1/Att1_p2", lowWide, KnightKeys(8, {{0, guard}, {5, crouch}}),
                                   Durations({{8, 0.06f}}), [](int i) {
                                       KnightFx fx;
                                       fx.seed = 1500u + static_cast<uint32_t>(i);
                                       fx.aura = 0.1f * static_cast<float>(i);
                                       fx.dust = i == 5 ? 0.4f : 0.0f;
                                       return fx;
                                   }));
        clips.push_back(KnightClip("attack1/Att1_p3", lowWide, KnightKeys(8, {{0, crouch}, {5, coil}}),
                                   Durations({{8, 0.06f}}), [](int i) {
                                       KnightFx fx;
                                       fx.seed = 1600u + static_cast<uint32_t>(i);
                                       fx.aura = 0.6f + 0.05f * static_cast<float>(i);
                                       fx.motes = 0.3f;
                                       fx.gather = static_cast<float>(i) / 8.0f;
                                       return fx;
                                   }));
    }
    {
        // The dash: drawn diving upright, arms and blade straight overhead, then laid along +x and
        // pivoting on his middle, which the boss turns along the dash; copies of him trail behind.
        KnightPose dive = guard;
        dive.torso = 0.0f;
        dive.head = 0.15f;
        dive.frontThigh = 0.05f;
        dive.frontKnee = 0.25f;
        dive.backThigh = -0.2f;
        dive.backKnee = 1.1f;
        dive.frontArm = 3.0f;
        dive.frontElbow = 0.05f;
        dive.blade = 0.0f;
        dive.cape = -0.05f;
        dive.glow = 1.0f;
        std::vector<KnightPose> poses;
        for (int i = 0; i < 4; ++i)
        {
            KnightPose pose = dive;
            pose.backKnee = 1.1f + 0.15f * std::sin(static_cast<float>(i) * Pi * 0.5f);
            pose.cape = -0.05f + 0.06f * std::sin(static_cast<float>(i) * Pi * 0.5f);
            poses.push_back(pose);
        }
        Clip clip;
        clip.name = "attack1/Att1_p4";
        clip.frames = 4;
        clip.frameW = dash.w;
        clip.frameH = dash.h;
        clip.durations = Durations({{4, 0.05f}});
        clip.pivot = dash.Pivot();
        clip.draw = [poses, dash](Canvas& canvas, int i) {
            KnightFx fx;
            fx.seed = 1700u + static_cast<uint32_t>(i);
            Canvas upright(UprightSide, UprightSide);
            const Vec middle(static_cast<float>(UprightSide) * 0.5f, static_cast<float>(UprightSide) * 0.5f);
            // His middle is about his chest: the hip sits below it, the blade's reach above.
            DrawKnightFrame(upright, poses[static_cast<size_t>(i)], middle + Vec(0.0f, 150.0f),
                            static_cast<float>(UprightSide) * 4.0f, fx);
            Canvas laid(static_cast<unsigned>(dash.w), static_cast<unsigned>(dash.h));
            const Vec pivot = dash.Pivot();
            laid.Stamp(upright, middle, pivot, Pi * 0.5f);
            SpeedLines(canvas, 0.0f, pivot.x - 150.0f, pivot.y - 90.0f, pivot.y + 90.0f, fx.seed,
                       Art::WithAlpha(KnightLight, 0.6f));
            canvas.Stamp(laid, pivot, pivot - Vec(260.0f, 0.0f), 0.0f, 1.0f, 0.12f);
            canvas.Stamp(laid, pivot, pivot - Vec(130.0f, 0.0f), 0.0f, 1.0f, 0.3f);
            canvas.Stamp(laid, pivot, pivot);
        };
        clips.push_back(clip);
    }
    {
        KnightPose slide = guard;
        slide.hipX = 20.0f;
        slide.torso = 0.45f;
        slide.frontThigh = 1.2f;
        slide.frontKnee = 1.4f;
        slide.backThigh = -0.9f;
        slide.backKnee = 1.5f;
        slide.frontArm = -0.5f;
        slide.frontElbow = 0.3f;
        slide.twoHands = 0.0f;
        slide.backArm = 0.9f;
        slide.backElbow = 0.6f;
        slide.blade = -2.0f;
        slide.cape = 0.9f;
        slide.glow = 0.9f;
        KnightPose rising = slide;
        rising.torso = 0.3f;
        rising.frontThigh = 0.8f;
        rising.frontKnee = 1.0f;
        rising.backKnee = 1.0f;
        rising.cape = 0.5f;
        clips.push_back(KnightClip("attack1/Att1_p5", lowWide,
                                   KnightKeys(8, {{0, slide}, {3, slide}, {7, rising}}),
                                   Durations({{8, 0.06f}}), [](int i) {
                                       KnightFx fx;
                                       fx.seed = 1800u + static_cast<uint32_t>(i);
                                       fx.dust = i < 6 ? 1.0f - 0.12f * static_cast<float>(i) : 0.0f;
                                       fx.sparks = i < 7 ? 1.0f - 0.1f * static_cast<float>(i) : 0.0f;
                                       return fx;
                                   }));
    }
    {
        Clip effect;
        effect.name = "attack1/effect_p5";
        effect.frames = 6;
        effect.frameW = 360;
        effect.frameH = 360;
        effect.durations = Durations({{6, 0.06f}});
        effect.pivot = {180.0f, 180.0f};
        effect.draw = SlashEffect;
        clips.push_back(effect);
    }

    // The spin: from a leap with the blade overhead he curls up and turns, the blade held out as the
    // edge of a wheel of light; then he uncurls into a drop.
    KnightPose leap = guard;
    leap.torso = -0.1f;
    leap.frontThigh = 0.5f;
    leap.frontKnee = 1.2f;
    leap.backThigh = -0.3f;
    leap.backKnee = 1.3f;
    leap.frontArm = 2.8f;
    leap.frontElbow = 0.3f;
    leap.blade = -0.4f;
    leap.cape = 0.6f;
    leap.glow = 0.8f;
    KnightPose tuck = guard;
    tuck.torso = 0.6f;
    tuck.head = 0.3f;
    tuck.frontThigh = 1.6f;
    tuck.frontKnee = 2.4f;
    tuck.backThigh = 1.3f;
    tuck.backKnee = 2.3f;
    tuck.frontArm = 1.6f;
    tuck.frontElbow = 0.0f;
    tuck.blade = 1.6f;
    tuck.cape = 0.3f;
    tuck.glow = 1.0f;
    KnightPose drop = guard;
    drop.torso = 0.1f;
    drop.frontThigh = 0.3f;
    drop.frontKnee = 0.6f;
    drop.backThigh = -0.2f;
    drop.backKnee = 0.7f;
    drop.blade = 2.8f;
    drop.cape = -0.3f;
    drop.glow = 0.6f;
    {
        std::vector<float> angles;
        for (int i = 0; i < 8; ++i)
        {
            const float t = static_cast<float>(std::max(0, i - 3)) / 4.0f;
            angles.push_back(t * t * Pi * 1.2f);
        }
        clips.push_back(KnightSpinClip(
            "attack2/Att2_p2", air, KnightKeys(8, {{0, leap}, {2, leap}, {5, tuck}}), angles,
            Durations({{8, 0.05f}}),
            [](int i) {
                KnightFx fx;
                fx.seed = 1900u + static_cast<uint32_t>(i);
                fx.aura = i >= 3 ? 0.5f : 0.0f;
                return fx;
            },
            [](int i) { return i >= 5 ? 0.3f * static_cast<float>(i - 4) : 0.0f; }));
    }
    {
        std::vector<float> angles;
        for (int i = 0; i < 8; ++i)
        {
            angles.push_back(static_cast<float>(i) * Pi / 4.0f);
        }
        clips.push_back(KnightSpinClip(
            "attack2/Att2_p3", air, std::vector<KnightPose>(8, tuck), angles, Durations({{8, 0.04f}}),
            [](int i) {
                KnightFx fx;
                fx.seed = 2000u + static_cast<uint32_t>(i);
                return fx;
            },
            [](int) { return 1.0f; }));
    }
    {
        std::vector<float> angles;
        for (int i = 0; i < 8; ++i)
        {
            const float t = std::min(1.0f, static_cast<float>(i) / 4.0f);
            angles.push_back(Pi * 2.0f * (1.0f - (1.0f - t) * (1.0f - t)) * 0.75f +
                             (t >= 1.0f ? Pi * 0.5f : 0.0f));
        }
        clips.push_back(KnightSpinClip(
            "attack2/Att2_p2_In", air, KnightKeys(8, {{0, tuck}, {3, tuck}, {7, drop}}), angles,
            Durations({{8, 0.05f}}),
            [](int i) {
                KnightFx fx;
                fx.seed = 2100u + static_cast<uint32_t>(i);
                return fx;
            },
            [](int i) { return i < 4 ? 1.0f - 0.25f * static_cast<float>(i) : 0.0f; }));
    }
    {
        // The dive's landing: the blade driven into the floor, a shock ring, then he rises.
        KnightPose impact = guard;
        impact.hipX = 10.0f;
        impact.torso = 0.55f;
        impact.head = -0.2f;
        impact.frontThigh = 1.2f;
        impact.frontKnee = 1.7f;
        impact.backThigh = -0.5f;
        impact.backKnee = 1.9f;
        impact.frontArm = 0.9f;
        impact.frontElbow = 0.3f;
        impact.blade = 3.0f;
        impact.cape = -0.4f;
        impact.glow = 1.0f;
        std::vector<KnightPose> poses = KnightKeys(10, {{0, impact}, {4, impact}, {9, guard}});
        clips.push_back(
            KnightClip("attack2/Att2_p4", lowWide, poses, Durations({{2, 0.05f}, {8, 0.08f}}), [](int i) {
                KnightFx fx;
                fx.seed = 2200u + static_cast<uint32_t>(i);
                fx.ring = i < 6 ? static_cast<float>(i + 1) / 6.0f : 0.0f;
                fx.dust = i < 5 ? 1.0f - 0.15f * static_cast<float>(i) : 0.0f;
                fx.sparks = i < 2 ? 1.0f : 0.0f;
                return fx;
            }));
    }
    return clips;
}

std::vector<Part> KnightParts()
{
    const auto down = [](Vec at, float half) {
        return std::make_pair(at - Vec(0.0f, half), at + Vec(0.0f, half));
    };
    return {
        {"arm1.png",
         [down](Canvas& c, Vec at) {
             const auto [a, b] = down(at, KnightUpperArm * 0.5f);
             KnightUpperArmPart(c, a, b, KnightSteel);
         }},
        {"arm2.png",
         [down](Canvas& c, Vec at) {
             const auto [a, b] = down(at, KnightForearm * 0.5f);
             KnightForearmPart(c, a, b, KnightSteelLight);
         }},
        {"blade.png", [](Canvas& c, Vec at) { KnightBlade(c, at + Vec(0.0f, 130.0f), 0.0f, 0.6f); }},
        {"foot.png", [](Canvas& c, Vec at) { KnightFoot(c, at - Vec(16.0f, 8.0f), 0.0f, KnightSteel); }},
        {"hand.png", [](Canvas& c, Vec at) { KnightHand(c, at, KnightSteel); }},
        {"head.png", [](Canvas& c, Vec at) { KnightHead(c, at + Vec(30.0f, 40.0f), 0.0f, 0.4f); }},
        {"hips.png",
         [](Canvas& c, Vec at) {
             KnightHips(c, at, 0.0f);
             KnightTabard(c, at, 0.0f, 0.0f);
         }},
        {"leg1.png",
         [down](Canvas& c, Vec at) {
             const auto [a, b] = down(at, KnightThigh * 0.5f);
             KnightThighPart(c, a, b, KnightSteel);
         }},
        {"leg2.png",
         [down](Canvas& c, Vec at) {
             const auto [a, b] = down(at, KnightShin * 0.5f);
             KnightShinPart(c, a, b, KnightSteel);
         }},
        {"shoulder.png", [](Canvas& c, Vec at) { KnightPauldron(c, at + Vec(0.0f, 10.0f), 0.0f); }},
        {"torso.png", [](Canvas& c, Vec at) { KnightTorso(c, at + Vec(0.0f, 80.0f), 0.0f, 0.4f); }},
    };
}

// Sounds. Each is a one-shot of a second or two at most, normalised to its peak.
struct BossSound
{
    std::string file;  ///< below the boss's sound folder
    Signal signal;
    float peak = 0.7f;
};

/// A spinning drill: a buzzing saw whose pitch climbs, chopped by the grooves passing, over the
/// grind of metal on rock.
Signal DrillWhine(float seconds, float fromHz, float toHz, uint32_t seed)
{
    Noise noise(seed);
    Signal signal = Synth::Silence(seconds);
    float phase = 0.0f;
    float grind = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        const float u = t / seconds;
        const float hz = fromHz + (toHz - fromHz) * std::min(1.0f, u * 2.5f);
        phase += hz / static_cast<float>(Synth::Rate);
        phase -= std::floor(phase);
        const float saw = 2.0f * phase - 1.0f;
        const float chop = 0.65f + 0.35f * std::sin(2.0f * Pi * hz * 0.125f * t);
        grind += 0.35f * ((noise.Next() * 2.0f - 1.0f) - grind);
        const float level = std::min(1.0f, u * 8.0f) * std::min(1.0f, (1.0f - u) * 6.0f);
        signal[i] = (0.6f * saw * chop + 0.5f * grind) * level;
    }
    return signal;
}

/// A jet's roar: low rumble under a hiss, steady in the middle, easing in and out.
Signal JetRoar(float seconds, uint32_t seed)
{
    Signal signal = Synth::Rumble(seconds, 500.0f, seed);
    Synth::AddAt(signal, Synth::Rumble(seconds, 2600.0f, seed + 1u), 0.0f, 0.25f);
    Synth::AddAt(signal, Synth::Rumble(seconds, 90.0f, seed + 2u), 0.0f, 2.0f);
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float u = Synth::TimeOf(i) / seconds;
        signal[i] *= std::min(1.0f, u * 10.0f) * std::min(1.0f, (1.0f - u) * 10.0f);
    }
    return signal;
}

/// Scales every sample by envelope(u), u running from 0 to 1 over the signal.
Signal Shaped(Signal signal, const std::function<float(float)>& envelope)
{
    for (size_t i = 0; i < signal.size(); ++i)
    {
        signal[i] *= envelope(static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, signal.size())));
    }
    return signal;
}

std::vector<BossSound> MechSounds()
{
    std::vector<BossSound> sounds;

    Signal death;
    Synth::AddAt(death, Synth::Thud(1.0f, 38.0f, 1.0f, 9101u), 0.0f, 1.0f);
    Synth::AddAt(death,
                 Shaped(Synth::Rumble(1.6f, 420.0f, 9102u), [](float u) { return std::exp(-u * 3.0f); }),
                 0.0f, 3.0f);
    Synth::AddAt(death, Synth::Crackle(1.4f, 700.0f, 9103u), 0.05f, 0.5f);
    Synth::AddAt(death, Synth::Glide(1.2f, 420.0f, 28.0f), 0.1f, 0.25f);
    Synth::AddAt(death, Synth::Clang(0.9f, 150.0f, {1.0f, 1.41f, 2.23f, 2.9f}, 0.25f), 0.35f, 0.5f);
    sounds.push_back({"Death.wav", death, 0.8f});

    Signal walk;
    Synth::AddAt(walk, Synth::Glide(0.14f, 520.0f, 760.0f), 0.0f, 0.12f);  // the servo lifting the foot
    Synth::AddAt(walk, Synth::Thud(0.4f, 44.0f, 0.8f, 9201u), 0.1f, 1.0f);
    Synth::AddAt(walk, Synth::Clang(0.3f, 280.0f, {1.0f, 1.47f, 2.09f, 2.71f}, 0.05f), 0.11f, 0.35f);
    Synth::AddAt(walk, Synth::Whoosh(0.16f, 2000.0f, 6000.0f, 9202u), 0.14f, 0.15f);  // hydraulic hiss
    sounds.push_back({"Walk.wav", walk, 0.6f});

    sounds.push_back({"Drill.wav", DrillWhine(1.4f, 140.0f, 240.0f, 9301u), 0.6f});

    Signal landing;
    Synth::AddAt(landing, Synth::Thud(1.0f, 34.0f, 1.0f, 9401u), 0.0f, 1.0f);
    Synth::AddAt(landing, Synth::Clang(0.8f, 170.0f, {1.0f, 1.52f, 2.31f, 3.1f}, 0.18f), 0.005f, 0.6f);
    Synth::AddAt(landing,
                 Shaped(Synth::Rumble(1.1f, 700.0f, 9402u), [](float u) { return std::exp(-u * 4.0f); }),
                 0.0f, 2.5f);
    Synth::AddAt(landing, Synth::Crackle(0.7f, 500.0f, 9403u), 0.05f, 0.3f);
    sounds.push_back({"Landing.wav", landing, 0.85f});

    sounds.push_back({"Flying.wav", JetRoar(1.6f, 9501u), 0.55f});

    Signal launch;
    Synth::AddAt(launch, Synth::Clang(0.2f, 900.0f, {1.0f, 2.7f}, 0.02f), 0.0f, 0.3f);  // the igniter
    Synth::AddAt(launch, Synth::Whoosh(0.9f, 150.0f, 3200.0f, 9601u), 0.04f, 1.2f);
    Synth::AddAt(launch, Synth::Thud(0.6f, 46.0f, 1.0f, 9602u), 0.12f, 0.9f);
    Synth::AddAt(launch, Shaped(JetRoar(0.9f, 9603u), [](float u) { return std::min(1.0f, u * 3.0f); }),
                 0.12f, 0.8f);
    sounds.push_back({"Lunching.wav", launch, 0.75f});

    Signal damaged;
    Synth::AddAt(damaged, Synth::Clang(0.35f, 380.0f, {1.0f, 1.38f, 2.17f, 2.95f, 3.8f}, 0.08f), 0.0f, 1.0f);
    Synth::AddAt(damaged, Synth::Crackle(0.3f, 1400.0f, 9701u), 0.01f, 0.5f);
    Synth::AddAt(damaged, Synth::Thud(0.16f, 80.0f, 0.5f, 9702u), 0.0f, 0.6f);
    sounds.push_back({"Damaged.wav", damaged, 0.65f});
    return sounds;
}

/// A sine gliding from fromHz to toHz, dying away over the sound.
Signal Tone(float seconds, float fromHz, float toHz, float decay)
{
    Signal signal = Synth::Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        phase +=
            2.0f * Pi * (fromHz * std::pow(toHz / fromHz, t / seconds)) / static_cast<float>(Synth::Rate);
        signal[i] = std::sin(phase) * std::exp(-t / decay) * std::min(1.0f, t / 0.004f);
    }
    return signal;
}

/// A blade turning: whooshes one after another, every each seconds.
Signal Whirl(int turns, float each, float lowHz, float highHz, uint32_t seed)
{
    Signal signal;
    for (int k = 0; k < turns; ++k)
    {
        Synth::AddAt(signal, Synth::Whoosh(each * 1.3f, lowHz, highHz, seed + static_cast<uint32_t>(k)),
                     static_cast<float>(k) * each, 1.0f);
    }
    return signal;
}

std::vector<BossSound> KnightSounds()
{
    std::vector<BossSound> sounds;

    Signal death;
    for (int k = 0; k < 4; ++k)
    {
        Synth::AddAt(
            death,
            Synth::Clang(0.4f, 300.0f + 90.0f * static_cast<float>(k), {1.0f, 1.47f, 2.2f, 3.1f}, 0.09f),
            0.25f + 0.16f * static_cast<float>(k), 0.5f);
    }
    Synth::AddAt(death, Tone(1.3f, 900.0f, 70.0f, 0.6f), 0.0f, 0.6f);
    Synth::AddAt(death, Synth::Thud(0.6f, 48.0f, 0.9f, 10101u), 0.85f, 1.0f);
    Synth::AddAt(death, Synth::Crackle(1.0f, 600.0f, 10102u), 0.0f, 0.3f);
    sounds.push_back({"Death.wav", death, 0.8f});

    Signal walk;
    Synth::AddAt(walk, Synth::Thud(0.3f, 70.0f, 0.6f, 10201u), 0.0f, 1.0f);
    Synth::AddAt(walk, Synth::Clang(0.25f, 520.0f, {1.0f, 1.6f, 2.3f}, 0.04f), 0.004f, 0.3f);
    Synth::AddAt(walk, Synth::Clang(0.2f, 1400.0f, {1.0f, 1.33f}, 0.03f), 0.05f, 0.12f);  // the mail
    sounds.push_back({"Walk.wav", walk, 0.55f});

    Signal swing;
    Synth::AddAt(swing, Synth::Whoosh(0.36f, 220.0f, 2600.0f, 10301u), 0.0f, 1.0f);
    Synth::AddAt(swing, Synth::Clang(0.6f, 1760.0f, {1.0f, 1.5f, 2.1f}, 0.2f), 0.06f,
                 0.25f);  // the edge sings
    sounds.push_back({"basicAttack.wav", swing, 0.65f});

    Signal teleport;
    for (int k = 0; k < 3; ++k)
    {
        const float base = 300.0f * (1.0f + 0.5f * static_cast<float>(k));
        Synth::AddAt(teleport, Tone(0.9f, base, base * 5.0f, 0.5f), 0.02f * static_cast<float>(k), 0.4f);
    }
    Synth::AddAt(teleport, Synth::Whoosh(0.8f, 1500.0f, 7000.0f, 10401u), 0.05f, 0.5f);
    Synth::AddAt(teleport, Synth::Crackle(0.5f, 2500.0f, 10402u), 0.5f, 0.25f);
    sounds.push_back({"TP.wav", teleport, 0.6f});

    Signal spin1 = Whirl(5, 0.24f, 180.0f, 1800.0f, 10501u);
    Synth::AddAt(spin1, Tone(1.3f, 220.0f, 260.0f, 2.0f), 0.0f, 0.15f);
    sounds.push_back({"Spin1.wav", spin1, 0.6f});

    Signal spin2 = Whirl(8, 0.16f, 260.0f, 2600.0f, 10601u);
    Synth::AddAt(spin2, Tone(1.3f, 330.0f, 420.0f, 2.0f), 0.0f, 0.15f);
    sounds.push_back({"Spin2.wav", spin2, 0.6f});

    Signal impact;
    Synth::AddAt(impact, Synth::Thud(0.5f, 52.0f, 1.0f, 10701u), 0.0f, 1.0f);
    Synth::AddAt(impact, Synth::Clang(0.45f, 240.0f, {1.0f, 1.52f, 2.31f, 3.1f}, 0.1f), 0.003f, 0.6f);
    Synth::AddAt(impact, Synth::Crackle(0.3f, 1200.0f, 10702u), 0.0f, 0.3f);
    sounds.push_back({"Impact.wav", impact, 0.75f});

    Signal impact2;
    Synth::AddAt(impact2, Synth::Thud(0.45f, 62.0f, 0.9f, 10801u), 0.0f, 1.0f);
    Synth::AddAt(impact2, Synth::Clang(0.5f, 330.0f, {1.0f, 1.38f, 2.17f, 2.95f}, 0.12f), 0.003f, 0.6f);
    Synth::AddAt(impact2, Synth::Whoosh(0.12f, 800.0f, 3000.0f, 10802u), 0.0f, 0.3f);
    sounds.push_back({"Impact2.wav", impact2, 0.75f});

    Signal jump;
    Synth::AddAt(jump, Synth::Thud(0.25f, 90.0f, 0.8f, 10901u), 0.0f, 0.8f);
    Synth::AddAt(jump, Tone(0.4f, 220.0f, 900.0f, 0.25f), 0.0f, 0.5f);
    Synth::AddAt(jump, Synth::Whoosh(0.45f, 400.0f, 4200.0f, 10902u), 0.02f, 1.0f);
    sounds.push_back({"jump.wav", jump, 0.7f});
    return sounds;
}

// The final boss's music: four bars of a driving pulse in D minor at 150 beats a minute, a little
// over six seconds, made so it loops without a seam: every note's tail that runs past the end is
// folded back onto the start, and nothing fades at either end.
constexpr float MusicBeat = 0.4f;  ///< seconds
constexpr int MusicBeats = 16;

void AddLooped(Signal& loop, const Signal& part, float offset, float gain)
{
    const size_t start = static_cast<size_t>(offset * static_cast<float>(Synth::Rate));
    for (size_t i = 0; i < part.size(); ++i)
    {
        loop[(start + i) % loop.size()] += part[i] * gain;
    }
}

/// A detuned, darkened saw held for seconds with a soft attack and release.
Signal Pad(float seconds, float hz)
{
    Signal signal = Synth::Silence(seconds);
    float p0 = 0.0f;
    float p1 = 0.3f;
    float low = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        p0 += hz / static_cast<float>(Synth::Rate);
        p1 += hz * 1.006f / static_cast<float>(Synth::Rate);
        p0 -= std::floor(p0);
        p1 -= std::floor(p1);
        const float saw = (2.0f * p0 - 1.0f) + (2.0f * p1 - 1.0f);
        low += 0.04f * (saw - low);
        signal[i] = low * std::min({1.0f, t / 0.15f, (seconds - t) / 0.2f});
    }
    return signal;
}

/// A plucked bass note: a saw through a filter that closes as it decays.
Signal Bass(float seconds, float hz)
{
    Signal signal = Synth::Silence(seconds);
    float phase = 0.0f;
    float low = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        phase += hz / static_cast<float>(Synth::Rate);
        phase -= std::floor(phase);
        const float cutoff = 0.02f + 0.2f * std::exp(-t / 0.05f);
        low += cutoff * ((2.0f * phase - 1.0f) - low);
        signal[i] = low * std::min({1.0f, t / 0.003f, (seconds - t) / 0.01f});
    }
    return signal;
}

Signal FinalBossMusic()
{
    Signal loop = Synth::Silence(MusicBeat * static_cast<float>(MusicBeats));
    const float d = 73.42f;                                             // D2
    const std::vector<float> roots = {d, d, d * 0.7937f, d * 0.7492f};  // D, D, Bb, A
    const std::vector<std::vector<float>> chords = {
        {146.83f, 174.61f, 220.0f},
        {146.83f, 174.61f, 220.0f},
        {116.54f, 146.83f, 174.61f},
        {110.0f, 138.59f, 164.81f},
    };
    const std::vector<float> bassSteps = {1.0f, 1.0f, 2.0f, 1.0f, 1.0f, 2.0f, 1.0f, 1.5f};
    const std::vector<float> arp = {2.0f, 3.0f, 2.4f, 3.0f};  // over each bar's root, two octaves up
    for (int bar = 0; bar < 4; ++bar)
    {
        const float barStart = static_cast<float>(bar) * 4.0f * MusicBeat;
        for (const float hz : chords[static_cast<size_t>(bar)])
        {
            AddLooped(loop, Pad(4.0f * MusicBeat, hz), barStart, 0.22f);
        }
        for (int eighth = 0; eighth < 8; ++eighth)
        {
            const float at = barStart + static_cast<float>(eighth) * MusicBeat * 0.5f;
            AddLooped(loop,
                      Bass(MusicBeat * 0.45f,
                           roots[static_cast<size_t>(bar)] * bassSteps[static_cast<size_t>(eighth)]),
                      at, 0.55f);
        }
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth)
        {
            const float at = barStart + static_cast<float>(sixteenth) * MusicBeat * 0.25f;
            const float hz =
                roots[static_cast<size_t>(bar)] * 4.0f * arp[static_cast<size_t>(sixteenth % 4)] * 0.5f;
            AddLooped(loop, Tone(0.12f, hz, hz, 0.05f), at, sixteenth % 4 == 0 ? 0.14f : 0.08f);
            // Hats on the off sixteenths, a little louder on the off beats.
            if (sixteenth % 2 == 1)
            {
                AddLooped(loop,
                          Synth::Whoosh(0.045f, 6000.0f, 9000.0f, 11001u + static_cast<uint32_t>(sixteenth)),
                          at, sixteenth % 4 == 2 ? 0.5f : 0.3f);
            }
        }
        for (int beat = 0; beat < 4; ++beat)
        {
            const float at = barStart + static_cast<float>(beat) * MusicBeat;
            AddLooped(loop, Synth::Thud(0.3f, 48.0f, 0.5f, 11101u), at, 1.0f);
            if (beat % 2 == 1)
            {
                AddLooped(loop, Synth::Rumble(0.16f, 5000.0f, 11201u + static_cast<uint32_t>(bar)), at, 2.2f);
                AddLooped(loop, Tone(0.15f, 200.0f, 160.0f, 0.05f), at, 0.4f);
            }
        }
        // A kick pick-up into the next bar.
        AddLooped(loop, Synth::Thud(0.2f, 52.0f, 0.5f, 11301u), barStart + 3.75f * MusicBeat, 0.6f);
    }
    return loop;
}

void AddSounds(std::vector<FileJob>& jobs, const std::string& folder, std::vector<BossSound> sounds)
{
    for (BossSound& sound : sounds)
    {
        jobs.push_back({folder + sound.file, [sound = std::move(sound)](const fs::path& path) {
                            return WriteSound(path, Synth::ToPcm(sound.signal, sound.peak));
                        }});
    }
}
}

void GenerateBossAssets()
{
    std::vector<FileJob> jobs;
    AddBossBar(jobs);
    const std::string mecha = BossFolder + "MECHA/";
    AddClips(jobs, mecha, MechClips());
    AddParts(jobs, mecha + "limbs/", MechParts(), 1.0f / 0.9f);
    AddSounds(jobs, "Assets/Sounds/Boss/Mecha/", MechSounds());
    const std::string final = BossFolder + "BossFinal/";
    AddClips(jobs, final, KnightClips());
    AddParts(jobs, final + "limbs/", KnightParts(), KnightScale / 0.4f);
    AddSounds(jobs, "Assets/Sounds/Boss/Final/", KnightSounds());
    jobs.push_back({"Assets/Musics/FinalBoss.wav", [](const fs::path& path) {
                        return WriteSound(path, Synth::ToPcm(FinalBossMusic(), 0.8f, false));
                    }});
    EnsureAll(std::move(jobs));
}
}
