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
// near the bottom edge (lower still where flames hang under a hover).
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
    const MechFraming wide{900, 470, 462.0f};
    const MechFraming tall{640, 600, 470.0f};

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
            MechClip("A2_P1", tall, poses, Durations({{15, 0.06f}, {4, 0.05f}, {3, 0.06f}}), [](int i) {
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
        clips.push_back(MechClip("A2_P2", tall, poses, Durations({{6, 0.07f}}), [](int i) {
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
    EnsureAll(std::move(jobs));
}
}
