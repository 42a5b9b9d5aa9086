#include "GeneratorKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// The kamikaze drone in its three colourings and the fireball it becomes; the hanging turret in
// its two skins, its recoiling barrels and the round it fires; and the drone's fuse and the
// turret's gunshot. The turret's pictures are drawn eight times the size they show (the game draws
// them at 0.125), so their outlines are thick and their details large.
namespace Gen
{
namespace
{
using Vec = sf::Vector2f;

const sf::Color Outline(24, 26, 32);
// Points around an ellipse: more than the kit's 24, as these pictures are drawn large.
constexpr int EllipsePoints = 32;

float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Value noise in 0..1, smooth between whole coordinates: the ragged edge of fire and smoke.
float Lattice(int x, int y, uint32_t seed)
{
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

float ValueNoise(float x, float y, uint32_t seed)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = Smooth(0.0f, 1.0f, x - static_cast<float>(ix));
    const float fy = Smooth(0.0f, 1.0f, y - static_cast<float>(iy));
    const float top = Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * fx;
    const float bottom =
        Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * fx;
    return top + (bottom - top) * fy;
}

std::vector<Vec> RoundedRect(Vec topLeft, Vec bottomRight, float radius)
{
    const float r =
        std::min({radius, (bottomRight.x - topLeft.x) * 0.5f, (bottomRight.y - topLeft.y) * 0.5f});
    const Vec centres[4] = {{bottomRight.x - r, topLeft.y + r},
                            {bottomRight.x - r, bottomRight.y - r},
                            {topLeft.x + r, bottomRight.y - r},
                            {topLeft.x + r, topLeft.y + r}};
    std::vector<Vec> points;
    for (int corner = 0; corner < 4; ++corner)
    {
        for (int i = 0; i <= 6; ++i)
        {
            const float a = Pi * (-0.5f + 0.5f * static_cast<float>(corner) + static_cast<float>(i) / 12.0f);
            points.push_back(centres[corner] + Vec(std::cos(a) * r, std::sin(a) * r));
        }
    }
    return points;
}

// A rod from a to b, half pixels to each side, with round ends and a rim.
void Rod(Canvas& canvas, Vec a, Vec b, float half, sf::Color fill, float rim)
{
    canvas.Line(a.x, a.y, b.x, b.y, 2.0f * (half + rim), Outline);
    canvas.Line(a.x, a.y, b.x, b.y, 2.0f * half, fill);
}

// A lit lens: soft halo rings, the light itself and a glint at its upper left. Tighter, denser rings
// and a hotter core than Canvas::Glow's lamp, so the drone's eye reads at a quarter of its size.
void LensGlow(Canvas& canvas, Vec centre, float radius, sf::Color light)
{
    for (int ring = 3; ring >= 1; --ring)
    {
        canvas.FillCircle(centre.x, centre.y, radius * (1.0f + 0.45f * static_cast<float>(ring)),
                          Art::WithAlpha(light, 0.16f));
    }
    canvas.FillCircle(centre.x, centre.y, radius, light);
    canvas.FillCircle(centre.x, centre.y, radius * 0.6f, Art::Mix(light, sf::Color::White, 0.55f));
    canvas.FillCircle(centre.x, centre.y, radius * 0.38f, Art::Mix(light, sf::Color::White, 0.82f));
    canvas.FillCircle(centre.x - radius * 0.35f, centre.y - radius * 0.35f, radius * 0.28f,
                      sf::Color(255, 255, 255, 220));
}

Vec Bezier(Vec p0, Vec p1, Vec p2, Vec p3, float t)
{
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// One clip as the animation tool writes it: equal frames in one row from the left, one pivot.
struct Clip
{
    std::string name;
    int frameW = 0;
    int frameH = 0;
    std::vector<float> durations;  ///< seconds, one per frame
    Vec pivot;                     ///< pixels from each frame's top-left corner
};

// A clip's frames in one row from the left edge.
SheetGrid RowOf(const Clip& clip)
{
    return SheetGrid::Row(static_cast<int>(clip.durations.size()), clip.frameW, clip.frameH);
}

// The drone: a boxy case hanging under two rotor arms, its eye on the side it flies toward (+x;
// the game mirrors the picture to face the player). Shown at 0.25 from its centre.

struct DroneSkin
{
    std::string folder;
    sf::Color shell;
    sf::Color shellDark;
    sf::Color trim;
    sf::Color eye;
    bool rusty = false;
};

// The colourings the level themes pick by hash: "1" for the plain levels, "2" underground,
// "default" under water and in the sunken city.
std::vector<DroneSkin> DroneSkins()
{
    return {
        {"1", {86, 92, 106}, {52, 56, 68}, {238, 184, 36}, {255, 58, 48}, false},
        {"2", {150, 98, 62}, {92, 60, 42}, {222, 204, 164}, {255, 168, 40}, true},
        {"default", {52, 122, 132}, {28, 72, 84}, {240, 124, 92}, {110, 255, 224}, false},
    };
}

const Vec DroneCaseHalf(92.0f, 58.0f);

void DroneCase(Canvas& canvas, Vec c, const DroneSkin& skin)
{
    // The payload canister slung underneath, striped like a warning.
    canvas.Shape(RoundedRect(c + Vec(-36.0f, 50.0f), c + Vec(36.0f, 90.0f), 12.0f), skin.shellDark, 4.0f,
                 Outline);
    for (int i = 0; i < 3; ++i)
    {
        const float x = c.x - 26.0f + static_cast<float>(i) * 20.0f;
        canvas.FillPolygon(
            {{x, c.y + 62.0f}, {x + 10.0f, c.y + 62.0f}, {x + 16.0f, c.y + 84.0f}, {x + 6.0f, c.y + 84.0f}},
            skin.trim);
    }
    canvas.Disc(c + Vec(0.0f, 96.0f), 6.0f, Art::Mix(skin.eye, sf::Color::White, 0.3f), 3.0f, Outline);

    // The hatch on top, then the case itself with its darker belly and a stripe along the side.
    canvas.Shape(RoundedRect(c + Vec(-54.0f, -72.0f), c + Vec(34.0f, -50.0f), 8.0f), skin.shellDark, 4.0f,
                 Outline);
    canvas.Shape(RoundedRect(c - DroneCaseHalf, c + DroneCaseHalf, 22.0f), skin.shell, 5.0f, Outline);
    canvas.FillPolygon(RoundedRect(c + Vec(-84.0f, 18.0f), c + Vec(84.0f, 50.0f), 14.0f), skin.shellDark);
    canvas.FillPolygon(RoundedRect(c + Vec(-80.0f, -50.0f), c + Vec(60.0f, -38.0f), 6.0f),
                       Art::Scaled(skin.shell, 1.3f));
    canvas.FillRect(static_cast<int>(c.x - 88.0f), static_cast<int>(c.y - 16.0f), 120, 12, skin.trim);
    for (const Vec rivet : {Vec(-76.0f, -40.0f), Vec(-76.0f, 6.0f), Vec(20.0f, 6.0f), Vec(-30.0f, 6.0f)})
    {
        canvas.FillCircle(c.x + rivet.x, c.y + rivet.y, 4.0f, Art::Scaled(skin.shell, 0.6f));
    }
    // Vents on the back.
    for (int i = 0; i < 3; ++i)
    {
        canvas.FillRect(static_cast<int>(c.x - 70.0f), static_cast<int>(c.y + 24.0f + 9.0f * i), 40, 4,
                        Outline);
    }
    if (skin.rusty)
    {
        for (const Vec spot :
             {Vec(-60.0f, -30.0f), Vec(-20.0f, 36.0f), Vec(40.0f, -44.0f), Vec(70.0f, 30.0f)})
        {
            canvas.FillCircle(c.x + spot.x, c.y + spot.y, 11.0f, sf::Color(96, 48, 22, 130));
            canvas.FillCircle(c.x + spot.x + 4.0f, c.y + spot.y + 3.0f, 6.0f, sf::Color(62, 30, 14, 150));
        }
    }
}

void DroneEye(Canvas& canvas, Vec at, const DroneSkin& skin, bool lit)
{
    canvas.Disc(at, 33.0f, skin.shellDark, 5.0f, Outline);
    canvas.Disc(at, 23.0f, sf::Color(20, 20, 26), 0.0f, Outline);
    if (lit)
    {
        LensGlow(canvas, at + Vec(3.0f, 0.0f), 16.0f, skin.eye);
    }
    else
    {
        canvas.FillCircle(at.x + 3.0f, at.y, 16.0f, Art::Scaled(skin.eye, 0.35f));
        canvas.Line(at.x - 8.0f, at.y - 14.0f, at.x + 10.0f, at.y + 12.0f, 3.0f,
                    sf::Color(230, 230, 230, 160));
    }
}

void DroneArm(Canvas& canvas, Vec root, Vec pod, const DroneSkin& skin)
{
    Rod(canvas, root, pod, 8.0f, skin.shellDark, 4.0f);
    canvas.Shape(RoundedRect(pod + Vec(-16.0f, -20.0f), pod + Vec(16.0f, 12.0f), 8.0f), skin.shell, 4.0f,
                 Outline);
    canvas.FillRect(static_cast<int>(pod.x - 16.0f), static_cast<int>(pod.y - 4.0f), 32, 6, skin.trim);
}

// A spinning rotor reads as a flat blurred disc with a streak or two, seen edge on.
void DroneRotorBlur(Canvas& canvas, Vec hub)
{
    canvas.FillPolygon(Art::Ellipse(hub, 64.0f, 9.0f, 0.0f, EllipsePoints), sf::Color(210, 220, 228, 70));
    canvas.FillPolygon(Art::Ellipse(hub, 48.0f, 5.0f, 0.0f, EllipsePoints), sf::Color(230, 236, 240, 90));
    canvas.Line(hub.x - 58.0f, hub.y + 1.0f, hub.x - 20.0f, hub.y - 2.0f, 3.0f, sf::Color(40, 40, 48, 150));
    canvas.Line(hub.x + 24.0f, hub.y + 2.0f, hub.x + 56.0f, hub.y, 3.0f, sf::Color(40, 40, 48, 150));
    canvas.Disc(hub, 6.0f, sf::Color(70, 70, 80), 3.0f, Outline);
}

// The same rotor stopped, for the piece that flies off.
void DroneRotorBlades(Canvas& canvas, Vec hub, const DroneSkin& skin)
{
    canvas.Shape(
        {hub + Vec(-70.0f, -4.0f), hub + Vec(-4.0f, -8.0f), hub + Vec(-4.0f, 6.0f), hub + Vec(-70.0f, 6.0f)},
        Art::Scaled(skin.shellDark, 1.2f), 3.0f, Outline);
    canvas.Shape(
        {hub + Vec(4.0f, -8.0f), hub + Vec(70.0f, -6.0f), hub + Vec(70.0f, 4.0f), hub + Vec(4.0f, 6.0f)},
        Art::Scaled(skin.shellDark, 1.2f), 3.0f, Outline);
    canvas.Disc(hub, 10.0f, skin.trim, 3.0f, Outline);
}

constexpr unsigned DroneW = 400;
constexpr unsigned DroneH = 280;

bool MakeDrone(const DroneSkin& skin, const fs::path& path)
{
    Canvas canvas(DroneW, DroneH);
    const Vec c(DroneW * 0.5f, DroneH * 0.5f);
    for (const float side : {-1.0f, 1.0f})
    {
        DroneArm(canvas, c + Vec(side * 66.0f, -46.0f), c + Vec(side * 128.0f, -82.0f), skin);
    }
    DroneCase(canvas, c, skin);
    DroneEye(canvas, c + Vec(56.0f, -4.0f), skin, true);
    for (const float side : {-1.0f, 1.0f})
    {
        canvas.Line(c.x + side * 128.0f, c.y - 100.0f, c.x + side * 128.0f, c.y - 82.0f, 8.0f, Outline);
        DroneRotorBlur(canvas, c + Vec(side * 128.0f, -104.0f));
    }
    return canvas.Save(path);
}

struct DroneLimb
{
    std::string file;  ///< under the skin's "Limbs" folder
    std::function<void(Canvas&, Vec, const DroneSkin&)> draw;
};

std::vector<DroneLimb> DroneLimbs()
{
    return {
        {"case.png",
         [](Canvas& c, Vec at, const DroneSkin& s) {
             DroneCase(c, at, s);
             DroneEye(c, at + Vec(56.0f, -4.0f), s, false);
         }},
        {"eye.png", [](Canvas& c, Vec at, const DroneSkin& s) { DroneEye(c, at, s, true); }},
        {"arm.png",
         [](Canvas& c, Vec at, const DroneSkin& s) {
             DroneArm(c, at + Vec(-30.0f, 18.0f), at + Vec(30.0f, -18.0f), s);
         }},
        {"rotor.png", [](Canvas& c, Vec at, const DroneSkin& s) { DroneRotorBlades(c, at, s); }},
    };
}

// The explosion: a white flash that swells into a fireball of billows, cools to red and rolls up
// as grey smoke that thins away. Shown at scale 2 from its centre, so its 256-pixel frames cover
// the drone's blast radius of 200 screen pixels.

struct Billow
{
    Vec direction;
    float reach = 0.0f;   ///< pixels from the centre at full spread
    float radius = 0.0f;  ///< at full spread
    float heat = 0.0f;    ///< 0..1: the inner billows burn longer
    uint32_t seed = 0;
};

std::vector<Billow> Billows()
{
    Noise noise(4242u);
    std::vector<Billow> billows;
    for (int i = 0; i < 18; ++i)
    {
        const float angle = 2.0f * Pi * (static_cast<float>(i) + noise.Next() * 0.7f) / 18.0f;
        Billow billow;
        billow.direction = {std::cos(angle), std::sin(angle)};
        const bool inner = i % 3 == 0;
        billow.reach = inner ? 10.0f + noise.Next() * 16.0f : 36.0f + noise.Next() * 20.0f;
        billow.radius = inner ? 44.0f + noise.Next() * 8.0f : 32.0f + noise.Next() * 14.0f;
        billow.heat = inner ? 1.0f : 0.7f + noise.Next() * 0.2f;
        billow.seed = 5000u + static_cast<uint32_t>(i) * 77u;
        billows.push_back(billow);
    }
    // The hottest drawn last, on top.
    std::sort(billows.begin(), billows.end(),
              [](const Billow& a, const Billow& b) { return a.heat < b.heat; });
    return billows;
}

// Fire colours from smoke (0) to white heat (1).
sf::Color HeatColour(float heat)
{
    struct Stop
    {
        float at;
        sf::Color colour;
    };
    static const Stop stops[] = {
        {0.0f, {70, 66, 66}},    {0.16f, {104, 96, 92}},   {0.3f, {150, 60, 32}},   {0.48f, {232, 108, 34}},
        {0.68f, {255, 190, 64}}, {0.86f, {255, 244, 180}}, {1.0f, {255, 255, 246}},
    };
    heat = std::clamp(heat, 0.0f, 1.0f);
    for (size_t i = 1; i < std::size(stops); ++i)
    {
        if (heat <= stops[i].at)
        {
            const float t = (heat - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            return Art::Mix(stops[i - 1].colour, stops[i].colour, t);
        }
    }
    return stops[std::size(stops) - 1].colour;
}

const Clip ExplosionClip{"explosion",
                         256,
                         256,
                         {0.04f, 0.05f, 0.05f, 0.06f, 0.06f, 0.07f, 0.07f, 0.08f, 0.08f, 0.08f},
                         {128.0f, 128.0f}};

void ExplosionFrame(Canvas& canvas, int index)
{
    const float u = static_cast<float>(index) / static_cast<float>(ExplosionClip.durations.size() - 1);
    const float spread = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
    const float opacity = u < 0.4f ? 1.0f : 1.0f - (u - 0.4f) / 0.6f * 0.88f;
    const Vec centre = ExplosionClip.pivot;
    const float size = static_cast<float>(canvas.Width());

    // The first instants: a white glare around everything.
    if (index <= 1)
    {
        const float glare = index == 0 ? 0.9f : 0.45f;
        for (int y = 0; y < static_cast<int>(size); ++y)
        {
            for (int x = 0; x < static_cast<int>(size); ++x)
            {
                const float r = std::hypot(static_cast<float>(x) + 0.5f - centre.x,
                                           static_cast<float>(y) + 0.5f - centre.y) /
                                90.0f;
                if (r < 1.0f)
                {
                    canvas.Blend(x, y,
                                 Art::WithAlpha(sf::Color(255, 246, 214), glare * (1.0f - r) * (1.0f - r)));
                }
            }
        }
    }
    for (const Billow& billow : Billows())
    {
        const Vec at = centre + billow.direction * (billow.reach * spread) - Vec(0.0f, 22.0f * u * u);
        const float radius = billow.radius * (0.5f + 0.6f * spread);
        const float heat = billow.heat * (1.15f - 1.35f * u);
        const int x0 = static_cast<int>(at.x - radius * 1.2f);
        const int y0 = static_cast<int>(at.y - radius * 1.2f);
        const int x1 = static_cast<int>(at.x + radius * 1.2f);
        const int y1 = static_cast<int>(at.y + radius * 1.2f);
        for (int y = y0; y <= y1; ++y)
        {
            for (int x = x0; x <= x1; ++x)
            {
                const Vec d(static_cast<float>(x) + 0.5f - at.x, static_cast<float>(y) + 0.5f - at.y);
                const float ragged =
                    1.0f + 0.3f * (ValueNoise(static_cast<float>(x) / 11.0f, static_cast<float>(y) / 11.0f,
                                              billow.seed + static_cast<uint32_t>(index)) -
                                   0.5f);
                const float r = std::hypot(d.x, d.y) / (radius * ragged);
                if (r >= 1.0f)
                {
                    continue;
                }
                // Hotter in the middle of a billow; cooler billows catch light on their upper left.
                const float lit = 1.0f - 0.25f * (d.x + d.y) / radius * (1.0f - std::min(1.0f, heat));
                const sf::Color colour = Art::Scaled(HeatColour(heat * (1.05f - 0.45f * r * r)), lit);
                const float border = std::min(
                    {static_cast<float>(x), static_cast<float>(y), size - 1.0f - x, size - 1.0f - y});
                const float alpha = opacity * Smooth(1.0f, 0.72f, r) * Smooth(0.0f, 10.0f, border);
                canvas.Blend(x, y, Art::WithAlpha(colour, alpha));
            }
        }
    }
    // Sparks thrown out while the fire is young.
    if (index >= 1 && index <= 4)
    {
        Noise noise(900u + static_cast<uint32_t>(index));
        for (int i = 0; i < 10; ++i)
        {
            const float angle = 2.0f * Pi * noise.Next();
            const float from = 56.0f + 14.0f * static_cast<float>(index) + 10.0f * noise.Next();
            const Vec dir(std::cos(angle), std::sin(angle));
            const Vec a = centre + dir * from;
            const Vec b = centre + dir * (from + 14.0f);
            canvas.Line(a.x, a.y, b.x, b.y, 3.0f,
                        Art::WithAlpha(sf::Color(255, 226, 140), 1.0f - 0.2f * static_cast<float>(index)));
        }
    }
}

// The turret hangs from its mount point (the top of the plate; a ceiling turret is the picture's
// own orientation) and holds a twin-barrel chamber on a yoke 89.75 screen pixels below it. All of
// its pictures are shown at 0.125 and placed by origin factors the game fixes.

constexpr float TurretScale = 0.125f;
constexpr float MountFactorX = 0.4697917f;  ///< the base's and cable's origin, share of the size
constexpr float MountFactorY = 0.0138889f;
constexpr float ChamberFactorX = 0.4697917f;  ///< the chamber's origin: the barrel pivot
constexpr float ChamberFactorY = 0.6787037f;
constexpr float PivotDrop = 89.75f / TurretScale;      ///< image pixels from the mount down to the pivot
constexpr float TopMuzzle = 114.98399f / TurretScale;  ///< image pixels from the pivot to the muzzles
constexpr float BottomMuzzle = 116.05786f / TurretScale;
constexpr float BarrelOffset = 46.0f;  ///< each barrel's axis above or below the pivot
constexpr float TurretRim = 16.0f;

constexpr unsigned BaseW = 960;
constexpr unsigned BaseH = 1080;
constexpr unsigned ChamberW = 640;
constexpr unsigned ChamberH = 720;
constexpr unsigned WreckW = 720;
constexpr unsigned WreckH = 816;

struct TurretSkin
{
    std::string folder;
    sf::Color plate;
    sf::Color plateDark;
    sf::Color trim;
    sf::Color chamber;
    sf::Color barrel;
    sf::Color lens;
    sf::Color cable;
    bool dirty = false;  ///< grime, algae and barnacles from a life under water
};

std::vector<TurretSkin> TurretSkins()
{
    return {
        {"default",
         {134, 142, 154},
         {80, 86, 98},
         {234, 182, 40},
         {112, 120, 134},
         {66, 70, 80},
         {255, 44, 40},
         {40, 42, 48},
         false},
        {"DirtyTurret",
         {112, 122, 98},
         {66, 74, 60},
         {186, 150, 64},
         {96, 108, 88},
         {58, 64, 54},
         {255, 70, 40},
         {42, 50, 40},
         true},
    };
}

// Barnacles, algae and grime at the given spots (image pixels), kept well inside the part.
void Grime(Canvas& canvas, const std::vector<Vec>& spots, uint32_t seed)
{
    Noise noise(seed);
    for (size_t i = 0; i < spots.size(); ++i)
    {
        const Vec at = spots[i];
        const float size = 16.0f + noise.Next() * 14.0f;
        if (i % 3 == 0)
        {
            canvas.FillPolygon(Art::Ellipse(at, size * 2.4f, size * 1.3f, 0.0f, EllipsePoints),
                               sf::Color(58, 110, 52, 170));
            canvas.FillPolygon(
                Art::Ellipse(at + Vec(size, size * 0.5f), size * 1.4f, size, 0.0f, EllipsePoints),
                sf::Color(84, 140, 66, 170));
        }
        else
        {
            for (int k = 0; k < 3; ++k)
            {
                const Vec b =
                    at + Vec((noise.Next() - 0.5f) * size * 3.0f, (noise.Next() - 0.5f) * size * 2.0f);
                const float r = size * (0.55f + 0.4f * noise.Next());
                canvas.Disc(b, r, sf::Color(208, 212, 196), 6.0f, Outline);
                canvas.FillCircle(b.x, b.y, r * 0.45f, sf::Color(54, 62, 60));
            }
        }
    }
}

// Soot where the piece was torn off or burnt.
void Scorch(Canvas& canvas, const std::vector<Vec>& spots)
{
    for (const Vec at : spots)
    {
        canvas.FillCircle(at.x, at.y, 70.0f, sf::Color(20, 18, 18, 90));
        canvas.FillCircle(at.x + 14.0f, at.y - 10.0f, 40.0f, sf::Color(16, 14, 14, 120));
    }
}

// The horizontal extent of the base's body at height y (image pixels below the mount).
constexpr float BodyTop = 88.0f;
constexpr float BodyBottom = 470.0f;
float BodyHalfWidth(float y) { return 250.0f - (250.0f - 175.0f) * (y - BodyTop) / (BodyBottom - BodyTop); }

// The base: a plate bolted to the surface, a tapering body with a hazard band and vents, and the
// yoke arm whose hub holds the chamber at the pivot. wrecked: the hub torn away, soot on the body.
void TurretBase(Canvas& canvas, Vec mount, const TurretSkin& skin, bool wrecked)
{
    const auto at = [mount](float x, float y) { return mount + Vec(x, y); };

    // The yoke arm first, so the body's rim sits over its top.
    const float armEnd = wrecked ? PivotDrop - 10.0f : PivotDrop;
    canvas.Shape({at(-96.0f, 430.0f), at(96.0f, 430.0f), at(80.0f, armEnd), at(-80.0f, armEnd)}, skin.plate,
                 TurretRim, Outline);
    canvas.FillPolygon({at(-70.0f, 440.0f), at(-36.0f, 440.0f), at(-34.0f, armEnd), at(-60.0f, armEnd)},
                       Art::Scaled(skin.plate, 1.18f));

    // The body, lit from the upper left, with a darker right side.
    const std::vector<Vec> body = {at(-250.0f, BodyTop), at(250.0f, BodyTop), at(175.0f, BodyBottom),
                                   at(-175.0f, BodyBottom)};
    canvas.Shape(body, skin.plate, TurretRim, Outline);
    canvas.FillPolygon({at(-232.0f, BodyTop + 10.0f), at(-186.0f, BodyTop + 10.0f),
                        at(-132.0f, BodyBottom - 12.0f), at(-160.0f, BodyBottom - 12.0f)},
                       Art::Scaled(skin.plate, 1.2f));
    canvas.FillPolygon({at(170.0f, BodyTop + 10.0f), at(234.0f, BodyTop + 10.0f),
                        at(163.0f, BodyBottom - 12.0f), at(120.0f, BodyBottom - 12.0f)},
                       Art::Scaled(skin.plate, 0.8f));

    // The hazard band: yellow and black stripes leaning across the body.
    for (int y = 150; y < 222; ++y)
    {
        const float half = BodyHalfWidth(static_cast<float>(y)) - 2.0f;
        for (int x = static_cast<int>(-half); x < static_cast<int>(half); ++x)
        {
            const bool stripe = ((x + y + 4000) / 64) % 2 == 0;
            canvas.Blend(static_cast<int>(mount.x) + x, static_cast<int>(mount.y) + y,
                         stripe ? skin.trim : sf::Color(34, 34, 38));
        }
    }
    canvas.FillRect(static_cast<int>(mount.x - BodyHalfWidth(146.0f)), static_cast<int>(mount.y + 142.0f),
                    static_cast<int>(2.0f * BodyHalfWidth(146.0f)), 10, Outline);
    canvas.FillRect(static_cast<int>(mount.x - BodyHalfWidth(224.0f)), static_cast<int>(mount.y + 220.0f),
                    static_cast<int>(2.0f * BodyHalfWidth(224.0f)), 10, Outline);

    // Vents and a status lamp.
    for (int i = 0; i < 3; ++i)
    {
        const float y = 290.0f + 44.0f * static_cast<float>(i);
        canvas.FillPolygon(RoundedRect(at(-120.0f, y), at(90.0f, y + 22.0f), 11.0f), Outline);
    }
    canvas.Disc(at(140.0f, 300.0f), 20.0f, wrecked ? sf::Color(70, 30, 30) : skin.lens, 8.0f, Outline);

    // The plate against the surface, and its bolts.
    canvas.Shape(RoundedRect(at(-330.0f, -6.0f), at(330.0f, 88.0f), 22.0f), skin.plateDark, TurretRim,
                 Outline);
    canvas.FillRect(static_cast<int>(mount.x - 310.0f), static_cast<int>(mount.y + 10.0f), 620, 14,
                    Art::Scaled(skin.plateDark, 1.3f));
    for (const float x : {-270.0f, -130.0f, 130.0f, 270.0f})
    {
        canvas.Disc(at(x, 46.0f), 18.0f, sf::Color(188, 194, 202), 7.0f, Outline);
        canvas.FillRect(static_cast<int>(mount.x + x - 12.0f), static_cast<int>(mount.y + 43.0f), 24, 6,
                        Outline);
    }

    if (wrecked)
    {
        // A ragged stump where the hub was.
        canvas.FillPolygon({at(-88.0f, armEnd - 24.0f), at(88.0f, armEnd - 24.0f), at(70.0f, armEnd + 30.0f),
                            at(40.0f, armEnd + 8.0f), at(10.0f, armEnd + 40.0f), at(-24.0f, armEnd + 6.0f),
                            at(-60.0f, armEnd + 34.0f)},
                           Outline);
        canvas.FillCircle(mount.x, mount.y + armEnd - 10.0f, 26.0f, sf::Color(255, 140, 40, 200));
        Scorch(canvas, {at(-120.0f, 380.0f), at(60.0f, 250.0f), at(0.0f, armEnd - 60.0f)});
    }
    else
    {
        // The hub the chamber turns on.
        const Vec pivot = at(0.0f, PivotDrop);
        canvas.Disc(pivot, 116.0f, skin.plateDark, TurretRim, Outline);
        canvas.Disc(pivot, 78.0f, skin.plate, 8.0f, Outline);
        for (int i = 0; i < 6; ++i)
        {
            const float a = 2.0f * Pi * static_cast<float>(i) / 6.0f;
            canvas.FillCircle(pivot.x + 97.0f * std::cos(a), pivot.y + 97.0f * std::sin(a), 9.0f,
                              sf::Color(188, 194, 202));
        }
        canvas.Disc(pivot, 30.0f, skin.trim, 6.0f, Outline);
    }
    if (skin.dirty)
    {
        Grime(canvas,
              {at(-220.0f, 40.0f), at(200.0f, 60.0f), at(-150.0f, 260.0f), at(120.0f, 400.0f),
               at(-40.0f, 120.0f), at(-110.0f, 420.0f)},
              71u);
    }
}

// A fat power cable from the back of the body, sagging in a loop and plugged into the surface
// beside the plate. Drawn behind everything, turning with the base.
void TurretCable(Canvas& canvas, Vec mount, const TurretSkin& skin)
{
    const Vec p0 = mount + Vec(-150.0f, 300.0f);
    const Vec p1 = mount + Vec(-330.0f, 760.0f);
    const Vec p2 = mount + Vec(-430.0f, 380.0f);
    const Vec p3 = mount + Vec(-380.0f, 40.0f);
    // Outline, rubber, then a shine along the upper side, each along the whole length.
    const int steps = 160;
    const auto along = [&](const std::function<void(Vec)>& stamp) {
        for (int i = 0; i <= steps; ++i)
        {
            stamp(Bezier(p0, p1, p2, p3, static_cast<float>(i) / steps));
        }
    };
    along([&](Vec p) { canvas.FillCircle(p.x, p.y, 28.0f + TurretRim * 0.75f, Outline); });
    along([&](Vec p) { canvas.FillCircle(p.x, p.y, 28.0f, skin.cable); });
    along([&](Vec p) { canvas.FillCircle(p.x - 9.0f, p.y - 9.0f, 7.0f, Art::Scaled(skin.cable, 1.9f)); });
    for (const float t : {0.45f, 0.8f})
    {
        const Vec p = Bezier(p0, p1, p2, p3, t);
        canvas.Disc(p, 36.0f, skin.trim, 8.0f, Outline);
        canvas.FillCircle(p.x, p.y, 22.0f, skin.cable);
    }
    if (skin.dirty)
    {
        for (const float t : {0.25f, 0.6f})
        {
            const Vec p = Bezier(p0, p1, p2, p3, t);
            canvas.FillPolygon(Art::Ellipse(p + Vec(0.0f, 20.0f), 34.0f, 20.0f, 0.0f, EllipsePoints),
                               sf::Color(70, 128, 58, 200));
        }
    }
    // The socket on the surface.
    canvas.Shape(RoundedRect(mount + Vec(-440.0f, -4.0f), mount + Vec(-320.0f, 64.0f), 14.0f), skin.plateDark,
                 12.0f, Outline);
    canvas.FillRect(static_cast<int>(mount.x - 420.0f), static_cast<int>(mount.y + 20.0f), 80, 12, skin.trim);
}

// The chamber, pointing along +x from its pivot: a rounded housing with a counterweight behind, a
// shroud in front that the barrels leave through, and the red lens of the laser sight on top.
void TurretChamber(Canvas& canvas, Vec pivot, const TurretSkin& skin, bool wrecked)
{
    const auto at = [pivot](float x, float y) { return pivot + Vec(x, y); };
    canvas.Shape(RoundedRect(at(-232.0f, -118.0f), at(-110.0f, 118.0f), 30.0f), skin.plateDark, TurretRim,
                 Outline);
    canvas.Shape({at(140.0f, -132.0f), at(290.0f, -100.0f), at(290.0f, 100.0f), at(140.0f, 132.0f)},
                 skin.plateDark, TurretRim, Outline);
    canvas.Shape(RoundedRect(at(-190.0f, -165.0f), at(190.0f, 165.0f), 64.0f), skin.chamber, TurretRim,
                 Outline);
    canvas.FillPolygon(RoundedRect(at(-160.0f, -146.0f), at(150.0f, -112.0f), 16.0f),
                       Art::Scaled(skin.chamber, 1.25f));
    canvas.FillPolygon(RoundedRect(at(-176.0f, 100.0f), at(176.0f, 146.0f), 20.0f),
                       Art::Scaled(skin.chamber, 0.78f));
    canvas.FillRect(static_cast<int>(pivot.x - 182.0f), static_cast<int>(pivot.y - 40.0f), 330, 34,
                    skin.trim);
    canvas.FillRect(static_cast<int>(pivot.x - 182.0f), static_cast<int>(pivot.y + 56.0f), 330, 10, Outline);
    for (const float x : {-130.0f, -60.0f, 10.0f, 80.0f})
    {
        canvas.FillCircle(pivot.x + x, pivot.y + 82.0f, 10.0f, Art::Scaled(skin.chamber, 0.6f));
    }
    canvas.Disc(at(96.0f, -112.0f), 42.0f, Outline, 0.0f, Outline);
    if (wrecked)
    {
        canvas.FillCircle(pivot.x + 96.0f, pivot.y - 112.0f, 26.0f, Art::Scaled(skin.lens, 0.3f));
        Scorch(canvas, {at(-80.0f, 20.0f), at(120.0f, 60.0f)});
    }
    else
    {
        LensGlow(canvas, at(96.0f, -112.0f), 26.0f, skin.lens);
    }
    if (skin.dirty)
    {
        Grime(canvas, {at(-140.0f, -60.0f), at(40.0f, 110.0f), at(-190.0f, 60.0f)}, 83u);
    }
}

// One barrel along +x at axisY, pulled back by recoil pixels; flash 0 none, 2 the shot, 1 its end.
void TurretBarrel(Canvas& canvas, Vec pivot, float axisY, float muzzle, float recoil, int flash,
                  const TurretSkin& skin)
{
    const float y = pivot.y + axisY;
    const float back = pivot.x - recoil;
    const float tip = back + muzzle;
    if (flash > 0)
    {
        const float size = flash == 2 ? 1.3f : 0.7f;
        const Vec centre(tip + 70.0f * size, y);
        canvas.FillPolygon(Art::Ellipse(centre, 150.0f * size, 96.0f * size, 0.0f, EllipsePoints),
                           sf::Color(255, 150, 40, 90));
        std::vector<Vec> star;
        for (int i = 0; i < 12; ++i)
        {
            const float a = 2.0f * Pi * static_cast<float>(i) / 12.0f;
            const float r = (i % 2 == 0 ? 140.0f : 48.0f) * size;
            star.push_back(centre + Vec(std::cos(a) * r * 1.1f, std::sin(a) * r * 0.62f));
        }
        canvas.FillPolygon(star, sf::Color(255, 214, 90));
        canvas.FillPolygon(Art::Ellipse(centre, 60.0f * size, 36.0f * size, 0.0f, EllipsePoints),
                           sf::Color(255, 250, 220));
        if (flash == 1)
        {
            canvas.FillCircle(tip + 30.0f, y - 50.0f, 46.0f, sf::Color(150, 146, 140, 70));
            canvas.FillCircle(tip + 80.0f, y - 70.0f, 34.0f, sf::Color(150, 146, 140, 50));
        }
    }
    // Breech, tube with a highlight along its top, and the slotted muzzle brake.
    canvas.Shape(RoundedRect({back + 110.0f, y - 46.0f}, {back + 430.0f, y + 46.0f}, 18.0f), skin.plateDark,
                 14.0f, Outline);
    canvas.Shape({{back + 420.0f, y - 32.0f},
                  {tip - 80.0f, y - 32.0f},
                  {tip - 80.0f, y + 32.0f},
                  {back + 420.0f, y + 32.0f}},
                 skin.barrel, 14.0f, Outline);
    canvas.FillRect(static_cast<int>(back + 430.0f), static_cast<int>(y - 22.0f),
                    static_cast<int>(muzzle - 520.0f), 10, Art::Scaled(skin.barrel, 1.6f));
    canvas.Shape(RoundedRect({tip - 96.0f, y - 42.0f}, {tip, y + 42.0f}, 10.0f), skin.plateDark, 14.0f,
                 Outline);
    canvas.FillRect(static_cast<int>(tip - 78.0f), static_cast<int>(y - 8.0f), 22, 16, Outline);
    canvas.FillRect(static_cast<int>(tip - 42.0f), static_cast<int>(y - 8.0f), 22, 16, Outline);
    canvas.FillRect(static_cast<int>(back + 150.0f), static_cast<int>(y - 46.0f), 24, 92, skin.trim);
}

// The barrels' recoil: at rest, kicked back with the flash, and easing home. At rest is frame 0,
// which the turret shows between shots; the whole kick lasts a little over the 0.25 s between two
// shots, so twin barrels take turns.
const std::vector<float> Recoil = {0.0f, 120.0f, 84.0f, 44.0f, 14.0f};
const std::vector<int> Flash = {0, 2, 1, 0, 0};
constexpr int CanonFrameW = 1320;
constexpr int CanonFrameH = 360;
const Vec CanonPivot(150.0f, 180.0f);

Clip CanonClip(const std::string& name)
{
    return {name, CanonFrameW, CanonFrameH, {0.02f, 0.06f, 0.06f, 0.06f, 0.06f}, CanonPivot};
}

// The turret's round: a hot slug with a glowing tail, flying toward +x (the game turns it to its
// heading), flickering as it loops. Shown at 0.25 from its centre.

const Clip BulletClip{"bullet", 96, 48, {0.05f, 0.05f, 0.05f, 0.05f}, {48.0f, 24.0f}};

void BulletFrame(Canvas& canvas, int index)
{
    const float pulse[] = {1.0f, 0.82f, 0.68f, 0.84f};
    const float p = pulse[index % 4];
    for (unsigned y = 0; y < canvas.Height(); ++y)
    {
        for (unsigned x = 0; x < canvas.Width(); ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - 58.0f;
            const float dy = static_cast<float>(y) + 0.5f - 24.0f;
            // The tail stretches behind the slug (dx < 0); the halo breathes with the pulse.
            const float stretch = dx < 0.0f ? 46.0f * (0.8f + 0.2f * p) : 18.0f;
            const float halo = std::exp(-(dx * dx) / (stretch * stretch) - (dy * dy) / (110.0f * p));
            const float core = std::exp(-(dx * dx) / (dx < 0.0f ? 300.0f : 90.0f) - (dy * dy) / 18.0f);
            const float alpha = std::clamp(0.9f * halo + core, 0.0f, 1.0f);
            if (alpha < 0.02f)
            {
                continue;
            }
            const sf::Color hot =
                Art::Mix(sf::Color(255, 90, 30), sf::Color(255, 236, 150), std::min(1.0f, core * 1.4f));
            canvas.Blend(
                static_cast<int>(x), static_cast<int>(y),
                Art::WithAlpha(Art::Mix(hot, sf::Color::White, std::clamp(core - 0.5f, 0.0f, 1.0f)), alpha));
        }
    }
}

// What to make, and the workers that make it.

const std::string DroneFolder = "Assets/Sprites/Entities/Enemy/FlyingEnemy/DorskCase/";
const std::string StaticFolder = "Assets/Sprites/Entities/Enemy/StaticEnemy/";
const std::string TurretFolder = StaticFolder + "ClassicTurret/";
const std::string ExplosionBase = "Assets/Sprites/Game/Particle/explosion";
const std::string BulletBase = StaticFolder + "bullet_sheet";

// Pictures are made by the kit's workers; the animation texts cost nothing and are written here.
void AddSheet(std::vector<FileJob>& pictures, const std::string& base, const Clip& clip,
              std::function<void(Canvas&, int)> drawFrame)
{
    Ensure(base + "_Info.txt", [&](const fs::path& path) {
        return WriteTextFile(path,
                             GridInfoText(base + ".png", clip.name, RowOf(clip), clip.durations, clip.pivot));
    });
    pictures.push_back({base + ".png", [clip, drawFrame = std::move(drawFrame)](const fs::path& path) {
                            return SaveGridSheet(RowOf(clip), drawFrame, path);
                        }});
}

std::vector<FileJob> AllPictures()
{
    std::vector<FileJob> pictures;
    for (const DroneSkin& skin : DroneSkins())
    {
        const std::string folder = DroneFolder + skin.folder;
        pictures.push_back(
            {folder + "/Base.png", [skin](const fs::path& path) { return MakeDrone(skin, path); }});
        for (const DroneLimb& limb : DroneLimbs())
        {
            pictures.push_back({folder + "/Limbs/" + limb.file, [skin, limb](const fs::path& path) {
                                    Canvas canvas(360, 260);
                                    limb.draw(canvas, {180.0f, 120.0f}, skin);
                                    return canvas.SaveTrimmed(path);
                                }});
        }
    }
    AddSheet(pictures, ExplosionBase, ExplosionClip, ExplosionFrame);
    AddSheet(pictures, BulletBase, BulletClip, BulletFrame);

    const Vec mount(BaseW * MountFactorX, BaseH * MountFactorY);
    const Vec chamberPivot(ChamberW * ChamberFactorX, ChamberH * ChamberFactorY);
    for (const TurretSkin& skin : TurretSkins())
    {
        const std::string folder = TurretFolder + skin.folder;
        pictures.push_back({folder + "/base.png", [skin, mount](const fs::path& path) {
                                Canvas canvas(BaseW, BaseH);
                                TurretBase(canvas, mount, skin, false);
                                return canvas.Save(path);
                            }});
        pictures.push_back({folder + "/cable.png", [skin, mount](const fs::path& path) {
                                Canvas canvas(BaseW, BaseH);
                                TurretCable(canvas, mount, skin);
                                return canvas.Save(path);
                            }});
        pictures.push_back({folder + "/chamber.png", [skin, chamberPivot](const fs::path& path) {
                                Canvas canvas(ChamberW, ChamberH);
                                TurretChamber(canvas, chamberPivot, skin, false);
                                return canvas.Save(path);
                            }});
        for (const bool top : {true, false})
        {
            const float axisY = top ? -BarrelOffset : BarrelOffset;
            const float muzzle = top ? TopMuzzle : BottomMuzzle;
            AddSheet(pictures, folder + (top ? "/canonTopAnim" : "/canonBotAnim"),
                     CanonClip(top ? "canonTop" : "canonBot"), [skin, axisY, muzzle](Canvas& canvas, int i) {
                         TurretBarrel(canvas, CanonPivot, axisY, muzzle, Recoil[static_cast<size_t>(i)],
                                      Flash[static_cast<size_t>(i)], skin);
                     });
            pictures.push_back({folder + (top ? "/limbs/canonTop.png" : "/limbs/canonBot.png"),
                                [skin, muzzle](const fs::path& path) {
                                    Canvas canvas(CanonFrameW, CanonFrameH);
                                    TurretBarrel(canvas, CanonPivot, 0.0f, muzzle, 0.0f, 0, skin);
                                    return canvas.SaveTrimmed(path);
                                }});
        }
        pictures.push_back({folder + "/limbs/chamber.png", [skin, chamberPivot](const fs::path& path) {
                                Canvas canvas(ChamberW, ChamberH);
                                TurretChamber(canvas, chamberPivot, skin, true);
                                return canvas.SaveTrimmed(path);
                            }});
        // The wreck stays hanging where the turret was: the game puts its pivot, at (0.5, 0.9) of
        // the picture, on the old barrel pivot, so the plate reaches back up to the surface.
        pictures.push_back({folder + "/limbs/base.png", [skin](const fs::path& path) {
                                Canvas canvas(WreckW, WreckH);
                                const Vec pivot(WreckW * 0.5f, WreckH * 0.9f);
                                TurretBase(canvas, pivot - Vec(0.0f, PivotDrop), skin, true);
                                return canvas.Save(path);
                            }});
    }
    return pictures;
}

// Sounds, built as floats in -1..1 and written at 16 bits, normalised to peak.
using Synth::Signal;

// A 2 ms fade-in, not the kit's 3, keeps the bite of the gunshot's crack and the first beep.
constexpr float FadeIn = 0.002f;

// Noise through a one-pole low-pass at hz, dying away over decay seconds.
Signal NoiseBurst(float seconds, float hz, float decay, uint32_t seed)
{
    Noise noise(seed);
    Signal signal = Synth::Silence(seconds);
    const float a = std::min(1.0f, 2.0f * Pi * hz / static_cast<float>(Synth::Rate));
    float low = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        low += a * ((noise.Next() * 2.0f - 1.0f) - low);
        signal[i] = low * std::exp(-Synth::TimeOf(i) / decay);
    }
    return signal;
}

// A sine that starts drop times above hz and falls to it within milliseconds: the punch of a blast.
Signal Punch(float seconds, float hz, float drop, float decay)
{
    Signal signal = Synth::Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        phase += 2.0f * Pi * hz * (1.0f + drop * std::exp(-t / 0.015f)) / static_cast<float>(Synth::Rate);
        signal[i] = std::sin(phase) * std::exp(-t / decay);
    }
    return signal;
}

// A square-ish electronic beep gliding from fromHz to toHz.
Signal Beep(float seconds, float fromHz, float toHz)
{
    Signal signal = Synth::Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float u = Synth::TimeOf(i) / seconds;
        phase += 2.0f * Pi * (fromHz + (toHz - fromHz) * u) / static_cast<float>(Synth::Rate);
        const float tone = std::sin(phase) + 0.3f * std::sin(3.0f * phase) + 0.12f * std::sin(5.0f * phase);
        signal[i] = tone * std::min({1.0f, u * 30.0f, (1.0f - u) * 30.0f});
    }
    return signal;
}

// The drone's fuse: four quick beeps climbing in pitch, closer and closer, then the blast.
Signal Grenade()
{
    Signal signal;
    const float starts[] = {0.0f, 0.06f, 0.11f, 0.15f};
    const float pitches[] = {1100.0f, 1400.0f, 1750.0f, 2150.0f};
    for (int i = 0; i < 4; ++i)
    {
        const float hz = pitches[i];
        Synth::AddAt(signal, Beep(i == 3 ? 0.07f : 0.04f, hz, i == 3 ? hz * 1.35f : hz * 1.06f), starts[i],
                     0.45f);
    }
    const float blast = 0.22f;
    Synth::AddAt(signal, Punch(0.55f, 48.0f, 1.6f, 0.16f), blast, 1.0f);
    Synth::AddAt(signal, NoiseBurst(0.6f, 900.0f, 0.14f, 3101u), blast, 0.9f);
    Synth::AddAt(signal, NoiseBurst(0.2f, 5000.0f, 0.025f, 3102u), blast, 0.5f);
    return signal;
}

// A turret shot: a sharp crack, the thump of the charge and a short metallic ring of the barrel.
Signal Gunshot()
{
    Signal signal;
    Synth::AddAt(signal, NoiseBurst(0.12f, 7000.0f, 0.012f, 3201u), 0.0f, 1.0f);
    Synth::AddAt(signal, Punch(0.25f, 90.0f, 2.0f, 0.05f), 0.0f, 0.9f);
    Synth::AddAt(signal, NoiseBurst(0.3f, 1200.0f, 0.06f, 3202u), 0.002f, 0.6f);
    Signal ring = Synth::Silence(0.3f);
    for (size_t i = 0; i < ring.size(); ++i)
    {
        const float t = Synth::TimeOf(i);
        ring[i] = (std::sin(2.0f * Pi * 1870.0f * t) + 0.6f * std::sin(2.0f * Pi * 2930.0f * t)) *
                  std::exp(-t / 0.05f);
    }
    Synth::AddAt(signal, ring, 0.003f, 0.12f);
    return signal;
}
}

void GenerateFlyingAndStaticAssets()
{
    EnsureAll(AllPictures());
    Ensure("Assets/Sounds/Ennemy/Drone/Grenade.wav", [](const fs::path& path) {
        return WriteSound(path, Synth::ToPcm(Grenade(), 0.75f, true, FadeIn));
    });
    Ensure("Assets/Sounds/Ennemy/Turret/Gunshot.wav", [](const fs::path& path) {
        return WriteSound(path, Synth::ToPcm(Gunshot(), 0.7f, true, FadeIn));
    });
}
}
