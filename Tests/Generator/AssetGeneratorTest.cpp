/*
 * Checks the asset generator in two ways: by running the built program on an empty folder and
 * inspecting what it leaves on disk, and by calling its library functions inside the test process.
 * Both ways use the same rule for file writing: content goes to a temporary name first and reaches
 * its real name only when complete, while an existing file is left alone. The in-process tests
 * share the library's root folder and its running counters, so the fixture sets and resets the
 * root and the tests compare counter differences. The last tests compare sheet descriptions,
 * geometry, audio fades and letter shapes with worked values.
 */
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "GeneratorKit.h"
#include "Miscellaneous/Assets/AssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Blocks until the program ends and returns the raw status from std::system, so 0 is the only
// value the tests interpret.
int RunGenerator(const fs::path& root)
{
    // The single quotes keep a path with spaces as one shell argument; the path itself must not
    // contain a single quote. Output is discarded, leaving the status as the only thing reported
    // back.
    const std::string command =
        std::string(SKARN_BINARY_DIR) + "/bin/AssetGenerator '" + root.string() + "' > /dev/null 2>&1";
    return std::system(command.c_str());
}

/// Every file below root whose name marks it as unfinished.
std::set<std::string> PartialFiles(const fs::path& root)
{
    std::set<std::string> found;
    // The iterator throws when root does not exist, so call this only after something has created
    // the folder.
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        // Searches the whole name rather than the extension, because a temporary file keeps the
        // extension of the file it will become.
        if (entry.path().filename().string().find(".partial") != std::string::npos)
        {
            found.insert(entry.path().string());
        }
    }
    return found;
}
}

// The generator run by set-up, as a separate program on a folder of its own.
class AssetGenerator : public ::testing::Test
{
protected:
    ScratchFolder folder{"AssetGenerator"};
    // Initialised from folder, so it must stay declared after it. The Game folder is not created
    // here, which makes the generator's first run start from nothing.
    fs::path root = folder.Path() / "Game";
};

TEST_F(AssetGenerator, MakesWhatStartUpReadsAndNeverOverwrites)
{
    ASSERT_EQ(RunGenerator(root), 0);

    // Holds whole file contents, not paths: two identical fonts collapse into one entry and the
    // size falls short of FontCount.
    std::set<std::string> fonts;
    for (int i = 0; i < AssetPaths::FontCount; ++i)
    {
        const fs::path font = root / AssetPaths::FontPath(i);
        ASSERT_TRUE(fs::exists(font)) << font;
        fonts.insert(ReadWholeFile(font));
    }
    EXPECT_EQ(fonts.size(), static_cast<size_t>(AssetPaths::FontCount)) << "distinct fonts";

    sf::Image icon;
    ASSERT_TRUE(icon.loadFromFile((root / AssetPaths::Icon).string()));
    EXPECT_EQ(icon.getSize(), sf::Vector2u(107, 96));

    sf::Image cursor;
    ASSERT_TRUE(cursor.loadFromFile((root / AssetPaths::Cursor).string()));
    EXPECT_EQ(cursor.getPixel(AssetPaths::CursorHotspotX, AssetPaths::CursorHotspotY).a, 255)
        << "the arrow's tip is the hotspot";
    // The pixels left of and above the tip must be transparent. This needs both hotspot
    // coordinates to be at least 1, since getPixel takes unsigned values and -1 would wrap far
    // outside the image.
    EXPECT_EQ(cursor.getPixel(AssetPaths::CursorHotspotX - 1, AssetPaths::CursorHotspotY).a, 0);
    EXPECT_EQ(cursor.getPixel(AssetPaths::CursorHotspotX, AssetPaths::CursorHotspotY - 1).a, 0);
    EXPECT_TRUE(PartialFiles(root).empty()) << "every file moved to its name";
    // The shaders kept in the repository are the ones the generator writes: a working folder made
    // before a shader changed gets the change from the repository, since set-up keeps what exists.
    for (const char* shader : {"Assets/Shaders/Color.frag", "Assets/Shaders/Blood.frag"})
    {
        EXPECT_EQ(ReadWholeFile(root / shader), ReadWholeFile(fs::path(SKARN_GAME_DIR) / shader)) << shader;
    }

    // A file the user changed survives the next set-up.
    const fs::path iconPath = root / AssetPaths::Icon;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // generator runs again.
    std::ofstream(iconPath, std::ios::binary | std::ios::trunc) << "mine";
    ASSERT_EQ(RunGenerator(root), 0);
    EXPECT_EQ(ReadWholeFile(iconPath), "mine");
}

TEST_F(AssetGenerator, RunAfterAnInterruptedOneReplacesItsPartialFile)
{
    // What a run killed while writing the icon leaves: half a file under the temporary name.
    const fs::path partial = Gen::PartialPath(root / AssetPaths::Icon);
    // The generator has not run yet and ofstream does not create folders, so without this the
    // partial file would never be written.
    fs::create_directories(partial.parent_path());
    std::ofstream(partial, std::ios::binary) << "\x89PNG half of a picture";

    ASSERT_EQ(RunGenerator(root), 0);
    sf::Image icon;
    EXPECT_TRUE(icon.loadFromFile((root / AssetPaths::Icon).string())) << "the icon was made after all";
    EXPECT_TRUE(PartialFiles(root).empty());
}

// Ensure, the one way the generator writes a file, called in this process.
class GeneratorKit : public ::testing::Test
{
protected:
    // The root outlives a single test, so TearDown puts it back to the working folder; otherwise
    // later code would still write below this test's scratch folder.
    void SetUp() override { Gen::SetRoot(folder.Path()); }
    void TearDown() override { Gen::SetRoot("."); }

    ScratchFolder folder{"GeneratorKit"};
};

TEST_F(GeneratorKit, FileIsMadeBesideItsNameWithItsExtensionThenMoved)
{
    fs::path madeAt;
    ASSERT_TRUE(Gen::Ensure("Sprites/Thing.png", [&](const fs::path& target) {
        madeAt = target;
        EXPECT_FALSE(fs::exists(folder.Path() / "Sprites/Thing.png")) << "not under its name while written";
        std::ofstream(target, std::ios::binary) << "picture";
        return true;
    }));
    EXPECT_NE(madeAt, folder.Path() / "Sprites/Thing.png");
    EXPECT_EQ(madeAt.parent_path(), folder.Path() / "Sprites");
    // The extension has to survive in the temporary name because writers such as SFML's saveToFile
    // choose the format from it.
    EXPECT_EQ(madeAt.extension(), ".png");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "Sprites/Thing.png"), "picture");
    EXPECT_FALSE(fs::exists(madeAt));
}

TEST_F(GeneratorKit, FailedFileLeavesNothingBehind)
{
    // The counter keeps running across tests in the same process, so only the difference is
    // meaningful.
    const int failedBefore = Gen::FailedCount();
    EXPECT_FALSE(Gen::Ensure("Sounds/Broken.wav", [](const fs::path& target) {
        // Writes some bytes before reporting failure, so the test covers the removal of a
        // half-written file and not just a missing one.
        std::ofstream(target, std::ios::binary) << "RIFF and then nothing";
        return false;
    }));
    EXPECT_EQ(Gen::FailedCount(), failedBefore + 1);
    EXPECT_FALSE(fs::exists(folder.Path() / "Sounds/Broken.wav"));
    EXPECT_TRUE(PartialFiles(folder.Path()).empty());
}

TEST_F(GeneratorKit, ExistingFileIsNeverRemade)
{
    fs::create_directories(folder.Path() / "Fonts");
    std::ofstream(folder.Path() / "Fonts/0.ttf", std::ios::binary) << "mine";
    bool made = false;
    // True here means the file is present, not that it was written: the callback must not run at
    // all.
    EXPECT_TRUE(Gen::Ensure("Fonts/0.ttf", [&](const fs::path&) {
        made = true;
        return true;
    }));
    EXPECT_FALSE(made);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "Fonts/0.ttf"), "mine");
}

TEST_F(GeneratorKit, EnsureAllMakesTheMissingFilesOnlyAndCountsEachOutcome)
{
    fs::create_directories(folder.Path() / "Sprites");
    std::ofstream(folder.Path() / "Sprites/Kept.png", std::ios::binary) << "mine";
    const int writtenBefore = Gen::WrittenCount();
    const int failedBefore = Gen::FailedCount();
    std::vector<Gen::FileJob> jobs;
    for (int i = 0; i < 12; ++i)
    {
        // Captures i by value because the job runs after the loop has ended.
        jobs.push_back({"Sprites/Made" + std::to_string(i) + ".png", [i](const fs::path& target) {
                            std::ofstream(target, std::ios::binary) << "picture " << i;
                            return true;
                        }});
    }
    // Atomic so that a job may set it from a different thread than the one reading it below.
    std::atomic<bool> keptRemade{false};
    jobs.push_back({"Sprites/Kept.png", [&](const fs::path&) {
                        keptRemade = true;
                        return true;
                    }});
    jobs.push_back({"Sounds/Broken.wav", [](const fs::path& target) {
                        std::ofstream(target, std::ios::binary) << "RIFF and then nothing";
                        return false;
                    }});

    // The jobs hold references to locals of this test, and the checks below read their results at
    // once, so all jobs must be finished when this returns.
    Gen::EnsureAll(std::move(jobs));

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(ReadWholeFile(folder.Path() / ("Sprites/Made" + std::to_string(i) + ".png")),
                  "picture " + std::to_string(i));
    }
    EXPECT_FALSE(keptRemade);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "Sprites/Kept.png"), "mine");
    EXPECT_FALSE(fs::exists(folder.Path() / "Sounds/Broken.wav"));
    // Of the 14 jobs, 12 are written and one fails; the kept file counts as neither.
    EXPECT_EQ(Gen::WrittenCount(), writtenBefore + 12);
    EXPECT_EQ(Gen::FailedCount(), failedBefore + 1);
    EXPECT_TRUE(PartialFiles(folder.Path()).empty());
}

TEST_F(GeneratorKit, RowSheetInfoIsTheSingleRowFormWhateverTheWriter)
{
    // Sheets laid in one row go through the grid writer, sheets with a pivot at the feet through the
    // single-row one; the animation tool must read the same text from both.
    for (const int frames : {1, 4, 12})
    {
        SCOPED_TRACE(frames);
        const Gen::SheetGrid row = Gen::SheetGrid::Row(frames, 96, 48);
        EXPECT_EQ(row.Width(), 96 * frames);
        EXPECT_EQ(row.Height(), 48);
        // The pivot {48, 48} is half the 96 pixel frame width and the full frame height, that is,
        // the middle of the bottom edge.
        EXPECT_EQ(Gen::GridInfoText("Sprites/bullet.png", "bullet", row, {0.05f}, {48.0f, 48.0f}),
                  Gen::SingleRowInfoText("Sprites/bullet.png", "bullet", frames, 96.0f, 48.0f, 0.05f));
    }
}

TEST_F(GeneratorKit, SweepRunsAlongTheOuterEdgeAndBackAlongTheInner)
{
    const sf::Vector2f hand(100.0f, 200.0f);
    const std::vector<sf::Vector2f> band = Gen::Art::Sweep(hand, 0.0f, Gen::Pi * 0.5f, 10.0f, 30.0f, 4);
    // Four steps give five points on each edge, ten in all. Angle 0 points up and y grows
    // downward, so the first point is 200 - 30 = 170 and the last, on the inner edge, 200 - 10 =
    // 190.
    ASSERT_EQ(band.size(), 10u);
    // From straight up to straight toward +x on the outer edge, then back on the inner one.
    EXPECT_NEAR(band.front().x, 100.0f, 1e-3f);
    EXPECT_NEAR(band.front().y, 170.0f, 1e-3f);
    EXPECT_NEAR(band[4].x, 130.0f, 1e-3f);
    EXPECT_NEAR(band[4].y, 200.0f, 1e-3f);
    EXPECT_NEAR(band[5].x, 110.0f, 1e-3f);
    EXPECT_NEAR(band[5].y, 200.0f, 1e-3f);
    EXPECT_NEAR(band.back().x, 100.0f, 1e-3f);
    EXPECT_NEAR(band.back().y, 190.0f, 1e-3f);
}

TEST_F(GeneratorKit, PcmFadesInOverTheGivenTimeAndOutOverFiveMilliseconds)
{
    // A tenth of a second of constant full level, so any change in the output comes from the gain
    // and the fades alone.
    const Gen::Synth::Signal steady(Gen::Synth::Rate / 10, 1.0f);
    const auto sampleAt = [](float seconds) { return static_cast<size_t>(seconds * Gen::Synth::Rate); };
    for (const float fadeIn : {0.002f, 0.003f})
    {
        SCOPED_TRACE(fadeIn);
        const std::vector<int16_t> pcm = Gen::Synth::ToPcm(steady, 0.5f, true, fadeIn);
        ASSERT_EQ(pcm.size(), steady.size());
        EXPECT_EQ(pcm.front(), 0);
        // Halfway through the fade the 0.5 level is halved again: 0.25 * 32767 is about 8192. The
        // tolerance of 200 absorbs rounding to a whole sample.
        EXPECT_NEAR(pcm[sampleAt(fadeIn * 0.5f)], 0.25f * 32767.0f, 200.0f);
        EXPECT_NEAR(pcm[sampleAt(fadeIn) + 1], 0.5f * 32767.0f, 1.0f);
        // 2.5 ms before the end is the middle of the 5 ms fade out, whichever fade in was given.
        EXPECT_NEAR(pcm[pcm.size() - sampleAt(0.0025f)], 0.25f * 32767.0f, 200.0f);
        EXPECT_NEAR(pcm.back(), 0.0f, 200.0f);
    }
    const std::vector<int16_t> loop = Gen::Synth::ToPcm(steady, 0.5f, false);
    EXPECT_NEAR(loop.front(), 0.5f * 32767.0f, 1.0f) << "a loop starts at full level";
}

// The built-in letters are 5x7 cells read row by row: a glyph one cell short shifts every row after
// the gap, so these are read back exactly.
TEST_F(GeneratorKit, TextGlyphsKeepTheirRows)
{
    const struct
    {
        char c;
        const char* rows[7];
    } cases[] = {
        {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
        {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
        {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
        {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
        {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.c));
        // Five columns for the glyph and one spare; only the first five are read back.
        Gen::Canvas canvas(6, 7);
        canvas.Text(0, 0, std::string(1, c.c), 1, sf::Color::White);
        for (unsigned y = 0; y < 7; ++y)
        {
            std::string row;
            for (unsigned x = 0; x < 5; ++x)
            {
                // Any coverage counts as set, so the comparison tests the shape and not the
                // colour.
                row += canvas.image.getPixel(x, y).a > 0 ? '#' : '.';
            }
            EXPECT_EQ(row, c.rows[y]) << "row " << y;
        }
    }
}
