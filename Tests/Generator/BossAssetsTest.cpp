#include "Support/GeneratedGame.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Animation/AnimFrame.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const std::string Boss = "Assets/Sprites/Entities/Enemy/Boss/";

// What the boss code reads of each sheet below Boss/.
struct SheetNeed
{
    std::string base;
    int minFrames;
    bool loops;
    std::vector<int> meanings;  ///< frames the boss acts on: each a different pose from frame 0
    float scale;                ///< the boss draws its sprites at this scale
    /// Sheet pixels from the body's origin, where every frame pivots, down to the feet: the wheel
    /// under the body divided by the scale. 0 for a body in the air, which pivots on the frame's
    /// middle.
    float feetBelowPivot;
    int standingFrame = -1;  ///< a frame standing on the floor at full height; -1 when none
    int vanishedFrame = -1;  ///< a frame where he has gone to light; -1 when none
};

constexpr float MechScale = 1.0f;
constexpr float MechFeet = 105.0f / MechScale;
constexpr float KnightScale = 0.6f;
constexpr float KnightFeet = 30.0f / KnightScale;

const std::vector<SheetNeed> Sheets = {
    {"MECHA/idle_sheet", 2, true, {}, MechScale, MechFeet, 0},
    {"MECHA/walk_sheet", 4, true, {}, MechScale, MechFeet, 0},
    {"MECHA/Att_basic", 10, false, {8, 9}, MechScale, MechFeet, 0},
    {"MECHA/charge_sheet", 18, false, {11, 17}, MechScale, MechFeet, 0},
    {"MECHA/A2_P1", 20, false, {15, 19}, MechScale, MechFeet, 0},
    {"MECHA/A2_P2", 2, true, {}, MechScale, MechFeet},
    {"MECHA/A2_P3", 2, false, {}, MechScale, MechFeet},
    {"BossFinal/idle", 2, true, {}, KnightScale, KnightFeet, 0},
    {"BossFinal/Walk", 4, true, {}, KnightScale, KnightFeet, 0},
    {"BossFinal/tp_in", 16, false, {15}, KnightScale, KnightFeet, 0, 15},
    {"BossFinal/tp_out", 2, false, {}, KnightScale, KnightFeet, -1, 0},
    {"BossFinal/Att_basic", 7, false, {4, 5, 6}, KnightScale, KnightFeet, 0},
    {"BossFinal/attack1/Att1_p2", 2, false, {}, KnightScale, KnightFeet, 0},
    {"BossFinal/attack1/Att1_p3", 2, false, {}, KnightScale, KnightFeet},
    {"BossFinal/attack1/Att1_p4", 1, true, {}, KnightScale, 0.0f},
    {"BossFinal/attack1/Att1_p5", 2, false, {}, KnightScale, KnightFeet},
    {"BossFinal/attack1/effect_p5", 2, true, {}, KnightScale, 0.0f},
    {"BossFinal/attack2/Att2_p2", 2, false, {}, KnightScale, 0.0f},
    {"BossFinal/attack2/Att2_p3", 2, true, {}, KnightScale, 0.0f},
    {"BossFinal/attack2/Att2_p2_In", 2, false, {}, KnightScale, 0.0f},
    {"BossFinal/attack2/Att2_p4", 2, false, {}, KnightScale, KnightFeet},
};

// The limbs each boss registers, with the scale it draws them at.
struct LimbNeed
{
    std::string folder;
    std::vector<std::string> files;
    float scale;
};

const std::vector<LimbNeed> Limbs = {
    {"MECHA/limbs/", {"drill.png", "jet1.png", "body1.png", "body2.png", "jet2.png", "legs.png"}, 0.9f},
    {"BossFinal/limbs/",
     {"arm1.png", "arm2.png", "blade.png", "foot.png", "hand.png", "head.png", "hips.png", "leg1.png",
      "leg2.png", "shoulder.png", "torso.png"},
     0.4f},
};

const std::vector<std::string> Sounds = {
    "Mecha/Death.wav",  "Mecha/Walk.wav",        "Mecha/Drill.wav",   "Mecha/Landing.wav",
    "Mecha/Flying.wav", "Mecha/Lunching.wav",    "Mecha/Damaged.wav", "Final/Death.wav",
    "Final/Walk.wav",   "Final/basicAttack.wav", "Final/TP.wav",      "Final/Spin1.wav",
    "Final/Spin2.wav",  "Final/Impact.wav",      "Final/Impact2.wav", "Final/jump.wav",
};

bool Solid(sf::Color c) { return c.a >= 200; }

// Armour and cloth rather than light: solid and far from white.
bool Dark(sf::Color c) { return Solid(c) && c.r + c.g + c.b < 450; }

// Pixels of a frame passing the test, every second one in both directions.
int Count(const sf::Image& image, const AnimFrame& frame, bool (*test)(sf::Color))
{
    int solid = 0;
    for (unsigned y = static_cast<unsigned>(frame.y); y < static_cast<unsigned>(frame.y + frame.h); y += 2)
    {
        for (unsigned x = static_cast<unsigned>(frame.x); x < static_cast<unsigned>(frame.x + frame.w);
             x += 2)
        {
            solid += test(image.getPixel(x, y)) ? 1 : 0;
        }
    }
    return solid;
}

// Pixels whose colour or coverage differ between two frames of the same size, every second one.
int ChangedPixels(const sf::Image& image, const AnimFrame& a, const AnimFrame& b)
{
    int changed = 0;
    for (unsigned y = 0; y < static_cast<unsigned>(a.h); y += 2)
    {
        for (unsigned x = 0; x < static_cast<unsigned>(a.w); x += 2)
        {
            const sf::Color p =
                image.getPixel(static_cast<unsigned>(a.x) + x, static_cast<unsigned>(a.y) + y);
            const sf::Color q =
                image.getPixel(static_cast<unsigned>(b.x) + x, static_cast<unsigned>(b.y) + y);
            changed += p != q ? 1 : 0;
        }
    }
    return changed;
}

struct Rows
{
    int top = -1;     ///< first row with a solid pixel, from the frame's top; -1 when none
    int bottom = -1;  ///< last such row
};

Rows SolidRows(const sf::Image& image, const AnimFrame& frame)
{
    Rows rows;
    for (int y = 0; y < static_cast<int>(frame.h); ++y)
    {
        for (int x = 0; x < static_cast<int>(frame.w); ++x)
        {
            if (Solid(image.getPixel(static_cast<unsigned>(frame.x) + static_cast<unsigned>(x),
                                     static_cast<unsigned>(frame.y) + static_cast<unsigned>(y))))
            {
                rows.top = rows.top < 0 ? y : rows.top;
                rows.bottom = y;
                break;
            }
        }
    }
    return rows;
}

std::vector<AnimFrame> ReadFrames(const fs::path& info)
{
    std::ifstream in(info, std::ios::binary);
    return SpriteAnimation::ReadFrames(in);
}

// Every frame of every sheet, a quarter of its size on grey, rows wrapped at a fixed width: one
// picture to look the bosses over by eye.
class ContactSheet
{
public:
    void Add(const sf::Image& sheet, const std::vector<AnimFrame>& frames)
    {
        for (const AnimFrame& frame : frames)
        {
            const unsigned w = static_cast<unsigned>(frame.w) / Shrink;
            if (penX + w > Width)
            {
                NewRow();
            }
            cells.push_back({&sheet, frame, penX, penY});
            penX += w + 4;
            rowHeight = std::max(rowHeight, static_cast<unsigned>(frame.h) / Shrink);
        }
        NewRow();
        penY += 8;
    }

    bool Save(const fs::path& path) const
    {
        sf::Image out;
        out.create(Width, std::max(1u, penY), sf::Color(96, 100, 108));
        for (const Cell& cell : cells)
        {
            for (unsigned y = 0; y < static_cast<unsigned>(cell.frame.h) / Shrink; ++y)
            {
                for (unsigned x = 0; x < static_cast<unsigned>(cell.frame.w) / Shrink; ++x)
                {
                    const sf::Color c =
                        cell.sheet->getPixel(static_cast<unsigned>(cell.frame.x) + x * Shrink + 1,
                                             static_cast<unsigned>(cell.frame.y) + y * Shrink + 1);
                    const sf::Color under = out.getPixel(cell.x + x, cell.y + y);
                    const float a = c.a / 255.0f;
                    out.setPixel(cell.x + x, cell.y + y,
                                 sf::Color(static_cast<sf::Uint8>(c.r * a + under.r * (1.0f - a)),
                                           static_cast<sf::Uint8>(c.g * a + under.g * (1.0f - a)),
                                           static_cast<sf::Uint8>(c.b * a + under.b * (1.0f - a))));
                }
            }
        }
        return out.saveToFile(path.string());
    }

private:
    static constexpr unsigned Shrink = 4;
    static constexpr unsigned Width = 1800;

    struct Cell
    {
        const sf::Image* sheet;  ///< borrowed: the caller keeps the sheets alive until Save
        AnimFrame frame;
        unsigned x;
        unsigned y;
    };

    void NewRow()
    {
        penY += rowHeight + 4;
        penX = 0;
        rowHeight = 0;
    }

    std::vector<Cell> cells;
    unsigned penX = 0;
    unsigned penY = 0;
    unsigned rowHeight = 0;
};

const sf::Int16* Loudest(const sf::SoundBuffer& buffer)
{
    const sf::Int16* samples = buffer.getSamples();
    return std::max_element(samples, samples + buffer.getSampleCount(),
                            [](sf::Int16 a, sf::Int16 b) { return std::abs(a) < std::abs(b); });
}
}

// The bosses' generated art and sounds, as the generator program made them for this test pass.
class BossAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"BossAssets"};
    fs::path root = GeneratedGame::Folder();

    void SetUp() override { ASSERT_TRUE(GeneratedGame::IsMade()) << GeneratedGame::NotMadeMessage(); }
};

TEST_F(BossAssets, SheetsHoldTheFramesTheBossesActOnStandingOnTheirPivots)
{
    ContactSheet contact;
    std::vector<sf::Image> sheets(Sheets.size());
    for (size_t s = 0; s < Sheets.size(); ++s)
    {
        const SheetNeed& need = Sheets[s];
        SCOPED_TRACE(need.base);
        sf::Image& sheet = sheets[s];
        ASSERT_TRUE(sheet.loadFromFile((root / (Boss + need.base + ".png")).string()));
        const std::vector<AnimFrame> frames = ReadFrames(root / (Boss + need.base + "_Info.txt"));
        ASSERT_GE(static_cast<int>(frames.size()), need.minFrames);
        EXPECT_LE(sheet.getSize().x, 8192u) << "fits in a texture on every GPU";
        EXPECT_LE(sheet.getSize().y, 8192u);

        int largestStep = 0;
        for (size_t i = 0; i < frames.size(); ++i)
        {
            const AnimFrame& frame = frames[i];
            SCOPED_TRACE("frame " + std::to_string(i));
            ASSERT_GE(frame.x, 0.0f);
            ASSERT_GE(frame.y, 0.0f);
            ASSERT_LE(frame.x + frame.w, static_cast<float>(sheet.getSize().x));
            ASSERT_LE(frame.y + frame.h, static_cast<float>(sheet.getSize().y));
            EXPECT_EQ(frame.w, frames[0].w) << "one frame size for the whole sheet";
            EXPECT_EQ(frame.h, frames[0].h);
            EXPECT_GT(frame.duration, 0.0f);
            EXPECT_LE(frame.duration, 0.25f);
            EXPECT_FLOAT_EQ(frame.pivotX, frame.w * 0.5f);
            EXPECT_FLOAT_EQ(frame.pivotY, frames[0].pivotY);
            EXPECT_GT(Count(sheet, frame, Solid), 40) << "something to see";
            if (i > 0)
            {
                const int step = ChangedPixels(sheet, frames[i - 1], frame);
                EXPECT_GT(step, 100) << "the frame moves";
                largestStep = std::max(largestStep, step);
            }
        }
        for (const int meaning : need.meanings)
        {
            ASSERT_LT(meaning, static_cast<int>(frames.size()));
            EXPECT_GT(ChangedPixels(sheet, frames[0], frames[static_cast<size_t>(meaning)]), 3000)
                << "frame " << meaning << " is a pose of its own";
        }
        if (need.loops)
        {
            EXPECT_LE(ChangedPixels(sheet, frames.back(), frames.front()), largestStep * 3 / 2 + 100)
                << "the last frame leads back into the first";
        }

        if (need.feetBelowPivot <= 0.0f)
        {
            EXPECT_FLOAT_EQ(frames[0].pivotY, frames[0].h * 0.5f)
                << "a body in the air turns about its middle";
        }
        if (need.standingFrame >= 0)
        {
            const AnimFrame& standing = frames[static_cast<size_t>(need.standingFrame)];
            const Rows rows = SolidRows(sheet, standing);
            ASSERT_GE(rows.top, 0);
            // On the floor, the body's origin a wheel radius above it, and a head taller than the
            // player's 200 pixels at least.
            EXPECT_NEAR(static_cast<float>(rows.bottom), standing.pivotY + need.feetBelowPivot, 6.0f);
            EXPECT_GT(static_cast<float>(rows.bottom - rows.top) * need.scale, 250.0f);
        }
        if (need.vanishedFrame >= 0)
        {
            // Gone to light: hardly any armour left against the whole figure of the sheet's other end.
            const size_t whole =
                need.standingFrame >= 0 ? static_cast<size_t>(need.standingFrame) : frames.size() - 1;
            EXPECT_LT(Count(sheet, frames[static_cast<size_t>(need.vanishedFrame)], Dark),
                      Count(sheet, frames[whole], Dark) / 10)
                << "frame " << need.vanishedFrame;
        }
        contact.Add(sheet, frames);
    }
    const fs::path contactPath = folder.Path() / "BossContactSheet.png";
    EXPECT_TRUE(contact.Save(contactPath));
    std::cout << "contact sheet: " << contactPath.string() << "\n";
}

TEST_F(BossAssets, HealthBarsShareTheirFrameAndTheIntroEndsOnTheFullBar)
{
    sf::Image full;
    sf::Image empty;
    ASSERT_TRUE(full.loadFromFile((root / (Boss + "UI/boss_HP_full.png")).string()));
    ASSERT_TRUE(empty.loadFromFile((root / (Boss + "UI/boss_HP_empty.png")).string()));
    ASSERT_EQ(full.getSize(), empty.getSize());
    const sf::Vector2u size = full.getSize();
    EXPECT_GE(size.x, 8 * size.y) << "a long bar";

    // The full bar is cropped from its right end over the empty one: outside the trough the two are
    // the same picture, so only the fill changes where the crop ends.
    const unsigned middle = size.y / 2;
    for (unsigned x = 0; x < size.x; ++x)
    {
        ASSERT_EQ(full.getPixel(x, 0), empty.getPixel(x, 0)) << x;
        ASSERT_EQ(full.getPixel(x, size.y - 1), empty.getPixel(x, size.y - 1)) << x;
    }
    for (unsigned x = 0; x < 8; ++x)
    {
        ASSERT_EQ(full.getPixel(x, middle), empty.getPixel(x, middle));
        ASSERT_EQ(full.getPixel(size.x - 1 - x, middle), empty.getPixel(size.x - 1 - x, middle));
    }
    const sf::Color fill = full.getPixel(size.x / 2 + 7, middle);
    const sf::Color trough = empty.getPixel(size.x / 2 + 7, middle);
    EXPECT_GT(fill.r, 180) << "a red to orange fill";
    EXPECT_GT(fill.r, fill.b + 100);
    EXPECT_LT(trough.r + trough.g + trough.b, 200) << "a dark trough";

    // The intro is drawn at the bars' scale, 42 screen pixels lower, so at 0.33 its last frame shows
    // the full bar 42 / 0.33 pixels above the frame's bottom edge, centred.
    sf::Image intro;
    ASSERT_TRUE(intro.loadFromFile((root / (Boss + "UI/HP_animation.png")).string()));
    const std::vector<AnimFrame> frames = ReadFrames(root / (Boss + "UI/HP_animation_Info.txt"));
    ASSERT_GE(frames.size(), 6u);
    for (const AnimFrame& frame : frames)
    {
        EXPECT_FLOAT_EQ(frame.pivotX, frame.w * 0.5f);
        EXPECT_FLOAT_EQ(frame.pivotY, frame.h);
        EXPECT_GT(frame.duration, 0.0f);
    }
    const AnimFrame& last = frames.back();
    const int left = static_cast<int>(last.x + (last.w - static_cast<float>(size.x)) * 0.5f);
    const int top = static_cast<int>(std::lround(last.y + last.h - 42.0f / 0.33f));
    int differing = 0;
    for (unsigned y = 0; y < size.y; ++y)
    {
        for (unsigned x = 0; x < size.x; ++x)
        {
            const sf::Color a =
                intro.getPixel(static_cast<unsigned>(left) + x, static_cast<unsigned>(top) + y);
            differing += a != full.getPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_LT(differing, static_cast<int>(size.x * size.y / 100))
        << "the bar takes over where the intro ends";

    // The fill grows frame by frame up to the flash before the last frame.
    const auto filled = [&](const AnimFrame& frame) {
        int count = 0;
        for (unsigned x = 0; x < static_cast<unsigned>(frame.w); ++x)
        {
            const unsigned row = static_cast<unsigned>(frame.y + static_cast<float>(top) - last.y) + middle;
            const sf::Color c = intro.getPixel(static_cast<unsigned>(frame.x) + x, row);
            count += c.r > 180 && c.r > c.b + 100 ? 1 : 0;
        }
        return count;
    };
    EXPECT_LT(filled(frames.front()), static_cast<int>(size.x) / 20);
    for (size_t i = 1; i + 1 < frames.size(); ++i)
    {
        EXPECT_GE(filled(frames[i]) + 2, filled(frames[i - 1])) << "frame " << i;
    }
    EXPECT_GT(filled(frames.back()), static_cast<int>(size.x) * 3 / 4);
}

TEST_F(BossAssets, LimbsAreTrimmedPartsAsBigAsTheSheetsShowThem)
{
    for (const LimbNeed& need : Limbs)
    {
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(root / (Boss + need.folder)))
        {
            files.insert(entry.path().filename().string());
        }
        EXPECT_EQ(files, std::set<std::string>(need.files.begin(), need.files.end())) << need.folder;
        for (const std::string& file : need.files)
        {
            SCOPED_TRACE(need.folder + file);
            sf::Image image;
            ASSERT_TRUE(image.loadFromFile((root / (Boss + need.folder + file)).string()));
            const sf::Vector2u size = image.getSize();
            // The limb's body is its image times the scale: a piece, not a speck or a wall.
            const float longest = static_cast<float>(std::max(size.x, size.y)) * need.scale;
            EXPECT_GT(longest, 15.0f);
            EXPECT_LT(longest, 420.0f);
            // Cut down to the part, so it spins about its own middle.
            unsigned x0 = size.x, y0 = size.y, x1 = 0, y1 = 0;
            for (unsigned y = 0; y < size.y; ++y)
            {
                for (unsigned x = 0; x < size.x; ++x)
                {
                    if (image.getPixel(x, y).a > 0)
                    {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
                }
            }
            ASSERT_LE(x0, x1);
            EXPECT_LE(x0, 3u);
            EXPECT_LE(y0, 3u);
            EXPECT_GE(x1 + 4, size.x);
            EXPECT_GE(y1 + 4, size.y);
        }
    }
}

TEST_F(BossAssets, SoundsLoadAndAreShortAndAudible)
{
    for (const std::string& name : Sounds)
    {
        SCOPED_TRACE(name);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile((root / "Assets/Sounds/Boss" / name).string()));
        const float seconds = buffer.getDuration().asSeconds();
        EXPECT_GT(seconds, 0.1f);
        EXPECT_LT(seconds, 2.5f);
        EXPECT_GT(std::abs(*Loudest(buffer)), 8000) << "heard over the fight";
        const sf::Int16* samples = buffer.getSamples();
        EXPECT_LT(std::abs(samples[0]), 200) << "no click at the start";
        EXPECT_LT(std::abs(samples[buffer.getSampleCount() - 1]), 200) << "no click at the end";
    }
}

TEST_F(BossAssets, FinalBossMusicIsAShortLoopWithoutASeam)
{
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromFile((root / "Assets/Musics/FinalBoss.wav").string()));
    const float seconds = buffer.getDuration().asSeconds();
    EXPECT_GT(seconds, 3.0f);
    EXPECT_LT(seconds, 12.0f) << "held whole in a sound buffer";
    EXPECT_GT(std::abs(*Loudest(buffer)), 16000);

    // Played in a loop the last sample runs into the first: the jump between them is no bigger than
    // the music's own steps from one sample to the next, and neither end fades out.
    const sf::Int16* samples = buffer.getSamples();
    const size_t count = buffer.getSampleCount();
    double stepSum = 0.0;
    for (size_t i = 1; i < count; ++i)
    {
        stepSum += std::abs(samples[i] - samples[i - 1]);
    }
    const double meanStep = stepSum / static_cast<double>(count - 1);
    EXPECT_LT(std::abs(samples[0] - samples[count - 1]), 4.0 * meanStep + 50.0);
    const auto loudness = [&](size_t from, size_t length) {
        double sum = 0.0;
        for (size_t i = from; i < from + length; ++i)
        {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        return std::sqrt(sum / static_cast<double>(length));
    };
    const size_t tenth = count / 10;
    const double whole = loudness(0, count);
    EXPECT_GT(loudness(0, tenth), whole * 0.4) << "no fade in";
    EXPECT_GT(loudness(count - tenth, tenth), whole * 0.4) << "no fade out";
}
