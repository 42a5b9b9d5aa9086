/*
 * Draws tiles, backdrops and props for three themes pixel by pixel and saves them as PNG files. A
 * picture function usually lays a base on a Canvas from seeded noise, may recolour it with
 * Reshade, adds shapes on top and returns the result of Save. Shapes that may cross a tiling edge
 * go through Wrapped, and noise patterns close up because TileNoise and Facets repeat over the
 * canvas. The Jobs table ties each picture's description to the function that makes it;
 * LevelPictures hands out the descriptions, and GenerateLevelAssets passes paths and makers to
 * EnsureAll. Seeds are constants, and numbers are drawn from them in sequence, so an added,
 * removed or moved draw changes whatever follows it in that picture.
 */
#include "LevelAssets.h"

#include "GeneratorKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// What levels are dressed with, in three themes: far walls and skies, walls, floors, platforms,
// pipes and a few props. Anything that tiles is drawn on a wrapping canvas, so its edges meet.
namespace Gen
{
namespace
{
using Art::Mix;
using Art::Scaled;
using Art::WithAlpha;
using Vec = sf::Vector2f;

// GenerateLevelAssets joins this to a picture's path by plain concatenation, so the closing slash
// is needed.
const std::string LevelFolder = "Assets/Sprites/Level/";

/// The colours one theme is drawn with, darkest first.
struct Palette
{
    // The palettes below are filled by position, so swapping two fields would compile and silently
    // recolour the themes.
    sf::Color outline;
    sf::Color dark;
    sf::Color mid;
    sf::Color light;
    sf::Color accent;
    sf::Color glow;
};

// Ochre rock and rusted iron under amber lamps.
const Palette Cave{{24, 16, 12}, {48, 34, 25}, {96, 68, 46}, {152, 112, 74}, {176, 92, 44}, {255, 188, 96}};
// Deep teal water, pale stone, coral and a cyan glow.
const Palette Sea{{6, 22, 34}, {10, 42, 64}, {26, 86, 110}, {88, 160, 168}, {232, 112, 98}, {130, 244, 232}};
// Violet dusk over drowned concrete, sodium lamps and a magenta sign paint.
const Palette City{{18, 14, 30},    {34, 28, 56},   {76, 66, 106},
                   {140, 130, 168}, {200, 72, 150}, {255, 206, 112}};

int Wrap(int value, int period)
{
    // C++ gives the remainder the sign of value, so Wrap(-3, 64) first yields -3 and then 61. The
    // period must be positive, since zero would divide by zero.
    const int r = value % period;
    return r < 0 ? r + period : r;
}

/// A repeatable number in [0, 1) for a cell of a grid.
float Hash(int a, int b, uint32_t seed)
{
    // Multiplication binds before the exclusive or, so seed, a and b are each spread over the word
    // before they are joined. Unsigned arithmetic wraps by definition, so large products are
    // harmless here.
    uint32_t h =
        seed * 0x9E3779B1u ^ static_cast<uint32_t>(a) * 0x85EBCA77u ^ static_cast<uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Only the low 24 bits are kept because a float holds whole numbers of that size exactly. The
    // largest result is 16777215 / 16777216, still below 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// Maps 0, 0.5 and 1 to themselves with a level slope at both ends, for example 0.25 to 0.156.
// Plain linear steps would leave visible creases along the noise lattice.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise on lattices that wrap at whole cells: sampled at fractions of the canvas (period 1
// both ways), it tiles with the canvas. Each octave doubles the cells and halves the weight.
class TileNoise
{
public:
    // Cell counts must be at least 1, and so must octaves, because At divides by the summed
    // weights and would have none to divide by.
    TileNoise(uint32_t seed, int cellsX, int cellsY, int octaves = 1)
    {
        Noise noise(seed);
        for (int o = 0; o < octaves; ++o)
        {
            // Shifting doubles the count per octave: 16 cells with three octaves give layers of
            // 16, 32 and 64.
            Layer layer{cellsX << o, cellsY << o, {}};
            layer.values.resize(static_cast<size_t>(layer.cellsX * layer.cellsY));
            for (float& value : layer.values)
            {
                // The layers draw from one generator in turn, so adding an octave leaves the
                // coarser ones unchanged, while changing the cell counts alters them all.
                value = noise.Next();
            }
            layers.push_back(std::move(layer));
        }
    }

    /// 0..1 at (u, v), fractions of the canvas.
    [[nodiscard]] float At(float u, float v) const
    {
        float sum = 0.0f;
        float weights = 0.0f;
        float weight = 1.0f;
        for (const Layer& layer : layers)
        {
            sum += weight * layer.At(u, v);
            weights += weight;
            weight *= 0.5f;
        }
        // Dividing by the weights keeps the result a weighted mean. Three octaves weigh 1 + 0.5 +
        // 0.25 = 1.75, so the sum stays within the range of the lattice values.
        return sum / weights;
    }

private:
    struct Layer
    {
        int cellsX;
        int cellsY;
        std::vector<float> values;

        [[nodiscard]] float Value(int x, int y) const
        {
            // Wrapping the indices is what makes the noise tile: column cellsX reads column 0, so
            // the last cell blends back into the first. Values are stored row by row.
            return values[static_cast<size_t>(Wrap(y, cellsY) * cellsX + Wrap(x, cellsX))];
        }
        [[nodiscard]] float At(float u, float v) const
        {
            const float fx = u * static_cast<float>(cellsX);
            const float fy = v * static_cast<float>(cellsY);
            // A plain cast would round negative coordinates toward zero and give a negative
            // fraction. With floor, -0.2 lies in cell -1 at fraction 0.8; the brace in WoodCrate
            // samples such coordinates.
            const int x0 = static_cast<int>(std::floor(fx));
            const int y0 = static_cast<int>(std::floor(fy));
            const float tx = Smooth(fx - static_cast<float>(x0));
            const float ty = Smooth(fy - static_cast<float>(y0));
            // The four corners of the cell are blended along x on its upper and lower sides, and
            // then those two results are blended along y.
            const float top = Value(x0, y0) + (Value(x0 + 1, y0) - Value(x0, y0)) * tx;
            const float bottom = Value(x0, y0 + 1) + (Value(x0 + 1, y0 + 1) - Value(x0, y0 + 1)) * tx;
            return top + (bottom - top) * ty;
        }
    };
    std::vector<Layer> layers;
};

/// 1 on the noise's middle value, falling to 0 away from it: thin winding lines (cracks, caustics).
float Ridge(float n, float sharpness) { return std::pow(1.0f - std::fabs(2.0f * n - 1.0f), sharpness); }

/// Sets every pixel to colourAt(x, y).
void Paint(Canvas& canvas, const std::function<sf::Color(int, int)>& colourAt)
{
    // Pixels are replaced, alpha included, rather than blended. Paint therefore comes before other
    // drawing, and a colour function can cut holes by returning a transparent colour.
    for (unsigned y = 0; y < canvas.Height(); ++y)
    {
        for (unsigned x = 0; x < canvas.Width(); ++x)
        {
            canvas.image.setPixel(x, y, colourAt(static_cast<int>(x), static_cast<int>(y)));
        }
    }
}

/// Runs draw once per neighbouring copy of the canvas (offsets in pixels), so a shape that crosses
/// an edge comes back in on the other side.
void Wrapped(const Canvas& canvas, bool wrapY, const std::function<void(float, float)>& draw)
{
    // Random numbers belong outside the callback. Drawn inside, they would differ from copy to
    // copy, and the part that re-enters on the far side would not match.
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    for (const float dy : {-h, 0.0f, h})
    {
        // Pictures that repeat sideways only skip the copies above and below, leaving three calls
        // instead of nine.
        if (!wrapY && dy != 0.0f)
        {
            continue;
        }
        for (const float dx : {-w, 0.0f, w})
        {
            // For example, a disc of radius 10 at x = 250 on a 256-pixel canvas also gets a copy
            // at x = -6, which fills the first columns on the left. Most copies fall wholly or
            // partly outside the canvas.
            draw(dx, dy);
        }
    }
}

/// Gives what is drawn on canvas (alpha at least half) a rim of colour, thickness pixels wide, on
/// the clear pixels around it.
void Outline(Canvas& canvas, sf::Color colour, int thickness)
{
    // Solidity is read from this copy, not from the canvas being changed. Otherwise fresh rim
    // pixels would count as solid and the rim would spread with the scan.
    const sf::Image source = canvas.image;
    const int w = static_cast<int>(canvas.Width());
    const int h = static_cast<int>(canvas.Height());
    // Positions beyond the canvas count as clear, so a shape that touches the edge gets no rim
    // there. Leave at least the rim's thickness free around a prop.
    const auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               source.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a >= 128;
    };
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            if (solid(x, y))
            {
                continue;
            }
            bool near = false;
            for (int dy = -thickness; dy <= thickness && !near; ++dy)
            {
                for (int dx = -thickness; dx <= thickness && !near; ++dx)
                {
                    // The distance test rounds the rim's corners: at thickness 2, offsets (2, 0)
                    // and (1, 1) count but (2, 1) does not, since 5 exceeds 4. Faint pixels below
                    // half alpha are overwritten too if they lie this near.
                    near = dx * dx + dy * dy <= thickness * thickness && solid(x + dx, y + dy);
                }
            }
            if (near)
            {
                canvas.image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), colour);
            }
        }
    }
}

/// Re-colours every drawn pixel with shade(x, y, current colour), keeping its alpha.
void Reshade(Canvas& canvas, const std::function<sf::Color(int, int, sf::Color)>& shade)
{
    for (unsigned y = 0; y < canvas.Height(); ++y)
    {
        for (unsigned x = 0; x < canvas.Width(); ++x)
        {
            const sf::Color c = canvas.image.getPixel(x, y);
            // Clear pixels are skipped, so shading stays inside the shape already drawn and a
            // later Outline still finds its true edge.
            if (c.a > 0)
            {
                sf::Color shaded = shade(static_cast<int>(x), static_cast<int>(y), c);
                // Whatever alpha shade returns is discarded here. Changing transparency has to be
                // done another way.
                shaded.a = c.a;
                canvas.image.setPixel(x, y, shaded);
            }
        }
    }
}

/// A soft round light: alpha falls from peak at the centre to nothing at radius.
void Halo(Canvas& canvas, Vec centre, float radius, sf::Color light, float peak)
{
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
    {
        for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x)
        {
            // Half a pixel is added so that the distance is measured from the pixel's centre,
            // which keeps the light symmetrical.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y);
            if (d < radius)
            {
                const float t = 1.0f - d / radius;
                // The falloff is t to the power 1.5: halfway out, alpha is about 0.35 of the peak.
                // It flattens toward the radius, so no hard edge shows where the light stops.
                canvas.Blend(x, y, WithAlpha(light, peak * t * std::sqrt(t)));
            }
        }
    }
}

/// top laid over under, both the same size: a lamp over the glow drawn behind it.
Canvas Over(Canvas under, const Canvas& top)
{
    // The lower canvas was taken by value, so the caller's own glow canvas is not altered by the
    // stamp.
    under.Stamp(top, {0.0f, 0.0f}, {0.0f, 0.0f});
    return under;
}

/// Rivets: a dark dot with a lit top-left.
void Rivet(Canvas& canvas, float x, float y, float r, sf::Color metal, sf::Color outline)
{
    canvas.Disc({x, y}, r, metal, 1.0f, outline);
    // The highlight stays inside the dot: its centre lies about 0.49 r from the middle and its
    // radius is 0.45 r, which reaches 0.94 r at most.
    canvas.FillCircle(x - r * 0.35f, y - r * 0.35f, r * 0.45f, Scaled(metal, 1.5f));
}

/// Broken rock: the plane cut into cells about seeds that wrap at size pixels both ways, each a face
/// with its own tone and tilt toward the light.
class Facets
{
public:
    struct Hit
    {
        float tone;   ///< 0..1, the face's own
        float slope;  ///< brightening (or darkening) from the face's tilt at this point
        float gap;    ///< pixels to the border with the next face
        bool upper;   ///< the border lies below: the lit lip of a face
    };

    // The count must be at least 1, since At takes the first seed as its starting point. The size
    // has to match the canvas side for the cells to tile.
    Facets(uint32_t seed, int count, float size) : size(size)
    {
        Noise noise(seed);
        for (int i = 0; i < count; ++i)
        {
            // A braced list is evaluated from left to right, so position, tone and tilt take their
            // draws in a fixed order. The y tilt is negative throughout, which brightens a face
            // toward its top, as if lit from above.
            seeds.push_back({{noise.Next() * size, noise.Next() * size},
                             noise.Next(),
                             {(noise.Next() - 0.5f) * 0.012f, -0.004f - noise.Next() * 0.008f}});
        }
    }

    [[nodiscard]] Hit At(float x, float y) const
    {
        // Both start far above any real squared distance; on a 512-pixel square the largest is 2 *
        // 256 * 256 = 131072.
        float best = 1e9f;
        float second = 1e9f;
        Vec bestOffset;
        Vec secondOffset;
        const Seed* nearest = &seeds.front();
        for (const Seed& s : seeds)
        {
            const Vec d(Shortest(x - s.at.x), Shortest(y - s.at.y));
            const float d2 = d.x * d.x + d.y * d.y;
            if (d2 < best)
            {
                // The former nearest seed becomes the runner-up before it is replaced. Without
                // this the second distance would be wrong whenever a closer seed turns up late.
                second = best;
                secondOffset = bestOffset;
                best = d2;
                bestOffset = d;
                nearest = &s;
            }
            else if (d2 < second)
            {
                second = d2;
                secondOffset = d;
            }
        }
        // Distance to the bisector between the two nearest seeds.
        const Vec between = bestOffset - secondOffset;
        // The floor of 0.001 avoids dividing by zero if two seeds fall on the same spot.
        const float length = std::max(0.001f, std::hypot(between.x, between.y));
        // The difference of squared distances over twice the seeds' separation gives the distance
        // to their border. With seeds at 0 and 100 and a point at 30, (4900 - 900) / 200 = 20,
        // which is 50 - 30.
        const float gap = (second - best) / (2.0f * length);
        const float slope = bestOffset.x * nearest->tilt.x + bestOffset.y * nearest->tilt.y;
        // The clamp keeps points far from the seed of a large face from becoming extreme. An
        // offset is point minus seed, so a smaller second y means that the neighbouring seed sits
        // lower in the picture.
        return {nearest->tone, std::clamp(slope, -0.3f, 0.3f), gap, secondOffset.y < bestOffset.y};
    }

private:
    struct Seed
    {
        Vec at;
        float tone;
        Vec tilt;  ///< brightness change per pixel from the seed
    };

    // Picks the nearest repeat of a seed, with a result within half of size either way. At size
    // 512, a difference of 500 becomes -12, which lets cells continue across the edges.
    [[nodiscard]] float Shortest(float d) const { return d - size * std::round(d / size); }

    float size;
    std::vector<Seed> seeds;
};

/// Joints and seams lie this many pixels away from a picture's edges, so the edges cut through
/// stone and a tiled run shows no doubled joint line.
constexpr int JointShift = 24;

// Stone walls shared by the cave and the sea: running-bond blocks that wrap both ways.

struct Masonry
{
    // For the bond to close up, blocks must fit a whole number of times across the canvas and
    // there must be an even number of rows, as alternate rows are shifted by half a block.
    int blockW;
    int blockH;
    int mortar;
    uint32_t seed;
};

sf::Color MasonryAt(const Palette& p, const Masonry& m, const TileNoise& grain, const TileNoise& chips, int x,
                    int y, int size)
{
    // The lookup goes from pixel to row first, because the row decides the sideways shift and
    // therefore the column.
    const int sy = Wrap(y + JointShift, size);
    const int row = sy / m.blockH;
    // Odd rows slide by half a block. Wrapping before dividing gives a block cut by the picture's
    // edge one column number on both sides: with 128-pixel blocks on a 256 canvas, row 0 has x =
    // 250 and x = 0 both in column 0.
    const int shifted = Wrap(x + JointShift + (row % 2) * m.blockW / 2, size);
    const int column = shifted / m.blockW;
    const int lx = shifted % m.blockW;
    const int ly = sy % m.blockH;
    // Noise is sampled at the unshifted position, so the grain runs on across joints and still
    // meets at the edges.
    const float u = static_cast<float>(x) / static_cast<float>(size);
    const float v = static_cast<float>(y) / static_cast<float>(size);
    const float n = grain.At(u, v);
    // Mortar is drawn on a block's top and left only; its other two sides are closed by the mortar
    // of the blocks below and to the right.
    if (lx < m.mortar || ly < m.mortar)
    {
        return Mix(p.outline, p.dark, 0.5f + 0.5f * n);
    }
    const float tone = Hash(row, column, m.seed);
    // Subtracting 0.5 lets the grain both lighten and darken the block, so its average stays set
    // by its own tone.
    sf::Color c = Mix(p.mid, p.light, 0.15f + 0.35f * tone + 0.4f * (n - 0.5f));
    // Bevels: the light falls from the top left.
    if (ly < m.mortar + 4)
    {
        // The chain applies one factor per pixel, and the order settles the corners: the top bevel
        // wins over the left, and the left wins over the bottom.
        c = Scaled(c, 1.22f);
    }
    else if (lx < m.mortar + 4)
    {
        c = Scaled(c, 1.1f);
    }
    else if (ly >= m.blockH - 4)
    {
        c = Scaled(c, 0.72f);
    }
    else if (lx >= m.blockW - 4)
    {
        c = Scaled(c, 0.8f);
    }
    const float chip = chips.At(u, v);
    if (chip > 0.68f)
    {
        c = Scaled(c, 0.78f);
    }
    // Raised to the power 40, the ridge exceeds 0.6 only where the grain is within about 0.006 of
    // 0.5, giving hairline cracks. The second test breaks them up, so they do not run over the
    // whole wall.
    if (Ridge(grain.At(u, v), 40.0f) > 0.6f && chip > 0.45f)
    {
        c = Mix(c, p.outline, 0.7f);
    }
    return c;
}

void DrawMasonry(Canvas& canvas, const Palette& p, const Masonry& m)
{
    // Width alone serves as the size for both directions, so the canvas must be square. The whole
    // canvas is painted over, so decoration has to follow this call.
    const int size = static_cast<int>(canvas.Width());
    const TileNoise grain(m.seed, 16, 16, 3);
    const TileNoise chips(m.seed + 1, 8, 8, 3);
    Paint(canvas, [&](int x, int y) { return MasonryAt(p, m, grain, chips, x, y, size); });
}

bool CaveBackground(const fs::path& path)
{
    // A far cave wall: faces of broken rock lit from above, dark clefts between them, strata running
    // across and glints of ore catching a lamp.
    Canvas canvas(512, 512);
    // The last argument equals the canvas side, so the faces repeat exactly at its edges.
    const Facets faces(101u, 46, 512.0f);
    const TileNoise rock(102u, 4, 4, 5);
    const TileNoise bend(103u, 2, 2, 2);
    const TileNoise ore(104u, 5, 5, 3);
    Paint(canvas, [&](int x, int y) {
        const float u = static_cast<float>(x) / 512.0f;
        const float v = static_cast<float>(y) / 512.0f;
        const float n = rock.At(u, v);
        const Facets::Hit hit = faces.At(static_cast<float>(x), static_cast<float>(y));
        // Five whole waves fit the height, so the bottom row leads back into the top. A fractional
        // count would leave a seam; the bend is tiling noise and does not disturb this.
        const float strata = std::sin(2.0f * Pi * (v * 5.0f + 0.6f * bend.At(u, v)));
        const float lit = 0.35f + 0.3f * hit.tone + hit.slope + 0.25f * (n - 0.5f) + 0.06f * strata;
        sf::Color c = Scaled(Mix(Cave.dark, Cave.mid, lit), 0.66f);
        // A cleft goes from the pure outline colour at the border to an even mix at three pixels,
        // where it stops abruptly and reads as a crisp edge.
        if (hit.gap < 3.0f)
        {
            c = Mix(Cave.outline, c, hit.gap / 6.0f);
        }
        else if (hit.gap < 6.0f && hit.upper)
        {
            c = Scaled(c, 1.18f);
        }
        const float vein = ore.At(u, v);
        // The blend starts from zero at the threshold, so a vein has soft edges: ore noise of 0.8
        // mixes in 16 percent of the accent colour.
        if (vein > 0.7f)
        {
            c = Mix(c, Cave.accent, (vein - 0.7f) * 1.6f);
        }
        return c;
    });
    Noise noise(105u);
    for (int i = 0; i < 45; ++i)
    {
        const float x = noise.Next() * 512.0f;
        const float y = noise.Next() * 512.0f;
        const float r = 1.0f + noise.Next() * 1.5f;
        // Position and radius are fixed before this call, so the copies across the edges line up.
        // The faint wide disc goes down first and the bright core over it.
        Wrapped(canvas, true, [&](float dx, float dy) {
            canvas.FillCircle(x + dx, y + dy, r * 3.0f, WithAlpha(Cave.glow, sf::Uint8(24)));
            canvas.FillCircle(x + dx, y + dy, r, WithAlpha(Cave.glow, sf::Uint8(200)));
        });
    }
    return canvas.Save(path);
}

bool CaveWall(const fs::path& path)
{
    Canvas canvas(256, 256);
    // Blocks of 128 by 64 give two columns and four rows on this canvas, so the half-block shift
    // returns to zero at the bottom edge.
    DrawMasonry(canvas, Cave, {128, 64, 3, 201u});
    // Soot from old lamps darkens the wall in soft patches.
    const TileNoise soot(202u, 3, 3, 2);
    Reshade(canvas, [&](int x, int y, sf::Color c) {
        const float s = soot.At(static_cast<float>(x) / 256.0f, static_cast<float>(y) / 256.0f);
        // The factor runs from 0.75 to 1.10 as the noise goes from 0 to 1, so the lightest patches
        // end slightly brighter than the stone was.
        return Scaled(c, 0.75f + 0.35f * s);
    });
    return canvas.Save(path);
}

bool CaveFloor(const fs::path& path)
{
    // A stone kerb over packed earth with pebbles.
    Canvas canvas(256, 64);
    // Cell counts follow the canvas proportions: 256 / 16 and 64 / 4 both make 16-pixel cells,
    // which keeps the grain from looking stretched.
    const TileNoise earth(301u, 16, 4, 3);
    Paint(canvas, [&](int x, int y) {
        const float u = static_cast<float>(x) / 256.0f;
        const float v = static_cast<float>(y) / 64.0f;
        const float n = earth.At(u, v);
        if (y < 14)
        {
            // With the shift, joints fall at x = 40, 104, 168 and 232, two pixels wide, and a kerb
            // stone spans the tile edge.
            if (Wrap(x + JointShift, 64) < 2)
            {
                return Cave.outline;
            }
            sf::Color c = Mix(Cave.mid, Cave.light, 0.35f + 0.5f * n);
            if (y < 3)
            {
                c = Scaled(c, 1.25f);
            }
            else if (y > 11)
            {
                c = Scaled(c, 0.7f);
            }
            return c;
        }
        if (y < 16)
        {
            return Cave.outline;
        }
        // Depth starts at 0 in the first row of earth, which is row 16, and approaches 1 at the
        // bottom, where the colour is down to about 0.6.
        const float depth = (static_cast<float>(y) - 16.0f) / 48.0f;
        return Scaled(Mix(Cave.dark, Cave.mid, 0.25f + 0.6f * n), 1.0f - 0.4f * depth);
    });
    Noise noise(302u);
    for (int i = 0; i < 22; ++i)
    {
        const float x = noise.Next() * 256.0f;
        // The range keeps pebbles within the earth: the tallest reaches just under 5 pixels from
        // its centre, so they span about rows 17 to 63 and need no vertical wrapping.
        const float y = 22.0f + noise.Next() * 36.0f;
        const float r = 2.0f + noise.Next() * 3.5f;
        const sf::Color stone = Mix(Cave.mid, Cave.light, noise.Next());
        Wrapped(canvas, false, [&](float dx, float) {
            canvas.FillPolygon(Art::Ellipse({x + dx, y}, r + 1.0f, r * 0.7f + 1.0f, 0.0f, 12), Cave.outline);
            canvas.FillPolygon(Art::Ellipse({x + dx, y}, r, r * 0.7f, 0.0f, 12), stone);
            canvas.FillCircle(x + dx - r * 0.3f, y - r * 0.3f, r * 0.35f, Scaled(stone, 1.3f));
        });
    }
    return canvas.Save(path);
}

bool CavePlatform(const fs::path& path)
{
    // Planks nailed on an iron strap, with a bracket under every joint.
    Canvas canvas(256, 48);
    // Few cells across and many down make each one 64 by 2 pixels at the coarsest octave, which
    // stretches the noise into long streaks of wood grain.
    const TileNoise grain(401u, 4, 24, 2);
    const sf::Color wood(118, 78, 44);
    const sf::Color woodLight(170, 118, 68);
    for (int y = 0; y < 30; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            const float n = grain.At(static_cast<float>(x) / 256.0f, static_cast<float>(y) / 48.0f);
            // Planks are numbered after a shift of 64, so the one that crosses the tile edge has
            // number 0 on both sides and keeps one tone.
            const int plank = Wrap(x + 64, 256) / 128;
            sf::Color c = Mix(wood, woodLight, 0.2f + 0.6f * n + 0.15f * Hash(plank, 0, 401u));
            if (y < 2 || y > 27 || Wrap(x + 64, 128) < 2)
            {
                c = Cave.outline;
            }
            else if (y < 5)
            {
                c = Scaled(c, 1.2f);
            }
            else if (y > 23)
            {
                c = Scaled(c, 0.75f);
            }
            canvas.image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), c);
        }
    }
    const sf::Color iron(70, 62, 60);
    // The strap is laid as a dark band with the iron one row inside it, which leaves an outline
    // above and below without a separate step.
    canvas.FillRect(0, 30, 256, 9, Cave.outline);
    canvas.FillRect(0, 31, 256, 7, iron);
    canvas.FillRect(0, 31, 256, 2, Scaled(iron, 1.4f));
    for (int k = 0; k < 2; ++k)
    {
        // The centres 64 and 192 are where the plank joints fall. Moving the joints means moving
        // these as well, as both the brackets and the nails on either side of a joint depend on
        // them.
        const float jx = static_cast<float>(k * 128 + 64);
        Wrapped(canvas, false, [&](float dx, float) {
            canvas.Shape({{jx + dx - 14.0f, 38.0f}, {jx + dx + 14.0f, 38.0f}, {jx + dx, 47.0f}}, iron, 1.0f,
                         Cave.outline);
            Rivet(canvas, jx + dx - 8.0f, 8.0f, 2.2f, Scaled(iron, 1.3f), Cave.outline);
            Rivet(canvas, jx + dx + 8.0f, 8.0f, 2.2f, Scaled(iron, 1.3f), Cave.outline);
            Rivet(canvas, jx + dx - 8.0f, 21.0f, 2.2f, Scaled(iron, 1.3f), Cave.outline);
            Rivet(canvas, jx + dx + 8.0f, 21.0f, 2.2f, Scaled(iron, 1.3f), Cave.outline);
        });
    }
    // Rivets stand at 16, 48 and so on to 240. The next tile begins with one at 272, so the
    // spacing of 32 carries on and no wrapping is needed.
    for (int x = 16; x < 256; x += 32)
    {
        Rivet(canvas, static_cast<float>(x), 34.5f, 1.6f, Scaled(iron, 1.3f), Cave.outline);
    }
    return canvas.Save(path);
}

// Pipes: a lit cylinder laid along x with a bolted flange every half tile.

struct PipeStyle
{
    // The styles are filled by position, so the order of these fields matters to the constants
    // further down.
    sf::Color dark;
    sf::Color mid;
    sf::Color light;
    sf::Color outline;
    sf::Color stain;  ///< rust, algae or drips, in patches
    uint32_t seed;
};

bool DrawPipe(const fs::path& path, const PipeStyle& s)
{
    Canvas canvas(256, 48);
    const TileNoise patches(s.seed, 12, 2, 3);
    // Paints a stretch of cylinder between two columns by working out the light once per row,
    // since a pipe lying along x has the same curvature in every column.
    const auto body = [&](float radius, float centreY, int x0, int x1, bool flange) {
        for (int y = 0; y < 48; ++y)
        {
            const float dy = (static_cast<float>(y) + 0.5f - centreY) / radius;
            if (std::fabs(dy) > 1.0f)
            {
                continue;
            }
            // Here dy is the height on the pipe's round section, from -1 at the top to 1 at the
            // bottom, and nz is how far the surface faces the viewer, from dy * dy + nz * nz = 1.
            const float nz = std::sqrt(1.0f - dy * dy);
            // This is the surface direction multiplied by a light from above and in front,
            // brightest near dy = -0.55. On the underside the sum goes below zero and is cut to
            // black rather than negative light.
            const float lit = std::max(0.0f, -0.55f * dy + 0.83f * nz);
            for (int x = x0; x < x1; ++x)
            {
                const int wx = Wrap(x, 256);
                sf::Color c = Mix(s.dark, s.mid, lit * 1.3f);
                // The highlight grows from nothing at 0.85, so it blends into the body: a value of
                // 0.95 mixes in half of the light colour.
                if (lit > 0.85f)
                {
                    c = Mix(c, s.light, (lit - 0.85f) * 5.0f);
                }
                const float p = patches.At(static_cast<float>(wx) / 256.0f, static_cast<float>(y) / 48.0f);
                if (!flange && p > 0.62f)
                {
                    // The stain is dimmed by the same light as the metal. At full strength a flat
                    // colour would make the pipe look dented.
                    c = Mix(c, Scaled(s.stain, 0.6f + 0.6f * lit), std::min(1.0f, (p - 0.62f) * 5.0f));
                }
                // The rim comes after the stain so that patches cannot cover it. It takes a tenth
                // of the radius on either side, about 1.6 pixels on the pipe and 2.1 on a flange.
                if (std::fabs(dy) > 0.9f)
                {
                    c = s.outline;
                }
                canvas.image.setPixel(static_cast<unsigned>(wx), static_cast<unsigned>(y), c);
            }
        }
    };
    body(16.0f, 24.0f, 0, 256, false);
    // The flanges overwrite the pipe, so they follow it. Starting at 56 and 184 and 14 pixels
    // wide, they stand 128 apart even across the tile edge, which they do not touch.
    for (const int fx : {56, 184})
    {
        body(21.0f, 24.0f, fx, fx + 14, true);
        canvas.FillRect(fx, 4, 1, 40, s.outline);
        canvas.FillRect(fx + 13, 4, 1, 40, s.outline);
        for (const float by : {10.0f, 24.0f, 38.0f})
        {
            Rivet(canvas, static_cast<float>(fx) + 7.0f, by, 2.0f, s.mid, s.outline);
        }
    }
    return canvas.Save(path);
}

struct CrateStyle
{
    // Both crate constants are filled by position, so this order has to be kept.
    sf::Color wood;
    sf::Color woodLight;
    sf::Color outline;
    sf::Color nail;
    bool overgrown;  ///< algae and barnacles from lying on the sea floor
    uint32_t seed;
};

bool WoodCrate(const fs::path& path, const CrateStyle& s)
{
    // Three planks inside a frame, crossed by a brace: 128 x 128, clear around its rim.
    Canvas canvas(128, 128);
    const TileNoise grain(s.seed, 3, 20, 2);
    // Boards overwrite what lies below them, which lets later ones cover the ends of earlier ones.
    // The first row and column are lit and the last are shaded, giving a raised edge.
    const auto board = [&](int x, int y, int w, int h, float tone) {
        for (int j = y; j < y + h; ++j)
        {
            for (int i = x; i < x + w; ++i)
            {
                const float n = grain.At(static_cast<float>(i) / 128.0f, static_cast<float>(j) / 128.0f);
                sf::Color c = Mix(s.wood, s.woodLight, 0.15f + 0.55f * n + 0.2f * tone);
                if (j == y || i == x)
                {
                    c = Scaled(c, 1.25f);
                }
                else if (j == y + h - 1 || i == x + w - 1)
                {
                    c = Scaled(c, 0.7f);
                }
                canvas.image.setPixel(static_cast<unsigned>(i), static_cast<unsigned>(j), c);
            }
        }
    };
    // The dark ground shows through as the gaps: planks of 28 rows start at 20, 50 and 80, which
    // leaves two dark rows between neighbours.
    canvas.FillRect(4, 4, 120, 120, s.outline);
    for (int k = 0; k < 3; ++k)
    {
        board(20, 20 + k * 30, 88, 28, Hash(k, 1, s.seed));
    }
    // The brace, from bottom left to top right, then the frame over its ends.
    for (int j = 18; j < 110; ++j)
    {
        for (int i = 18; i < 110; ++i)
        {
            // Pixels with the same i + j lie on a diagonal rising to the right, so this value
            // measures the distance across the brace, multiplied by the square root of 2. The
            // limit of 11 makes it about 16 pixels wide.
            const float along = static_cast<float>(i + j) - 128.0f;
            if (std::fabs(along) < 11.0f)
            {
                // The coordinates are turned by 45 degrees, so the long streaks of grain follow
                // the brace. The first goes negative over half of it, which TileNoise accepts.
                const float n =
                    grain.At(static_cast<float>(i - j) / 180.0f, static_cast<float>(i + j) / 256.0f);
                sf::Color c = Mix(s.wood, s.woodLight, 0.3f + 0.5f * n);
                if (std::fabs(along) > 9.0f)
                {
                    c = s.outline;
                }
                canvas.image.setPixel(static_cast<unsigned>(i), static_cast<unsigned>(j), c);
            }
        }
    }
    // The frame is drawn after the brace to hide its ragged ends. The side boards fill the height
    // left between the top and bottom ones.
    board(6, 6, 116, 14, 0.6f);
    board(6, 108, 116, 14, 0.4f);
    board(6, 20, 14, 88, 0.5f);
    board(108, 20, 14, 88, 0.5f);
    canvas.OutlineRect(4, 4, 120, 120, 2, s.outline);
    // The first four sit in the corners of the frame. The last two hold the brace near its ends:
    // their coordinates add up to 129 and 127, next to the centre line at 128.
    for (const Vec nail : {Vec(13, 13), Vec(115, 13), Vec(13, 115), Vec(115, 115), Vec(30, 99), Vec(98, 29)})
    {
        Rivet(canvas, nail.x, nail.y, 2.4f, s.nail, s.outline);
    }
    if (s.overgrown)
    {
        const TileNoise algae(s.seed + 7, 6, 6, 3);
        Reshade(canvas, [&](int x, int y, sf::Color c) {
            const float a = algae.At(static_cast<float>(x) / 128.0f, static_cast<float>(y) / 128.0f);
            const float lower = static_cast<float>(y) / 128.0f;
            // Growth gets denser toward the bottom: the noise has to pass 0.85 in the top row but
            // only about 0.40 in the lowest.
            const float cover = (a + 0.45f * lower) - 0.85f;
            return cover > 0.0f ? Mix(c, sf::Color(46, 128, 96), std::min(1.0f, cover * 4.0f)) : c;
        });
        Noise noise(s.seed + 8);
        for (int i = 0; i < 14; ++i)
        {
            // Barnacles follow the algae so that they are not tinted green. With a radius of up to
            // 4, their centres stay between rows 96 and 120 and so within the crate.
            const float x = 10.0f + noise.Next() * 108.0f;
            const float y = 96.0f + noise.Next() * 24.0f;
            canvas.Disc({x, y}, 2.0f + noise.Next() * 2.0f, sf::Color(196, 204, 190), 1.0f, s.outline);
            canvas.FillCircle(x, y, 1.0f, s.outline);
        }
    }
    return canvas.Save(path);
}

bool MetalCrate(const fs::path& path)
{
    // A steel crate with ribs, a painted band and rust running from its rivets.
    Canvas canvas(128, 128);
    const TileNoise grain(601u, 8, 8, 3);
    const sf::Color steel(96, 92, 120);
    Paint(canvas, [&](int x, int y) {
        // The border is left clear, making the body 120 pixels wide, which holds five ribs of 24.
        if (x < 4 || y < 4 || x > 123 || y > 123)
        {
            return sf::Color::Transparent;
        }
        const float n = grain.At(static_cast<float>(x) / 128.0f, static_cast<float>(y) / 128.0f);
        sf::Color c = Mix(Scaled(steel, 0.8f), Scaled(steel, 1.2f), n);
        const int rib = Wrap(x - 4, 24);
        if (rib < 3)
        {
            c = Scaled(c, 1.35f);
        }
        else if (rib > 20)
        {
            c = Scaled(c, 0.7f);
        }
        if (y >= 52 && y < 76)
        {
            // Adding x and y makes the pattern constant along diagonals, so the band gets slanted
            // stripes that repeat every 24 columns.
            const bool stripe = Wrap(x + y, 24) < 12;
            c = stripe ? Mix(City.accent, c, 0.35f * n) : Mix(City.outline, c, 0.3f);
        }
        // The second coordinate is fixed, so the value depends on the column alone and rust runs
        // straight down. Four times the frequency makes the runs narrow, and the test on n breaks
        // them up.
        const float streak = grain.At(static_cast<float>(x) / 128.0f * 4.0f, 0.1f);
        if (y > 18 && streak > 0.66f && n > 0.4f)
        {
            c = Mix(c, sf::Color(138, 74, 52), (streak - 0.66f) * 3.0f);
        }
        return c;
    });
    // The rails overwrite the ribs at top and bottom, so they come after the body; the dark lines
    // and rivets then go over them.
    canvas.FillRect(4, 4, 120, 12, Scaled(steel, 1.25f));
    canvas.FillRect(4, 112, 120, 12, Scaled(steel, 0.8f));
    canvas.FillRect(4, 15, 120, 1, City.outline);
    canvas.FillRect(4, 112, 120, 1, City.outline);
    canvas.OutlineRect(4, 4, 120, 120, 2, City.outline);
    for (float x = 14.0f; x < 120.0f; x += 20.0f)
    {
        Rivet(canvas, x, 10.0f, 2.0f, Scaled(steel, 1.2f), City.outline);
        Rivet(canvas, x, 118.0f, 2.0f, Scaled(steel, 1.2f), City.outline);
    }
    return canvas.Save(path);
}

// Lamps: the light is drawn first on a canvas of its own, the fitting over it.
bool CaveLamp(const fs::path& path)
{
    // A miner's lantern hanging from its hook.
    Canvas light(96, 160);
    // The radius equals half the canvas width, so the light has faded out by the side edges and is
    // not cut off.
    Halo(light, {48.0f, 92.0f}, 48.0f, Cave.glow, 0.55f);
    // The fitting has a canvas of its own because Outline finds edges from alpha. With the glow on
    // the same canvas, the rim would follow or overwrite the light instead of the iron.
    Canvas lamp(96, 160);
    const sf::Color iron(64, 56, 54);
    // The handle is a row of 25 overlapping dots along half an ellipse, from (66, 48) over (48,
    // 18) to (30, 48).
    for (int a = 0; a <= 24; ++a)
    {
        const float t = Pi * static_cast<float>(a) / 24.0f;
        lamp.FillCircle(48.0f + std::cos(t) * 18.0f, 48.0f - std::sin(t) * 30.0f, 2.0f, iron);
    }
    lamp.Disc({48.0f, 12.0f}, 6.0f, sf::Color::Transparent, 2.5f, iron);
    lamp.Shape({{30.0f, 58.0f}, {66.0f, 58.0f}, {58.0f, 46.0f}, {38.0f, 46.0f}}, iron, 0.0f, Cave.outline);
    lamp.FillRect(32, 58, 32, 62, Mix(Cave.glow, sf::Color::White, 0.25f));
    lamp.FillRect(38, 70, 20, 36, sf::Color(255, 240, 200));
    lamp.FillCircle(48.0f, 92.0f, 7.0f, sf::Color::White);
    // The bars cover the first and last columns of the glass, which spans 32 to 63, and its
    // middle. They come after the light so that they stand dark against it.
    for (const int x : {32, 47, 62})
    {
        lamp.FillRect(x, 58, 3, 62, iron);
    }
    lamp.Shape({{28.0f, 120.0f}, {68.0f, 120.0f}, {64.0f, 130.0f}, {32.0f, 130.0f}}, iron, 0.0f,
               Cave.outline);
    // The rim is added once the whole silhouette exists. Done earlier, it would miss parts drawn
    // afterwards.
    Outline(lamp, Cave.outline, 2);
    lamp.FillRect(34, 47, 28, 2, Scaled(iron, 1.6f));
    return Over(light, lamp).Save(path);
}

bool SeaLamp(const fs::path& path)
{
    // A glass float with a cyan light inside, moored by a short chain.
    Canvas light(112, 176);
    // As with the lantern, the radius is half the canvas width, so the light dies away before it
    // reaches the sides.
    Halo(light, {56.0f, 76.0f}, 56.0f, Sea.glow, 0.5f);
    Canvas lamp(112, 176);
    const sf::Color brass(150, 134, 88);
    // Rings and upright bars alternate every 12 pixels, which reads as links seen in turn from the
    // front and from the side.
    for (int link = 0; link < 5; ++link)
    {
        const float y = 114.0f + static_cast<float>(link) * 12.0f;
        if (link % 2 == 0)
        {
            lamp.Disc({56.0f, y}, 4.0f, sf::Color::Transparent, 2.0f, Scaled(brass, 0.7f));
        }
        else
        {
            lamp.FillRect(54, static_cast<int>(y) - 6, 4, 12, Scaled(brass, 0.7f));
        }
    }
    lamp.Disc({56.0f, 76.0f}, 30.0f, Mix(Sea.light, Sea.glow, 0.6f), 0.0f, Sea.outline);
    lamp.FillCircle(56.0f, 80.0f, 18.0f, Mix(Sea.glow, sf::Color::White, 0.4f));
    lamp.FillCircle(56.0f, 82.0f, 8.0f, sf::Color::White);
    lamp.FillCircle(44.0f, 64.0f, 6.0f, WithAlpha(sf::Color::White, sf::Uint8(190)));
    // The two bands end exactly on the rim of the float, 30 pixels either side of its centre at
    // (56, 76), so they change with its radius.
    lamp.Line(26.0f, 76.0f, 86.0f, 76.0f, 3.0f, brass);
    lamp.Line(56.0f, 46.0f, 56.0f, 106.0f, 3.0f, brass);
    lamp.Shape({{40.0f, 50.0f}, {72.0f, 50.0f}, {66.0f, 38.0f}, {46.0f, 38.0f}}, brass, 0.0f, Sea.outline);
    lamp.Disc({56.0f, 30.0f}, 6.0f, sf::Color::Transparent, 2.5f, brass);
    lamp.FillRect(48, 104, 16, 6, Scaled(brass, 0.8f));
    Outline(lamp, Sea.outline, 2);
    return Over(light, lamp).Save(path);
}

bool CityLamp(const fs::path& path)
{
    // A street lamp bent over the water, its sodium light falling in a cone.
    Canvas light(160, 320);
    Halo(light, {112.0f, 44.0f}, 42.0f, City.glow, 0.6f);
    for (int y = 50; y < 320; ++y)
    {
        const float t = static_cast<float>(y - 50) / 270.0f;
        // The cone widens from 10 to about 44 pixels each side of x = 112. It ends near column
        // 156, still within the 160-pixel canvas.
        const float half = 10.0f + t * 34.0f;
        for (int x = static_cast<int>(112.0f - half); x <= static_cast<int>(112.0f + half); ++x)
        {
            const float edge = 1.0f - std::fabs(static_cast<float>(x) - 112.0f) / half;
            // Converting the left limit to a whole number can step just outside the cone and make
            // edge slightly negative, for which the square root has no real value; hence the cut
            // at zero. Halfway down on the axis the strength is 0.28 * 0.5 = 0.14.
            light.Blend(x, y, WithAlpha(City.glow, 0.28f * (1.0f - t) * std::sqrt(std::max(0.0f, edge))));
        }
    }
    Canvas lamp(160, 320);
    const sf::Color post(58, 54, 80);
    lamp.FillRect(38, 40, 10, 266, post);
    lamp.FillRect(39, 40, 3, 266, Scaled(post, 1.6f));
    lamp.Shape({{28.0f, 314.0f}, {58.0f, 314.0f}, {54.0f, 292.0f}, {32.0f, 292.0f}}, post, 0.0f,
               City.outline);
    for (int a = 0; a <= 30; ++a)
    {
        const float t = 0.5f * Pi * static_cast<float>(a) / 30.0f;
        // A quarter of an ellipse carries the arm from the post at (43, 60) to the lamp head at
        // (103, 36), in dots close enough to merge.
        lamp.FillCircle(43.0f + (1.0f - std::cos(t)) * 60.0f, 60.0f - std::sin(t) * 24.0f, 4.5f, post);
    }
    lamp.Shape({{90.0f, 36.0f}, {134.0f, 36.0f}, {128.0f, 26.0f}, {96.0f, 26.0f}}, post, 0.0f, City.outline);
    lamp.FillRect(96, 36, 32, 10, Mix(City.glow, sf::Color::White, 0.5f));
    lamp.FillRect(104, 38, 16, 6, sf::Color::White);
    lamp.FillRect(30, 150, 26, 8, Scaled(post, 1.3f));
    Outline(lamp, City.outline, 2);
    return Over(light, lamp).Save(path);
}

bool CaveRock(const fs::path& path)
{
    // A boulder lit from the top left, with a crack and a vein of ore.
    Canvas canvas(160, 112);
    Noise noise(701u);
    std::vector<Vec> outline;
    for (int i = 0; i < 18; ++i)
    {
        const float a = 2.0f * Pi * static_cast<float>(i) / 18.0f;
        // Each corner is pulled in by up to 15 percent, which roughens the ellipse without pushing
        // it past 72 by 40 pixels from the centre.
        const float r = 0.85f + 0.15f * noise.Next();
        outline.push_back({80.0f + std::cos(a) * 72.0f * r, 70.0f + std::sin(a) * 40.0f * r});
    }
    for (Vec& point : outline)
    {
        // Cutting the lowest corners to one height gives the boulder a flat base to stand on.
        point.y = std::min(point.y, 106.0f);
    }
    canvas.FillPolygon(outline, Cave.mid);
    const TileNoise rock(702u, 6, 4, 3);
    // The colour passed in is ignored. The polygon's fill matters only for the alpha it leaves,
    // which marks where the rock is.
    Reshade(canvas, [&](int x, int y, sf::Color) {
        const float u = static_cast<float>(x) / 160.0f;
        const float v = static_cast<float>(y) / 112.0f;
        const float lit = std::clamp(1.2f - 0.9f * v - 0.5f * u + 0.5f * rock.At(u, v), 0.0f, 1.0f);
        sf::Color c = Mix(Cave.dark, Cave.light, lit);
        // Halving the coordinates doubles the size of the noise pattern and so makes longer,
        // calmer cracks. They are kept to the right of the lit side.
        if (Ridge(rock.At(u * 0.5f, v * 0.5f), 30.0f) > 0.5f && u > 0.45f)
        {
            c = Mix(c, Cave.outline, 0.7f);
        }
        return c;
    });
    // Ore is drawn after Reshade, which would otherwise replace its colour with rock.
    canvas.Line(60.0f, 42.0f, 86.0f, 64.0f, 3.0f, Cave.accent);
    canvas.Line(86.0f, 64.0f, 110.0f, 60.0f, 2.0f, Cave.accent);
    canvas.FillCircle(76.0f, 54.0f, 2.0f, Cave.glow);
    Outline(canvas, Cave.outline, 2);
    return canvas.Save(path);
}

bool SeaBackground(const fs::path& path)
{
    // Open water: shafts of light, caustics, far kelp, drifting specks and bubbles.
    Canvas canvas(512, 512);
    const TileNoise flicker(801u, 4, 4, 3);
    const TileNoise caustic(802u, 8, 8, 2);
    const TileNoise caustic2(803u, 8, 8, 2);
    const float shafts[] = {0.12f, 0.31f, 0.58f, 0.79f};
    Paint(canvas, [&](int x, int y) {
        const float u = static_cast<float>(x) / 512.0f;
        const float v = static_cast<float>(y) / 512.0f;
        // The cosine makes one full turn over the height, so its brightness agrees at the top and
        // bottom edges.
        sf::Color c =
            Mix(Sea.dark, Sea.mid, 0.35f + 0.08f * std::cos(2.0f * Pi * v) + 0.2f * flicker.At(u, v));
        float shaft = 0.0f;
        for (const float centre : shafts)
        {
            float d = std::fabs(u + 0.02f * std::sin(2.0f * Pi * v) - centre);
            // Measures the shorter way round the tile. A pixel at u = 0.98 is 0.86 from the shaft
            // at 0.12 directly, but 0.14 through the edge.
            d = std::min(d, 1.0f - d);
            // The bell curve drops to about a third at 0.035 of the width, some 18 pixels. The
            // contributions are summed, so light adds up wherever shafts come close.
            shaft += std::exp(-d * d / 0.0012f);
        }
        // Reading the same noise half a canvas away gives a flicker that does not line up with the
        // haze below; going past 1 is fine because the noise wraps.
        c = Mix(c, Sea.light, 0.22f * shaft * (0.5f + flicker.At(u + 0.5f, v)));
        // Multiplying two ridges leaves light only where both patterns are bright, which turns
        // continuous lines into a broken net.
        const float lines = Ridge(caustic.At(u, v), 10.0f) * Ridge(caustic2.At(u, v), 4.0f);
        return Mix(c, Sea.glow, 0.35f * lines);
    });
    Noise noise(804u);
    for (int k = 0; k < 6; ++k)
    {
        // Each strand is scattered within its own sixth of the width, so strands do not bunch up.
        const float x0 = (static_cast<float>(k) + noise.Next() * 0.7f) * 512.0f / 6.0f;
        const float swing = 8.0f + noise.Next() * 10.0f;
        const float phase = noise.Next() * 2.0f * Pi;
        const float width = 5.0f + noise.Next() * 4.0f;
        const sf::Color kelp = WithAlpha(Mix(Sea.dark, sf::Color(20, 70, 60), 0.5f), sf::Uint8(150));
        // Slices are two rows high and two rows apart, so the translucent colour is not laid twice
        // on a row. The sway repeats every 256 rows, giving two whole waves that meet at top and
        // bottom.
        for (int y = 0; y < 512; y += 2)
        {
            const float x = x0 + swing * std::sin(2.0f * Pi * static_cast<float>(y) / 256.0f + phase);
            Wrapped(canvas, true, [&](float dx, float dy) {
                canvas.FillRect(static_cast<int>(x + dx - width * 0.5f),
                                static_cast<int>(static_cast<float>(y) + dy), static_cast<int>(width), 2,
                                kelp);
            });
        }
    }
    for (int i = 0; i < 260; ++i)
    {
        const float x = noise.Next() * 512.0f;
        const float y = noise.Next() * 512.0f;
        // A speck is a single pixel inside the canvas, so it cannot cross an edge and needs no
        // wrapping.
        canvas.Blend(static_cast<int>(x), static_cast<int>(y),
                     WithAlpha(Sea.light, static_cast<sf::Uint8>(60 + noise.Next() * 100.0f)));
    }
    for (int i = 0; i < 26; ++i)
    {
        const float x = noise.Next() * 512.0f;
        const float y = noise.Next() * 512.0f;
        const float r = 2.0f + noise.Next() * 4.0f;
        Wrapped(canvas, true, [&](float dx, float dy) {
            canvas.FillCircle(x + dx, y + dy, r + 1.0f, WithAlpha(Sea.glow, sf::Uint8(110)));
            canvas.FillCircle(x + dx, y + dy, r, WithAlpha(Sea.mid, sf::Uint8(200)));
            canvas.FillCircle(x + dx - r * 0.35f, y + dy - r * 0.35f, std::max(1.0f, r * 0.3f),
                              WithAlpha(sf::Color::White, sf::Uint8(220)));
        });
    }
    return canvas.Save(path);
}

bool SeaWall(const fs::path& path)
{
    // Sunken masonry: moss on the ledges of the blocks and barnacles in clusters.
    Canvas canvas(256, 256);
    // Kept in a variable because the moss below has to find the same ledges as the stones drawn
    // from it.
    const Masonry blocks{64, 64, 4, 901u};
    DrawMasonry(canvas, Sea, blocks);
    const TileNoise moss(902u, 8, 8, 3);
    const sf::Color green(44, 120, 98);
    Reshade(canvas, [&](int x, int y, sf::Color c) {
        const float m = moss.At(static_cast<float>(x) / 256.0f, static_cast<float>(y) / 256.0f);
        // Repeats the row calculation of MasonryAt, shift included. If one changes without the
        // other, the moss leaves the ledges; the bond's sideways shift plays no part here.
        const int ly = Wrap(y + JointShift, 256) % blocks.blockH;
        const float ledge =
            ly >= blocks.mortar && ly < blocks.mortar + 12 ? 1.0f - static_cast<float>(ly) / 16.0f : 0.0f;
        // On open stone the noise must exceed about 0.69 for moss to show. On the first row under
        // the mortar the ledge adds 0.375, which lowers that to about 0.27.
        const float cover = m * 0.9f + ledge * 0.5f - 0.62f;
        return cover > 0.0f ? Mix(c, green, std::min(0.85f, cover * 5.0f)) : c;
    });
    Noise noise(903u);
    for (int cluster = 0; cluster < 4; ++cluster)
    {
        const float cx = noise.Next() * 256.0f;
        const float cy = noise.Next() * 256.0f;
        for (int i = 0; i < 6; ++i)
        {
            // Scatter may carry a barnacle past the edge of the canvas; the wrapped copies then
            // bring it in on the other side.
            const float x = cx + (noise.Next() - 0.5f) * 22.0f;
            const float y = cy + (noise.Next() - 0.5f) * 14.0f;
            const float r = 1.5f + noise.Next() * 2.0f;
            Wrapped(canvas, true, [&](float dx, float dy) {
                canvas.Disc({x + dx, y + dy}, r, Mix(Sea.light, sf::Color::White, 0.3f), 1.0f, Sea.outline);
                canvas.FillCircle(x + dx, y + dy, r * 0.4f, Sea.outline);
            });
        }
    }
    return canvas.Save(path);
}

bool SeaFloor(const fs::path& path)
{
    // Rippled sand with pebbles and shells.
    Canvas canvas(256, 64);
    const TileNoise sand(1001u, 16, 4, 3);
    const sf::Color sandDark(70, 104, 110);
    const sf::Color sandLight(150, 178, 168);
    Paint(canvas, [&](int x, int y) {
        const float u = static_cast<float>(x) / 256.0f;
        const float v = static_cast<float>(y) / 64.0f;
        const float n = sand.At(u, v);
        // Twelve whole ripples fit the width, which is what closes the pattern sideways. The v
        // term slants them and the noise bends them.
        const float ripple = std::sin(2.0f * Pi * (u * 12.0f + v * 2.0f + 0.8f * n));
        sf::Color c = Mix(sandDark, sandLight, 0.45f + 0.25f * ripple * (1.0f - v) + 0.3f * (n - 0.5f));
        c = Scaled(c, 1.0f - 0.45f * v);
        if (y < 3)
        {
            c = Mix(c, Sea.glow, 0.35f);
        }
        return c;
    });
    Noise noise(1002u);
    for (int i = 0; i < 12; ++i)
    {
        const float x = noise.Next() * 256.0f;
        const float y = 16.0f + noise.Next() * 38.0f;
        const bool shell = i % 4 == 0;
        // The radius is drawn for shells too, although their size is fixed. Skipping it for them
        // would shift the draws of all later pebbles.
        const float r = 2.0f + noise.Next() * 3.0f;
        Wrapped(canvas, false, [&](float dx, float) {
            if (shell)
            {
                // A scallop: a fan of ribs on a little hinge.
                std::vector<Vec> fan{{x + dx, y + 3.0f}};
                for (int k = 0; k <= 8; ++k)
                {
                    // Angles from Pi to 2 Pi have a negative sine, and y grows downward, so the
                    // fan opens upward from its hinge.
                    const float a = Pi + Pi * static_cast<float>(k) / 8.0f;
                    fan.push_back({x + dx + std::cos(a) * 6.0f, y + 1.0f + std::sin(a) * 6.0f});
                }
                canvas.Shape(fan, Mix(Sea.accent, sf::Color::White, 0.35f), 1.0f, Sea.outline);
                for (const float rib : {-3.0f, 0.0f, 3.0f})
                {
                    canvas.Line(x + dx, y + 2.0f, x + dx + rib, y - 3.5f, 1.0f, Scaled(Sea.accent, 0.75f));
                }
            }
            else
            {
                canvas.Shape(Art::Ellipse({x + dx, y}, r * 1.2f, r * 0.7f, 0.0f, 14), Scaled(sandDark, 0.85f),
                             1.0f, Scaled(sandDark, 0.5f));
                canvas.FillPolygon(
                    Art::Ellipse({x + dx - r * 0.2f, y - r * 0.25f}, r * 0.7f, r * 0.3f, 0.0f, 10),
                    Mix(sandDark, sandLight, 0.5f));
            }
        });
    }
    return canvas.Save(path);
}

bool SeaPlatform(const fs::path& path)
{
    // A stone ledge furred with moss on top and trailing weed below.
    Canvas canvas(256, 48);
    const TileNoise stone(1101u, 12, 3, 3);
    const sf::Color green(52, 140, 104);
    for (int y = 0; y < 30; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            const float u = static_cast<float>(x) / 256.0f;
            const float n = stone.At(u, static_cast<float>(y) / 48.0f);
            sf::Color c = Mix(Sea.mid, Sea.light, 0.2f + 0.6f * n);
            if (Wrap(x + JointShift, 64) < 2)
            {
                c = Sea.outline;
            }
            // The row of the noise is fixed, so the moss has one depth per column, between 5 and
            // 10 pixels. It is applied after the joints and hides their upper ends.
            const float mossLine = 5.0f + 5.0f * stone.At(u, 0.9f);
            if (static_cast<float>(y) < mossLine)
            {
                c = Mix(green, sf::Color(120, 200, 140), static_cast<float>(y) < 2.0f ? 0.7f : n * 0.5f);
            }
            // The dark underside is set after stone and moss. It covers rows 26 to 29, and the
            // weed starts at row 27, so its roots merge into it.
            if (y > 25)
            {
                c = Sea.outline;
            }
            else if (y > 21)
            {
                c = Scaled(c, 0.7f);
            }
            canvas.image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), c);
        }
    }
    Noise noise(1102u);
    for (int i = 0; i < 14; ++i)
    {
        // One strand goes in each fourteenth of the width, between 0.2 and 0.8 of the slot, which
        // looks irregular without leaving large gaps.
        const float x = (static_cast<float>(i) + 0.2f + 0.6f * noise.Next()) * 256.0f / 14.0f;
        const float length = 8.0f + noise.Next() * 12.0f;
        const float phase = noise.Next() * 2.0f * Pi;
        const sf::Color strand = Mix(green, sf::Color(120, 200, 140), noise.Next() * 0.5f);
        // A strand of weed waving in three segments, thinning toward its tip.
        Wrapped(canvas, false, [&](float dx, float) {
            Vec from{x + dx, 27.0f};
            for (int k = 1; k <= 3; ++k)
            {
                const float t = static_cast<float>(k) / 3.0f;
                const Vec to{x + dx + 3.0f * std::sin(phase + t * 3.0f), 27.0f + length * t};
                canvas.Capsule(from, to, 2.2f - 0.5f * t, 1.9f - 0.5f * t, strand, 1.0f, Sea.outline);
                from = to;
            }
        });
    }
    return canvas.Save(path);
}

bool SeaWeed(const fs::path& path)
{
    // Three kelp fronds rooted on a stone, swaying as they rise.
    Canvas canvas(128, 256);
    const sf::Color kelp(46, 132, 96);
    const sf::Color kelpLight(118, 196, 134);
    Noise noise(1201u);
    for (int frond = 0; frond < 3; ++frond)
    {
        const float root = 44.0f + static_cast<float>(frond) * 20.0f;
        const float height = 170.0f + noise.Next() * 60.0f;
        const float phase = noise.Next() * 2.0f * Pi;
        Vec previous{root, 238.0f};
        for (int step = 1; step <= 24; ++step)
        {
            const float t = static_cast<float>(step) / 24.0f;
            // The sway is multiplied by t, so the root stays in place and the tip may move up to
            // 16 pixels. The tallest frond, 230 pixels, ends at row 8, which leaves room for the
            // rim.
            const Vec next{root + 16.0f * t * std::sin(phase + t * 5.0f), 238.0f - height * t};
            const float width = 7.0f * (1.0f - 0.6f * t);
            canvas.Capsule(previous, next, width, width * 0.9f, Mix(kelp, kelpLight, t * 0.6f), 0.0f,
                           Sea.outline);
            // True at steps 3, 8, 13, 18 and 23, so a frond carries five floats, pushed out to the
            // right of the stem.
            if (step % 5 == 3)
            {
                canvas.Disc(next + Vec(width + 3.0f, 0.0f), 3.5f, kelpLight, 0.0f, Sea.outline);
            }
            previous = next;
        }
    }
    // The stone is drawn after the fronds so that it covers the points where they start.
    canvas.Shape(Art::Ellipse({64.0f, 240.0f}, 40.0f, 10.0f), Sea.mid, 0.0f, Sea.outline);
    canvas.FillPolygon(Art::Ellipse({58.0f, 237.0f}, 30.0f, 5.0f), Sea.light);
    Outline(canvas, Sea.outline, 2);
    return canvas.Save(path);
}

bool CityBackground(const fs::path& path)
{
    // Drowned towers in two rows behind a violet haze; some windows still burn.
    Canvas canvas(512, 512);
    const TileNoise haze(1301u, 4, 4, 3);
    Paint(canvas, [&](int x, int y) {
        const float u = static_cast<float>(x) / 512.0f;
        const float v = static_cast<float>(y) / 512.0f;
        // As in the open water, a whole cosine period over the height keeps the top and bottom
        // equal.
        return Mix(City.mid, Mix(City.light, sf::Color(90, 170, 180), 0.3f),
                   0.3f + 0.1f * std::cos(2.0f * Pi * v) + 0.3f * haze.At(u, v));
    });
    // Draws one row of towers. Each tower goes down with its windows and ledges before the next is
    // started, and the second call paints over the first.
    const auto towers = [&](int count, uint32_t seed, sf::Color body, sf::Color edge, int windowRow,
                            float lit, float widest) {
        Noise noise(seed);
        const float slot = 512.0f / static_cast<float>(count);
        for (int k = 0; k < count; ++k)
        {
            // Widths vary over the top 0.3 of the allowed share: the nine far towers take 0.5 to
            // 0.8 of their slot, the four near ones 0.25 to 0.55. The remaining space is then
            // split at random, which keeps a tower's walls within its slot.
            const float w = slot * (widest - 0.3f + 0.3f * noise.Next());
            const float x = static_cast<float>(k) * slot + (slot - w) * noise.Next();
            const int left = static_cast<int>(x);
            const int width = static_cast<int>(w);
            Wrapped(canvas, false, [&](float dx, float) {
                const int l = left + static_cast<int>(dx);
                canvas.FillRect(l, 0, width, 512, body);
                canvas.FillRect(l, 0, 2, 512, edge);
                canvas.FillRect(l + width - 2, 0, 2, 512, Scaled(body, 0.7f));
            });
            // The loop runs over exactly 512 rows of height, and both window steps, 16 and 32,
            // divide that evenly. The rows that pass the bottom are wrapped to the top, so the
            // spacing holds across the seam.
            for (int wy = JointShift + 6; wy < 512 + JointShift; wy += windowRow)
            {
                for (int wx = left + 6; wx + 5 < left + width - 4; wx += 10)
                {
                    // A lit pane takes a second draw for its colour, so changing the share of lit
                    // windows also moves the towers and windows that follow in that row.
                    const float chance = noise.Next();
                    sf::Color pane = Scaled(body, 1.12f);
                    if (chance < lit)
                    {
                        pane = noise.Next() < 0.8f ? City.glow : Mix(City.accent, sf::Color::White, 0.2f);
                    }
                    Wrapped(canvas, true, [&](float dx, float dy) {
                        canvas.FillRect(wx + static_cast<int>(dx), wy + static_cast<int>(dy), 5,
                                        windowRow / 2, pane);
                    });
                }
            }
            // Ledges go over the panes. Their spacing of 64 divides the height, so the rhythm
            // continues in the next tile.
            for (int ledge = JointShift; ledge < 512; ledge += 64)
            {
                Wrapped(canvas, false, [&](float dx, float) {
                    canvas.FillRect(left + static_cast<int>(dx) - 2, ledge, width + 4, 3, edge);
                });
            }
        }
    };
    // Far towers fade into the water; near ones stand dark against it.
    towers(9, 1302u, Mix(City.dark, City.mid, 0.6f), Mix(City.mid, City.light, 0.3f), 16, 0.04f, 0.8f);
    // This row must come second: its opaque bodies stand in front of the far towers. Fewer, larger
    // slots and a window step twice as high make it look closer.
    towers(4, 1303u, Mix(City.dark, City.outline, 0.5f), City.mid, 32, 0.14f, 0.55f);
    // Water over it all: faint vertical light and rising specks.
    const TileNoise rays(1304u, 8, 2, 2);
    // The veil is applied after both rows and before the specks, so the towers are faded and the
    // specks keep their own strength.
    Reshade(canvas, [&](int x, int y, sf::Color c) {
        const float r = rays.At(static_cast<float>(x) / 512.0f, static_cast<float>(y) / 512.0f);
        // The haze keeps the city behind whatever stands in front of it.
        return Mix(Mix(c, City.mid, 0.3f), sf::Color(90, 170, 180), 0.12f * r);
    });
    Noise noise(1305u);
    for (int i = 0; i < 160; ++i)
    {
        canvas.Blend(static_cast<int>(noise.Next() * 512.0f), static_cast<int>(noise.Next() * 512.0f),
                     WithAlpha(City.light, static_cast<sf::Uint8>(50 + noise.Next() * 90.0f)));
    }
    return canvas.Save(path);
}

bool CityWall(const fs::path& path)
{
    // Concrete panels with bolts weeping rust, a faded band of sign paint and moss along the seams.
    Canvas canvas(256, 256);
    const TileNoise grain(1401u, 16, 16, 3);
    // Many cells across and few down make each one 8 by 64 pixels, so the stains hang as vertical
    // streaks.
    const TileNoise stain(1402u, 32, 4, 2);
    const TileNoise cracks(1403u, 5, 5, 3);
    Paint(canvas, [&](int x, int y) {
        const float u = static_cast<float>(x) / 256.0f;
        const float v = static_cast<float>(y) / 256.0f;
        const float n = grain.At(u, v);
        const int lx = Wrap(x + JointShift, 128);
        const int ly = Wrap(y + JointShift, 128);
        if (lx < 3 || ly < 3)
        {
            return Mix(City.outline, City.dark, n);
        }
        // The panel numbers come from wrapped coordinates, so a panel cut by the tile's edge gets
        // one tone on both sides.
        sf::Color c =
            Mix(City.mid, City.light,
                0.2f + 0.25f * Hash(Wrap(x + JointShift, 256) / 128, Wrap(y + JointShift, 256) / 128, 1404u) +
                    0.35f * (n - 0.5f));
        if (ly < 6 || lx < 6)
        {
            c = Scaled(c, 1.15f);
        }
        else if (ly > 123 || lx > 123)
        {
            c = Scaled(c, 0.75f);
        }
        // The band lies across a horizontal joint at rows 104 to 106. Joint pixels have already
        // been returned above, so the paint breaks there as if applied to separate panels.
        if (y >= 88 && y < 108)
        {
            c = Mix(c, City.accent, 0.45f * (0.6f + 0.4f * n));
        }
        const float streak = stain.At(u, v);
        if (streak > 0.6f)
        {
            c = Scaled(c, 1.0f - (streak - 0.6f) * 0.9f);
        }
        // Swapping the coordinates gets a second pattern out of the same noise. Both are fractions
        // of the canvas, so it tiles as well.
        if (Ridge(cracks.At(u, v), 36.0f) > 0.55f && grain.At(v, u) > 0.55f)
        {
            c = Mix(c, City.outline, 0.8f);
        }
        // Moss thickens toward the lower seam: just below row 110 of a panel the grain must pass
        // about 0.87, at row 125 only 0.4.
        if (ly > 110 && n + static_cast<float>(ly - 110) / 30.0f > 0.9f)
        {
            c = Mix(c, sf::Color(62, 120, 100), 0.6f);
        }
        return c;
    });
    for (int py = 0; py < 2; ++py)
    {
        for (int px = 0; px < 2; ++px)
        {
            for (const Vec corner : {Vec(14, 14), Vec(114, 14), Vec(14, 114), Vec(114, 114)})
            {
                // Panels start at -24 and 104 because of the joint shift, and the bolts use that
                // same origin. Some land left of or above the canvas and appear through their
                // wrapped copies.
                const Vec at(static_cast<float>(px * 128 - JointShift) + corner.x,
                             static_cast<float>(py * 128 - JointShift) + corner.y);
                Wrapped(canvas, true, [&](float dx, float dy) {
                    Rivet(canvas, at.x + dx, at.y + dy, 3.0f, City.light, City.outline);
                });
            }
        }
    }
    return canvas.Save(path);
}

bool CityFloor(const fs::path& path)
{
    // A kerb of pale slabs over cracked asphalt with puddles.
    Canvas canvas(256, 64);
    const TileNoise grain(1501u, 16, 4, 3);
    const TileNoise cracks(1502u, 6, 2, 3);
    const TileNoise puddles(1503u, 6, 2, 2);
    Paint(canvas, [&](int x, int y) {
        const float u = static_cast<float>(x) / 256.0f;
        const float v = static_cast<float>(y) / 64.0f;
        const float n = grain.At(u, v);
        if (y < 14)
        {
            if (Wrap(x + JointShift, 64) < 2)
            {
                return City.outline;
            }
            sf::Color c = Mix(City.mid, City.light, 0.45f + 0.4f * n);
            if (y < 3)
            {
                c = Scaled(c, 1.2f);
            }
            else if (y > 11)
            {
                c = Scaled(c, 0.7f);
            }
            return c;
        }
        if (y < 16)
        {
            return City.outline;
        }
        sf::Color c = Mix(City.outline, City.dark, 0.4f + 0.8f * n);
        // Puddles start a few rows below the kerb line, so they do not seem to stand against the
        // stone.
        if (puddles.At(u, v) > 0.74f && y > 22)
        {
            c = Mix(c, sf::Color(70, 150, 160), 0.45f);
        }
        // Cracks come after puddles and replace the colour completely, so they stay visible
        // through the water. The swapped coordinates restrict them to some areas.
        if (Ridge(cracks.At(u, v), 30.0f) > 0.5f && puddles.At(v, u) > 0.5f)
        {
            c = City.outline;
        }
        // A v of 0.25 is row 16, the first row of asphalt, so darkening starts from exactly 1
        // there and ends near 0.78.
        return Scaled(c, 1.0f - 0.3f * (v - 0.25f));
    });
    return canvas.Save(path);
}

bool CityPlatform(const fs::path& path)
{
    // A riveted steel girder with round holes in its web.
    Canvas canvas(256, 48);
    const TileNoise grain(1601u, 16, 2, 3);
    const sf::Color steel(104, 98, 128);
    const sf::Color rust(134, 78, 60);
    Paint(canvas, [&](int x, int y) {
        const float u = static_cast<float>(x) / 256.0f;
        const float n = grain.At(u, static_cast<float>(y) / 48.0f);
        const bool flange = y < 11 || y >= 37;
        // Holes are centred at x = 32, 96, 160 and 224, so none is cut by a tile edge. A radius of
        // 9 about row 24 keeps them within the web, which spans rows 11 to 36.
        const int hx = Wrap(x, 64) - 32;
        const int hy = y - 24;
        if (!flange && hx * hx + hy * hy < 9 * 9)
        {
            return sf::Color::Transparent;
        }
        // A two-pixel ring around the hole gives the plate thickness: its upper edge is in shade
        // and its lower edge catches the light from above.
        if (!flange && hx * hx + hy * hy < 11 * 11)
        {
            return hy < 0 ? Scaled(steel, 0.55f) : Scaled(steel, 1.3f);
        }
        sf::Color c = Mix(Scaled(steel, 0.8f), Scaled(steel, 1.15f), n);
        if (!flange)
        {
            c = Scaled(c, 0.8f);
        }
        if (y == 0 || y == 47 || y == 10 || y == 37)
        {
            c = City.outline;
        }
        else if (y < 3 || y == 38)
        {
            c = Scaled(c, 1.3f);
        }
        // Rust comes last and so eats into the outlines too. It sets in gradually, from nothing at
        // 0.62 to 30 percent at 0.72.
        if (n > 0.62f)
        {
            c = Mix(c, rust, (n - 0.62f) * 3.0f);
        }
        return c;
    });
    // Positions 8 to 248 in steps of 16 leave half a step at either end, so the rivets stay evenly
    // spaced from tile to tile.
    for (int x = 8; x < 256; x += 16)
    {
        Rivet(canvas, static_cast<float>(x), 5.5f, 1.8f, Scaled(steel, 1.2f), City.outline);
        Rivet(canvas, static_cast<float>(x), 42.5f, 1.8f, Scaled(steel, 1.2f), City.outline);
    }
    return canvas.Save(path);
}

bool CityWindow(const fs::path& path)
{
    // A window torn out of a tower: concrete frame, a broken cross bar, the last shards of glass.
    Canvas canvas(128, 176);
    const TileNoise grain(1701u, 8, 8, 3);
    const sf::Color concrete = Mix(City.mid, City.light, 0.4f);
    canvas.FillRect(6, 6, 116, 164, concrete);
    canvas.FillRect(20, 20, 88, 132, Mix(City.outline, City.dark, 0.6f));
    // The glow is built row by row, with alpha rising from 0 at the top to 93 just above the sill.
    for (int y = 120; y < 152; ++y)
    {
        canvas.FillRect(20, y, 88, 1, WithAlpha(City.glow, static_cast<sf::Uint8>((y - 120) * 3)));
    }
    canvas.FillRect(61, 20, 6, 132, concrete);
    // This bar spans only 30 pixels instead of reaching the upright, and the triangle after it
    // tapers off as the splintered end.
    canvas.FillRect(20, 70, 30, 6, concrete);
    canvas.Shape({{50.0f, 70.0f}, {60.0f, 76.0f}, {50.0f, 76.0f}}, concrete, 0.0f, City.outline);
    const sf::Color glass = WithAlpha(sf::Color(150, 210, 220), sf::Uint8(170));
    canvas.FillPolygon({{20.0f, 20.0f}, {58.0f, 20.0f}, {34.0f, 44.0f}, {20.0f, 58.0f}}, glass);
    canvas.FillPolygon(
        {{67.0f, 152.0f}, {108.0f, 152.0f}, {108.0f, 118.0f}, {90.0f, 140.0f}, {78.0f, 128.0f}}, glass);
    canvas.FillPolygon({{108.0f, 20.0f}, {108.0f, 46.0f}, {94.0f, 20.0f}}, glass);
    canvas.Line(22.0f, 54.0f, 54.0f, 22.0f, 1.5f, WithAlpha(sf::Color::White, sf::Uint8(200)));
    canvas.Line(80.0f, 148.0f, 104.0f, 124.0f, 1.5f, WithAlpha(sf::Color::White, sf::Uint8(200)));
    canvas.FillRect(4, 152, 120, 14, Scaled(concrete, 1.15f));
    canvas.FillRect(4, 152, 120, 2, Scaled(concrete, 1.4f));
    Reshade(canvas, [&](int x, int y, sf::Color c) {
        if (c.a < 255)
        {
            return c;
        }
        const float n = grain.At(static_cast<float>(x) / 128.0f, static_cast<float>(y) / 176.0f);
        if (y > 158 && n > 0.5f)
        {
            return Mix(c, sf::Color(62, 128, 100), 0.7f);
        }
        return Scaled(c, 0.85f + 0.3f * n);
    });
    // The dark frame and the cracks follow Reshade, which would otherwise vary their colour with
    // the grain and the moss.
    canvas.OutlineRect(20, 20, 88, 132, 2, City.outline);
    canvas.Line(40.0f, 6.0f, 30.0f, 18.0f, 2.0f, City.outline);
    canvas.Line(110.0f, 166.0f, 118.0f, 150.0f, 2.0f, City.outline);
    Outline(canvas, City.outline, 2);
    return canvas.Save(path);
}

// Copper with verdigris, weed-grown brass, and violet steel with teal drips.
const PipeStyle CopperPipe{{58, 30, 20}, {150, 84, 48}, {236, 180, 120}, Cave.outline, {60, 120, 96}, 2001u};
// These constants read the palettes' outlines. Objects at namespace scope in one source file are
// initialised in order of definition, so the palettes must stay above them.
const PipeStyle BrassPipe{{16, 40, 44}, {90, 110, 86}, {200, 220, 180}, Sea.outline, {44, 128, 98}, 2002u};
const PipeStyle SteelPipe{{30, 26, 46}, {98, 92, 124}, {200, 196, 224}, City.outline, {70, 150, 160}, 2003u};
const CrateStyle MineCrate{{110, 72, 40}, {176, 124, 72}, Cave.outline, {120, 112, 108}, false, 2101u};
// The flag set to true is what adds algae and barnacles to this crate; otherwise both crates go
// through the same steps.
const CrateStyle SunkenCrate{{58, 70, 58}, {120, 130, 100}, Sea.outline, {150, 120, 90}, true, 2102u};

struct Job
{
    // What the rest of the program gets to know about a picture: its theme, its path under the
    // level folder and the way it tiles.
    LevelPicture picture;
    std::function<bool(const fs::path&)> make;
};

const std::vector<Job>& Jobs()
{
    // Built on the first call and kept until the program ends. The tiling given in a row has to
    // agree with how its maker wraps, as nothing here checks it. Lambdas fix the style for makers
    // that serve several themes.
    static const std::vector<Job> jobs = {
        {{"Underground", "Underground/Background.png", LevelTiling::BothWays}, CaveBackground},
        {{"Underground", "Underground/Wall.png", LevelTiling::BothWays}, CaveWall},
        {{"Underground", "Underground/Floor.png", LevelTiling::Horizontally}, CaveFloor},
        {{"Underground", "Underground/Platform.png", LevelTiling::Horizontally}, CavePlatform},
        {{"Underground", "Underground/Pipe.png", LevelTiling::Horizontally},
         [](const fs::path& p) { return DrawPipe(p, CopperPipe); }},
        {{"Underground", "Underground/Crate.png", LevelTiling::None},
         [](const fs::path& p) { return WoodCrate(p, MineCrate); }},
        {{"Underground", "Underground/Lamp.png", LevelTiling::None}, CaveLamp},
        {{"Underground", "Underground/Rock.png", LevelTiling::None}, CaveRock},
        {{"Underwater", "Underwater/Background.png", LevelTiling::BothWays}, SeaBackground},
        {{"Underwater", "Underwater/Wall.png", LevelTiling::BothWays}, SeaWall},
        {{"Underwater", "Underwater/Floor.png", LevelTiling::Horizontally}, SeaFloor},
        {{"Underwater", "Underwater/Platform.png", LevelTiling::Horizontally}, SeaPlatform},
        {{"Underwater", "Underwater/Pipe.png", LevelTiling::Horizontally},
         [](const fs::path& p) { return DrawPipe(p, BrassPipe); }},
        {{"Underwater", "Underwater/Crate.png", LevelTiling::None},
         [](const fs::path& p) { return WoodCrate(p, SunkenCrate); }},
        {{"Underwater", "Underwater/Lamp.png", LevelTiling::None}, SeaLamp},
        {{"Underwater", "Underwater/Seaweed.png", LevelTiling::None}, SeaWeed},
        {{"SubmergedCity", "SubmergedCity/Background.png", LevelTiling::BothWays}, CityBackground},
        {{"SubmergedCity", "SubmergedCity/Wall.png", LevelTiling::BothWays}, CityWall},
        {{"SubmergedCity", "SubmergedCity/Floor.png", LevelTiling::Horizontally}, CityFloor},
        {{"SubmergedCity", "SubmergedCity/Platform.png", LevelTiling::Horizontally}, CityPlatform},
        {{"SubmergedCity", "SubmergedCity/Pipe.png", LevelTiling::Horizontally},
         [](const fs::path& p) { return DrawPipe(p, SteelPipe); }},
        {{"SubmergedCity", "SubmergedCity/Crate.png", LevelTiling::None}, MetalCrate},
        {{"SubmergedCity", "SubmergedCity/Lamp.png", LevelTiling::None}, CityLamp},
        {{"SubmergedCity", "SubmergedCity/Window.png", LevelTiling::None}, CityWindow},
    };
    return jobs;
}
}

const std::vector<LevelPicture>& LevelPictures()
{
    // The descriptions are copied out of the table once, in table order, by a lambda called on the
    // spot. Callers share this one list by reference.
    static const std::vector<LevelPicture> pictures = [] {
        std::vector<LevelPicture> list;
        for (const Job& job : Jobs())
        {
            list.push_back(job.picture);
        }
        return list;
    }();
    return pictures;
}

void GenerateLevelAssets()
{
    std::vector<FileJob> files;
    for (const Job& job : Jobs())
    {
        // The maker is copied along with the full path, so the list does not depend on the table
        // afterwards.
        files.push_back({LevelFolder + job.picture.path, job.make});
    }
    // The list is handed over rather than copied, and is not used again here.
    EnsureAll(std::move(files));
}
}
