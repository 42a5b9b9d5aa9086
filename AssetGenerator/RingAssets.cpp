#include "GeneratorKit.h"

#include "Miscellaneous/Assets/EnergyRingAssetPaths.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The underground lab's energy ring decoration: a lab wall, a circuit of copper traces fanning out
// from a round vat, and the mask that is red exactly where those traces and the vat's glass are, so
// the game's ring lights the circuit and nothing else. The three pictures share one size and the
// ring's centre (37 % across, halfway down).
namespace Gen
{
namespace
{
using Vec = sf::Vector2f;

constexpr int Width = 1280;
constexpr int Height = 720;
const Vec Centre(Width * 0.37f, Height * 0.5f);
constexpr float VatRadius = 74.0f;   // pixels: the glass
constexpr float VatRim = 14.0f;      // pixels: the steel ring round it
constexpr float Clearance = 13.0f;   // pixels between the middles of two traces
constexpr float EdgeMargin = 28.0f;  // pixels kept free along the picture's edges
constexpr float FootMargin = 64.0f;  // pixels kept free above the bottom edge: the wall's hazard band
constexpr int TraceCount = 40;

// Warm steel under amber lamps, as the rest of the cave; copper traces dark enough that the cyan ring
// stands out on them.
const sf::Color WallSeam(26, 22, 20);
const sf::Color WallPanel(66, 60, 56);
const sf::Color WallLight(94, 86, 78);
const sf::Color WallShade(46, 41, 38);
const sf::Color Rivet(120, 108, 96);
const sf::Color Hazard(176, 92, 44);
const sf::Color Stencil(150, 136, 118);
const sf::Color TraceInk(22, 15, 11);
const sf::Color Copper(96, 60, 36);
const sf::Color PadCopper(150, 104, 60);
const sf::Color VatSteel(104, 98, 94);
const sf::Color VatGlass(24, 34, 40);
const sf::Color VatShine(70, 92, 100);
const sf::Color MaskOn(255, 0, 0);

struct Trace
{
    std::vector<Vec> points;
    float width = 4.0f;  // pixels
};

float Distance(Vec a, Vec b) { return std::hypot(a.x - b.x, a.y - b.y); }

float PointToSegment(Vec p, Vec a, Vec b)
{
    const Vec d = b - a;
    const float lengthSquared = d.x * d.x + d.y * d.y;
    const float t = lengthSquared > 0.0f
                        ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    return Distance(p, a + d * t);
}

/// Closest approach of two segments, sampled along the first (traces are short straight runs).
float SegmentToSegment(Vec a, Vec b, Vec c, Vec d)
{
    float best = std::min(PointToSegment(c, a, b), PointToSegment(d, a, b));
    const int samples = std::max(2, static_cast<int>(Distance(a, b) / 3.0f));
    for (int i = 0; i <= samples; ++i)
    {
        best = std::min(best, PointToSegment(a + (b - a) * (static_cast<float>(i) / samples), c, d));
    }
    return best;
}

Vec Direction(int octant)
{
    const float angle = static_cast<float>(octant) * Pi / 4.0f;
    return {std::cos(angle), std::sin(angle)};
}

/// Eighths of a turn between two octants, 0 .. 4.
int Steps(int a, int b)
{
    const int d = ((a - b) % 8 + 8) % 8;
    return std::min(d, 8 - d);
}

/// The octant (0 .. 7, counted clockwise on screen from +x) nearest to the way from the centre.
int OutwardOctant(Vec at)
{
    const float angle = std::atan2(at.y - Centre.y, at.x - Centre.x);
    return (static_cast<int>(std::lround(angle / (Pi / 4.0f))) + 8) % 8;
}

bool Inside(Vec p)
{
    return p.x > EdgeMargin && p.y > EdgeMargin && p.x < Width - EdgeMargin && p.y < Height - FootMargin;
}

/// Whether a run from a to b keeps clear of every other trace and of the vat.
bool Clear(Vec a, Vec b, const std::vector<Trace>& traces, const Trace& own)
{
    if (PointToSegment(Centre, a, b) < VatRadius + VatRim + 4.0f &&
        Distance(a, Centre) > VatRadius + VatRim + 5.0f)
    {
        return false;
    }
    for (const Trace& other : traces)
    {
        for (size_t i = 1; i < other.points.size(); ++i)
        {
            if (SegmentToSegment(a, b, other.points[i - 1], other.points[i]) < Clearance + other.width * 0.5f)
            {
                return false;
            }
        }
    }
    // Its own earlier runs, all but the one it continues from.
    for (size_t i = 1; i + 1 < own.points.size(); ++i)
    {
        if (SegmentToSegment(a, b, own.points[i - 1], own.points[i]) < Clearance)
        {
            return false;
        }
    }
    return true;
}

/// Traces that leave the vat's rim at even angles and grow outward in runs along the eight
/// directions of a circuit board, bending by 45 degrees now and then, never crossing one another.
std::vector<Trace> CircuitLayout()
{
    Noise noise(0x0575E1u);
    std::vector<Trace> traces;
    for (int i = 0; i < TraceCount; ++i)
    {
        const float angle = 2.0f * Pi * static_cast<float>(i) / TraceCount + (noise.Next() - 0.5f) * 0.05f;
        Trace trace;
        trace.width = i % 7 == 0 ? 7.0f : (i % 3 == 0 ? 5.0f : 3.0f);
        trace.points.push_back(Centre + Vec(std::cos(angle), std::sin(angle)) * (VatRadius + VatRim));
        // A straight stub first: leaving the rim side by side, they spread before they may bend.
        const float stub = 30.0f + noise.Next() * 40.0f;
        trace.points.push_back(Centre + Vec(std::cos(angle), std::sin(angle)) * (VatRadius + VatRim + stub));
        int octant = OutwardOctant(trace.points.back());
        const float reach = 220.0f + noise.Next() * 900.0f;
        float grown = stub;
        while (grown < reach)
        {
            const Vec from = trace.points.back();
            const int outward = OutwardOctant(from);
            const float run = 26.0f + noise.Next() * 80.0f;
            // Keep going, or bend toward the way out, or bend aside; never back toward the vat.
            int choices[3] = {octant, outward, (outward + (noise.Next() < 0.5f ? 1 : 7)) % 8};
            if (noise.Next() < 0.45f)
            {
                std::swap(choices[0], choices[2]);
            }
            // A run that would come too close to another trace is tried again at half its length.
            const auto tryRun = [&](float length) {
                for (const int candidate : choices)
                {
                    if (Steps(candidate, outward) > 1 || Steps(candidate, octant) > 1)
                    {
                        continue;  // more than 45 degrees off the way out, or a sharp turn
                    }
                    const Vec to = from + Direction(candidate) * length;
                    if (Inside(to) && Clear(from, to, traces, trace))
                    {
                        trace.points.push_back(to);
                        octant = candidate;
                        grown += length;
                        return true;
                    }
                }
                return false;
            };
            const bool moved = tryRun(run) || tryRun(run * 0.5f);
            if (!moved)
            {
                break;
            }
        }
        traces.push_back(trace);
    }
    return traces;
}

void DrawRuns(Canvas& canvas, const Trace& trace, float grow, sf::Color colour)
{
    for (size_t i = 1; i < trace.points.size(); ++i)
    {
        const Vec a = trace.points[i - 1];
        const Vec b = trace.points[i];
        canvas.Line(a.x, a.y, b.x, b.y, trace.width + grow, colour);
    }
}

float PadRadius(const Trace& trace) { return trace.width * 0.5f + 4.0f; }

bool DrawCircuit(const fs::path& path)
{
    const std::vector<Trace> traces = CircuitLayout();
    Canvas canvas(Width, Height);
    for (const Trace& trace : traces)
    {
        DrawRuns(canvas, trace, 3.0f, TraceInk);
        const Vec end = trace.points.back();
        canvas.FillCircle(end.x, end.y, PadRadius(trace) + 1.5f, TraceInk);
    }
    for (const Trace& trace : traces)
    {
        DrawRuns(canvas, trace, 0.0f, Copper);
        const Vec end = trace.points.back();
        canvas.Disc(end, PadRadius(trace) - 2.0f, Art::Scaled(PadCopper, 0.6f), 2.0f, PadCopper);
    }
    // The vat: a steel ring bolted round dark glass with a glint.
    canvas.Disc(Centre, VatRadius + VatRim, VatSteel, 3.0f, TraceInk);
    for (int bolt = 0; bolt < 12; ++bolt)
    {
        const Vec at = Centre + Vec(std::cos(bolt * Pi / 6.0f), std::sin(bolt * Pi / 6.0f)) *
                                    (VatRadius + VatRim * 0.5f);
        canvas.Disc(at, 2.5f, Rivet, 1.0f, TraceInk);
    }
    canvas.Disc(Centre, VatRadius, VatGlass, 2.0f, TraceInk);
    canvas.FillCircle(Centre.x - VatRadius * 0.35f, Centre.y - VatRadius * 0.4f, VatRadius * 0.18f,
                      Art::WithAlpha(VatShine, sf::Uint8(200)));
    return canvas.Save(path);
}

bool DrawMask(const fs::path& path)
{
    const std::vector<Trace> traces = CircuitLayout();
    Canvas canvas(Width, Height, sf::Color::Black);
    for (const Trace& trace : traces)
    {
        DrawRuns(canvas, trace, 0.0f, MaskOn);
        const Vec end = trace.points.back();
        canvas.FillCircle(end.x, end.y, PadRadius(trace), MaskOn);
    }
    canvas.FillCircle(Centre.x, Centre.y, VatRadius, MaskOn);
    return canvas.Save(path);
}

/// A wall of riveted steel panels with vent slits, a hazard band along the foot and the lab's
/// stencilled name.
bool DrawWall(const fs::path& path)
{
    constexpr int PanelWidth = 160;
    constexpr int PanelHeight = 180;
    Canvas canvas(Width, Height, WallSeam);
    Noise grime(0xFA11u);
    for (int top = 0; top < Height; top += PanelHeight)
    {
        for (int left = 0; left < Width; left += PanelWidth)
        {
            const int w = PanelWidth - 4;
            const int h = std::min(PanelHeight, Height - top) - 4;
            const float tone = 0.9f + grime.Next() * 0.2f;
            canvas.FillRect(left + 2, top + 2, w, h, Art::Scaled(WallPanel, tone));
            canvas.FillRect(left + 2, top + 2, w, 3, Art::Scaled(WallLight, tone));
            canvas.FillRect(left + 2, top + 2, 3, h, Art::Scaled(WallLight, tone));
            canvas.FillRect(left + 2, top + h - 1, w, 3, WallShade);
            canvas.FillRect(left + w - 1, top + 2, 3, h, WallShade);
            for (const Vec corner :
                 {Vec(10, 10), Vec(w - 8.0f, 10), Vec(10, h - 8.0f), Vec(w - 8.0f, h - 8.0f)})
            {
                canvas.Disc(Vec(static_cast<float>(left) + corner.x, static_cast<float>(top) + corner.y),
                            3.0f, Rivet, 1.0f, WallShade);
            }
            if ((left / PanelWidth + top / PanelHeight) % 3 == 1)
            {
                for (int slit = 0; slit < 6; ++slit)
                {
                    canvas.FillRect(left + 30, top + 40 + slit * 14, w - 56, 6, WallSeam);
                    canvas.FillRect(left + 30, top + 46 + slit * 14, w - 56, 2, Art::Scaled(WallLight, tone));
                }
            }
        }
    }
    // Grime: soft darker blotches, fixed by the seed.
    for (int i = 0; i < 2600; ++i)
    {
        const int x = static_cast<int>(grime.Next() * Width);
        const int y = static_cast<int>(grime.Next() * Height);
        canvas.Blend(x, y, Art::WithAlpha(WallSeam, sf::Uint8(60 + static_cast<int>(grime.Next() * 60))));
    }
    // Hazard band along the foot: amber and black stripes leaning right.
    constexpr int BandHeight = 34;
    const int bandTop = Height - BandHeight - 8;
    for (int y = bandTop; y < bandTop + BandHeight; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            const bool amber = ((x + (y - bandTop)) / 24) % 2 == 0;
            canvas.Blend(x, y, amber ? Hazard : TraceInk);
        }
    }
    canvas.FillRect(0, bandTop - 3, Width, 3, WallSeam);
    canvas.FillRect(0, bandTop + BandHeight, Width, 3, WallSeam);
    // The lab's name on a plate screwed over two panels, low on the right where no trace runs.
    const char* const name = "OSTREL LAB 03";
    const int plateWidth = Canvas::TextWidth(name, 4) + 52;
    const int plateLeft = Width - 130 - plateWidth;
    constexpr int PlateTop = 588;
    canvas.FillRect(plateLeft, PlateTop, plateWidth, 56, TraceInk);
    canvas.FillRect(plateLeft + 3, PlateTop + 3, plateWidth - 6, 50, WallShade);
    canvas.Text(plateLeft + 28, PlateTop + 14, name, 4, Stencil);
    for (const int x : {plateLeft + 11, plateLeft + plateWidth - 11})
    {
        canvas.Disc(Vec(static_cast<float>(x), PlateTop + 28.0f), 3.0f, Rivet, 1.0f, TraceInk);
    }
    return canvas.Save(path);
}
}

void GenerateRingAssets()
{
    Ensure(EnergyRingAssetPaths::Wall, DrawWall);
    Ensure(EnergyRingAssetPaths::Circuit, DrawCircuit);
    Ensure(EnergyRingAssetPaths::Mask, DrawMask);
}
}
