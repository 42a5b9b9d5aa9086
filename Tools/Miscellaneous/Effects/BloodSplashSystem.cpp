/*
 * Turns flying drops into lasting stains that show only over solid level pixels. SpawnBlood
 * creates drops, BeginFrame moves them and notes the dead, and Update deletes those and leaves
 * pending stains. Draw tests the pending stains against the CPU mask bits, paints the survivors
 * into cached tiles through the shader, then draws the tiles and drops. The mask must first be
 * built part by part: BeginMask, then for each part InitMaskShader, the scene's drawing and
 * BuildCollisionMask, or SetMaskPart directly. Settled stains stay in a list, so a new mask can
 * repaint them.
 */
#include "Miscellaneous/Effects/BloodSplashSystem.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/Assert.h"
#include "Miscellaneous/Core/Folders.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/AlphaRenderTexture.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodPaths.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <utility>

namespace
{
constexpr int SpreadDegrees = 110;  // drops leave within about +-55 degrees of the direction
constexpr float DegreesPerRadian = 180.0f / 3.14159265f;
constexpr size_t PendingReserve = 64;

// Rows of a drawn mask part read back at a time: a small buffer, never the whole picture.
constexpr unsigned ReadRows = 128;

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, so each char goes through unsigned char first. The
    // folding works byte by byte.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Smallest rectangle holding both rect and p. Callers start from a zero-sized rectangle at their
// first point; starting from a default one would pull (0, 0) into the bounds.
sf::FloatRect Grow(const sf::FloatRect& rect, sf::Vector2f p)
{
    const float left = std::min(rect.left, p.x);
    const float top = std::min(rect.top, p.y);
    const float right = std::max(rect.left + rect.width, p.x);
    const float bottom = std::max(rect.top + rect.height, p.y);
    return {left, top, right - left, bottom - top};
}

// Shifts a colour channel by a whole number from -spread to +spread, given a non-negative
// Random::Next(): spread 10 takes the remainder of 21, 0 to 20, less 10. The sum is made in int
// and clamped, so 250 + 10 gives 255 instead of wrapping to 4.
sf::Uint8 Jitter(sf::Uint8 value, int spread)
{
    const int shifted = value + Random::Next() % (2 * spread + 1) - spread;
    return static_cast<sf::Uint8>(std::clamp(shifted, 0, 255));
}
}

// One mask part's drawing: alpha alone where the GPU can draw into it, else a whole render texture.
struct MaskCanvas
{
    std::unique_ptr<AlphaRenderTexture> alpha;
    std::unique_ptr<sf::RenderTexture> colour;

    // Null when neither texture is held, which is how BuildCollisionMask recognises a part whose
    // target could not be made.
    [[nodiscard]] sf::RenderTarget* Target() const
    {
        return alpha ? static_cast<sf::RenderTarget*>(alpha.get()) : colour.get();
    }
};

// The GL side: nothing here exists until the first mask build or draw, so the logic runs without a
// display. Stains are painted once, clipped by the mask, into world-space tiles; a frame draws only
// the tiles in view, so its cost does not grow with the number of stains.
struct BloodSplashSystem::Graphics
{
    sf::Shader shader;
    // Set on the first Draw whether or not loading works, so a failed load is neither retried nor
    // logged every frame.
    bool shaderTried = false;
    bool shaderReady = false;
    bool alphaFailureLogged = false;
    /// One per mask part; alive only between InitMaskShader and BuildCollisionMask.
    std::vector<MaskCanvas> partCanvases;
    /// The parts' solid pixels packed 32 a texel (BloodMaskBits' bytes), for the blood shader.
    std::vector<std::unique_ptr<sf::Texture>> partTextures;
    /// Painted stains by tile column and row, counted from the mask's top-left corner.
    std::map<std::pair<int, int>, std::unique_ptr<sf::RenderTexture>> tiles;
    // Borrowed pointers into tiles: whoever clears tiles must clear this set too, or the next Draw
    // would call display() on destroyed textures.
    std::set<sf::RenderTexture*> tilesToShow;  ///< painted into since their last display()
    bool tileFailureLogged = false;
    std::vector<sf::Vertex> dropBatch;  ///< refilled every draw; kept for its storage
};

BloodSplashSystem::BloodSplashSystem(GameData* data) : gameData(data)
{
    try
    {
        // A failed listing leaves splashPaths empty. Drops still fly then, but Update records no
        // stains.
        splashPaths = ListFiles(BloodPaths::SplashFolder, ".png");
    }
    catch (const std::exception& error)
    {
        LogLine(fmt::format("Cannot list the blood stains in {}: {}", BloodPaths::SplashFolder, error.what()),
                LogLevel::Warning, true);
    }
    // Without game data or assets the paths stay listed and the textures stay empty; stains are
    // still recorded and settled, and PaintStains skips them.
    if (data && data->assets)
    {
        for (const std::string& path : splashPaths)
        {
            splashTextures.push_back(data->assets->GetTexture(path));
        }
    }
    for (const char* word : {"Player", "Enemy", "Boss", "RedRobot", "Rope"})
    {
        AddExcludedName(word);
    }
    // SpawnBlood keeps the live count within MaxDrops, so its push_back does not have to
    // reallocate.
    drops.reserve(MaxDrops);
    pendingStains.reserve(PendingReserve);
}

// Defined here, where Graphics is a complete type, because destroying the unique_ptr to it needs
// the full definition.
BloodSplashSystem::~BloodSplashSystem() { Clear(); }

void BloodSplashSystem::SpawnBlood(Vec2 position, Vec2 direction, float amount)
{
    // Capped before the conversion, so a huge or odd amount never overflows the count.
    const float wanted = std::min(amount * DropsPerAmount, static_cast<float>(MaxDropsPerFrame));
    // Written as a negated comparison so that a NaN amount, which std::min passes through, also
    // returns here. An amount of 1 gives 9.5 and so 9 drops; an amount of 100 gives 950, capped to
    // 500.
    if (!(wanted >= 1.0f))
    {
        return;
    }
    int count = static_cast<int>(wanted);
    const int room = MaxDropsPerFrame - spawnedThisFrame;
    if (room <= 0)
    {
        return;
    }
    count = std::min(count, room);
    // The frame's budget is charged before the live cap trims the count: with 2995 drops alive, a
    // request for 9 makes 5 but uses 9 of the frame's 500.
    spawnedThisFrame += count;
    const int live = static_cast<int>(drops.size());
    if (live + count > MaxDrops)
    {
        count = MaxDrops - live;
        if (count <= 0)
        {
            return;
        }
    }

    // A zero direction gives an angle of 0, so the spray then centres on the positive x axis.
    const float around = std::atan2(direction.y, direction.x) * DegreesPerRadian;
    for (int i = 0; i < count; ++i)
    {
        // The remainder runs from 0 to 109, so the angle falls in whole-degree steps from around +
        // 55 to around - 54.
        const float degrees = around + 55.0f - static_cast<float>(Random::Next() % SpreadDegrees);
        const float radians = degrees / DegreesPerRadian;
        auto* drop = new Blood(gameData, position, {std::cos(radians), std::sin(radians)});
        // The link back to this system is set before the drop joins the list; Update and Clear cut
        // it again before they delete a drop.
        drop->system = this;
        drops.push_back(drop);
    }
}

void BloodSplashSystem::BeginFrame(float dt)
{
    spawnedThisFrame = 0;
    deadIndices.clear();
    // Walking down from the last index is what puts deadIndices in the descending order Update
    // relies on. Dead drops stay in the list until Update, so the indices noted here keep their
    // meaning while nothing else removes a drop.
    for (int i = static_cast<int>(drops.size()) - 1; i >= 0; --i)
    {
        Blood* drop = drops[static_cast<size_t>(i)];
        drop->Update(dt);
        if (drop->dead)
        {
            deadIndices.push_back(i);
        }
    }
}

void BloodSplashSystem::Update()
{
    // Descending indices: each swap-remove fills the slot with a drop not yet looked at or kept.
    for (const int index : deadIndices)
    {
        // Clear and ForgetDrop can shrink the list after BeginFrame without touching deadIndices,
        // so an index may now lie past the end.
        if (index < 0 || static_cast<size_t>(index) >= drops.size())
        {
            continue;
        }
        Blood* drop = drops[static_cast<size_t>(index)];
        // A drop deleted elsewhere this frame may have moved another one here: only the dead go.
        if (!drop || !drop->dead)
        {
            continue;
        }
        // Recorded before the delete below, since the position and scale are read from the drop.
        // Whether the point lies on solid ground is decided later, in SettlePendingStains.
        if (maskReady && !splashPaths.empty())
        {
            const int picture = Random::Next() % static_cast<int>(splashPaths.size());
            pendingStains.push_back(
                {drop->StainPoint(), drop->scale * StainScale, 0.0f, sf::Color::White, picture});
        }
        // With 10 drops and dead indices 7 and 3, slot 7 takes drop 9 and slot 3 then takes drop
        // 8. In ascending order, a dead last drop could be moved into a slot already handled and
        // its own index would then be out of range.
        drops[static_cast<size_t>(index)] = drops.back();
        drops.pop_back();
        // The drop has already left the list, so its destructor must not come back to this system
        // to be forgotten.
        drop->system = nullptr;
        delete drop;  // with its body, and out of the scene's actors
    }
    deadIndices.clear();
}

void BloodSplashSystem::Clear()
{
    std::vector<Blood*> doomed;
    // The list is emptied before any delete, so a destructor that reaches this system finds no
    // half-deleted list to change.
    doomed.swap(drops);
    for (Blood* drop : doomed)
    {
        drop->system = nullptr;
        delete drop;
    }
    // The swap left drops without storage, so the constructor's reservation is made again. The
    // mask itself is kept, and new blood can still settle on it.
    drops.reserve(MaxDrops);
    pendingStains.clear();
    stains.clear();
    unpaintedStains = 0;
    if (graphics)
    {
        graphics->tiles.clear();
        graphics->tilesToShow.clear();
    }
}

void BloodSplashSystem::ForgetDrop(Blood* drop)
{
    // A drop that is no longer listed is ignored. Otherwise the last drop takes its slot, which
    // does not keep order and can put a living drop at an index noted in deadIndices; Update
    // checks the dead flag for that reason.
    const auto found = std::find(drops.begin(), drops.end(), drop);
    if (found == drops.end())
    {
        return;
    }
    *found = drops.back();
    drops.pop_back();
}

void BloodSplashSystem::SettlePendingStains()
{
    if (pendingStains.empty())
    {
        return;
    }
    // Each stain is taken by copy, because the tint belongs to the settled stain and the pending
    // list is discarded at the end.
    for (BloodStain stain : pendingStains)
    {
        if (!IsOnSurface(stain))
        {
            continue;
        }
        // Pending stains start white, so with a non-negative random number red ends between 233
        // and 255, and green and blue between 245 and 255; shifts upwards clamp at 255.
        stain.colour.r = Jitter(stain.colour.r, 22);
        stain.colour.g = Jitter(stain.colour.g, 10);
        stain.colour.b = Jitter(stain.colour.b, 10);
        // The remainder of 151 is 0 to 150, giving an alpha from 50 to 200.
        stain.colour.a = static_cast<sf::Uint8>(50 + Random::Next() % 151);
        stains.push_back(stain);
        ++unpaintedStains;
    }
    // With a limit of 25000 and 25030 stains, the first 30 are erased in one go. The unpainted
    // ones are the newest, at the end of the list, so their count changes only if the erase
    // reached into them.
    if (stains.size() > maxStains)
    {
        // Those already painted stay on their tiles (under newer ones) until the tiles are repainted.
        stains.erase(stains.begin(), stains.begin() + static_cast<std::ptrdiff_t>(stains.size() - maxStains));
        unpaintedStains = std::min(unpaintedStains, stains.size());
    }
    pendingStains.clear();
}

bool BloodSplashSystem::IsOnSurface(const BloodStain& stain) const
{
    if (!maskReady)
    {
        return false;
    }
    // floor, not a plain cast, picks the pixel: -0.5 belongs to pixel -1, while a cast would give
    // 0.
    const int x = static_cast<int>(std::floor(stain.position.x));
    const int y = static_cast<int>(std::floor(stain.position.y));
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            for (const BloodMaskPart& part : maskParts)
            {
                // The bits are indexed from the part's own corner, so contains must pass before
                // IsSolid is asked. Testing every part for each neighbour lets a stain at a part's
                // edge find solid pixels in the part beside it.
                if (part.rect.contains(x + dx, y + dy) &&
                    part.solid.IsSolid(x + dx - part.rect.left, y + dy - part.rect.top))
                {
                    return true;
                }
            }
        }
    }
    return false;
}

void BloodSplashSystem::AddExcludedName(const std::string& word)
{
    if (word.empty())
    {
        return;
    }
    const std::string lowered = Lower(word);
    for (const std::string& present : excludedNames)
    {
        // Both sides are lowered only for the comparison; the word is stored as given.
        // IsExcludedName lowers it again on each call.
        if (Lower(present) == lowered)
        {
            return;
        }
    }
    excludedNames.push_back(word);
}

bool BloodSplashSystem::IsExcludedName(const std::string& name) const
{
    const std::string lowered = Lower(name);
    for (const std::string& word : excludedNames)
    {
        // Matches anywhere in the name, so "Boss" also excludes "miniboss_arm". The empty check
        // matters because an empty word is found in every string.
        if (!word.empty() && lowered.find(Lower(word)) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

std::vector<sf::IntRect> BloodSplashSystem::MaskPartRects(sf::FloatRect area, int maxSide)
{
    SKARN_ASSERT(maxSide > 0);
    // Should the assert let a bad value through, the loop below would never advance with a step of
    // 0, so the default side is used.
    if (maxSide <= 0)
    {
        maxSide = MaxMaskSide;
    }
    // Rounding outwards keeps partly covered pixels: left -0.5 and width 100.2 give -1 to 100, a
    // width of 101.
    const int left = static_cast<int>(std::floor(area.left));
    const int top = static_cast<int>(std::floor(area.top));
    const int right = static_cast<int>(std::ceil(area.left + area.width));
    const int bottom = static_cast<int>(std::ceil(area.top + area.height));
    const int width = std::max(right - left, 1);
    // Only the width is split into parts. World pixels more than maxSide below the top lie in no
    // part and so are not solid.
    const int height = std::min(std::max(bottom - top, 1), maxSide);

    std::vector<sf::IntRect> parts;
    // The last column takes what is left: a width of 70000 with maxSide 32768 gives columns of
    // 32768, 32768 and 4464.
    for (int x = 0; x < width; x += maxSide)
    {
        parts.emplace_back(left + x, top, std::min(maxSide, width - x), height);
    }
    return parts;
}

BloodMaskBits BloodSplashSystem::ThresholdMaskImage(const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    BloodMaskBits solid(size.x, size.y);
    const sf::Uint8* pixels = image.getPixelsPtr();
    for (unsigned y = 0; pixels && y < size.y; ++y)
    {
        // Starts at the alpha byte of the row's first RGBA pixel and steps four bytes to the next,
        // so the colour channels do not matter.
        solid.SetRowFromAlpha(y, pixels + static_cast<size_t>(y) * size.x * 4 + 3, 4, SolidAlpha);
    }
    return solid;
}

int BloodSplashSystem::GpuMaskSide()
{
    // Whole tiles, so no stain tile straddles two parts.
    const unsigned side = std::min<unsigned>(sf::Texture::getMaximumSize(), MaxMaskSide);
    // A limit of 1000 becomes 512. A limit below one tile is returned as it is, since rounding it
    // down would give 0.
    return static_cast<int>(side >= TileSize ? side - side % TileSize : side);
}

std::vector<sf::IntRect> BloodSplashSystem::BeginMask(sf::FloatRect area, int maxSide)
{
    maskRect = area;
    // Cleared before the parts change, so that no stain is recorded or settled against a
    // half-built mask.
    maskReady = false;
    const std::vector<sf::IntRect> rects = MaskPartRects(area, maxSide);
    maskParts.clear();
    for (const sf::IntRect& rect : rects)
    {
        // Every part starts with empty bits and its final rectangle; InitMaskShader and
        // SetMaskPart take their sizes from it.
        maskParts.push_back({rect, BloodMaskBits()});
    }
    // The tiles follow the mask's corner and clipping: every stain is painted again.
    if (graphics)
    {
        graphics->tiles.clear();
        graphics->tilesToShow.clear();
        graphics->partTextures.clear();
    }
    // Repainting starts from the settled list, so stains already dropped for exceeding maxStains
    // do not come back.
    unpaintedStains = stains.size();
    return rects;
}

sf::RenderTarget* BloodSplashSystem::InitMaskShader(size_t part)
{
    SKARN_ASSERT(part < maskParts.size());
    if (part >= maskParts.size())
    {
        return nullptr;
    }
    Graphics& g = GetGraphics();
    g.partCanvases.resize(maskParts.size());
    const sf::IntRect rect = maskParts[part].rect;
    const auto width = static_cast<unsigned>(rect.width);
    const auto height = static_cast<unsigned>(rect.height);

    // A byte a pixel where the GPU allows: only the alpha is ever read.
    MaskCanvas canvas;
    const unsigned largest = sf::Texture::getMaximumSize();
    if (width <= largest && height <= largest)
    {
        auto alpha = std::make_unique<AlphaRenderTexture>();
        if (alpha->Create(width, height))
        {
            canvas.alpha = std::move(alpha);
        }
        else if (!g.alphaFailureLogged)
        {
            g.alphaFailureLogged = true;
            LogLine(fmt::format("The GPU cannot draw the blood mask as alpha alone: {} x {} pixels in colour",
                                width, height),
                    LogLevel::Info, false);
        }
    }
    if (!canvas.alpha)
    {
        auto colour = std::make_unique<sf::RenderTexture>();
        // The size is tested before create, so a part larger than the GPU's limit fails without
        // trying to allocate it.
        if (width > largest || height > largest || !colour->create(width, height))
        {
            LogLine(fmt::format("Failed to create the blood mask part {} ({} x {} pixels)", part, rect.width,
                                rect.height),
                    LogLevel::Warning, true);
            // An empty canvas makes BuildCollisionMask store a part with nothing solid, so a
            // failed part does not keep the mask from becoming ready.
            g.partCanvases[part] = MaskCanvas();
            return nullptr;
        }
        colour->clear(sf::Color::Transparent);
        canvas.colour = std::move(colour);
    }
    // The view is the part's world rectangle at one pixel per unit, so actors drawn at their world
    // positions land on the matching mask pixels without any offset from the caller.
    canvas.Target()->setView(sf::View(sf::FloatRect(rect)));
    g.partCanvases[part] = std::move(canvas);
    return g.partCanvases[part].Target();
}

void BloodSplashSystem::BuildCollisionMask(size_t part)
{
    SKARN_ASSERT(part < maskParts.size());
    if (part >= maskParts.size())
    {
        return;
    }
    Graphics& g = GetGraphics();
    g.partCanvases.resize(maskParts.size());
    MaskCanvas& canvas = g.partCanvases[part];
    BloodMaskBits solid;
    if (sf::RenderTarget* target = canvas.Target())
    {
        solid = ReadCanvas(part, *target);
    }
    canvas = MaskCanvas();  // read: the actors' drawing is no longer needed on the GPU
    SetMaskPart(part, std::move(solid));
}

BloodMaskBits BloodSplashSystem::ReadCanvas(size_t part, sf::RenderTarget& canvas)
{
    const sf::IntRect rect = maskParts[part].rect;
    const auto width = static_cast<unsigned>(rect.width);
    const auto height = static_cast<unsigned>(rect.height);
    // glReadPixels reads whatever target is current, so the canvas has to be active first.
    if (!canvas.setActive(true))
    {
        LogLine(fmt::format("Cannot read the blood mask part {} back", part), LogLevel::Warning, true);
        return {};
    }
    // The alpha alone, a few rows at a time, thresholded into the bits as it comes: GL counts rows
    // from the bottom, the mask from the top.
    BloodMaskBits solid(width, height);
    // Sized for one full band, and reused for each: 128 bytes per pixel of width, or 4 MiB for a
    // part 32768 wide.
    std::vector<sf::Uint8> rows(static_cast<size_t>(width) * ReadRows);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows must be packed tightly because the code steps by width. With an alignment of 4, a width
    // of 1001 would be written at 1004 bytes a row and every later row would be read askew. The
    // old value is put back after the loop.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Errors left by earlier GL calls would otherwise be blamed on this read. GL keeps an error
    // until it is asked for, so one check after the loop covers all the bands.
    DrainGlErrors();
    for (unsigned first = 0; first < height; first += ReadRows)
    {
        const unsigned count = std::min(ReadRows, height - first);
        glReadPixels(0, static_cast<GLint>(first), static_cast<GLsizei>(width), static_cast<GLsizei>(count),
                     GL_ALPHA, GL_UNSIGNED_BYTE, rows.data());
        for (unsigned row = 0; row < count; ++row)
        {
            // Flips the picture: for a height of 300, the bands hold 128, 128 and 44 rows, and the
            // final GL row, 256 + 43, goes to mask row 0.
            solid.SetRowFromAlpha(height - 1 - (first + row), rows.data() + static_cast<size_t>(row) * width,
                                  1, SolidAlpha);
        }
    }
    const bool failed = glGetError() != GL_NO_ERROR;
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    if (failed)
    {
        LogLine(
            fmt::format("Failed to read the blood mask part {} back ({} x {} pixels)", part, width, height),
            LogLevel::Warning, true);
        return {};
    }
    return solid;
}

void BloodSplashSystem::SetMaskPart(size_t part, BloodMaskBits solid)
{
    SKARN_ASSERT(part < maskParts.size());
    if (part >= maskParts.size())
    {
        return;
    }
    const sf::IntRect rect = maskParts[part].rect;
    // Empty bits are accepted as they are; they mean a part that failed or has nothing solid.
    if (!solid.IsEmpty() && (solid.Width() != static_cast<unsigned>(rect.width) ||
                             solid.Height() != static_cast<unsigned>(rect.height)))
    {
        LogLine(fmt::format("Blood mask part {} is {} x {} pixels, not {} x {}: nothing solid there", part,
                            solid.Width(), solid.Height(), rect.width, rect.height),
                LogLevel::Warning, true);
        solid = BloodMaskBits();
    }
    maskParts[part].solid = std::move(solid);
    // The bits alone serve IsOnSurface. The texture for the shader is made only if the GL side
    // exists, which keeps use without a display possible.
    if (graphics)
    {
        graphics->partTextures.resize(maskParts.size());
        const BloodMaskBits& bits = maskParts[part].solid;
        auto texture = std::make_unique<sf::Texture>();
        if (!bits.IsEmpty() && texture->create(bits.TexelsPerRow(), bits.Height()))
        {
            texture->update(bits.Bytes().data());
            graphics->partTextures[part] = std::move(texture);
        }
        else
        {
            // PaintStains takes a missing texture to mean nothing solid and skips the tiles of
            // this part.
            graphics->partTextures[part].reset();
        }
    }
    // Readiness depends on the last index alone, not on a count of parts built, so the parts must
    // be set in order with the last one last.
    if (part + 1 == maskParts.size())
    {
        maskReady = true;
    }
}

void BloodSplashSystem::SetMaskPart(size_t part, const sf::Image& image)
{
    SetMaskPart(part, ThresholdMaskImage(image));
}

BloodSplashSystem::Graphics& BloodSplashSystem::GetGraphics()
{
    if (!graphics)
    {
        graphics = std::make_unique<Graphics>();
    }
    return *graphics;
}

sf::RenderTexture* BloodSplashSystem::Tile(int column, int row)
{
    Graphics& g = GetGraphics();
    // Looking up a missing key inserts a null entry, which is filled below or erased on failure.
    std::unique_ptr<sf::RenderTexture>& tile = g.tiles[{column, row}];
    if (!tile)
    {
        auto made = std::make_unique<sf::RenderTexture>();
        if (!made->create(TileSize, TileSize))
        {
            if (!g.tileFailureLogged)
            {
                LogLine(fmt::format("Failed to create a {} pixel blood stain tile", TileSize),
                        LogLevel::Warning, true);
                g.tileFailureLogged = true;
            }
            // Draw uses every tile in the map without a null check, so the empty entry must go.
            // This also ends the life of the reference tile, and the next stain here tries again.
            g.tiles.erase({column, row});
            return nullptr;
        }
        made->clear(sf::Color::Transparent);
        tile = std::move(made);
    }
    return tile.get();
}

void BloodSplashSystem::PaintStains(size_t first)
{
    Graphics& g = GetGraphics();
    if (maskParts.empty())
    {
        return;
    }
    const sf::Vector2i origin(maskParts.front().rect.left, maskParts.front().rect.top);
    // A signed copy of TileSize: columns and rows can be negative for stains that reach past the
    // mask's corner, and unsigned arithmetic would wrap them.
    const int tile = static_cast<int>(TileSize);
    const auto tileOf = [tile](float world, int start) {
        // floor keeps the grid even on both sides of the origin: offset 1023 is in tile 1, and
        // offset -1 in tile -1 rather than 0.
        return static_cast<int>(std::floor((world - static_cast<float>(start)) / static_cast<float>(tile)));
    };

    // Triangles by tile, then by picture: one draw per tile and picture however many stains.
    std::map<std::pair<int, int>, std::vector<sf::VertexArray>> batches;
    for (size_t i = first; i < stains.size(); ++i)
    {
        const BloodStain& stain = stains[i];
        if (stain.textureIndex < 0 || static_cast<size_t>(stain.textureIndex) >= splashTextures.size())
        {
            continue;
        }
        const sf::Vector2f size(splashTextures[static_cast<size_t>(stain.textureIndex)]->getSize());
        sf::Transform transform;
        // Applied to a point from last to first: centre the picture on the origin, scale, rotate,
        // then move to the stain. At scale 0.5, pixel (20, 10) of a 40 x 20 picture lands on the
        // stain's position.
        transform.translate(stain.position.x, stain.position.y)
            .rotate(stain.rotation)
            .scale(stain.scale.x, stain.scale.y)
            .translate(-size.x * 0.5f, -size.y * 0.5f);
        const sf::Vector2f corners[4] = {{0.0f, 0.0f}, {size.x, 0.0f}, {size.x, size.y}, {0.0f, size.y}};
        sf::Vertex quad[6];
        sf::FloatRect bounds;
        for (int v = 0; v < 6; ++v)
        {
            // Gives corners 0, 1, 2 and 0, 2, 3: two triangles sharing a diagonal.
            const sf::Vector2f corner = corners[(v < 3 ? v : (v == 3 ? 0 : v - 2))];
            quad[v] = sf::Vertex(transform.transformPoint(corner), stain.colour, corner);
            bounds = v == 0 ? sf::FloatRect(quad[v].position, {0.0f, 0.0f}) : Grow(bounds, quad[v].position);
        }
        for (int row = tileOf(bounds.top, origin.y); row <= tileOf(bounds.top + bounds.height, origin.y);
             ++row)
        {
            for (int column = tileOf(bounds.left, origin.x);
                 column <= tileOf(bounds.left + bounds.width, origin.x); ++column)
            {
                // A stain across a tile border is added whole to each tile it touches. Each tile's
                // view cuts off the rest, so the pieces meet at the border.
                std::vector<sf::VertexArray>& perPicture = batches[{column, row}];
                perPicture.resize(splashTextures.size(), sf::VertexArray(sf::Triangles));
                for (const sf::Vertex& vertex : quad)
                {
                    perPicture[static_cast<size_t>(stain.textureIndex)].append(vertex);
                }
            }
        }
    }

    for (const auto& [key, perPicture] : batches)
    {
        // Each tile lies within one part column (parts are whole tiles wide); below the last row of a
        // tall level the shader clips.
        const sf::Vector2i corner(origin.x + key.first * tile, origin.y + key.second * tile);
        // A tile outside the level finds no part. Row -1 ends exactly at the mask's top, so the
        // strict comparison leaves it out.
        const auto part = std::find_if(maskParts.begin(), maskParts.end(), [&](const BloodMaskPart& p) {
            return corner.x >= p.rect.left && corner.x < p.rect.left + p.rect.width &&
                   corner.y + tile > p.rect.top && corner.y < p.rect.top + p.rect.height;
        });
        const size_t index = static_cast<size_t>(part - maskParts.begin());
        if (part == maskParts.end() || index >= g.partTextures.size() || !g.partTextures[index])
        {
            continue;  // beyond the mask: nothing solid there
        }
        sf::RenderTexture* target = Tile(key.first, key.second);
        if (!target)
        {
            continue;
        }
        // One world unit per tile pixel, so the batch keeps its world coordinates.
        target->setView(sf::View(sf::FloatRect(sf::Vector2f(corner), sf::Vector2f(TileSize, TileSize))));
        g.shader.setUniform("texture", sf::Shader::CurrentTexture);
        g.shader.setUniform(BloodPaths::MaskUniform, *g.partTextures[index]);
        g.shader.setUniform("maskOrigin", sf::Vector2f(static_cast<float>(part->rect.left),
                                                       static_cast<float>(part->rect.top)));
        g.shader.setUniform("maskSize", sf::Vector2f(static_cast<float>(part->rect.width),
                                                     static_cast<float>(part->rect.height)));
        g.shader.setUniform("tileOrigin", sf::Vector2f(corner));
        g.shader.setUniform("tileSize", static_cast<float>(TileSize));
        // Within one call, overlapping stains stack by picture first and by age only within a
        // picture. Stains from later calls go over both.
        for (size_t picture = 0; picture < perPicture.size(); ++picture)
        {
            if (perPicture[picture].getVertexCount() == 0)
            {
                continue;
            }
            sf::RenderStates states(splashTextures[picture]);
            states.shader = &g.shader;
            target->draw(perPicture[picture], states);
        }
        g.tilesToShow.insert(target);
    }
}

void BloodSplashSystem::Draw(sf::RenderTarget& target, const sf::View& cameraView)
{
    SettlePendingStains();
    Graphics& g = GetGraphics();
    if (!g.shaderTried)
    {
        g.shaderTried = true;
        g.shaderReady =
            sf::Shader::isAvailable() && g.shader.loadFromFile(BloodPaths::Shader, sf::Shader::Fragment);
        if (!g.shaderReady)
        {
            LogLine("Failed to load blood mask shader.", LogLevel::Error, true);
        }
    }

    // Without the shader a stain could not be clipped: it stays unpainted rather than in the air.
    unpaintedStains = std::min(unpaintedStains, stains.size());
    if (g.shaderReady && maskReady)
    {
        // The unpainted stains are the tail of the list: with 120 stains and 20 unpainted,
        // painting starts at index 100.
        PaintStains(stains.size() - unpaintedStains);
        unpaintedStains = 0;
    }
    // SFML requires display() before a render texture's contents are used, so this comes after all
    // painting and before the tiles are drawn.
    for (sf::RenderTexture* tile : g.tilesToShow)
    {
        tile->display();
    }
    g.tilesToShow.clear();

    // The tiles under the view, whatever its rotation.
    const sf::Transform toWorld = cameraView.getInverseTransform();
    sf::FloatRect seen;
    bool first = true;
    for (const sf::Vector2f ndc : {sf::Vector2f(-1.0f, -1.0f), sf::Vector2f(1.0f, -1.0f),
                                   sf::Vector2f(1.0f, 1.0f), sf::Vector2f(-1.0f, 1.0f)})
    {
        // The four corners of clip space, taken back to the world and boxed. An 800 x 600 view
        // turned by 90 degrees gives a box of 600 x 800.
        const sf::Vector2f p = toWorld.transformPoint(ndc);
        seen = first ? sf::FloatRect(p, {0.0f, 0.0f}) : Grow(seen, p);
        first = false;
    }
    if (!maskParts.empty())
    {
        const sf::Vector2f origin(static_cast<float>(maskParts.front().rect.left),
                                  static_cast<float>(maskParts.front().rect.top));
        for (const auto& [key, tile] : g.tiles)
        {
            const sf::Vector2f corner(origin.x + static_cast<float>(key.first * static_cast<int>(TileSize)),
                                      origin.y + static_cast<float>(key.second * static_cast<int>(TileSize)));
            if (!seen.intersects({corner, {static_cast<float>(TileSize), static_cast<float>(TileSize)}}))
            {
                continue;
            }
            sf::Sprite sprite(tile->getTexture());
            sprite.setPosition(corner);
            target.draw(sprite);
        }
    }

    DrawDrops(target, seen);
}

void BloodSplashSystem::DrawDrops(sf::RenderTarget& target, const sf::FloatRect& seen)
{
    // One draw for the drops of one picture (all of them in practice), not one per drop; the
    // vertices are written in place, and drops wholly outside the view are left out.
    std::vector<sf::Vertex>& batch = GetGraphics().dropBatch;
    const sf::Texture* picture = nullptr;
    size_t used = 0;
    const auto flush = [&] {
        // An empty run draws nothing, so the first change from the null picture is harmless.
        // Resetting used lets the next run reuse the batch from its start.
        if (used > 0)
        {
            target.draw(batch.data(), used, sf::Triangles, sf::RenderStates(picture));
        }
        used = 0;
    };
    // Room for six vertices per drop, the most the loop can write, so indexing with used stays in
    // range. Skipped drops just leave the end unused.
    batch.resize(drops.size() * 6);
    for (const Blood* drop : drops)
    {
        const sf::Texture* texture = drop->sprite.getTexture();
        if (!texture)
        {
            continue;
        }
        const sf::Transform& transform = drop->sprite.getTransform();
        const sf::FloatRect rect(drop->sprite.getTextureRect());
        const sf::Vector2f corners[4] = {
            transform.transformPoint(0.0f, 0.0f), transform.transformPoint(rect.width, 0.0f),
            transform.transformPoint(rect.width, rect.height), transform.transformPoint(0.0f, rect.height)};
        const float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const float top = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        const float bottom = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        // Strict comparisons on the turned corners' bounds: a drop that just touches the view's
        // edge is still drawn.
        if (right < seen.left || left > seen.left + seen.width || bottom < seen.top ||
            top > seen.top + seen.height)
        {
            continue;
        }
        // A draw call takes one texture, so the vertices gathered so far go out before the picture
        // changes. Drops keep their list order.
        if (texture != picture)
        {
            flush();
            picture = texture;
        }
        // SFML takes texture coordinates in pixels, so the sprite's texture rectangle is used
        // unscaled.
        const sf::Vector2f uvs[4] = {{rect.left, rect.top},
                                     {rect.left + rect.width, rect.top},
                                     {rect.left + rect.width, rect.top + rect.height},
                                     {rect.left, rect.top + rect.height}};
        const sf::Color colour = drop->sprite.getColor();
        for (const int corner : {0, 1, 2, 0, 2, 3})
        {
            batch[used++] = sf::Vertex(corners[corner], colour, uvs[corner]);
        }
    }
    // The loop flushes only on a change of picture, so the last run is still waiting here.
    flush();
}
