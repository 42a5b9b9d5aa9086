/*
 * Tests how a SoundPlayer turns animation states and frame numbers into sounds on its entries'
 * emitters. The fixture writes two short WAV files and wires an asset cache, a player actor that
 * is also the listener, and the SoundPlayer under test. Tests register entries, feed state and
 * frame pairs to Update, then read the emitter's state and buffer and the entry's lastFrame. One
 * parameterized suite counts plays over whole frame sequences; the other tests cover volume, state
 * changes, a missing file and random choice.
 */
#include "Miscellaneous/Audio/SoundPlayer.h"

#include "Audio/AudioTestSupport.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundListener.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/Sound.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int WalkState = 2;
constexpr int RunState = 3;

class SoundPlayerTest : public AudioTest
{
protected:
    ScratchFolder folder{"SoundPlayer"};
    // Declaration order matters: members are destroyed in reverse, so sounds goes before the
    // player, data and assets it was built on.
    AssetManager assets;
    GameData data;
    Actor player{nullptr, Vec2(300.0f, 400.0f)};
    SoundPlayer sounds{&data, &player};

    void SetUp() override
    {
        AudioTest::SetUp();
        // sounds already holds the address of data, so the cache only has to be set before the
        // first entry is added or played.
        data.assets = &assets;
        WriteWav("Step1.wav");
        WriteWav("Step2.wav");
        AddSoundListener(&player);
    }
    void TearDown() override
    {
        AudioTest::TearDown();  // no sound may outlive the cache's buffers
        data.assets = nullptr;
    }

    static void WriteWav(const std::string& path)
    {
        const std::vector<int16_t> samples = Samples(0.2f);
        sf::OutputSoundFile file;
        // A failed assertion returns from this helper alone; SetUp carries on with its next line.
        ASSERT_TRUE(file.openFromFile(path, 44100, 1));
        file.write(samples.data(), samples.size());
    }

    /// Feeds the frames in order for one state and counts the plays: each started sound is stopped
    /// at once, so the next play shows as the emitter leaving its idle state again.
    int CountPlays(int state, const std::vector<int>& shown, SoundEntry& entry)
    {
        int plays = 0;
        for (const int frame : shown)
        {
            sounds.Update(state, frame);
            if (entry.emitter->state == SoundEmitter::Playing)
            {
                ++plays;
                entry.emitter->Stop();
            }
        }
        return plays;
    }
};

// Both ends are included, so Pass(0, 17) gives 18 frames; from greater than to gives an empty
// list.
std::vector<int> Pass(int from, int to)
{
    std::vector<int> frames;
    for (int f = from; f <= to; ++f)
    {
        frames.push_back(f);
    }
    return frames;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Frames an 18-frame walk shows, one per update, and how often triggers 8 and 17 sound.
struct TriggerCase
{
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::vector<int> shown;
    int plays;
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }

class SoundPlayerTriggers : public SoundPlayerTest, public ::testing::WithParamInterface<TriggerCase>
{};
}

TEST_P(SoundPlayerTriggers, EachTriggerSoundsOncePerPass)
{
    sounds.AddSound(60.0f, WalkState, {"Step1.wav"}, {8, 17}, false);
    EXPECT_EQ(CountPlays(WalkState, GetParam().shown, sounds.entries[0]), GetParam().plays);
}

// A play needs the shown frame to change to a trigger. 6, 7, 8, 8, 8, 8, 9 sounds once although
// each play is stopped at once, while 7, 8, 7, 8, 9 sounds twice because showing 7 rearms 8.
// Starting on 17 counts too: 17 and then 8 make 2.
INSTANTIATE_TEST_SUITE_P(
    Walks, SoundPlayerTriggers,
    ::testing::Values(TriggerCase{"OnePass", Pass(0, 17), 2},
                      TriggerCase{"ThreeLoops", Join(Join(Pass(0, 17), Pass(0, 17)), Pass(0, 17)), 6},
                      TriggerCase{"HeldOnATrigger", {6, 7, 8, 8, 8, 8, 9}, 1},
                      TriggerCase{"BackAndForthOverATrigger", {7, 8, 7, 8, 9}, 2},
                      // Only the frame itself sounds: a pass that never shows 8 stays quiet there.
                      TriggerCase{"SkippedTrigger", Join(Pass(0, 7), Pass(9, 17)), 1},
                      TriggerCase{"StartsOnTheLastTrigger", Join({17}, Pass(0, 9)), 2}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

TEST_F(SoundPlayerTest, PlayedSoundIsTheEntrysFileAtTheEmittersVolume)
{
    sounds.AddSoundAtFrame(60.0f, WalkState, {"Step1.wav"}, 8, false);
    SoundEmitter* emitter = sounds.entries[0].emitter;
    EXPECT_FLOAT_EQ(emitter->range, 1000.0f);
    EXPECT_EQ(emitter->owner, &player);
    EXPECT_FALSE(emitter->spatial);

    sounds.Update(WalkState, 8);
    ASSERT_NE(emitter->Sound(), nullptr);
    // Compares addresses, so it relies on the cache returning the same buffer for the same path.
    EXPECT_EQ(emitter->buffer, assets.GetSoundBuffer("Step1.wav"));
    UpdateSoundEmitters();
    EXPECT_FLOAT_EQ(emitter->Sound()->getVolume(), 60.0f);  // the listener is the owner itself
}

TEST_F(SoundPlayerTest, LeavingTheStateStopsALoopAndRearmsItsTriggers)
{
    sounds.AddSound(100.0f, RunState, {"Step1.wav"}, {2}, true);
    sounds.AddSound(100.0f, WalkState, {"Step2.wav"}, {2}, false);
    // Both references are taken after the second AddSound, so growth of entries cannot leave them
    // dangling.
    SoundEntry& run = sounds.entries[0];
    SoundEntry& walk = sounds.entries[1];

    sounds.Update(RunState, 2);
    ASSERT_EQ(run.emitter->state, SoundEmitter::Playing);
    EXPECT_TRUE(run.emitter->Sound()->getLoop());

    // The same frame number under another state still triggers walk, since each entry keeps its
    // own lastFrame.
    sounds.Update(WalkState, 2);
    EXPECT_EQ(run.emitter->state, SoundEmitter::Idle);  // the loop ends with its state
    EXPECT_EQ(run.lastFrame, -1);
    EXPECT_EQ(walk.emitter->state, SoundEmitter::Playing);

    // With lastFrame still at 2, this would look like a held frame and stay silent; the reset to
    // -1 makes it a new one.
    sounds.Update(RunState, 2);  // back at once, on the same frame: it sounds again
    EXPECT_EQ(run.emitter->state, SoundEmitter::Playing);
    EXPECT_EQ(walk.emitter->state, SoundEmitter::Playing);  // a one-shot is left to finish
}

TEST_F(SoundPlayerTest, MissingFileLeavesTheEmitterAsItWas)
{
    sounds.AddSoundAtFrame(100.0f, WalkState, {"Nowhere.wav"}, 0, false);
    sounds.Update(WalkState, 0);
    EXPECT_EQ(sounds.entries[0].emitter->buffer, nullptr);
    EXPECT_EQ(sounds.entries[0].emitter->state, SoundEmitter::Idle);
    // Holding frame 0 is therefore no new trigger, even though nothing was loaded.
    EXPECT_EQ(sounds.entries[0].lastFrame, 0);  // the trigger is spent all the same
}

TEST_F(SoundPlayerTest, SeveralFilesArePickedAtRandom)
{
    // A fixed seed makes picks drawn from std::rand repeat on every run with the same library.
    std::srand(7);
    sounds.AddSoundAtFrame(100.0f, WalkState, {"Step1.wav", "Step2.wav"}, 0, false);
    std::set<const sf::SoundBuffer*> heard;
    for (int i = 0; i < 40; ++i)
    {
        // Calls Play directly, so no frame has to change between the 40 picks.
        sounds.Play(sounds.entries[0]);
        heard.insert(sounds.entries[0].emitter->buffer);
        sounds.entries[0].emitter->Stop();
    }
    // Set equality demands both files and nothing else; a null buffer from a failed load would
    // fail it too.
    EXPECT_EQ(heard, (std::set<const sf::SoundBuffer*>{assets.GetSoundBuffer("Step1.wav"),
                                                       assets.GetSoundBuffer("Step2.wav")}));
}
