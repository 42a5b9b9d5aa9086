/*
 * Draws pictures and synthesises sounds in code and writes them, with text describing sprite
 * frames, under one root folder, leaving alone files that are already there. A caller sets the
 * root first, then hands Ensure or EnsureAll a relative path and a function that makes the file;
 * both have it made under a partial name and move it into place when done. Pictures are built on a
 * Canvas, whose shapes, text and stamps end in Blend, with outlines coming from the Art geometry
 * helpers. Sounds start as float signals from the Synth generators, are layered with AddAt, turned
 * into 16-bit samples by ToPcm and written by WriteSound. The root and the two counters are shared
 * and unlocked, so they belong to the calling thread.
 */
#include "GeneratorKit.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace Gen
{
namespace
{
// Must not change while EnsureAll runs, since it builds the target path from this once before the
// jobs run and again afterwards, and the two have to agree.
fs::path root = ".";
// Plain ints without a lock: EnsureAll touches them only after its workers have finished. A job's
// make function must therefore not call Ensure itself.
int written = 0;
int failed = 0;

// 5x7 glyphs, one string of 7 rows per character, '#' = ink.
const std::map<char, const char*>& Glyphs()
{
    // Row r, column c of a glyph is at index r * 5 + c. The map is built once, on first use, and
    // only read afterwards, so several EnsureAll workers can draw text at the same time.
    static const std::map<char, const char*> glyphs = {
        {'A', " ### #   ##   #######   ##   ##   #"}, {'B', "#### #   ##### #   ##   ##   ##### "},
        {'C', " ### #   ##    #    #    #   # ### "}, {'D', "#### #   ##   ##   ##   ##   ##### "},
        {'E', "######    ###  #    #    #    #####"}, {'F', "######    ###  #    #    #    #    "},
        {'G', " ### #   ##    # ####   ##   # ### "}, {'H', "#   ##   #######   ##   ##   ##   #"},
        {'I', " ###   #    #    #    #    #   ### "}, {'J', "  ###   #    #    # #  # #  #  ##  "},
        {'K', "#   ##  # # #  ##   # #  #  # #   #"}, {'L', "#    #    #    #    #    #    #####"},
        {'M', "#   ### ### # ##   ##   ##   ##   #"}, {'N', "#   ###  ## # ##  ###   ##   ##   #"},
        {'O', " ### #   ##   ##   ##   ##   # ### "}, {'P', "#### #   ##   ##### #    #    #    "},
        {'Q', " ### #   ##   ##   ## # ##  #  ## #"}, {'R', "#### #   ##   ##### # #  #  # #   #"},
        {'S', " ### #   ##     ###     ##   # ### "}, {'T', "#####  #    #    #    #    #    #  "},
        {'U', "#   ##   ##   ##   ##   ##   # ### "}, {'V', "#   ##   ##   ##   # # #  # #   #  "},
        {'W', "#   ##   ##   ## # ## # ### ###   #"}, {'X', "#   ##   # # #   #   # # #   ##   #"},
        {'Y', "#   ##   # # #   #    #    #    #  "}, {'Z', "#####    #   #   #   #   #    #####"},
        {'0', " ### #   ##  ### # ###  ##   # ### "}, {'1', "  #   ##    #    #    #    #   ### "},
        {'2', " ### #   #    #   #   #   #   #####"}, {'3', " ### #   #    #  ##     ##   # ### "},
        {'4', "   #   ##  # # #  # #####   #    # "}, {'5', "######    ####     #    ##   # ### "},
        {'6', " ### #    #    #### #   ##   # ### "}, {'7', "#####    #   #   #    #    #    #  "},
        {'8', " ### #   ##   # ### #   ##   # ### "}, {'9', " ### #   ##   # ####    #    # ### "},
        {'-', "                ###                "}, {'.', "                          ##   ##  "},
        {'_', "                              #####"}, {':', "      ##   ##        ##   ##       "},
        {'/', "    #    #   #   #   #   #    #    "}, {' ', "                                   "},
    };
    return glyphs;
}
}

void SetRoot(const fs::path& newRoot) { root = newRoot; }

fs::path Root() { return root; }

// For example, sounds/hit.wav becomes sounds/hit.partial.wav. The result depends on the path
// alone, which is how a later run finds and clears what an interrupted one left.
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
    // A taken name is not a failure: the file already there stays, the partial one is dropped
    // below, and the caller still gets true.
    if (error && error != std::errc::file_exists)
    {
        // A file system without hard links: rename, having just checked the name is free.
        error.clear();
        if (fs::exists(path, error))
        {
            fs::remove(partial, error);
            return true;
        }
        // A rename may replace an existing target, which is why the check above comes directly
        // before it.
        fs::rename(partial, path, error);
        return !error;
    }
    // After a successful link both names refer to the same data, so removing the partial name
    // leaves the asset whole. An error here is ignored because the asset is already in place.
    fs::remove(partial, error);
    return true;
}
}

// Returns true both when the file was there already and when it has just been made, but only the
// second case adds to the written count. Contents are not compared, so an asset whose recipe
// changed is rebuilt only after its old file is deleted.
bool Ensure(const std::string& relativePath, const std::function<bool(const fs::path&)>& make)
{
    const fs::path path = root / relativePath;
    std::error_code error;
    if (fs::exists(path, error))
    {
        return true;
    }
    // An error here is not tested, because a missing folder shows up as a failed make below.
    fs::create_directories(path.parent_path(), error);

    // Made under a temporary name and moved into place only once complete: an interrupted run
    // leaves at most a partial file, which the next run replaces, never a truncated asset that it
    // would take for finished and skip.
    const fs::path partial = PartialPath(path);
    // With any leftover gone, the existence test after make can only be satisfied by a file from
    // this run.
    fs::remove(partial, error);
    // The order matters: make runs first, then its claim of success is checked against the disk,
    // and only then is the file moved.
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

// Works in three steps: list the files that are missing, make them on several threads, then move
// and count them on the calling thread. The relative paths in the list must differ, because two
// equal ones would share a partial file and be written by two workers at once. The make functions
// run side by side, so they must not share unguarded state.
void EnsureAll(std::vector<FileJob> jobs)
{
    struct Pending
    {
        FileJob job;
        fs::path partial;
        // Set by the one worker that took this item and read only after that worker has been
        // joined, so it needs no lock.
        bool made = false;
    };
    std::vector<Pending> pending;
    std::error_code error;
    for (FileJob& job : jobs)
    {
        const fs::path path = root / job.relativePath;
        if (!fs::exists(path, error))
        {
            fs::create_directories(path.parent_path(), error);
            const fs::path partial = PartialPath(path);
            fs::remove(partial, error);
            // The list has to be complete before the workers start, since growing it later could
            // move the elements they are using.
            pending.push_back({std::move(job), partial, false});
        }
    }

    // Drawing and compressing pictures is most of the generator's time; the moves and the counts
    // stay on this thread, in list order, as Ensure does them.
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives one
    // worker then.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::vector<std::future<void>> running;
    for (unsigned w = 0; w < workers; ++w)
    {
        // The explicit async policy forces a thread per worker. The default policy may put the
        // work off until get, which would run the jobs one after another.
        running.push_back(std::async(std::launch::async, [&pending, &next]() {
            // The atomic post-increment hands each index to exactly one worker, so a slow picture
            // does not hold up the others. With three items, indices 0, 1 and 2 are worked on, and
            // each worker stops when it draws 3 or more.
            for (size_t i = next++; i < pending.size(); i = next++)
            {
                pending[i].made = pending[i].job.make(pending[i].partial);
            }
        }));
    }
    for (std::future<void>& worker : running)
    {
        // Rethrows an exception from a job. The futures were declared after pending and next, so
        // they are destroyed first and wait for the remaining workers before the data those
        // workers use goes away.
        worker.get();
    }
    for (const Pending& item : pending)
    {
        const fs::path path = root / item.job.relativePath;
        if (item.made && fs::exists(item.partial, error) && MoveIntoPlace(item.partial, path))
        {
            ++written;
            continue;
        }
        fs::remove(item.partial, error);
        ++failed;
        std::cerr << "AssetGenerator: could not write " << path << "\n";
    }
}

int WrittenCount() { return written; }

int FailedCount() { return failed; }

Canvas::Canvas(unsigned width, unsigned height, sf::Color fill) { image.create(width, height, fill); }

// Lays a colour over the pixel with source-over blending on straight, not premultiplied, alpha.
// Coordinates outside the canvas are ignored, so the shapes built on this may hang over an edge.
// White with alpha 128 over opaque black gives an opaque grey of 128.
void Canvas::Blend(int x, int y, sf::Color c)
{
    if (x < 0 || y < 0 || x >= static_cast<int>(Width()) || y >= static_cast<int>(Height()))
    {
        return;
    }
    // Shortcut with the same result as the formula below, which yields c itself when a is 1.
    if (c.a == 255)
    {
        image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), c);
        return;
    }
    const sf::Color d = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    const float a = c.a / 255.0f;
    // Coverage of both layers together: alpha 128 over alpha 128 gives 0.502 + 0.502 * 0.498 =
    // 0.752, stored as 192.
    const float outA = a + d.a / 255.0f * (1.0f - a);
    auto mix = [&](sf::Uint8 s, sf::Uint8 t) {
        // Both layers are fully transparent here, and the division below would be by zero.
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

// The sides are shortened by t at both ends so that the corners belong to the top and bottom bars
// alone; otherwise a translucent colour would be blended twice there. With h = 10 and t = 2 the
// sides cover 6 rows.
void Canvas::OutlineRect(int x, int y, int w, int h, int t, sf::Color colour)
{
    FillRect(x, y, w, t, colour);
    FillRect(x, y + h - t, w, t, colour);
    FillRect(x, y + t, t, h - 2 * t, colour);
    FillRect(x + w - t, y + t, t, h - 2 * t, colour);
}

// Paints the pixels whose centres lie within the radius, each once, without smoothing the edge. A
// circle at (2, 2) with radius 1 covers the 2 by 2 block from pixel (1, 1) to (2, 2).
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

// Stamps discs between one and two pixels apart along the line, which also rounds its ends. The
// discs overlap, so a translucent colour builds up beyond its own alpha.
void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, sf::Color colour)
{
    const float length = std::hypot(x1 - x0, y1 - y0);
    // At least one step, so a line shorter than a pixel still draws a disc and the division below
    // is not by zero.
    const int steps = std::max(1, static_cast<int>(length));
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        FillCircle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness * 0.5f, colour);
    }
}

// Fills row by row with the even-odd rule: the edges crossing the middle of a pixel row are
// collected, sorted, and filled between each pair. Concave outlines work too, and the last point
// is joined to the first.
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
            // One end counts as inclusive and the other as exclusive, so a corner lying exactly on
            // the row is counted once where the outline passes through and zero or two times at a
            // tip, which keeps the crossings paired. Level edges fail both tests, so the division
            // below cannot be by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
            {
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
        {
            // The right end is exclusive, so two polygons sharing an edge neither overlap nor
            // leave a gap. Crossings at 2.3 and 5.6 fill pixels 2 to 5.
            for (int x = static_cast<int>(std::lround(xs[i])); x < static_cast<int>(std::lround(xs[i + 1]));
                 ++x)
            {
                Blend(x, y, colour);
            }
        }
    }
}

// Overwrites the pixels, alpha included, rather than blending, so it belongs before anything drawn
// on top.
void Canvas::VerticalGradient(sf::Color top, sf::Color bottom)
{
    for (unsigned y = 0; y < Height(); ++y)
    {
        // Dividing by height minus one makes the last row exactly the bottom colour; a canvas one
        // row high gets the top colour.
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

// A character takes five columns plus one of spacing, and the spacing after the last is taken off.
// "AB" at scale 2 is 2 * 6 * 2 - 2 = 22 pixels wide.
int Canvas::TextWidth(const std::string& text, int scale)
{
    return static_cast<int>(text.size()) * 6 * scale - scale;
}

void Canvas::Text(int x, int y, const std::string& text, int scale, sf::Color colour)
{
    int penX = x;
    for (char raw : text)
    {
        // toupper is undefined for negative values, which a plain char can hold, hence the cast.
        // Lower-case letters come out as capitals.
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
        // Moves on for characters without a glyph as well, leaving a blank cell, so the drawn text
        // stays in step with TextWidth.
        penX += 6 * scale;
    }
}

bool Canvas::Save(const fs::path& path) const { return image.saveToFile(path.string()); }

// The rim is a larger copy painted first and then covered by the fill, so it shows through a
// translucent fill.
void Canvas::Shape(const std::vector<sf::Vector2f>& points, sf::Color fill, float rim, sf::Color rimColour)
{
    if (rim > 0.0f)
    {
        FillPolygon(Art::Grown(points, rim), rimColour);
    }
    FillPolygon(points, fill);
}

void Canvas::Disc(sf::Vector2f centre, float radius, sf::Color fill, float rim, sf::Color rimColour)
{
    if (rim > 0.0f)
    {
        FillCircle(centre.x, centre.y, radius + rim, rimColour);
    }
    FillCircle(centre.x, centre.y, radius, fill);
}

// Joins two discs with a four-sided body, which tapers when the end radii differ.
void Canvas::Capsule(sf::Vector2f a, sf::Vector2f b, float halfA, float halfB, sf::Color fill, float rim,
                     sf::Color rimColour)
{
    const sf::Vector2f d = b - a;
    // The floor avoids dividing by zero when both ends coincide; n is then zero, the body has no
    // area and the discs alone are drawn.
    const float length = std::max(0.001f, std::hypot(d.x, d.y));
    const sf::Vector2f n(-d.y / length, d.x / length);
    const auto quad = [&](float grow) {
        return std::vector<sf::Vector2f>{a + n * (halfA + grow), b + n * (halfB + grow),
                                         b - n * (halfB + grow), a - n * (halfA + grow)};
    };
    // The whole rim has to go down before any of the fill, or the rim of an end disc would cut
    // across the body.
    if (rim > 0.0f)
    {
        FillPolygon(quad(rim), rimColour);
        FillCircle(a.x, a.y, halfA + rim, rimColour);
        FillCircle(b.x, b.y, halfB + rim, rimColour);
    }
    FillPolygon(quad(0.0f), fill);
    FillCircle(a.x, a.y, halfA, fill);
    FillCircle(b.x, b.y, halfB, fill);
}

// The three halo discs, at 2.8, 2.2 and 1.6 times the radius, share one alpha and overlap, so the
// light strengthens toward the centre. On a transparent canvas a haloAlpha of 40 builds up to 40,
// 74 and 102.
void Canvas::Glow(sf::Vector2f centre, float radius, sf::Color light, sf::Uint8 haloAlpha)
{
    const sf::Color halo(light.r, light.g, light.b, haloAlpha);
    for (int ring = 3; ring >= 1; --ring)
    {
        FillCircle(centre.x, centre.y, radius * (1.0f + 0.6f * static_cast<float>(ring)), halo);
    }
    FillCircle(centre.x, centre.y, radius, light);
    FillCircle(centre.x - radius * 0.3f, centre.y - radius * 0.3f, radius * 0.4f,
               sf::Color(255, 255, 255, 200));
}

// Draws the source so that its sourcePivot lands on the point at, turned about it by angle in
// radians and scaled. With y pointing down, a positive angle turns clockwise on screen. The source
// should be another canvas, since stamping one onto itself would read pixels already changed.
void Canvas::Stamp(const Canvas& source, sf::Vector2f sourcePivot, sf::Vector2f at, float angle, float scale,
                   float alpha)
{
    if (scale <= 0.0f || alpha <= 0.0f)
    {
        return;
    }
    // Limiting the work to the drawn part keeps a small figure on a large canvas cheap to stamp.
    const sf::IntRect drawn = source.DrawnBounds();
    if (drawn.width <= 0)
    {
        return;
    }
    const sf::Vector2f shift = at - sourcePivot;
    if (angle == 0.0f && scale == 1.0f && shift.x == std::round(shift.x) && shift.y == std::round(shift.y))
    {
        // Moved by whole pixels: each pixel lands on one pixel, nothing to sample.
        const int dx = static_cast<int>(shift.x);
        const int dy = static_cast<int>(shift.y);
        for (int y = drawn.top; y < drawn.top + drawn.height; ++y)
        {
            for (int x = drawn.left; x < drawn.left + drawn.width; ++x)
            {
                sf::Color t = source.image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                if (t.a > 0)
                {
                    t.a = static_cast<sf::Uint8>(static_cast<float>(t.a) * std::min(1.0f, alpha));
                    Blend(x + dx, y + dy, t);
                }
            }
        }
        return;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The drawn part's corners where they land, for the target pixels to visit.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const sf::Vector2f corner :
         {sf::Vector2f(static_cast<float>(drawn.left), static_cast<float>(drawn.top)),
          sf::Vector2f(static_cast<float>(drawn.left + drawn.width), static_cast<float>(drawn.top)),
          sf::Vector2f(static_cast<float>(drawn.left), static_cast<float>(drawn.top + drawn.height)),
          sf::Vector2f(static_cast<float>(drawn.left + drawn.width),
                       static_cast<float>(drawn.top + drawn.height))})
    {
        // The same turn and scale that the pixel loop undoes; the two have to stay exact inverses,
        // or the box would miss part of the picture.
        const sf::Vector2f d = (corner - sourcePivot) * scale;
        const sf::Vector2f p(at.x + d.x * c - d.y * s, at.y + d.x * s + d.y * c);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // One extra pixel on each side leaves room for the mixing, which reaches half a texel past the
    // edge. The box is then cut to this canvas, with x1 and y1 inclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(static_cast<int>(Width()) - 1, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(static_cast<int>(Height()) - 1, static_cast<int>(std::ceil(maxY)) + 1);
    const int sw = static_cast<int>(source.Width());
    const int sh = static_cast<int>(source.Height());
    const auto texel = [&](int x, int y) {
        // Reading transparent outside the source lets its border fade out instead of repeating the
        // edge pixels.
        if (x < 0 || y < 0 || x >= sw || y >= sh)
        {
            return sf::Color::Transparent;
        }
        return source.image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    };
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            // Back from the target pixel's centre to the source, then a weighted mix of the four
            // texels around it, colours weighted by their coverage so edges do not darken.
            const float dx = static_cast<float>(x) + 0.5f - at.x;
            const float dy = static_cast<float>(y) + 0.5f - at.y;
            // The half taken off makes whole numbers fall on texel centres. With no turn, scale 2,
            // at.x = 10 and pivot 0, target pixel 10 gives u = 0.25 - 0.5 = -0.25.
            const float u = (dx * c + dy * s) / scale + sourcePivot.x - 0.5f;
            const float v = (-dx * s + dy * c) / scale + sourcePivot.y - 0.5f;
            // floor rather than a plain cast, which rounds toward zero: -0.25 must give texel -1
            // with fraction 0.75, not texel 0 with a negative fraction.
            const int iu = static_cast<int>(std::floor(u));
            const int iv = static_cast<int>(std::floor(v));
            const float fu = u - static_cast<float>(iu);
            const float fv = v - static_cast<float>(iv);
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            const auto add = [&](int tx, int ty, float weight) {
                const sf::Color t = texel(tx, ty);
                const float w = weight * static_cast<float>(t.a);
                r += static_cast<float>(t.r) * w;
                g += static_cast<float>(t.g) * w;
                b += static_cast<float>(t.b) * w;
                a += w;
            };
            add(iu, iv, (1.0f - fu) * (1.0f - fv));
            add(iu + 1, iv, fu * (1.0f - fv));
            add(iu, iv + 1, (1.0f - fu) * fv);
            add(iu + 1, iv + 1, fu * fv);
            // Skips targets with next to no coverage and keeps the divisions below away from zero.
            if (a <= 0.5f)
            {
                continue;
            }
            // Dividing by a removes the coverage weight again. Half opaque red and half
            // transparent gives r / a = 255 and an alpha of 127, so the edge stays pure red.
            Blend(x, y,
                  sf::Color(static_cast<sf::Uint8>(std::clamp(r / a, 0.0f, 255.0f)),
                            static_cast<sf::Uint8>(std::clamp(g / a, 0.0f, 255.0f)),
                            static_cast<sf::Uint8>(std::clamp(b / a, 0.0f, 255.0f)),
                            static_cast<sf::Uint8>(std::clamp(a * alpha, 0.0f, 255.0f))));
        }
    }
}

// Finds the smallest rectangle holding the pixels with alpha above zero. A blank canvas gives an
// empty rectangle, which Stamp and SaveTrimmed recognise by its width.
sf::IntRect Canvas::DrawnBounds() const
{
    const sf::Vector2u size = image.getSize();
    const sf::Uint8* pixels = image.getPixelsPtr();
    // Starts inside out, so the first drawn pixel sets both corners, and a blank canvas is
    // recognised because the corners never cross back.
    unsigned x0 = size.x, y0 = size.y, x1 = 0, y1 = 0;
    for (unsigned y = 0; y < size.y; ++y)
    {
        for (unsigned x = 0; x < size.x; ++x)
        {
            // Pixels are four bytes in RGBA order, alpha last. On a canvas 10 wide, pixel (2, 1)
            // has its alpha at (10 + 2) * 4 + 3 = 51.
            if (pixels[(static_cast<size_t>(y) * size.x + x) * 4 + 3] > 0)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < x0 || y1 < y0)
    {
        return {};
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0 + 1),
            static_cast<int>(y1 - y0 + 1)};
}

// Refuses a blank canvas, which Ensure then reports as a failure. Trimming moves the origin, so a
// pivot measured on the full canvas does not fit the saved picture.
bool Canvas::SaveTrimmed(const fs::path& path, unsigned margin) const
{
    const sf::IntRect drawn = DrawnBounds();
    if (drawn.width <= 0)
    {
        return false;
    }
    const int m = static_cast<int>(margin);
    // The margin stops at the canvas edge: with 100 columns, drawing from 3 to 22 and a margin of
    // 5, columns 0 to 27 are kept.
    const int x0 = std::max(0, drawn.left - m);
    const int y0 = std::max(0, drawn.top - m);
    const int x1 = std::min(static_cast<int>(Width()), drawn.left + drawn.width + m);
    const int y1 = std::min(static_cast<int>(Height()), drawn.top + drawn.height + m);
    Canvas trimmed(static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
    trimmed.image.copy(image, 0, 0, sf::IntRect(x0, y0, x1 - x0, y1 - y0));
    return trimmed.Save(path);
}

// An xorshift generator: the same seed repeats the same sequence, so sounds come out alike on each
// run. A state of zero would stay zero for good.
float Noise::Next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Writes a single channel. The file is closed when this function returns, so it is complete before
// Ensure moves it.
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

// A lift of zero puts the pivot at the bottom centre of the frame.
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
        // The fields are x, y, width, height, duration, pivot x and pivot y, with the pivot
        // relative to the frame. Frame 2 of 64 by 48 frames at 0.1 with a lift of 4 and no shift
        // reads 128 0 64 48 0.1 32 44.
        text << "FRAME " << static_cast<float>(i) * frameWidth << ' ' << 0.0f << ' ' << frameWidth << ' '
             << frameHeight << ' ' << duration << ' ' << frameWidth * 0.5f + pivotShift << ' '
             << frameHeight - pivotLift << "\n";
    }
    text << "\n";
    return text.str();
}

SheetGrid SheetGrid::Fitting(int frames, int frameW, int frameH, int maxWidth)
{
    SheetGrid grid;
    grid.frames = frames;
    grid.frameW = frameW;
    grid.frameH = frameH;
    // As many columns as fit, but at least one, even if a single frame is wider than maxWidth, and
    // no more than there are frames. Ten frames 300 wide within 1024 give 3 columns. The inner max
    // calls avoid a division by zero and keep the clamp bounds in order.
    grid.columns = std::clamp(maxWidth / std::max(1, frameW), 1, std::max(1, frames));
    return grid;
}

// Needs the same grid that SaveGridSheet was given, since both take the frame positions from
// Corner.
std::string GridInfoText(const std::string& imagePath, const std::string& clipName, const SheetGrid& grid,
                         const std::vector<float>& durations, sf::Vector2f pivot)
{
    std::ostringstream text;
    text << "# Animation Tool Export v2\n# Image: " << imagePath << "\n# Animations: 1\n\n";
    text << "[ANIMATION]\nNAME " << clipName << "\nSTART " << 0.0f << ' ' << 0.0f << "\nFRAMES "
         << grid.frames << "\n";
    for (int i = 0; i < grid.frames; ++i)
    {
        const sf::Vector2i corner = grid.Corner(i);
        // A list that is too short repeats its last value: 0.1 and 0.3 for four frames give 0.1,
        // 0.3, 0.3, 0.3. An empty list means 0.1 throughout.
        const float duration =
            durations.empty() ? 0.1f : durations[std::min(durations.size() - 1, size_t(i))];
        text << "FRAME " << static_cast<float>(corner.x) << ' ' << static_cast<float>(corner.y) << ' '
             << static_cast<float>(grid.frameW) << ' ' << static_cast<float>(grid.frameH) << ' ' << duration
             << ' ' << pivot.x << ' ' << pivot.y << "\n";
    }
    text << "\n";
    return text.str();
}

bool SaveGridSheet(const SheetGrid& grid, const std::function<void(Canvas&, int)>& drawFrame,
                   const fs::path& path)
{
    Canvas sheet(static_cast<unsigned>(grid.Width()), static_cast<unsigned>(grid.Height()));
    for (int i = 0; i < grid.frames; ++i)
    {
        // A canvas per frame lets drawFrame work in coordinates local to the frame, and clips what
        // runs over so it cannot reach the neighbouring frame.
        Canvas frame(static_cast<unsigned>(grid.frameW), static_cast<unsigned>(grid.frameH));
        drawFrame(frame, i);
        const sf::Vector2i corner = grid.Corner(i);
        sheet.image.copy(frame.image, static_cast<unsigned>(corner.x), static_cast<unsigned>(corner.y));
    }
    return sheet.Save(path);
}

bool WriteTextFile(const fs::path& path, const std::string& text)
{
    // Binary mode keeps line ends as written, so the bytes are the same on each platform. A failed
    // open leaves the stream in a failed state, which the return value reports.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// The shader tints the texture after the vertex colour is applied: intensity 0 leaves the pixel as
// it is, 1 replaces its colour with Color, and alpha is kept either way. Code using the shader
// sets the uniforms by these exact names.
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

namespace Art
{
// Turns about the local origin first and moves afterwards. The point (1, 0) turned by a quarter
// circle at origin (5, 5) lands on (5, 6), which is downward in image coordinates.
Vec Place(Vec local, Vec origin, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {origin.x + local.x * c - local.y * s, origin.y + local.x * s + local.y * c};
}

std::vector<Vec> Placed(const std::vector<Vec>& local, Vec origin, float angle)
{
    std::vector<Vec> points;
    points.reserve(local.size());
    for (const Vec& point : local)
    {
        points.push_back(Place(point, origin, angle));
    }
    return points;
}

// The first point is not repeated at the end because FillPolygon closes the outline; it also needs
// at least three points to draw anything.
std::vector<Vec> Ellipse(Vec centre, float rx, float ry, float angle, int points)
{
    std::vector<Vec> outline;
    for (int i = 0; i < points; ++i)
    {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(points);
        outline.push_back(Place({std::cos(a) * rx, std::sin(a) * ry}, centre, angle));
    }
    return outline;
}

// Pushes each point away from the average of the points by a fixed distance, so the rim is even on
// round outlines and thinner along flat sides. A square with corners at 10 grown by 2 has its
// sides move out by only 1.41.
std::vector<Vec> Grown(const std::vector<Vec>& points, float by)
{
    if (points.empty())
    {
        return points;
    }
    Vec centre;
    for (const Vec& point : points)
    {
        centre += point;
    }
    centre /= static_cast<float>(points.size());
    std::vector<Vec> grown;
    grown.reserve(points.size());
    for (const Vec& point : points)
    {
        const Vec d = point - centre;
        const float length = std::max(0.001f, std::hypot(d.x, d.y));
        grown.push_back(point + d * (by / length));
    }
    return grown;
}

// Angle 0 points straight down and a positive angle leans toward +x, as suits a hanging limb; Up
// is its counterpart measured from straight up.
Vec Along(Vec from, float angleFromDown, float length)
{
    return {from.x + std::sin(angleFromDown) * length, from.y + std::cos(angleFromDown) * length};
}

Vec Up(Vec from, float angleFromUp, float length)
{
    return {from.x + std::sin(angleFromUp) * length, from.y - std::cos(angleFromUp) * length};
}

// Runs along the outer arc and back along the inner one, so the outline does not cross itself; 4
// steps give 10 points. An inner radius of 0 makes a pie slice. steps must be at least 1.
std::vector<Vec> Sweep(Vec pivot, float from, float to, float inner, float outer, int steps)
{
    std::vector<Vec> points;
    for (int i = 0; i <= steps; ++i)
    {
        points.push_back(Up(pivot, from + (to - from) * static_cast<float>(i) / steps, outer));
    }
    for (int i = steps; i >= 0; --i)
    {
        points.push_back(Up(pivot, from + (to - from) * static_cast<float>(i) / steps, inner));
    }
    return points;
}

// Finds the middle joint of a two-bone limb, such as a knee, from its root and end. Bones of 5 and
// 5 from (0, 0) to (0, 8) give cosRoot 0.8 and the candidates (-3, 4) and (3, 4); towardPlusX
// picks the second.
Vec Bend(Vec root, Vec end, float upper, float lower, bool towardPlusX)
{
    const Vec d = end - root;
    const float reach = upper + lower;
    // Keeps the triangle solvable: an end out of reach gives an almost straight limb aimed at it.
    // Both bones must be at least 0.01 long for the bounds to stay in order.
    const float distance = std::clamp(std::hypot(d.x, d.y), std::abs(upper - lower) + 0.01f, reach - 0.01f);
    const float base = std::atan2(d.y, d.x);
    // The angle at the root between the line to the end and the upper bone (law of cosines).
    const float cosRoot = (upper * upper + distance * distance - lower * lower) / (2.0f * upper * distance);
    const float spread = std::acos(std::clamp(cosRoot, -1.0f, 1.0f));
    const Vec a(root.x + std::cos(base + spread) * upper, root.y + std::sin(base + spread) * upper);
    const Vec b(root.x + std::cos(base - spread) * upper, root.y + std::sin(base - spread) * upper);
    return (a.x > b.x) == towardPlusX ? a : b;
}

sf::Color Scaled(sf::Color colour, float factor)
{
    const auto channel = [factor](sf::Uint8 value) {
        return static_cast<sf::Uint8>(std::clamp(static_cast<float>(value) * factor, 0.0f, 255.0f));
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

// This overload takes 0 to 1 and the next one 0 to 255, so the argument's type decides the
// meaning: 1.0f is opaque, while a byte of 1 is almost invisible. A plain int fits both equally
// and does not compile.
sf::Color WithAlpha(sf::Color colour, float alpha)
{
    return {colour.r, colour.g, colour.b, static_cast<sf::Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)};
}

sf::Color WithAlpha(sf::Color colour, sf::Uint8 alpha) { return {colour.r, colour.g, colour.b, alpha}; }

sf::Color Mix(sf::Color a, sf::Color b, float t)
{
    const float u = std::clamp(t, 0.0f, 1.0f);
    const auto lerp = [u](sf::Uint8 x, sf::Uint8 y) {
        return static_cast<sf::Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * u));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Smoothstep: starts and ends with no speed, so movement does not jerk. An input of 0.25 gives
// 0.0625 * 2.5 = 0.156.
float Ease(float t)
{
    const float u = std::clamp(t, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}
}

namespace Synth
{
// A zero or negative length gives an empty signal, so the generators that divide by seconds inside
// their loops never reach that division.
Signal Silence(float seconds) { return Signal(static_cast<size_t>(std::max(0.0f, seconds) * Rate), 0.0f); }

float TimeOf(size_t i) { return static_cast<float>(i) / static_cast<float>(Rate); }

// Lengthens the signal when the part runs past its end, and treats a negative offset as 0. Sums
// may go beyond 1, since ToPcm rescales the result.
void AddAt(Signal& signal, const Signal& part, float offset, float gain)
{
    const size_t start = static_cast<size_t>(std::max(0.0f, offset) * Rate);
    signal.resize(std::max(signal.size(), start + part.size()), 0.0f);
    for (size_t i = 0; i < part.size(); ++i)
    {
        signal[start + i] += part[i] * gain;
    }
}

// Scales the signal so its loudest sample reaches peak, which makes only the relative gains of the
// layers matter. With a loudest of 4 and a peak of 0.5, a sample of 2 becomes 0.25 * 32767, stored
// as 8191.
std::vector<int16_t> ToPcm(const Signal& signal, float peak, bool fadeEdges, float fadeIn)
{
    // The small floor avoids dividing by zero on silence.
    float loudest = 0.0001f;
    for (const float s : signal)
    {
        loudest = std::max(loudest, std::abs(s));
    }
    std::vector<int16_t> pcm(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
    {
        // Ramps up over fadeIn seconds and down over the last 5 ms, since a sudden start or stop
        // clicks. fadeIn must be above zero when fading is on.
        const float edge =
            fadeEdges ? std::min({1.0f, TimeOf(i) / fadeIn, TimeOf(signal.size() - i) / 0.005f}) : 1.0f;
        pcm[i] = static_cast<int16_t>(std::clamp(signal[i] / loudest * peak * edge, -1.0f, 1.0f) * 32767.0f);
    }
    return pcm;
}

Signal Thud(float seconds, float hz, float grit, uint32_t seed, const ThudShape& shape)
{
    Noise noise(seed);
    Signal signal = Silence(seconds);
    float phase = 0.0f;
    float low = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = TimeOf(i);
        // The phase is summed step by step because the pitch changes; computing it from t alone
        // would bend the tone wrongly. At 60 Hz with a sweep of 1.5 it starts near 150 Hz and
        // settles toward 60.
        phase += 2.0f * Pi * (hz + hz * shape.sweep * std::exp(-t / shape.sweepSeconds)) /
                 static_cast<float>(Rate);
        // A one-pole low-pass on white noise: a smaller gritFollow sounds duller, and 1 lets the
        // noise through unchanged.
        low += shape.gritFollow * ((noise.Next() * 2.0f - 1.0f) - low);
        signal[i] = std::sin(phase) * std::exp(-t / (seconds * 0.3f)) + low * grit * std::exp(-t / 0.03f);
    }
    return signal;
}

// Subtracts one low-passed copy of the noise from another, leaving a band that rises and falls
// with the swell. A band of 1 makes both filters equal, so nothing remains.
Signal Whoosh(float seconds, float lowHz, float highHz, uint32_t seed, const WhooshShape& shape)
{
    Noise noise(seed);
    Signal signal = Silence(seconds);
    float low = 0.0f;
    float lower = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float u = TimeOf(i) / seconds;
        // The peak comes where u to the power of rise is one half: rise 1 peaks midway, 2 at about
        // 0.71 of the length, and 0.5 at a quarter.
        const float swell = std::sin(Pi * std::pow(u, shape.rise));
        const float hz = lowHz + (highHz - lowHz) * swell;
        // Turns a cutoff into the share of the gap closed per sample; the cap at 1 stops the
        // filter from overshooting at high pitches.
        const float a = std::min(1.0f, 2.0f * Pi * hz / static_cast<float>(Rate));
        const float b = std::min(1.0f, 2.0f * Pi * hz * shape.band / static_cast<float>(Rate));
        const float white = noise.Next() * 2.0f - 1.0f;
        low += a * (white - low);
        lower += b * (white - lower);
        signal[i] = (low - lower) * swell * swell;
    }
    return signal;
}

Signal Clang(float seconds, float baseHz, const std::vector<float>& ratios, float decay)
{
    Signal signal = Silence(seconds);
    for (size_t p = 0; p < ratios.size(); ++p)
    {
        const float hz = baseHz * ratios[p];
        // Later ratios fade sooner and start quieter, as in struck metal: the third lasts decay /
        // 2.2 at half the gain, so list the main tone first.
        const float life = decay / (1.0f + 0.6f * static_cast<float>(p));
        const float gain = 1.0f / (1.0f + 0.5f * static_cast<float>(p));
        for (size_t i = 0; i < signal.size(); ++i)
        {
            const float t = TimeOf(i);
            signal[i] += gain * std::sin(2.0f * Pi * hz * t) * std::exp(-t / life);
        }
    }
    return signal;
}

Signal Crackle(float seconds, float density, uint32_t seed)
{
    Noise noise(seed);
    Signal signal = Silence(seconds);
    float burst = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float t = TimeOf(i);
        // density is about how many bursts per second to expect at the start; dividing by Rate
        // turns it into a chance per sample, which thins out over the length.
        if (noise.Next() < density * std::exp(-t / (seconds * 0.4f)) / static_cast<float>(Rate))
        {
            burst = 1.0f;
        }
        // Each burst halves in about 86 samples. A new one resets the level to 1 instead of adding
        // to it, so the output stays within -1 and 1.
        burst *= 0.992f;
        signal[i] = (noise.Next() * 2.0f - 1.0f) * burst;
    }
    return signal;
}

Signal Glide(float seconds, float fromHz, float toHz)
{
    Signal signal = Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const float u = TimeOf(i) / seconds;
        // Moves by equal ratios rather than equal steps, which the ear hears as an even glide: 200
        // to 800 Hz passes 400 midway. Both pitches must be above zero.
        phase += (fromHz * std::pow(toHz / fromHz, u)) / static_cast<float>(Rate);
        phase -= std::floor(phase);
        // A sawtooth made from a phase kept within 0 to 1, under a half-sine envelope that starts
        // and ends near silence.
        signal[i] = (2.0f * phase - 1.0f) * std::sin(Pi * u);
    }
    return signal;
}

Signal Rumble(float seconds, float cutoffHz, uint32_t seed)
{
    Noise noise(seed);
    Signal signal = Silence(seconds);
    const float a = std::min(1.0f, 2.0f * Pi * cutoffHz / static_cast<float>(Rate));
    float low = 0.0f;
    float lower = 0.0f;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        low += a * ((noise.Next() * 2.0f - 1.0f) - low);
        // The second pass through the same filter cuts the highs more steeply than one would,
        // leaving mostly the deep part of the noise.
        lower += a * (low - lower);
        signal[i] = lower;
    }
    return signal;
}
}
}
