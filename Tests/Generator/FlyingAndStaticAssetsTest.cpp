/*
 * Runs the generator into a scratch folder before each test, then reads the files back and checks
 * that they fit the places, scales and pivots at which the game draws them. Measurements are taken
 * in picture pixels and turned into screen pixels with the draw scale. Most tests look at one kind
 * of picture through the pixel helpers. The last one puts the pieces together on a Board, which
 * redoes a sprite's transform in plain code without a graphics device, and checks where the
 * barrels end. Each picture's origin is either a factor of its size or the pivot stored with its
 * frame.
 */
#include "Support/ScratchFolder.h"

#include "GeneratorKit.h"
#include "Miscellaneous/Animation/AnimFrame.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace Gen
{
void GenerateFlyingAndStaticAssets();
}

namespace fs = std::filesystem;

namespace
{
const std::string DroneFolder = "Assets/Sprites/Entities/Enemy/FlyingEnemy/DorskCase/";
const std::string TurretFolder = "Assets/Sprites/Entities/Enemy/StaticEnemy/ClassicTurret/";
const std::string BulletBase = "Assets/Sprites/Entities/Enemy/StaticEnemy/bullet_sheet";
const std::string ExplosionBase = "Assets/Sprites/Game/Particle/explosion";

// The brightness check names skins by their position here, so its list is filled in this order.
const std::vector<std::string> DroneSkins = {"1", "2", "default"};
const std::vector<std::string> TurretSkins = {"default", "DirtyTurret"};

// How the game places the turret's pieces (screen pixels and origin factors).
constexpr float TurretScale = 0.125f;
// Multiplied by a picture's size to give its origin. For a picture 960 by 1080 the mount is at
// about (451, 15) and the chamber's axle at about (451, 733).
const sf::Vector2f MountFactors(0.4697917f, 0.0138889f);
const sf::Vector2f ChamberFactors(0.4697917f, 0.6787037f);
// In picture pixels this is 89.75 / 0.125 = 718.
constexpr float PivotDrop = 89.75f;  ///< from the mount point to the barrel pivot
// Measured along the barrel from the pivot; divided by the turret's scale it is close to 920
// picture pixels.
constexpr float TopMuzzle = 114.98399f;
constexpr float BottomMuzzle = 116.05786f;

// The weights add up to 1, so the result runs from 0 for black to 255 for white. Alpha is ignored,
// and callers filter by coverage themselves.
float Luminance(sf::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Opaque and mean brightness of the solid pixels inside a rectangle.
struct Coverage
{
    int solid = 0;
    float brightness = 0.0f;
};

// Visits every pixel of the rectangle and takes alpha 128 and above as solid, so soft edges count
// from half coverage. The rectangle must lie within the image, since getPixel does not check.
Coverage Measure(const sf::Image& image, const AnimFrame& frame)
{
    Coverage coverage;
    float sum = 0.0f;
    for (unsigned y = static_cast<unsigned>(frame.y); y < static_cast<unsigned>(frame.y + frame.h); ++y)
    {
        for (unsigned x = static_cast<unsigned>(frame.x); x < static_cast<unsigned>(frame.x + frame.w); ++x)
        {
            const sf::Color c = image.getPixel(x, y);
            if (c.a >= 128)
            {
                ++coverage.solid;
                sum += Luminance(c);
            }
        }
    }
    // An empty area has brightness 0, so it fails a check for a bright flash and passes one for
    // dark smoke; the solid count tells the two apart.
    coverage.brightness = coverage.solid > 0 ? sum / static_cast<float>(coverage.solid) : 0.0f;
    return coverage;
}

// Lets a single picture go through the helpers that expect a sheet's frame. No pivot is given, so
// callers pass their own origin.
AnimFrame Whole(const sf::Image& image)
{
    return {0.0f, 0.0f, static_cast<float>(image.getSize().x), static_cast<float>(image.getSize().y)};
}

// Drops the fraction, so 10.9 reads column 10. The point has to be inside the image: a negative
// number has no valid unsigned value.
sf::Color At(const sf::Image& image, float x, float y)
{
    return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

// Zero crossings per second over a stretch of samples: the pitch of a plain tone.
float CrossingRate(const sf::SoundBuffer& buffer, float from, float to)
{
    // From the sample count, not the buffer's rate, which needs an audio device to answer.
    const float rate = static_cast<float>(buffer.getSampleCount()) / buffer.getDuration().asSeconds();
    const auto begin = static_cast<size_t>(from * rate);
    // Cut to the sound's length, so a window that runs past the end does not read beyond the
    // samples.
    const auto end = std::min(static_cast<size_t>(to * rate), static_cast<size_t>(buffer.getSampleCount()));
    int crossings = 0;
    // Starts one sample in, because each step compares a sample with the one before it.
    for (size_t i = begin + 1; i < end; ++i)
    {
        // Zero counts as positive, so a wave that touches zero from above and rises again adds no
        // crossing.
        crossings += (buffer.getSamples()[i - 1] < 0) != (buffer.getSamples()[i] < 0) ? 1 : 0;
    }
    // A full wave crosses zero twice, hence the half. A 1000 Hz tone crosses 80 times in 0.04 s,
    // and 80 / 2 / 0.04 gives 1000 back.
    return static_cast<float>(crossings) / 2.0f / (to - from);
}

// Pictures placed as the game's sprites place them (origin, position, scale, rotation in degrees,
// clockwise on screen) on a grey board, sampled bilinearly as the game's smoothed textures are:
// one picture to look the enemies over, put together.
class Board
{
public:
    // The barrel checks in the assembly test compare with this exact grey to tell an untouched
    // pixel, so the two values must stay the same.
    Board(unsigned width, unsigned height) { image.create(width, height, sf::Color(78, 84, 96)); }

    // Cuts the rectangle to the board, so one that hangs over an edge is painted in part and one
    // wholly outside paints nothing.
    void Fill(int x, int y, int w, int h, sf::Color colour)
    {
        for (int j = std::max(0, y); j < std::min(y + h, static_cast<int>(image.getSize().y)); ++j)
        {
            for (int i = std::max(0, x); i < std::min(x + w, static_cast<int>(image.getSize().x)); ++i)
            {
                image.setPixel(static_cast<unsigned>(i), static_cast<unsigned>(j), colour);
            }
        }
    }

    // Works backwards: it finds the board area the picture can touch, then asks for each board
    // pixel there which source point lands on it. Going forwards would leave holes when enlarging.
    // A negative scale mirrors the picture; a scale of zero is not allowed, because the way back
    // divides by it. Whatever is placed later covers what is already there.
    void Place(const sf::Image& source, const AnimFrame& rect, sf::Vector2f origin, sf::Vector2f position,
               sf::Vector2f scale, float degrees)
    {
        const float a = degrees * 3.14159265f / 180.0f;
        const float c = std::cos(a);
        const float s = std::sin(a);
        // The sprite's own order: move the origin to zero, scale, rotate, then move to the
        // position. With y growing downward, 90 degrees turns a point on the right to straight
        // below.
        const auto toBoard = [&](float lx, float ly) {
            const float x = (lx - origin.x) * scale.x;
            const float y = (ly - origin.y) * scale.y;
            return sf::Vector2f(position.x + x * c - y * s, position.y + x * s + y * c);
        };
        // Begins as an inside-out box, so the first corner replaces all four limits. All four
        // corners are needed, since rotation or mirroring can make any of them the outermost.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const sf::Vector2f corner :
             {toBoard(0.0f, 0.0f), toBoard(rect.w, 0.0f), toBoard(0.0f, rect.h), toBoard(rect.w, rect.h)})
        {
            x0 = std::min(x0, corner.x);
            y0 = std::min(y0, corner.y);
            x1 = std::max(x1, corner.x);
            y1 = std::max(y1, corner.y);
        }
        const int bx0 = std::max(0, static_cast<int>(x0));
        const int by0 = std::max(0, static_cast<int>(y0));
        // The added 1 makes up for the fraction lost in the cast, and the limit keeps the loop on
        // the board.
        const int bx1 = std::min(static_cast<int>(image.getSize().x) - 1, static_cast<int>(x1) + 1);
        const int by1 = std::min(static_cast<int>(image.getSize().y) - 1, static_cast<int>(y1) + 1);
        for (int by = by0; by <= by1; ++by)
        {
            for (int bx = bx0; bx <= bx1; ++bx)
            {
                // Half a pixel is added to test the middle of the board pixel, not its corner.
                const float dx = static_cast<float>(bx) + 0.5f - position.x;
                const float dy = static_cast<float>(by) + 0.5f - position.y;
                // Undoes toBoard in reverse order: rotate back, divide by the scale, add the
                // origin. With scale 0.125, no rotation and origin x 451, the pixel at the
                // position itself has dx 0.5 and reads 0.5 / 0.125 + 451 = 455.
                const float lx = (dx * c + dy * s) / scale.x + origin.x;
                const float ly = (-dx * s + dy * c) / scale.y + origin.y;
                // The box around a turned picture also holds points outside the picture; those are
                // left as they are.
                if (lx < 0.0f || ly < 0.0f || lx >= rect.w || ly >= rect.h)
                {
                    continue;
                }
                Over(bx, by, Sample(source, rect.x + lx, rect.y + ly, rect));
            }
        }
    }

    [[nodiscard]] sf::Color Pixel(float x, float y) const
    {
        return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    }

    bool Save(const fs::path& path) const { return image.saveToFile(path.string()); }

private:
    sf::Image image;

    // Mixes the four pixels around a point, each weighted by how near it is. The coordinates are
    // the sheet's, not the frame's.
    static sf::Color Sample(const sf::Image& source, float x, float y, const AnimFrame& rect)
    {
        // Holds every read inside the frame's rectangle, so the neighbouring frame on the sheet
        // does not bleed in at an edge.
        const auto clampX = [&](float v) { return std::clamp(v, rect.x, rect.x + rect.w - 1.0f); };
        const auto clampY = [&](float v) { return std::clamp(v, rect.y, rect.y + rect.h - 1.0f); };
        // Pixel centres lie at half coordinates. x = 10.5 becomes 10 and reads pixel 10 alone,
        // while 10.75 becomes 10.25 and takes three quarters of pixel 10 and a quarter of pixel
        // 11.
        const float fx = clampX(x - 0.5f);
        const float fy = clampY(y - 0.5f);
        const auto x0 = static_cast<unsigned>(fx);
        const auto y0 = static_cast<unsigned>(fy);
        // In the last column this gives x0 again, so the edge pixel is mixed with itself.
        const unsigned x1 = static_cast<unsigned>(clampX(static_cast<float>(x0) + 1.0f));
        const unsigned y1 = static_cast<unsigned>(clampY(static_cast<float>(y0) + 1.0f));
        const float tx = fx - static_cast<float>(x0);
        const float ty = fy - static_cast<float>(y0);
        float channels[4] = {};
        const sf::Color corners[4] = {source.getPixel(x0, y0), source.getPixel(x1, y0),
                                      source.getPixel(x0, y1), source.getPixel(x1, y1)};
        const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
        for (int k = 0; k < 4; ++k)
        {
            // Colours weighted by their coverage, so transparent neighbours do not darken an edge.
            const float w = weights[k] * corners[k].a / 255.0f;
            channels[0] += corners[k].r * w;
            channels[1] += corners[k].g * w;
            channels[2] += corners[k].b * w;
            channels[3] += w;
        }
        // With no coverage around the point there is no colour to work out, and the division below
        // would be by zero.
        if (channels[3] <= 0.0f)
        {
            return sf::Color::Transparent;
        }
        // Dividing by the summed coverage undoes the weighting. Halfway between opaque white and a
        // clear pixel the colour stays white and the alpha becomes 127.
        return sf::Color(static_cast<sf::Uint8>(channels[0] / channels[3]),
                         static_cast<sf::Uint8>(channels[1] / channels[3]),
                         static_cast<sf::Uint8>(channels[2] / channels[3]),
                         static_cast<sf::Uint8>(channels[3] * 255.0f));
    }

    // Blends one sample over the board by its alpha. The stored colour has no alpha argument and
    // so is opaque, which keeps the board solid for the next layer.
    void Over(int x, int y, sf::Color c)
    {
        const sf::Color under = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
        const float a = c.a / 255.0f;
        image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                       sf::Color(static_cast<sf::Uint8>(c.r * a + under.r * (1.0f - a)),
                                 static_cast<sf::Uint8>(c.g * a + under.g * (1.0f - a)),
                                 static_cast<sf::Uint8>(c.b * a + under.b * (1.0f - a))));
    }
};
}

// The drone's, the turret's and their effects' generated art and sounds, written by the generator's
// own code into a folder of the test's own.
class FlyingAndStaticAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"FlyingAndStaticAssets"};
    // Built from folder, so it must be declared after it.
    fs::path root = folder.Path() / "Game";

    // The root has to be set before the generator runs, or the files would go wherever it pointed
    // before. The failure count is compared with its earlier value because it is not reset here
    // and may carry failures from elsewhere.
    void SetUp() override
    {
        Gen::SetRoot(root);
        const int failedBefore = Gen::FailedCount();
        Gen::GenerateFlyingAndStaticAssets();
        ASSERT_EQ(Gen::FailedCount(), failedBefore) << "every file written";
    }

    // Uses EXPECT because a fatal check cannot be used in a function that returns a value. After a
    // failed load the image is empty, so callers that divide by or index into its size check that
    // first.
    [[nodiscard]] sf::Image Picture(const std::string& relativePath) const
    {
        sf::Image image;
        EXPECT_TRUE(image.loadFromFile((root / relativePath).string())) << relativePath;
        return image;
    }

    // Takes the path without an ending and adds the suffix of the frame list, so one base name
    // serves for both the picture and its frames.
    [[nodiscard]] std::vector<AnimFrame> Frames(const std::string& base) const
    {
        std::ifstream info(root / (base + "_Info.txt"), std::ios::binary);
        EXPECT_TRUE(info.is_open()) << base;
        return SpriteAnimation::ReadFrames(info);
    }

    // The frames lie inside the sheet, last a sensible time and turn about the given pivot.
    void ExpectSheet(const std::string& base, const sf::Image& sheet, const std::vector<AnimFrame>& frames,
                     sf::Vector2f pivotFactors) const
    {
        SCOPED_TRACE(base);
        for (const AnimFrame& frame : frames)
        {
            EXPECT_GE(frame.x, 0.0f);
            EXPECT_GE(frame.y, 0.0f);
            EXPECT_LE(frame.x + frame.w, static_cast<float>(sheet.getSize().x));
            EXPECT_LE(frame.y + frame.h, static_cast<float>(sheet.getSize().y));
            EXPECT_GT(frame.duration, 0.0f);
            EXPECT_LE(frame.duration, 0.2f);
            // The pivot is stored in pixels from the frame's own corner, so factors of 0.5 mean
            // the frame's centre wherever it lies on the sheet.
            EXPECT_FLOAT_EQ(frame.pivotX, frame.w * pivotFactors.x);
            EXPECT_FLOAT_EQ(frame.pivotY, frame.h * pivotFactors.y);
        }
    }
};

// The eye is found from its light alone: the average x of the very bright solid pixels must lie in
// the front part of the picture. Brightness also serves to tell the skins apart once the loop is
// done.
TEST_F(FlyingAndStaticAssets, DroneSkinsFaceTheirEyeForwardAndBreakIntoFourLimbs)
{
    std::vector<float> skinBrightness;
    for (const std::string& skin : DroneSkins)
    {
        SCOPED_TRACE(skin);
        const fs::path skinFolder = root / (DroneFolder + skin);
        const sf::Image base = Picture(DroneFolder + skin + "/Base.png");
        ASSERT_GT(base.getSize().x, 0u);
        // Shown at 0.25 about its centre: a body of about the 50 x 50 damage box, solid where the
        // origin is, with the glowing eye in front (+x, the side the game turns toward the player).
        EXPECT_NEAR(base.getSize().x * 0.25f, 100.0f, 30.0f);
        EXPECT_EQ(At(base, base.getSize().x * 0.5f, base.getSize().y * 0.5f).a, 255);
        float brightX = 0.0f;
        int bright = 0;
        for (unsigned y = 0; y < base.getSize().y; ++y)
        {
            for (unsigned x = 0; x < base.getSize().x; ++x)
            {
                const sf::Color c = base.getPixel(x, y);
                if (c.a == 255 && Luminance(c) > 215.0f)
                {
                    brightX += static_cast<float>(x);
                    ++bright;
                }
            }
        }
        // Fatal, because the next line divides by this count.
        ASSERT_GT(bright, 100) << "a lit eye";
        // On a picture 400 wide the average must lie beyond x = 240, so a few stray highlights at
        // the back do not matter.
        EXPECT_GT(brightX / static_cast<float>(bright), base.getSize().x * 0.6f) << "the eye is in front";
        skinBrightness.push_back(Measure(base, Whole(base)).brightness);

        // The game lists "Limbs" (capital L) and throws every picture in it.
        EXPECT_FALSE(fs::exists(skinFolder / "limbs"));
        std::set<std::string> limbs;
        for (const auto& entry : fs::directory_iterator(skinFolder / "Limbs"))
        {
            limbs.insert(entry.path().filename().string());
            sf::Image limb;
            ASSERT_TRUE(limb.loadFromFile(entry.path().string())) << entry.path();
            EXPECT_GT(Measure(limb, Whole(limb)).solid, 200) << entry.path();
            // Compares areas, so a limb may be longer than the body on one side as long as it is
            // the smaller picture.
            EXPECT_LT(limb.getSize().x * limb.getSize().y, base.getSize().x * base.getSize().y)
                << entry.path();
        }
        EXPECT_EQ(limbs.size(), 4u);
        for (const std::string& name : limbs)
        {
            EXPECT_EQ(fs::path(name).extension(), ".png");
        }
    }
    // The colourings are told apart at a glance.
    for (size_t a = 0; a < skinBrightness.size(); ++a)
    {
        for (size_t b = a + 1; b < skinBrightness.size(); ++b)
        {
            // Each value is an average over a whole body, so even a gap of 4 means that many
            // pixels differ.
            EXPECT_GT(std::abs(skinBrightness[a] - skinBrightness[b]), 4.0f)
                << DroneSkins[a] << " and " << DroneSkins[b];
        }
    }
}

// Three frames stand for the whole course: the first for the flash, the middle one for the
// fireball, the last for the smoke.
TEST_F(FlyingAndStaticAssets, ExplosionFlaresAboutItsCentreThenThinsToSmoke)
{
    const sf::Image sheet = Picture(ExplosionBase + ".png");
    const std::vector<AnimFrame> frames = Frames(ExplosionBase);
    ASSERT_GE(frames.size(), 6u);
    ExpectSheet(ExplosionBase, sheet, frames, {0.5f, 0.5f});

    float total = 0.0f;
    for (const AnimFrame& frame : frames)
    {
        total += frame.duration;
    }
    EXPECT_GT(total, 0.3f);
    EXPECT_LT(total, 1.2f) << "the drone is deleted once it has played";

    // Drawn at scale 2: the fireball at its widest reaches near the blast's 200-pixel radius.
    const Coverage flash = Measure(sheet, frames.front());
    // For 12 frames this is index 6. The size check above makes sure that the first, middle and
    // last are different frames.
    const Coverage widest = Measure(sheet, frames[frames.size() / 2]);
    const Coverage end = Measure(sheet, frames.back());
    EXPECT_GT(flash.solid, 100) << "something shows from the first frame";
    // Scale 2 makes each picture pixel four screen pixels. The bound is half of a circle of radius
    // 120, about 22620 screen pixels, so the frame needs at least 5655 solid ones.
    EXPECT_GT(widest.solid * 4.0f, 3.14159f * 120.0f * 120.0f * 0.5f);
    EXPECT_GT(flash.brightness, 200.0f) << "a bright flash";
    EXPECT_LT(end.brightness, 140.0f) << "grey smoke at the end";
    EXPECT_LT(end.solid, widest.solid) << "thinning away";
    const AnimFrame& first = frames.front();
    // The pivot counts from the frame's corner, so that corner is added to reach the right spot on
    // the sheet.
    EXPECT_GT(Luminance(At(sheet, first.x + first.pivotX, first.y + first.pivotY)), 230.0f)
        << "white hot centre";
}

// The round is small and loops, so the test asks for a bright centre in every frame and for at
// least one frame whose solid area differs from the first.
TEST_F(FlyingAndStaticAssets, BulletIsAFlickeringGlowAboutItsCentre)
{
    const sf::Image sheet = Picture(BulletBase + ".png");
    const std::vector<AnimFrame> frames = Frames(BulletBase);
    ASSERT_GE(frames.size(), 2u);
    ExpectSheet(BulletBase, sheet, frames, {0.5f, 0.5f});
    int changed = 0;
    for (const AnimFrame& frame : frames)
    {
        SCOPED_TRACE(frame.x);
        const sf::Color centre = At(sheet, frame.x + frame.pivotX, frame.y + frame.pivotY);
        EXPECT_GT(centre.a, 200);
        EXPECT_GT(Luminance(centre), 180.0f) << "glowing";
        // A small round at 0.25: its solid part a few screen pixels across.
        EXPECT_LT(Measure(sheet, frame).solid * 0.0625f, 200.0f);
        // The first frame is compared with itself and adds nothing, so a count above zero means a
        // real difference.
        changed += Measure(sheet, frame).solid != Measure(sheet, frames.front()).solid ? 1 : 0;
    }
    EXPECT_GT(changed, 0) << "it flickers as it loops";
}

// The base, cable and chamber are separate pictures that meet just because their origins agree.
// The test finds each joint from the factors and looks for solid or clear pixels around it.
TEST_F(FlyingAndStaticAssets, TurretPiecesMeetAtTheMountAndTheBarrelPivot)
{
    for (const std::string& skin : TurretSkins)
    {
        SCOPED_TRACE(skin);
        const std::string skinFolder = TurretFolder + skin;
        const sf::Image base = Picture(skinFolder + "/base.png");
        const sf::Image cable = Picture(skinFolder + "/cable.png");
        const sf::Image chamber = Picture(skinFolder + "/chamber.png");
        for (const sf::Image* image : {&base, &cable, &chamber})
        {
            ASSERT_GT(image->getSize().x, 0u);
            // Drawn at 0.125 yet kept to a sensible size: a few hundred pixels on screen at most.
            EXPECT_LE(image->getSize().x, 1400u);
            EXPECT_LE(image->getSize().y, 1400u);
        }
        EXPECT_EQ(cable.getSize(), base.getSize()) << "they share origin factors, so one frame of reference";

        // The base's plate sits on the mount point, and its hub on the pivot 89.75 pixels below it.
        const sf::Vector2f mount(base.getSize().x * MountFactors.x, base.getSize().y * MountFactors.y);
        // Two picture pixels below the mount, a quarter of a screen pixel, so the plate starts
        // right at the surface.
        EXPECT_EQ(At(base, mount.x, mount.y + 2.0f).a, 255) << "the plate touches the surface";
        EXPECT_EQ(At(base, mount.x, 0.0f).a, 0) << "nothing pokes through the surface";
        EXPECT_EQ(At(base, mount.x, mount.y + PivotDrop / TurretScale).a, 255) << "the hub holds the pivot";
        // Another 20 screen pixels below the hub, 878 picture pixels from the mount in all. A
        // picture that ends sooner is read on its last row instead.
        const float bottom = mount.y + (PivotDrop + 20.0f) / TurretScale;
        EXPECT_EQ(At(base, mount.x, std::min(bottom, base.getSize().y - 1.0f)).a, 0)
            << "the base ends below the hub, leaving the barrels free";

        // The cable is plugged into the surface beside the plate.
        int plugged = 0;
        for (unsigned x = 0; x < cable.getSize().x; ++x)
        {
            // Counts solid pixels along one row just under the surface; more than 40 of them makes
            // a plug over 5 screen pixels wide.
            plugged += At(cable, static_cast<float>(x), mount.y + 4.0f).a == 255 ? 1 : 0;
        }
        EXPECT_GT(plugged, 40);

        // The chamber turns about its origin, solid there, and reaches further forward (+x, where
        // the barrels point) than up or down.
        const sf::Vector2f pivot(chamber.getSize().x * ChamberFactors.x,
                                 chamber.getSize().y * ChamberFactors.y);
        EXPECT_EQ(At(chamber, pivot.x, pivot.y).a, 255);
        float forward = 0.0f, up = 0.0f;
        // Walks out from the axle one pixel at a time and stops at the first clear pixel or at the
        // picture's edge. The edge is tested first, so At is not called outside the image.
        while (pivot.x + forward + 1.0f < chamber.getSize().x &&
               At(chamber, pivot.x + forward + 1.0f, pivot.y).a > 0)
        {
            forward += 1.0f;
        }
        while (pivot.y - up - 1.0f >= 0.0f && At(chamber, pivot.x, pivot.y - up - 1.0f).a > 0)
        {
            up += 1.0f;
        }
        EXPECT_GT(forward, up);
        // Less than 400 picture pixels, while the muzzles lie about 115 screen pixels out.
        EXPECT_LT(forward * TurretScale, 50.0f) << "the chamber, not a barrel";
    }
}

// The rest frame gives the barrel's reach, and that same distance then serves as the line past
// which flash is looked for in the other frames.
TEST_F(FlyingAndStaticAssets, TurretBarrelsRecoilAboutThePivotWithTheirMuzzlesWhereShotsLeave)
{
    struct Barrel
    {
        std::string sheet;
        float muzzle;  ///< screen pixels from the pivot, where the game starts a shot
        float axis;    ///< side of the pivot the barrel lies on: -1 above, +1 below
    };
    const std::vector<Barrel> barrels = {{"canonTopAnim", TopMuzzle, -1.0f},
                                         {"canonBotAnim", BottomMuzzle, 1.0f}};
    for (const std::string& skin : TurretSkins)
    {
        for (const Barrel& barrel : barrels)
        {
            const std::string base = TurretFolder + skin + "/" + barrel.sheet;
            SCOPED_TRACE(base);
            const sf::Image sheet = Picture(base + ".png");
            const std::vector<AnimFrame> frames = Frames(base);
            ASSERT_GE(frames.size(), 2u);

            float total = 0.0f;
            for (const AnimFrame& frame : frames)
            {
                EXPECT_LE(frame.x + frame.w, static_cast<float>(sheet.getSize().x));
                // Exact equality: with a pivot that moved between frames the whole barrel would
                // jump about its joint, and not just slide in its recoil.
                EXPECT_EQ(frame.pivotX, frames.front().pivotX) << "one pivot: the chamber joint";
                EXPECT_EQ(frame.pivotY, frames.front().pivotY);
                total += frame.duration;
            }
            EXPECT_GT(total, 0.1f);
            EXPECT_LT(total, 0.5f) << "back at rest before the next shots";

            // At rest (frame 0, shown between shots) the barrel's far end is at the muzzle.
            const AnimFrame& rest = frames.front();
            // 40 picture pixels are 5 screen pixels to the barrel's own side of the pivot. With y
            // growing downward, -1 gives a row above and +1 one below.
            const float y = rest.y + rest.pivotY + barrel.axis * 40.0f;
            float reach = 0.0f;
            for (float x = rest.pivotX; x < rest.w; x += 1.0f)
            {
                // Remembers the last solid pixel and does not stop at the first gap, so a slot in
                // the barrel does not shorten it.
                reach = At(sheet, rest.x + x, y).a == 255 ? x - rest.pivotX : reach;
            }
            // A reach of 920 picture pixels gives 115 on screen, within the 2 allowed around
            // 114.98.
            EXPECT_NEAR(reach * TurretScale, barrel.muzzle, 2.0f);
            EXPECT_EQ(At(sheet, rest.x + rest.pivotX, rest.y + rest.pivotY).a, 0)
                << "the barrel starts inside the chamber, not at its axle";

            // The shot: the barrel kicked back, a flash at the muzzle, then settling.
            const AnimFrame& shot = frames[1];
            // The same scan over the second frame. The barrel itself has moved back, so solid
            // pixels further out than the rest position belong to the flash.
            float kicked = 0.0f;
            for (float x = shot.pivotX; x < shot.w; x += 1.0f)
            {
                kicked = At(sheet, shot.x + x, shot.y + shot.pivotY + barrel.axis * 40.0f).a == 255
                             ? x - shot.pivotX
                             : kicked;
            }
            EXPECT_GT(kicked, reach) << "the flash leaves the muzzle";
            // The strip from the resting muzzle to the frame's right edge, over its full height,
            // so the brightness is that of the flash and not of the barrel.
            const Coverage flash =
                Measure(sheet, {shot.x + shot.pivotX + reach, shot.y, shot.w - shot.pivotX - reach, shot.h});
            EXPECT_GT(flash.brightness, 200.0f);
            // Begins 16 picture pixels, 2 on screen, past the resting muzzle, so the soft end of
            // the barrel is not taken for flash.
            EXPECT_LT(
                Measure(sheet, {frames.back().x + frames.back().pivotX + reach + 16.0f, 0.0f,
                                frames.back().w - frames.back().pivotX - reach - 16.0f, frames.back().h})
                    .solid,
                50)
                << "no flash once it settles";
        }
    }
}

// Checks the loose limbs by name and size, then the wrecked base by the point from which it hangs.
TEST_F(FlyingAndStaticAssets, TurretBreaksIntoItsFourLimbsAndTheWreckHangsFromTheMount)
{
    for (const std::string& skin : TurretSkins)
    {
        SCOPED_TRACE(skin);
        const fs::path limbsFolder = root / (TurretFolder + skin + "/limbs");
        std::set<std::string> limbs;
        for (const auto& entry : fs::directory_iterator(limbsFolder))
        {
            limbs.insert(entry.path().filename().string());
        }
        // An exact match of names, so a stray extra picture fails too.
        EXPECT_EQ(limbs, (std::set<std::string>{"base.png", "canonBot.png", "canonTop.png", "chamber.png"}));
        for (const std::string& name : limbs)
        {
            const sf::Image limb = Picture(TurretFolder + skin + "/limbs/" + name);
            EXPECT_GT(Measure(limb, Whole(limb)).solid, 2000) << name;
            EXPECT_LE(std::max(limb.getSize().x, limb.getSize().y), 1400u) << name;
        }
        // The game hangs the wrecked base by the point at (0.5, 0.9) of its picture from the old barrel
        // pivot: the plate must then reach back up to the surface, 89.75 pixels above.
        const sf::Image wreck = Picture(TurretFolder + skin + "/limbs/base.png");
        // The wreck turns about the old barrel pivot, low in its picture, whereas the whole base
        // hangs from its plate near the top.
        const sf::Vector2f hang(wreck.getSize().x * 0.5f, wreck.getSize().y * 0.9f);
        EXPECT_EQ(At(wreck, hang.x, hang.y - 20.0f).a, 255) << "the broken arm ends at the pivot";
        // Goes 718 picture pixels up from the hanging point. A wreck 900 high hangs from y = 810,
        // which puts the surface at y = 92.
        const float surface = hang.y - PivotDrop / TurretScale;
        ASSERT_GE(surface, 4.0f);
        EXPECT_EQ(At(wreck, hang.x, surface + 4.0f).a, 255) << "the plate is on the surface";
        EXPECT_EQ(At(wreck, hang.x, surface - 12.0f).a, 0);
    }
}

// The loop tests length, loudness and clean ends of both sounds; the beeps are then judged by how
// often the wave changes sign in two short windows.
TEST_F(FlyingAndStaticAssets, SoundsAreShortAndTheFuseBeepsRise)
{
    const fs::path sounds = root / "Assets/Sounds/Ennemy";
    for (const std::string name : {"Drone/Grenade.wav", "Turret/Gunshot.wav"})
    {
        SCOPED_TRACE(name);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile((sounds / name).string()));
        const float seconds = buffer.getDuration().asSeconds();
        EXPECT_GT(seconds, 0.1f);
        EXPECT_LT(seconds, name == std::string("Turret/Gunshot.wav") ? 0.5f : 1.2f)
            << "the turret fires four times a second";
        const sf::Int16* samples = buffer.getSamples();
        const auto loudest =
            std::max_element(samples, samples + buffer.getSampleCount(),
                             [](sf::Int16 a, sf::Int16 b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 12000) << "heard over the music";
        EXPECT_LT(std::abs(samples[0]), 200) << "no click at the start";
        EXPECT_LT(std::abs(samples[buffer.getSampleCount() - 1]), 200) << "no click at the end";
    }
    // The fuse: the first beep lower than the last, both before the blast.
    sf::SoundBuffer grenade;
    ASSERT_TRUE(grenade.loadFromFile((sounds / "Drone/Grenade.wav").string()));
    // Compares a window near the start with one from 0.15 s on. The later one must cross at least
    // half as often again, which is a clear rise in pitch.
    EXPECT_GT(CrossingRate(grenade, 0.15f, 0.21f), CrossingRate(grenade, 0.0f, 0.04f) * 1.5f);
    // Over 0.04 s this means more than 48 sign changes.
    EXPECT_GT(CrossingRate(grenade, 0.0f, 0.04f), 600.0f) << "a beep, not a rumble";
}

// Every piece put together as the game places it: turrets on a ceiling, a floor and a wall aiming
// and firing, the drones both ways round, the explosion's frames and rounds in flight. Checks the
// assembled barrels end where the game starts its shots, and saves the picture to look at.
TEST_F(FlyingAndStaticAssets, AssembledPiecesLineUp)
{
    // Rock goes on first, because whatever is placed later covers it.
    Board board(1900, 1000);
    const sf::Color rock(46, 44, 52);
    board.Fill(0, 0, 760, 40, rock);    // ceiling
    board.Fill(0, 560, 760, 60, rock);  // floor
    board.Fill(760, 0, 50, 620, rock);  // wall, its right face at x 810

    struct Mounted
    {
        std::string skin;
        sf::Vector2f mount;  ///< screen pixels, on the surface
        float mountAngle;    ///< degrees: 0 ceiling, -180 floor, -90 a wall on the left
        float aim;           ///< degrees, the barrels' heading
        int topFrame;        ///< frame of each barrel's recoil on show
        int bottomFrame;
    };
    // Rest frames and firing frames are mixed on purpose of the checks below: 0 and 0 has its
    // muzzle tested, while a top frame of 1 gets a round drawn ahead of it.
    const std::vector<Mounted> turrets = {
        {"default", {140.0f, 40.0f}, 0.0f, 90.0f, 0, 0},
        {"default", {420.0f, 40.0f}, 0.0f, 35.0f, 1, 0},
        {"DirtyTurret", {250.0f, 560.0f}, -180.0f, -60.0f, 0, 2},
        {"default", {600.0f, 560.0f}, -180.0f, -150.0f, 0, 0},
        {"DirtyTurret", {810.0f, 300.0f}, -90.0f, 10.0f, 1, 3},
    };
    for (const Mounted& t : turrets)
    {
        SCOPED_TRACE(t.skin + " at " + std::to_string(t.mountAngle));
        const std::string folder = TurretFolder + t.skin;
        const sf::Image base = Picture(folder + "/base.png");
        const sf::Image cable = Picture(folder + "/cable.png");
        const sf::Image chamber = Picture(folder + "/chamber.png");
        const sf::Image top = Picture(folder + "/canonTopAnim.png");
        const sf::Image bottom = Picture(folder + "/canonBotAnim.png");
        const std::vector<AnimFrame> topFrames = Frames(folder + "/canonTopAnim");
        const std::vector<AnimFrame> bottomFrames = Frames(folder + "/canonBotAnim");
        // Both lists are checked against the larger index, so either can be indexed by either
        // frame number.
        ASSERT_GT(topFrames.size(), static_cast<size_t>(std::max(t.topFrame, t.bottomFrame)));
        ASSERT_GT(bottomFrames.size(), static_cast<size_t>(std::max(t.topFrame, t.bottomFrame)));

        const float rho = t.mountAngle * 3.14159265f / 180.0f;
        // Steps away from the surface along the mount's own downward direction. The ceiling mount
        // (140, 40) gives (140, 129.75), the floor mount (250, 560) gives (250, 470.25), and the
        // wall mount (810, 300) gives (899.75, 300).
        const sf::Vector2f pivot = t.mount + PivotDrop * sf::Vector2f(-std::sin(rho), std::cos(rho));
        const sf::Vector2f scale(TurretScale, TurretScale);
        const auto factors = [](const sf::Image& image, sf::Vector2f f) {
            return sf::Vector2f(image.getSize().x * f.x, image.getSize().y * f.y);
        };
        const AnimFrame& topFrame = topFrames[static_cast<size_t>(t.topFrame)];
        const AnimFrame& bottomFrame = bottomFrames[static_cast<size_t>(t.bottomFrame)];
        // The order of these five calls sets the layers: the cable at the back, then the barrels,
        // the chamber over their inner ends, and the base on top. Cable and base turn with the
        // mount, the other three with the aim.
        board.Place(cable, Whole(cable), factors(cable, MountFactors), t.mount, scale, t.mountAngle);
        board.Place(bottom, bottomFrame, {bottomFrame.pivotX, bottomFrame.pivotY}, pivot, scale, t.aim);
        board.Place(top, topFrame, {topFrame.pivotX, topFrame.pivotY}, pivot, scale, t.aim);
        board.Place(chamber, Whole(chamber), factors(chamber, ChamberFactors), pivot, scale, t.aim);
        board.Place(base, Whole(base), factors(base, MountFactors), t.mount, scale, t.mountAngle);

        // A barrel at rest ends at its muzzle point, where the round appears.
        if (t.topFrame == 0 && t.bottomFrame == 0)
        {
            const float a = t.aim * 3.14159265f / 180.0f;
            const sf::Vector2f heading(std::cos(a), std::sin(a));
            // The heading turned a quarter clockwise on screen. Aiming right it points down, so
            // taking it away moves to the top barrel's side, by the same 5 pixels the barrel test
            // uses.
            const sf::Vector2f side(-heading.y, heading.x);
            // For the first turret, aimed straight down from (140, 129.75), this is about (145,
            // 240.7), 4 pixels short of the muzzle; the other point lies 5 pixels past it.
            const sf::Vector2f inside = pivot + heading * (TopMuzzle - 4.0f) - side * 5.0f;
            const sf::Vector2f beyond = pivot + heading * (TopMuzzle + 5.0f) - side * 5.0f;
            EXPECT_NE(board.Pixel(inside.x, inside.y), sf::Color(78, 84, 96)) << "barrel up to the muzzle";
            EXPECT_EQ(board.Pixel(beyond.x, beyond.y), sf::Color(78, 84, 96)) << "and not past it";
        }
        if (t.topFrame == 1)
        {
            const float a = t.aim * 3.14159265f / 180.0f;
            const sf::Vector2f muzzle = pivot + TopMuzzle * sf::Vector2f(std::cos(a), std::sin(a));
            const sf::Image bullet = Picture(BulletBase + ".png");
            // A copy and not a reference, because the list it comes from is gone at the end of
            // this line.
            const AnimFrame round = Frames(BulletBase).front();
            // 40 screen pixels ahead of the muzzle, so the round stands clear of the flash's
            // origin.
            board.Place(bullet, round, {round.pivotX, round.pivotY},
                        muzzle + 40.0f * sf::Vector2f(std::cos(a), std::sin(a)), {0.25f, 0.25f}, t.aim);
        }
    }

    // The drones at their 0.25, facing right and, mirrored, left; one beside its explosion at 2.
    for (size_t i = 0; i < DroneSkins.size(); ++i)
    {
        const sf::Image drone = Picture(DroneFolder + DroneSkins[i] + "/Base.png");
        const sf::Vector2f centre(drone.getSize().x * 0.5f, drone.getSize().y * 0.5f);
        const float x = 1000.0f + 120.0f * static_cast<float>(i);
        board.Place(drone, Whole(drone), centre, {x, 80.0f}, {0.25f, 0.25f}, 0.0f);
        // The negative x scale mirrors the drone about its centre, which stays at the same point.
        board.Place(drone, Whole(drone), centre, {x, 170.0f}, {-0.25f, 0.25f}, 0.0f);
        // Twice the spacing for twice the size: the three centres fall at x = 960, 1200 and 1440.
        board.Place(drone, Whole(drone), centre, {x * 2.0f - 1040.0f, 470.0f}, {0.5f, 0.5f}, 0.0f);
        const fs::path limbs = root / (DroneFolder + DroneSkins[i] + "/Limbs");
        float lx = x * 2.0f - 1080.0f;
        for (const auto& entry : fs::directory_iterator(limbs))
        {
            sf::Image limb;
            ASSERT_TRUE(limb.loadFromFile(entry.path().string()));
            board.Place(limb, Whole(limb), {limb.getSize().x * 0.5f, limb.getSize().y * 0.5f}, {lx, 580.0f},
                        {0.25f, 0.25f}, 0.0f);
            lx += 28.0f;
        }
    }
    const sf::Image explosion = Picture(ExplosionBase + ".png");
    const std::vector<AnimFrame> blast = Frames(ExplosionBase);
    board.Place(explosion, blast[3], {blast[3].pivotX, blast[3].pivotY}, {1640.0f, 260.0f}, {2.0f, 2.0f},
                0.0f);
    for (size_t i = 0; i < blast.size(); ++i)
    {
        // Ten frames to a row: frame 12 lands in column 2 of the second row, at (384, 880).
        board.Place(
            explosion, blast[i], {blast[i].pivotX, blast[i].pivotY},
            {80.0f + 152.0f * static_cast<float>(i % 10), 720.0f + 160.0f * static_cast<float>(i / 10)},
            {0.6f, 0.6f}, 0.0f);
    }
    // The turret's limbs at their 0.125, and the wreck hung from a ceiling at the old pivot.
    float lx = 60.0f;
    for (const std::string& skin : TurretSkins)
    {
        // With 120 pixels for each limb, the first skin's wreck hangs at x = 420 and the second
        // skin starts at 560.
        for (const std::string name : {"chamber.png", "canonTop.png", "canonBot.png"})
        {
            const sf::Image limb = Picture(TurretFolder + skin + "/limbs/" + name);
            board.Place(limb, Whole(limb), {limb.getSize().x * 0.5f, limb.getSize().y * 0.5f}, {lx, 880.0f},
                        {TurretScale, TurretScale}, 0.0f);
            lx += 120.0f;
        }
        const sf::Image wreck = Picture(TurretFolder + skin + "/limbs/base.png");
        board.Fill(static_cast<int>(lx) - 60, 800, 120, 12, rock);
        // The rock strip ends at y = 812. The hanging point goes 89.75 below it, at 901.75, so a
        // wreck that fits has its plate touching the strip.
        board.Place(wreck, Whole(wreck), {wreck.getSize().x * 0.5f, wreck.getSize().y * 0.9f},
                    {lx, 812.0f + PivotDrop}, {TurretScale, TurretScale}, 0.0f);
        lx += 140.0f;
    }
    const fs::path contactPath = folder.Path() / "FlyingAndStaticContactSheet.png";
    // Saved as a last step, so the picture shows all the pieces; an early fatal failure leaves no
    // picture behind.
    EXPECT_TRUE(board.Save(contactPath));
    std::cout << "contact sheet: " << contactPath.string() << "\n";
}
