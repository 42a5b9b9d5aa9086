#pragma once

#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Effects/BloodMaskBits.h"
#include "Miscellaneous/Effects/BloodStain.h"

#include <SFML/Graphics/Rect.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace sf
{
class Image;
class RenderTarget;
class RenderTexture;
class Texture;
class View;
}
struct GameData;
class Blood;

// One piece of the collision mask: the world pixels it covers and which of them are solid.
struct BloodMaskPart
{
    sf::IntRect rect;     ///< world pixels
    BloodMaskBits solid;  ///< rect.width x rect.height once built, empty until then or when it failed
};

// A scene's blood: the flying drops, the stains they leave and the collision mask that keeps stains
// on solid level geometry. Made by the scene's entry (possibly on the switch task) and deleted by its
// exit; everything else runs on the main thread. Logic needs no GL: the render textures and the
// shader are made on the first mask build or draw.
class BloodSplashSystem
{
public:
    static constexpr int MaxDropsPerFrame = 500;
    static constexpr int MaxDrops = 3000;
    static constexpr size_t DefaultMaxStains = 25000;
    static constexpr float DropsPerAmount = 9.5f;
    /// Mask parts never exceed this per side, whatever the GPU allows.
    static constexpr int MaxMaskSide = 32768;
    /// A pixel of the drawn mask with alpha above this becomes solid.
    static constexpr int SolidAlpha = 240;
    static constexpr float StainScale = 0.4f;  ///< of the drop's sprite scale
    /// Side in pixels of the world-space tiles stains are painted into; divides every mask part width.
    static constexpr unsigned TileSize = 512;

    GameData* gameData = nullptr;           ///< borrowed
    std::vector<Blood*> drops;              ///< owned, live; a drop leaves by itself when deleted
    std::vector<BloodStain> pendingStains;  ///< recorded at a drop's death, tested on the next draw
    std::vector<BloodStain> stains;         ///< settled, oldest first
    std::vector<std::string> excludedNames;
    size_t maxStains = DefaultMaxStains;
    int spawnedThisFrame = 0;
    std::vector<int> deadIndices;  ///< indices into drops found dead this frame, descending
    /// The stain pictures in name order; a stain's textureIndex points here. Without any, no stain
    /// is recorded.
    std::vector<std::string> splashPaths;
    std::vector<sf::Texture*>
        splashTextures;                    ///< from the asset cache, parallel to splashPaths; may be empty
    std::vector<BloodMaskPart> maskParts;  ///< left to right
    sf::FloatRect maskRect;                ///< world pixels the mask was asked to cover
    bool maskReady = false;                ///< every part is built; stains are recorded only then

    explicit BloodSplashSystem(GameData* data);
    /// Deletes the drops still alive.
    ~BloodSplashSystem();
    BloodSplashSystem(const BloodSplashSystem&) = delete;
    BloodSplashSystem& operator=(const BloodSplashSystem&) = delete;

    // Drops
    /// Sprays int(amount x 9.5) drops from position around direction (screen axes), within the
    /// per-frame and live caps.
    void SpawnBlood(Vec2 position, Vec2 direction, float amount);
    /// First thing in the scene's update: resets the frame's count and updates every drop, last
    /// first, noting the dead ones. dt in seconds.
    void BeginFrame(float dt);
    /// After the scene's physics and widgets: deletes the drops noted dead and, once the mask is
    /// ready, records where they died.
    void Update();
    /// Deletes every drop and forgets every stain.
    void Clear();
    /// Called by a drop's destructor.
    void ForgetDrop(Blood* drop);

    // Stains
    /// Keeps the pending stains that lie on a surface, tinted a little, and drops the oldest past
    /// maxStains.
    void SettlePendingStains();
    /// A solid mask pixel within one pixel of the stain.
    [[nodiscard]] bool IsOnSurface(const BloodStain& stain) const;

    // Names that keep an actor out of the mask
    /// Ignores an empty word and one already present in any letter case.
    void AddExcludedName(const std::string& word);
    /// The name contains one of the words, in any letter case.
    [[nodiscard]] bool IsExcludedName(const std::string& name) const;

    // Collision mask, built by the scene: BeginMask, then for each part InitMaskShader, the scene's
    // layer-0 actors drawn into the target it returns, and BuildCollisionMask. The drawing keeps
    // alpha alone (a byte a pixel) where the GPU allows and lives only until its part is built; it is
    // read back a few rows at a time into the bits, and the blood shader gets the bits packed 32
    // pixels a texel.
    /// The world rectangles of the parts covering area: whole pixels outward, at least 1 x 1, split
    /// into columns of at most maxSide pixels and cut at maxSide pixels high.
    [[nodiscard]] static std::vector<sf::IntRect> MaskPartRects(sf::FloatRect area, int maxSide);
    /// Solid where alpha is above SolidAlpha, as a drawn part is thresholded (no GL).
    [[nodiscard]] static BloodMaskBits ThresholdMaskImage(const sf::Image& image);
    /// The part side the GPU allows, capped at MaxMaskSide, in whole tiles. Needs GL.
    [[nodiscard]] static int GpuMaskSide();
    /// Starts a new mask over area and returns its part rectangles; the mask is not ready until the
    /// last part is built.
    std::vector<sf::IntRect> BeginMask(sf::FloatRect area, int maxSide);
    /// A cleared render target for the part with its view set; null (logged) when it cannot be made.
    sf::RenderTarget* InitMaskShader(size_t part);
    /// Reads the part's drawing back, thresholds it into bits and keeps them; the mask is ready after
    /// the last part.
    void BuildCollisionMask(size_t part);
    /// Puts a part's solid pixels in place as BuildCollisionMask does (no GL until the first mask
    /// build or draw); bits of another size than the part's leave it with nothing solid.
    void SetMaskPart(size_t part, BloodMaskBits solid);
    /// The same from a drawn picture, thresholded as BuildCollisionMask does.
    void SetMaskPart(size_t part, const sf::Image& image);

    // Drawing
    /// Settles the pending stains, paints the new ones into their tiles, draws the tiles in view and
    /// the drops over them. cameraView: the world view target is drawn with (already set on it).
    void Draw(sf::RenderTarget& target, const sf::View& cameraView);

private:
    struct Graphics;
    Graphics& GetGraphics();
    /// The painted-stain tile at column, row of the grid that starts at the mask's corner; made on
    /// first use, null (logged once) when it cannot be.
    sf::RenderTexture* Tile(int column, int row);
    /// Paints the stains from index first on into the tiles they touch, clipped by the mask through
    /// the blood shader.
    void PaintStains(size_t first);
    /// The part's drawing read back and thresholded; empty (logged) when it cannot be read.
    BloodMaskBits ReadCanvas(size_t part, sf::RenderTarget& canvas);
    /// Every live drop's sprite within seen (world pixels), over the stains.
    void DrawDrops(sf::RenderTarget& target, const sf::FloatRect& seen);

    std::unique_ptr<Graphics> graphics;  ///< GL side, made on first use
    size_t unpaintedStains = 0;          ///< the newest stains not painted into the tiles yet
};
