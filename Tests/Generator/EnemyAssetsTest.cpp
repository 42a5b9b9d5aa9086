/*
 * Holds the pictures, frame lists and sounds of two walking enemies against tables of what the
 * game needs from them. The tables come first and drive the loops: one test goes from robot to
 * skin to sheet, and the other goes through the list of sounds. Small helpers sample pixels inside
 * a frame's rectangle, so sheets and single pictures are measured the same way. The files are read
 * from a shared folder made before the tests run, and a test stops in its setup when that folder
 * is not made. Sheets that pass are also gathered into one reduced picture, written to a scratch
 * folder.
 */
#include "Support/GeneratedGame.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Animation/AnimFrame.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector3.hpp>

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
// One row per animation sheet. Where hitFrame is set, minFrames is larger, as in 7 frames with the
// blow on frame 6, so a sheet that passes the size check can be indexed by hitFrame.
struct SheetNeed
{
    const char* name;
    int minFrames;
    int hitFrame;  ///< the frame that switches the attack area on; -1 for the looping states
};

// What each walking enemy reads below Assets/Sprites/Entities/Enemy/GroundEnemy/<folder>/<skin>/.
struct RobotNeed
{
    const char* folder;
    std::vector<std::string> skins;
    std::vector<SheetNeed> sheets;
    std::string hitImage;
    std::vector<std::string> limbs;  ///< under "limbs/"
    float pivotLift;  ///< sheet pixels from the feet to the body's origin: wheel radius / draw scale
};

// Must stay above Robots, which copies this list while it is being built; objects in one source
// file are initialised from top to bottom.
const std::vector<std::string> Themes = {"default", "UnderGround", "UnderWater", "Submerged_City"};

// File names keep the exact case and spaces of each robot's own set ("idle" here, "IDLE" there),
// which matters on file systems that tell case apart. The lifts work out at 65 / 0.6 = 108.33 and
// 55 / 0.4 = 137.5 sheet pixels.
const std::vector<RobotNeed> Robots = {
    {"heavyRobot",
     Themes,
     {{"idle", 2, -1}, {"walk", 4, -1}, {"attack", 7, 6}},
     "hit.png",
     {"shield.png", "arm1.png", "arm2.png", "feet.png", "head.png", "hips.png", "leg1.png", "leg2.png",
      "shoulder.png", "torso.png"},
     65.0f / 0.6f},
    // The rare blue skin comes on top of the four themes.
    {"RedRobot",
     {"default", "UnderGround", "UnderWater", "Submerged_City", "BlueGem"},
     {{"IDLE", 2, -1}, {"WALK", 4, -1}, {"ATTACK", 3, 2}},
     "HIT.png",
     {"arme.png", "avant bras.png", "bassin.png", "biceps.png", "epaule.png", "genoux.png", "jambe.png",
      "tete.png", "torse.png", "truc dorsale.png", "truc dorsale2.png", "vertebre.png", "pied.png"},
     55.0f / 0.4f},
};

const std::vector<std::string> Sounds = {
    "Walk.wav",        "Walk2.wav",        "Death.wav",         "Damaged.wav",
    "Sword/Swing.wav", "Sword/BatHit.wav", "Sword/BatHit2.wav", "Shield/ShieldHit.wav",
};

// Looks at every second pixel in both directions, so the result is about a quarter of the true
// area: 1500 counted stands for some 6000 solid pixels. The frame has to lie inside the image,
// because getPixel does no bounds check.
int OpaqueCount(const sf::Image& image, const AnimFrame& frame)
{
    int opaque = 0;
    for (unsigned y = static_cast<unsigned>(frame.y); y < static_cast<unsigned>(frame.y + frame.h); y += 2)
    {
        for (unsigned x = static_cast<unsigned>(frame.x); x < static_cast<unsigned>(frame.x + frame.w);
             x += 2)
        {
            opaque += image.getPixel(x, y).a == 255 ? 1 : 0;
        }
    }
    return opaque;
}

// Pixels whose colour or coverage differ between two frames of the same size.
int ChangedPixels(const sf::Image& image, const AnimFrame& a, const AnimFrame& b)
{
    // The offsets run over a's size and are added to both corners, so b must be at least as large
    // as a. This too samples one pixel in four.
    int changed = 0;
    for (unsigned y = 0; y < static_cast<unsigned>(a.h); y += 2)
    {
        for (unsigned x = 0; x < static_cast<unsigned>(a.w); x += 2)
        {
            const sf::Color p =
                image.getPixel(static_cast<unsigned>(a.x) + x, static_cast<unsigned>(a.y) + y);
            const sf::Color q =
                image.getPixel(static_cast<unsigned>(b.x) + x, static_cast<unsigned>(b.y) + y);
            // Alpha is part of the comparison, so a limb that uncovers the background counts as a
            // change just like one that shifts colour.
            changed += p != q ? 1 : 0;
        }
    }
    return changed;
}

// The average colour of a frame's solid pixels, as one number per channel.
sf::Vector3f MeanColour(const sf::Image& image, const AnimFrame& frame)
{
    sf::Vector3f sum;
    float count = 0.0f;
    for (unsigned y = static_cast<unsigned>(frame.y); y < static_cast<unsigned>(frame.y + frame.h); y += 2)
    {
        for (unsigned x = static_cast<unsigned>(frame.x); x < static_cast<unsigned>(frame.x + frame.w);
             x += 2)
        {
            const sf::Color c = image.getPixel(x, y);
            // Half-covered edge pixels are left out, so a skin's outline does not pull its
            // average.
            if (c.a == 255)
            {
                sum += sf::Vector3f(c.r, c.g, c.b);
                count += 1.0f;
            }
        }
    }
    // A frame without a solid pixel gives black, the untouched zero sum, and not a division by
    // zero.
    return count > 0.0f ? sum / count : sum;
}

// Every frame of every sheet in rows, a third of the size, on grey: one picture to look the robots
// over by eye.
class ContactSheet
{
public:
    // Keeps its own copy of the sheet. Sizes divide as whole numbers, so a sheet 1000 wide takes
    // 333 columns; the extra 4 is the gap between rows, which Save must step over in the same way.
    void AddRow(const sf::Image& sheet)
    {
        rows.push_back(sheet);
        width = std::max(width, sheet.getSize().x / 3);
        height += sheet.getSize().y / 3 + 4;
    }

    // Paints the rows from top to bottom in the order they were added. The size was worked out by
    // AddRow, so no row runs off the picture.
    bool Save(const fs::path& path) const
    {
        sf::Image out;
        out.create(width, height, sf::Color(96, 100, 108));
        unsigned top = 0;
        for (const sf::Image& row : rows)
        {
            for (unsigned y = 0; y < row.getSize().y / 3; ++y)
            {
                for (unsigned x = 0; x < row.getSize().x / 3; ++x)
                {
                    // Takes the middle pixel of each 3 by 3 block: column 0 reads pixel 1, and
                    // column 332 of a 1000-wide sheet reads pixel 997.
                    const sf::Color c = row.getPixel(x * 3 + 1, y * 3 + 1);
                    const sf::Color under = out.getPixel(x, top + y);
                    const float a = c.a / 255.0f;
                    // Blends the sheet over the grey by its coverage. White at alpha 128 over red
                    // 96 gives 128 + 47.8, stored as 175.
                    out.setPixel(x, top + y,
                                 sf::Color(static_cast<sf::Uint8>(c.r * a + under.r * (1.0f - a)),
                                           static_cast<sf::Uint8>(c.g * a + under.g * (1.0f - a)),
                                           static_cast<sf::Uint8>(c.b * a + under.b * (1.0f - a))));
                }
            }
            top += row.getSize().y / 3 + 4;
        }
        return out.saveToFile(path.string());
    }

private:
    std::vector<sf::Image> rows;
    // Both sizes start at 1, so even a picture without rows has a pixel to save.
    unsigned width = 1;
    unsigned height = 1;
};
}

// The walking enemies' generated art and sounds, as the generator program made them for this test pass.
class EnemyAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"EnemyAssets"};
    // Declared before enemies, whose initialiser reads it.
    fs::path root = GeneratedGame::Folder();
    fs::path enemies = root / "Assets/Sprites/Entities/Enemy/GroundEnemy";

    // A fatal failure here keeps the test body from running, so missing art is reported once with
    // its reason and not as a string of load errors.
    void SetUp() override { ASSERT_TRUE(GeneratedGame::IsMade()) << GeneratedGame::NotMadeMessage(); }
};

// ASSERT guards what later lines depend on, such as a loaded picture or enough frames, and ends
// the whole test. EXPECT notes a failure and carries on to the next frame or skin.
TEST_F(EnemyAssets, EverySkinHasItsSheetsHitImageAndLimbs)
{
    ContactSheet contact;
    for (const RobotNeed& robot : Robots)
    {
        // Filled with one colour per skin, in the order of robot.skins; the comparison at the end
        // uses the same index for both lists.
        std::vector<sf::Vector3f> skinColours;
        for (const std::string& skin : robot.skins)
        {
            const fs::path skinFolder = enemies / robot.folder / skin;
            for (const SheetNeed& need : robot.sheets)
            {
                // The brackets make "/" + skin a string first; the folder and "/" are both plain
                // character pointers and could not be added to each other.
                SCOPED_TRACE(robot.folder + ("/" + skin) + "/" + need.name);
                sf::Image sheet;
                ASSERT_TRUE(sheet.loadFromFile((skinFolder / (std::string(need.name) + ".png")).string()));
                std::ifstream info(skinFolder / (std::string(need.name) + "_Info.txt"), std::ios::binary);
                ASSERT_TRUE(info.is_open());
                const std::vector<AnimFrame> frames = SpriteAnimation::ReadFrames(info);
                // Comes before any indexing: frames[0] and the hit frame below are read without a
                // further check.
                ASSERT_GE(static_cast<int>(frames.size()), need.minFrames);
                EXPECT_LT(need.hitFrame, static_cast<int>(frames.size()))
                    << "the blow lands inside the swing";

                const float width = static_cast<float>(sheet.getSize().x);
                const float height = static_cast<float>(sheet.getSize().y);
                for (const AnimFrame& frame : frames)
                {
                    EXPECT_GE(frame.x, 0.0f);
                    EXPECT_GE(frame.y, 0.0f);
                    EXPECT_LE(frame.x + frame.w, width);
                    EXPECT_LE(frame.y + frame.h, height);
                    EXPECT_GT(frame.duration, 0.0f);
                    EXPECT_LE(frame.duration, 0.25f);
                    // The pivot a wheel radius above the feet, where the body's origin is, so every
                    // state stands on the floor.
                    EXPECT_FLOAT_EQ(frame.pivotX, frame.w * 0.5f);
                    // The sheet's y grows downward, so the lift is taken off the height: a
                    // heavyRobot frame 400 high has its pivot at 291.67. The small tolerance
                    // covers the rounding of a lift that is not a whole number.
                    EXPECT_NEAR(frame.pivotY, frame.h - robot.pivotLift, 0.01f);
                    EXPECT_GT(OpaqueCount(sheet, frame), 1500) << "a robot in every frame";
                }
                for (size_t i = 1; i < frames.size(); ++i)
                {
                    EXPECT_GT(ChangedPixels(sheet, frames[i - 1], frames[i]), 50)
                        << "frame " << i << " moves";
                }
                if (need.hitFrame >= 0)
                {
                    // Eighty times the change asked of neighbouring frames, so a slight sway does
                    // not pass for a blow.
                    EXPECT_GT(ChangedPixels(sheet, frames[0], frames[static_cast<size_t>(need.hitFrame)]),
                              4000)
                        << "the blow is a different pose from the guard";
                }
                // Each robot has one idle sheet, under one of these two spellings, so a skin adds
                // a single colour.
                if (std::string(need.name) == "idle" || std::string(need.name) == "IDLE")
                {
                    skinColours.push_back(MeanColour(sheet, frames[0]));
                }
                contact.AddRow(sheet);
            }

            SCOPED_TRACE(robot.folder + ("/" + skin));
            sf::Image hit;
            ASSERT_TRUE(hit.loadFromFile((skinFolder / robot.hitImage).string()));
            EXPECT_GT(hit.getSize().y, 300u);
            unsigned lowest = 0;
            for (unsigned y = 0; y < hit.getSize().y; ++y)
            {
                for (unsigned x = 0; x < hit.getSize().x; ++x)
                {
                    // Rows are scanned downward, so the last match is the lowest row with a solid
                    // pixel. A picture without one leaves 0, which the next check rejects for a
                    // picture over 300 high.
                    lowest = hit.getPixel(x, y).a == 255 ? y : lowest;
                }
            }
            // Added on the left because both sides are unsigned. At a height of 400 the lowest
            // solid row must be 392 or further down.
            EXPECT_GE(lowest + 8, hit.getSize().y) << "the hit robot stands on the image's bottom edge";

            std::set<std::string> limbFiles;
            for (const auto& entry : fs::directory_iterator(skinFolder / "limbs"))
            {
                limbFiles.insert(entry.path().filename().string());
            }
            // Comparing whole sets makes an extra file fail as well as a missing one, and the
            // order in which the folder lists its files does not matter.
            EXPECT_EQ(limbFiles, std::set<std::string>(robot.limbs.begin(), robot.limbs.end()));
            for (const std::string& limb : robot.limbs)
            {
                sf::Image image;
                ASSERT_TRUE(image.loadFromFile((skinFolder / "limbs" / limb).string())) << limb;
                const AnimFrame whole{0.0f, 0.0f, static_cast<float>(image.getSize().x),
                                      static_cast<float>(image.getSize().y)};
                EXPECT_GT(OpaqueCount(image, whole), 40) << limb;
                // Cut down to the part, so it spins about its own middle when it flies.
                EXPECT_LT(image.getSize().x * image.getSize().y, 360u * 360u) << limb;
            }
        }
        // Each theme's robot is told apart at a glance by its colours.
        for (size_t a = 0; a < skinColours.size(); ++a)
        {
            // Starting at a + 1 compares each pair once: 6 pairs for four skins, 10 for five.
            for (size_t b = a + 1; b < skinColours.size(); ++b)
            {
                const sf::Vector3f d = skinColours[a] - skinColours[b];
                // The three channel gaps are added up, so differences of 10, 12 and 9 are enough
                // together.
                EXPECT_GT(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), 30.0f)
                    << robot.folder << ": " << robot.skins[a] << " and " << robot.skins[b];
            }
        }
    }
    const fs::path contactPath = folder.Path() / "EnemyContactSheet.png";
    EXPECT_TRUE(contact.Save(contactPath));
    std::cout << "contact sheet: " << contactPath.string() << "\n";
}

TEST_F(EnemyAssets, SoundsLoadAndAreShortAndAudible)
{
    const fs::path sounds = root / "Assets/Sounds/Ennemy";
    for (const std::string& name : Sounds)
    {
        SCOPED_TRACE(name);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile((sounds / name).string()));
        const float seconds = buffer.getDuration().asSeconds();
        EXPECT_GT(seconds, 0.05f);
        EXPECT_LT(seconds, 1.5f);
        const sf::Int16* samples = buffer.getSamples();
        // Finds the peak on either side of zero. abs works on the samples widened to int, so even
        // -32768 has a magnitude that fits.
        const auto loudest =
            std::max_element(samples, samples + buffer.getSampleCount(),
                             [](sf::Int16 a, sf::Int16 b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 8000) << "heard over the music";
        // A wave that starts or ends far from zero makes the speaker jump, which is heard as a
        // click; 200 is well under one percent of full scale.
        EXPECT_LT(std::abs(samples[0]), 200) << "no click at the start";
        EXPECT_LT(std::abs(samples[buffer.getSampleCount() - 1]), 200) << "no click at the end";
    }
}
