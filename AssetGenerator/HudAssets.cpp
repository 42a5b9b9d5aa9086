#include "GeneratorKit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

// The player's HUD: the 1920 x 1080 frame with its left column (health vial, rage socket), the
// alert panel at the top right and the heart monitor at the bottom right; the pictures the HUD puts
// in them; the heartbeat sheet; and the colour shader the rage emblem is drawn through. The frame's
// openings sit where the HUD places its pictures (screen pixels, see PlayerUI).
namespace Gen
{
namespace
{
const std::string Folder = "Assets/Sprites/Game/PlayerHUD/";

const sf::Color PanelFill(10, 16, 26, 150);
const sf::Color WellFill(5, 8, 13, 215);
const sf::Color Edge(80, 190, 220);
const sf::Color EdgeDim(40, 96, 118);
const sf::Color EdgeFaint(60, 140, 170, 70);
const sf::Color Caption(120, 200, 226);
const sf::Color Amber(255, 186, 60);
const sf::Color Ember(236, 64, 44);
const sf::Color Trace(96, 255, 176);

// Where the HUD puts its pictures (screen pixels), and their sizes here.
constexpr float VialX = 125.5f;       // centre
constexpr float VialBottom = 643.0f;  // the fluid's bottom edge
constexpr int FluidWidth = 64;
constexpr int FluidHeight = 380;
constexpr float RageX = 199.0f;  // centre of the rage bar; the emblem sits 3 px left, 4 px lower
constexpr float RageY = 864.0f;
constexpr int RageWidth = 200;
constexpr int RageHeight = 140;
constexpr int SkillSize = 120;
constexpr float MonitorX = 1777.0f;  // centre of the heartbeat
constexpr float MonitorY = 940.0f;
constexpr int CardioWidth = 240;
constexpr int CardioHeight = 110;
constexpr int CardioFrames = 12;
constexpr float CardioFrameTime = 0.08f;  // seconds; twelve frames scroll one beat
constexpr int DangerWidth = 110;
constexpr int DangerHeight = 100;
constexpr float WarningLeft = 1399.4169f;
constexpr float WarningTop = 151.2f;  // centre of the first line
constexpr int WarningWidth = 230;
constexpr int WarningHeight = 34;
constexpr float LabelX = 1670.4f;  // the HUD's two red labels; the frame leaves them a window

// Draws in the picture's own pixels on a canvas `factor` times larger, so edges come out smooth
// once Shrink averages it down.
struct Pen
{
    Canvas& canvas;
    float factor;

    [[nodiscard]] int I(float v) const { return static_cast<int>(std::lround(v * factor)); }

    void Rect(float x, float y, float w, float h, sf::Color c) const
    {
        canvas.FillRect(I(x), I(y), I(w), I(h), c);
    }
    void Circle(float x, float y, float r, sf::Color c) const
    {
        canvas.FillCircle(x * factor, y * factor, r * factor, c);
    }
    void Line(float x0, float y0, float x1, float y1, float thickness, sf::Color c) const
    {
        canvas.Line(x0 * factor, y0 * factor, x1 * factor, y1 * factor, thickness * factor, c);
    }
    void Poly(std::vector<sf::Vector2f> points, sf::Color c) const
    {
        for (sf::Vector2f& p : points)
        {
            p *= factor;
        }
        canvas.FillPolygon(points, c);
    }
    /// A closed outline through points.
    void Outline(const std::vector<sf::Vector2f>& points, float thickness, sf::Color c) const
    {
        for (size_t i = 0; i < points.size(); ++i)
        {
            const sf::Vector2f a = points[i];
            const sf::Vector2f b = points[(i + 1) % points.size()];
            Line(a.x, a.y, b.x, b.y, thickness, c);
        }
    }
    /// The built-in block font; scale is the size of one font pixel.
    void Text(float x, float y, const std::string& text, int scale, sf::Color c) const
    {
        canvas.Text(I(x), I(y), text, static_cast<int>(std::lround(scale * factor)), c);
    }
};

/// A rectangle with its corners cut by `cut` pixels, clockwise from the top-left.
std::vector<sf::Vector2f> CutBox(float left, float top, float right, float bottom, float cut)
{
    return {{left + cut, top},     {right - cut, top},   {right, top + cut},   {right, bottom - cut},
            {right - cut, bottom}, {left + cut, bottom}, {left, bottom - cut}, {left, top + cut}};
}

/// Averages factor x factor blocks, weighting colour by alpha so transparent pixels add no fringe.
Canvas Shrink(const Canvas& big, unsigned factor)
{
    Canvas small(big.Width() / factor, big.Height() / factor);
    const float count = static_cast<float>(factor * factor);
    for (unsigned y = 0; y < small.Height(); ++y)
    {
        for (unsigned x = 0; x < small.Width(); ++x)
        {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (unsigned j = 0; j < factor; ++j)
            {
                for (unsigned i = 0; i < factor; ++i)
                {
                    const sf::Color c = big.image.getPixel(x * factor + i, y * factor + j);
                    r += static_cast<float>(c.r) * c.a;
                    g += static_cast<float>(c.g) * c.a;
                    b += static_cast<float>(c.b) * c.a;
                    a += c.a;
                }
            }
            if (a > 0.0f)
            {
                small.image.setPixel(x, y,
                                     sf::Color(static_cast<sf::Uint8>(std::lround(r / a)),
                                               static_cast<sf::Uint8>(std::lround(g / a)),
                                               static_cast<sf::Uint8>(std::lround(b / a)),
                                               static_cast<sf::Uint8>(std::lround(a / count))));
            }
        }
    }
    return small;
}

// The frame: corner brackets, the left column, the alert panel and the heart monitor's housing.
// Everything between them stays transparent, and so do the windows the labels show through
// (the HUD draws its labels before the frame).
void DrawBrackets(const Pen& pen)
{
    struct Corner
    {
        float x, y;    // the corner point
        float dx, dy;  // toward the screen's inside
        float down;    // length of the vertical arm
    };
    constexpr float Inset = 22.0f, Across = 150.0f, T = 4.0f;
    const float w = 1920.0f, h = 1080.0f;
    // The bottom-right arm stays short, under the heart monitor's housing.
    for (const Corner& c :
         {Corner{Inset, Inset, 1.0f, 1.0f, 90.0f}, Corner{w - Inset, Inset, -1.0f, 1.0f, 90.0f},
          Corner{Inset, h - Inset, 1.0f, -1.0f, 90.0f}, Corner{w - Inset, h - Inset, -1.0f, -1.0f, 36.0f}})
    {
        pen.Line(c.x, c.y, c.x + c.dx * Across, c.y, T, Edge);
        pen.Line(c.x, c.y, c.x, c.y + c.dy * c.down, T, Edge);
        pen.Line(c.x + c.dx * 10.0f, c.y + c.dy * 10.0f, c.x + c.dx * 40.0f, c.y + c.dy * 10.0f, 2.0f,
                 EdgeDim);
        pen.Line(c.x + c.dx * 10.0f, c.y + c.dy * 10.0f, c.x + c.dx * 10.0f, c.y + c.dy * 24.0f, 2.0f,
                 EdgeDim);
        pen.Circle(c.x + c.dx * (Across + 12.0f), c.y, 3.0f, Edge);
    }
}

void DrawLeftColumn(const Pen& pen)
{
    const std::vector<sf::Vector2f> column = {{36, 196},  {212, 196}, {232, 216}, {232, 712}, {272, 752},
                                              {330, 752}, {330, 964}, {304, 990}, {58, 990},  {36, 968}};
    pen.Poly(column, PanelFill);
    pen.Outline(column, 3.0f, Edge);

    // The vial: a glass tube the fluid stands in, its bottom on VialBottom.
    const float left = VialX - FluidWidth / 2.0f, right = VialX + FluidWidth / 2.0f;
    const float top = VialBottom - FluidHeight;
    pen.Text(VialX - Canvas::TextWidth("VITALS", 2) / 2.0f, 212.0f, "VITALS", 2, Caption);
    const std::vector<sf::Vector2f> tube =
        CutBox(left - 9.0f, top - 14.0f, right + 9.0f, VialBottom + 9.0f, 10.0f);
    pen.Poly(tube, WellFill);
    pen.Rect(left + 8.0f, top, 5.0f, FluidHeight - 10.0f, sf::Color(150, 200, 220, 28));  // the glass's sheen
    pen.Outline(tube, 3.0f, Edge);
    pen.Rect(left - 2.0f, top - 20.0f, FluidWidth + 4.0f, 8.0f, EdgeDim);  // the cap
    // Graduations every tenth, and the marks where each warning line starts.
    constexpr float WarningDivisors[] = {2.0f, 2.5f, 3.0f, 3.5f};
    for (int i = 1; i < 10; ++i)
    {
        const float y = VialBottom - FluidHeight * i / 10.0f;
        if (std::any_of(std::begin(WarningDivisors), std::end(WarningDivisors),
                        [y](float d) { return std::abs(y - (VialBottom - FluidHeight / d)) < 8.0f; }))
        {
            continue;  // a warning mark stands there
        }
        pen.Line(right + 12.0f, y, right + 20.0f, y, 2.0f, EdgeDim);
    }
    for (const float divisor : WarningDivisors)
    {
        const float y = VialBottom - FluidHeight / divisor;
        const sf::Color mark = Art::Mix(Amber, Ember, (divisor - 2.0f) / 1.5f);
        pen.Poly({{right + 12.0f, y}, {right + 30.0f, y - 6.0f}, {right + 30.0f, y + 6.0f}}, mark);
    }

    // The rage socket: the bar fills it from the middle out, the emblem sits on top.
    pen.Text(RageX - RageWidth / 2.0f, 762.0f, "RAGE", 2, Caption);
    const std::vector<sf::Vector2f> socket =
        CutBox(RageX - RageWidth / 2.0f - 7.0f, RageY - RageHeight / 2.0f - 7.0f,
               RageX + RageWidth / 2.0f + 7.0f, RageY + RageHeight / 2.0f + 7.0f, 12.0f);
    pen.Poly(socket, WellFill);
    pen.Outline(socket, 3.0f, Edge);
    for (int i = 0; i < 5; ++i)
    {
        pen.Rect(RageX - 40.0f + 18.0f * i, RageY + RageHeight / 2.0f + 14.0f, 10.0f, 4.0f, EdgeDim);
    }
    pen.Line(60.0f, 690.0f, 210.0f, 690.0f, 2.0f, EdgeDim);
}

void DrawAlertPanel(const Pen& pen)
{
    const float left = 1196.0f, top = 62.0f, right = 1760.0f, bottom = 300.0f;
    // The labels' window: the HUD draws them before the frame, so the frame leaves it clear.
    const float windowLeft = LabelX - 36.0f, windowBottom = 186.0f;
    const std::vector<sf::Vector2f> panel = {
        {left + 18, top},      {windowLeft, top},    {windowLeft, windowBottom},
        {right, windowBottom}, {right, bottom - 18}, {right - 18, bottom},
        {left, bottom},        {left, top + 18}};
    pen.Poly(panel, PanelFill);
    pen.Outline(panel, 3.0f, Edge);
    pen.Outline(CutBox(windowLeft + 4.0f, top, right, windowBottom - 4.0f, 10.0f), 2.0f, EdgeDim);
    pen.Text(left + 16.0f, top + 10.0f, "ALERTS", 2, Caption);
    pen.Line(1352.0f, top + 34.0f, 1352.0f, bottom - 16.0f, 2.0f, EdgeDim);
    // Empty slots the warning lines appear in, one under the other.
    for (int i = 0; i < 4; ++i)
    {
        const float y = WarningTop + static_cast<float>(i * WarningHeight) - WarningHeight / 2.0f;
        pen.Outline(CutBox(WarningLeft, y + 2.0f, WarningLeft + WarningWidth, y + WarningHeight - 2.0f, 5.0f),
                    1.0f, EdgeFaint);
    }
    // The danger sign's socket.
    pen.Outline(CutBox(1280.0f - 62.0f, 162.0f - 58.0f, 1280.0f + 62.0f, 162.0f + 58.0f, 12.0f), 2.0f,
                EdgeDim);
}

void DrawMonitorHousing(const Pen& pen)
{
    const float left = MonitorX - CardioWidth / 2.0f, right = MonitorX + CardioWidth / 2.0f;
    const float top = MonitorY - CardioHeight / 2.0f, bottom = MonitorY + CardioHeight / 2.0f;
    const std::vector<sf::Vector2f> housing = {{left - 30, top - 50},
                                               {right + 10, top - 50},
                                               {right + 10, bottom + 12},
                                               {left - 10, bottom + 12},
                                               {left - 30, bottom - 8}};
    pen.Poly(housing, PanelFill);
    pen.Outline(housing, 3.0f, Edge);
    pen.Text(left, top - 38.0f, "HEART RATE", 2, Caption);
    pen.Circle(right - 8.0f, top - 31.0f, 5.0f, Ember);
    pen.Outline(CutBox(left - 4.0f, top - 4.0f, right + 4.0f, bottom + 4.0f, 6.0f), 2.0f, EdgeDim);
}

bool MakeBase(const fs::path& path)
{
    constexpr unsigned Factor = 2;
    Canvas big(1920 * Factor, 1080 * Factor);
    const Pen pen{big, static_cast<float>(Factor)};
    DrawBrackets(pen);
    DrawLeftColumn(pen);
    DrawAlertPanel(pen);
    DrawMonitorHousing(pen);
    return Shrink(big, Factor).Save(path);
}

// Full height: the HUD crops it from the top as health falls. Lit like a cylinder, with bubbles.
bool MakeFluid(const fs::path& path)
{
    constexpr unsigned Factor = 4;
    Canvas big(FluidWidth * Factor, FluidHeight * Factor);
    const Pen pen{big, static_cast<float>(Factor)};
    for (int x = 0; x < FluidWidth; ++x)
    {
        const float u = (x + 0.5f) / FluidWidth;  // across the tube
        const float light = 0.55f + 0.45f * std::sin(u * Pi) + (u > 0.2f && u < 0.32f ? 0.35f : 0.0f);
        const sf::Color c(
            static_cast<sf::Uint8>(std::min(255.0f, 196.0f * light)),
            static_cast<sf::Uint8>(std::min(255.0f, 18.0f * light + (light > 1.0f ? 60.0f : 0.0f))),
            static_cast<sf::Uint8>(std::min(255.0f, 28.0f * light + (light > 1.0f ? 50.0f : 0.0f))), 240);
        pen.Rect(static_cast<float>(x), 0.0f, 1.0f, FluidHeight - 12.0f, c);
        // The rounded bottom.
        for (int y = FluidHeight - 12; y < FluidHeight; ++y)
        {
            const float dx =
                std::max(0.0f, std::abs(x + 0.5f - FluidWidth / 2.0f) - (FluidWidth / 2.0f - 12.0f));
            const float dy = y + 0.5f - (FluidHeight - 12.0f);
            if (dx * dx + dy * dy <= 144.0f)
            {
                pen.Rect(static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f, c);
            }
        }
    }
    Noise noise(0x48ea1u);
    for (int i = 0; i < 26; ++i)
    {
        const float x = 10.0f + noise.Next() * (FluidWidth - 20.0f);
        const float y = 10.0f + noise.Next() * (FluidHeight - 30.0f);
        const float r = 1.5f + noise.Next() * 3.0f;
        pen.Circle(x, y, r, sf::Color(255, 120, 120, 70));
        pen.Circle(x - r * 0.3f, y - r * 0.3f, r * 0.35f, sf::Color(255, 210, 210, 120));
    }
    return Shrink(big, Factor).Save(path);
}

// Rows alike but for scan lines, so the HUD's crop at any height looks whole: energy gathering
// toward the socket's sides, around the emblem.
bool MakeRageBar(const fs::path& path)
{
    Canvas canvas(RageWidth, RageHeight);
    for (int x = 0; x < RageWidth; ++x)
    {
        const float side = std::abs(x + 0.5f - RageWidth / 2.0f) / (RageWidth / 2.0f);  // 0 centre, 1 edge
        sf::Color c = Art::Mix(sf::Color(120, 14, 16, 235), sf::Color(255, 140, 50, 245), side * side);
        if (x % 20 == 0)
        {
            c = Art::Mix(c, sf::Color(40, 6, 8, 245), 0.6f);  // segment seams
        }
        if (x < 3 || x >= RageWidth - 3)
        {
            c = sf::Color(255, 214, 140, 250);
        }
        for (int y = 0; y < RageHeight; ++y)
        {
            canvas.image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                                  y % 4 == 3 ? Art::Mix(c, sf::Color(20, 4, 4, c.a), 0.35f) : c);
        }
    }
    return canvas.Save(path);
}

// The rage emblem: a flame in a hexagonal badge. The HUD greys it through the colour shader until
// rage is ready.
bool MakeSkill(const fs::path& path)
{
    constexpr unsigned Factor = 4;
    Canvas big(SkillSize * Factor, SkillSize * Factor);
    const Pen pen{big, static_cast<float>(Factor)};
    const float c = SkillSize / 2.0f;
    std::vector<sf::Vector2f> outer, inner;
    for (int i = 0; i < 6; ++i)
    {
        const float a = Pi / 3.0f * i + Pi / 6.0f;
        outer.emplace_back(c + std::cos(a) * 58.0f, c + std::sin(a) * 58.0f);
        inner.emplace_back(c + std::cos(a) * 49.0f, c + std::sin(a) * 49.0f);
    }
    pen.Poly(outer, sf::Color(24, 6, 8));
    pen.Poly(inner, Ember);
    std::vector<sf::Vector2f> core;
    for (const sf::Vector2f& p : inner)
    {
        core.emplace_back(c + (p.x - c) * 0.9f, c + (p.y - c) * 0.9f);
    }
    pen.Poly(core, sf::Color(70, 10, 12));
    const std::vector<sf::Vector2f> flame = {{60, 18}, {72, 40}, {84, 34}, {88, 60}, {82, 84}, {60, 98},
                                             {38, 84}, {32, 62}, {40, 44}, {48, 54}, {52, 36}};
    pen.Poly(flame, sf::Color(255, 122, 30));
    const std::vector<sf::Vector2f> heart = {{60, 46}, {70, 64}, {74, 80}, {60, 92}, {46, 80}, {50, 64}};
    pen.Poly(heart, sf::Color(255, 214, 96));
    pen.Circle(60, 80, 7, sf::Color(255, 246, 210));
    return Shrink(big, Factor).Save(path);
}

bool MakeDanger(const fs::path& path)
{
    constexpr unsigned Factor = 4;
    Canvas big(DangerWidth * Factor, DangerHeight * Factor);
    const Pen pen{big, static_cast<float>(Factor)};
    const std::vector<sf::Vector2f> outer = {{55, 4}, {106, 94}, {4, 94}};
    const std::vector<sf::Vector2f> rim = {{55, 14}, {97, 89}, {13, 89}};
    const std::vector<sf::Vector2f> inner = {{55, 26}, {87, 83}, {23, 83}};
    pen.Poly(outer, sf::Color(40, 8, 8, 230));
    pen.Poly(rim, Ember);
    pen.Poly(inner, sf::Color(34, 6, 6, 240));
    pen.Poly({{50, 42}, {60, 42}, {58, 68}, {52, 68}}, Amber);
    pen.Circle(55, 76, 4.5f, Amber);
    return Shrink(big, Factor).Save(path);
}

struct WarningLine
{
    const char* text;
    sf::Color ink;
    sf::Color backing;
};

// Each worse than the one above: amber on a dark strip down to white on red.
const WarningLine WarningLines[4] = {
    {"VITALS LOW", Amber, sf::Color(60, 30, 8, 200)},
    {"BLOOD LOSS", sf::Color(255, 140, 50), sf::Color(70, 20, 8, 210)},
    {"CRITICAL", sf::Color(255, 84, 60), sf::Color(84, 10, 10, 220)},
    {"FLATLINING", sf::Color(255, 236, 230), sf::Color(170, 16, 20, 235)},
};

bool MakeWarning(const fs::path& path, const WarningLine& line)
{
    Canvas canvas(WarningWidth, WarningHeight);
    const std::vector<sf::Vector2f> strip = {{0, 0},
                                             {WarningWidth - 12.0f, 0},
                                             {WarningWidth, 12.0f},
                                             {WarningWidth, WarningHeight},
                                             {0, WarningHeight}};
    canvas.FillPolygon(strip, line.backing);
    canvas.FillRect(0, 0, 6, WarningHeight, line.ink);
    canvas.FillRect(6, WarningHeight - 2, WarningWidth - 6, 2, Art::WithAlpha(line.ink, sf::Uint8{120}));
    constexpr int Scale = 3;
    canvas.Text(17, (WarningHeight - 7 * Scale) / 2 + 1, line.text, Scale,
                sf::Color(0, 0, 0, 150));  // shadow
    canvas.Text(16, (WarningHeight - 7 * Scale) / 2, line.text, Scale, line.ink);
    return canvas.Save(path);
}

// One beat of an electrocardiogram over phase 0..1: pixels above the baseline.
float Beat(float u)
{
    const auto bump = [u](float from, float to, float height) {
        return u >= from && u < to ? height * std::sin((u - from) / (to - from) * Pi) : 0.0f;
    };
    const auto ramp = [u](float from, float to, float a, float b) {
        return u >= from && u < to ? a + (b - a) * (u - from) / (to - from) : 0.0f;
    };
    return bump(0.08f, 0.18f, 6.0f) + ramp(0.26f, 0.29f, 0.0f, -7.0f) + ramp(0.29f, 0.32f, -7.0f, 40.0f) +
           ramp(0.32f, 0.36f, 40.0f, -13.0f) + ramp(0.36f, 0.39f, -13.0f, 0.0f) + bump(0.52f, 0.70f, 10.0f);
}

// Twelve frames side by side; the trace scrolls left by a twelfth of a beat each frame, so the
// loop is seamless. Two beats fit the screen; the older side fades.
bool MakeCardio(const fs::path& path)
{
    constexpr unsigned Factor = 3;
    constexpr float Period = CardioWidth / 2.0f;  // pixels per beat
    Canvas big(CardioWidth * CardioFrames * Factor, CardioHeight * Factor);
    const Pen pen{big, static_cast<float>(Factor)};
    for (int frame = 0; frame < CardioFrames; ++frame)
    {
        const float left = static_cast<float>(frame * CardioWidth);
        pen.Poly(CutBox(left + 1.0f, 1.0f, left + CardioWidth - 1.0f, CardioHeight - 1.0f, 6.0f),
                 sf::Color(4, 18, 16, 235));
        for (int gx = 20; gx < CardioWidth; gx += 20)
        {
            pen.Rect(left + gx, 6.0f, 1.0f, CardioHeight - 12.0f,
                     sf::Color(40, 110, 80, gx % 60 == 0 ? 90 : 45));
        }
        for (int gy = 15; gy < CardioHeight; gy += 20)
        {
            pen.Rect(left + 6.0f, static_cast<float>(gy), CardioWidth - 12.0f, 1.0f,
                     sf::Color(40, 110, 80, gy == 75 ? 90 : 45));
        }
        const float shift = Period * frame / CardioFrames;
        const float baseline = 70.0f;
        const auto at = [&](float x) {
            const float u = std::fmod((x + shift) / Period, 1.0f);
            return baseline - Beat(u);
        };
        // The trace is drawn opaque on layers of its own, since its overlapping strokes would
        // pile up their alpha, then laid on the screen faded by age.
        Canvas glow(big.Width(), big.Height());
        Canvas core(big.Width(), big.Height());
        const Pen glowPen{glow, static_cast<float>(Factor)};
        const Pen corePen{core, static_cast<float>(Factor)};
        for (float x = 8.0f; x < CardioWidth - 9.0f; x += 0.5f)
        {
            glowPen.Line(left + x, at(x), left + x + 0.5f, at(x + 0.5f), 7.0f, Trace);
            corePen.Line(left + x, at(x), left + x + 0.5f, at(x + 0.5f), 2.5f, Trace);
        }
        const unsigned from = static_cast<unsigned>(left) * Factor;
        for (unsigned y = 0; y < big.Height(); ++y)
        {
            for (unsigned x = from; x < from + CardioWidth * Factor; ++x)
            {
                const float fade =
                    std::min(1.0f, static_cast<float>(x - from) / (CardioWidth * Factor * 0.6f));
                if (glow.image.getPixel(x, y).a > 0)
                {
                    big.Blend(static_cast<int>(x), static_cast<int>(y),
                              Art::WithAlpha(Trace, static_cast<sf::Uint8>(45.0f * fade)));
                }
                if (core.image.getPixel(x, y).a > 0)
                {
                    big.Blend(static_cast<int>(x), static_cast<int>(y),
                              Art::WithAlpha(Trace, static_cast<sf::Uint8>(255.0f * fade)));
                }
            }
        }
        const float head = CardioWidth - 9.0f;
        pen.Circle(left + head, at(head), 6.0f, Art::WithAlpha(Trace, sf::Uint8{80}));
        pen.Circle(left + head, at(head), 3.0f, sf::Color(220, 255, 236));
    }
    return Shrink(big, Factor).Save(path);
}

// The animation tool's export form, each frame's pivot at its centre.
std::string CardioInfoText()
{
    return GridInfoText(Folder + "Cardio.png", "Cardio",
                        SheetGrid::Row(CardioFrames, CardioWidth, CardioHeight), {CardioFrameTime},
                        {CardioWidth * 0.5f, CardioHeight * 0.5f});
}

}

void GenerateHudAssets()
{
    Ensure(Folder + "Base.png", MakeBase);
    Ensure(Folder + "Fluid.png", MakeFluid);
    Ensure(Folder + "RageBar.png", MakeRageBar);
    Ensure(Folder + "Skill.png", MakeSkill);
    Ensure(Folder + "Danger.png", MakeDanger);
    for (int i = 0; i < 4; ++i)
    {
        Ensure(Folder + "WarnText" + std::to_string(i + 1) + ".png",
               [i](const fs::path& path) { return MakeWarning(path, WarningLines[i]); });
    }
    Ensure(Folder + "Cardio.png", MakeCardio);
    Ensure(Folder + "Cardio_Info.txt",
           [](const fs::path& path) { return WriteTextFile(path, CardioInfoText()); });
    Ensure("Assets/Shaders/Color.frag", WriteColourMixShader);
}
}
