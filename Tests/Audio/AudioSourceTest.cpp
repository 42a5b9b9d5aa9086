/*
 * Checks how an AudioSource turns its editable properties into a playing sound. The fixture writes
 * short tones and their databases into a scratch folder, so names resolve to real buffers, and
 * puts a listener in range. Tests change properties either through SetText, which also runs the
 * change listeners, or by writing fields, which are then picked up by the next Update. Update
 * drives the source's emitter, and the results are read from the emitter and the global lists of
 * emitters and playing sounds. Sounds that have ended leave those lists only when
 * UpdateSoundEmitters runs, so tests that wait for an end call it themselves.
 */
#include "States/Game/Actor/Audio/AudioSource.h"

#include "Audio/AudioTestSupport.h"
#include "Support/ScratchFolder.h"
#include "Support/TextFiles.h"

#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundListener.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistry.h"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/Sound.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr float Dt = 1.0f / 60.0f;

// A source in a working folder of its own whose databases name a few short tones: sounds "Hum"
// (half a second) and "Tick" (20 ms), music "Deep" and "Piano". A listener stands beside it.
class AudioSourceTest : public AudioTest
{
protected:
    ScratchFolder folder{"AudioSource"};
    GameData data;
    AssetManager assets;
    // Stands 20 px to the right of the sources from MakeSource, well inside the falloffs used here
    // (300 and 1000), so a missing sound is never due to distance.
    Actor hearer{nullptr, Vec2(120.0f, 50.0f)};

    void SetUp() override
    {
        AudioTest::SetUp();
        // The databases are shared between tests, so they are reset before this folder's files are
        // written and again in TearDown, when the folder is about to go.
        ResetAssetDatabases();
        WriteTone("Assets/Sounds/Hum.wav", 0.5f);
        WriteTone("Assets/Sounds/Tick.wav", 0.02f);
        WriteTone("Assets/Musics/Deep.wav", 0.5f);
        WriteTone("Assets/Musics/Piano.wav", 0.5f);
        WriteText("Assets/Sounds/SoundData.json",
                  R"({"Hum": "Assets/Sounds/Hum.wav", "Tick": "Assets/Sounds/Tick.wav"})");
        WriteText("Assets/Musics/MusicData.json",
                  R"({"Deep": "Assets/Musics/Deep.wav", "Piano": "Assets/Musics/Piano.wav"})");
        data.assets = &assets;
        AddSoundListener(&hearer);
    }
    void TearDown() override
    {
        // Empties the sound lists while the asset manager and the hearer still exist, since
        // emitters point to buffers obtained from the one and the listener to the other.
        AudioTest::TearDown();
        ResetAssetDatabases();
    }

    // Writes a mono file, so the number of samples is also the number of frames: half a second
    // gives 22050. The file is closed when the function returns, before anything loads it. A
    // failed ASSERT leaves only this function, and SetUp goes on.
    static void WriteTone(const std::string& path, float seconds)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        sf::OutputSoundFile file;
        ASSERT_TRUE(file.openFromFile(path, 44100, 1));
        const std::vector<int16_t> samples = Samples(seconds);
        file.write(samples.data(), samples.size());
    }

    std::unique_ptr<AudioSource> MakeSource()
    {
        return std::make_unique<AudioSource>(&data, Vec2(100.0f, 50.0f));
    }

    /// Sets a property the way the level loader does: the value, then its listeners from a copy.
    static void SetText(AudioSource& source, const std::string& name, const std::string& text)
    {
        for (size_t i = 0; i < source.properties.count; ++i)
        {
            // The value is written through a std::string pointer, so the name must be that of a
            // text property. "Volume" or "Loop" would have a string written over a value of
            // another type.
            if (source.properties.Get(i).name == name)
            {
                *static_cast<std::string*>(source.properties.Get(i).value) = text;
                // A callback may change the properties, as "Audio Type" does when it swaps the
                // choices of "Audio". Looping over a copy stays valid whatever the callbacks do to
                // the original list.
                const auto listeners = source.properties.Get(i).onChanged.listeners;
                for (const auto& listener : listeners)
                {
                    listener.fn();
                }
                return;
            }
        }
        // Not fatal: the test goes on with the source unchanged.
        ADD_FAILURE() << "no property " << name;
    }

    // A choice list is an array ended by an entry with an empty label. A null list gives no
    // labels.
    static std::vector<std::string> Labels(const PropertyChoice* list)
    {
        std::vector<std::string> labels;
        for (; list && !list->label.empty(); ++list)
        {
            labels.push_back(list->label);
        }
        return labels;
    }

    // Polls for at most three seconds, so a sound that never ends cannot hang the run. A timeout
    // is not reported here; the caller's next check has to catch it. UpdateSoundEmitters must not
    // run during the wait, as it removes an ended sound and the pointer would dangle.
    static void WaitUntilStopped(const sf::Sound* sound)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (sound->getStatus() != sf::Sound::Stopped && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
};
}

// Pins the defaults and the order of the properties. The order matters because other tests reach
// "Audio Type" as Get(0) and "Audio" as Get(1), and audioPropertyIndex has to name that second
// place.
TEST_F(AudioSourceTest, NewSourceIsASilentSoundWithTheDatabasesFirstName)
{
    const auto source = MakeSource();
    EXPECT_EQ(source->GetTypeName(), "AudioSource");
    EXPECT_EQ(source->audioType, "Sound");
    EXPECT_EQ(source->audioName, "Hum");
    EXPECT_FLOAT_EQ(source->volume, 100.0f);
    EXPECT_FLOAT_EQ(source->falloff, 1000.0f);
    EXPECT_FALSE(source->loop);
    EXPECT_FALSE(source->playOnStart);
    EXPECT_FALSE(source->play);
    EXPECT_FALSE(source->playing);

    std::vector<std::string> names;
    for (const Property& property : source->properties)
    {
        names.push_back(property.name);
        EXPECT_EQ(property.category, "General");
        EXPECT_EQ(property.categoryOrder, 100);
        EXPECT_EQ(property.order, 1000);
        EXPECT_TRUE(property.visible);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Audio Type", "Audio", "Volume", "Falloff", "Loop",
                                               "Play On Start", "Play"}));
    EXPECT_EQ(source->audioPropertyIndex, 1);
    EXPECT_EQ(Labels(source->properties.Get(0).choices), (std::vector<std::string>{"Sound", "Music"}));
    // Compares pointers: the property refers to the shared list of sound names, not to a copy of
    // it.
    EXPECT_EQ(source->properties.Get(1).choices, GetSoundChoices());

    // Its emitter is in the list with the first sound's buffer, and nothing plays.
    ASSERT_NE(source->emitter, nullptr);
    EXPECT_EQ(SoundEmitters(), std::vector<SoundEmitter*>{source->emitter});
    EXPECT_EQ(source->emitter->owner, source.get());
    EXPECT_EQ(source->emitter->buffer, assets.GetSoundBuffer("Assets/Sounds/Hum.wav"));
    EXPECT_FALSE(source->emitter->music);
    // An update with "Play" off must not start anything, even with a buffer loaded and a listener
    // near.
    source->Update(Dt);
    EXPECT_TRUE(PlayingSounds().empty());

    const ActorRegistry& registry = ActorRegistry::Instance();
    EXPECT_EQ(registry.displayNames.at("AudioSource"), "Audio Source");
    EXPECT_EQ(registry.categories.at("AudioSource"), "Game/Audio");
}

namespace
{
// The "Audio" text and then the "Audio Type" text a loader sets, and what the source holds after.
struct TypeCase
{
    const char* label;
    const char* name;
    const char* type;
    const char* expectedName;
    const char* expectedBuffer;  ///< the emitter's buffer path afterwards
    // Selects which choice list is expected and is also the expected value of the emitter's own
    // flag.
    bool music;
};

// Lets GoogleTest name the case in its messages instead of dumping the struct's bytes.
void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.label; }

class AudioSourceTypes : public AudioSourceTest, public ::testing::WithParamInterface<TypeCase>
{};
}

TEST_P(AudioSourceTypes, TypeChoosesTheListAndAMissingNameBecomesItsFirst)
{
    const TypeCase& c = GetParam();
    const auto source = MakeSource();
    // The name goes in first, while the type is still "Sound", so setting the type afterwards has
    // to judge a name that is already there. "Tick" is in the sound list and stays; under "Music"
    // it is unknown and becomes "Deep".
    SetText(*source, "Audio", c.name);
    SetText(*source, "Audio Type", c.type);

    EXPECT_EQ(source->audioName, c.expectedName);
    EXPECT_EQ(source->properties.Get(1).choices, c.music ? GetMusicChoices() : GetSoundChoices());
    EXPECT_EQ(source->emitter->music, c.music);
    EXPECT_EQ(source->emitter->buffer, assets.GetSoundBuffer(c.expectedBuffer));
}

// The last case shows that only the text "Music" selects music: "Ambient" keeps the sound list and
// the name "Tick".
INSTANTIATE_TEST_SUITE_P(
    Switches, AudioSourceTypes,
    ::testing::Values(
        TypeCase{"SoundNameKept", "Tick", "Sound", "Tick", "Assets/Sounds/Tick.wav", false},
        TypeCase{"MusicReplacesASoundName", "Tick", "Music", "Deep", "Assets/Musics/Deep.wav", true},
        TypeCase{"UnknownSoundName", "Nope", "Sound", "Hum", "Assets/Sounds/Hum.wav", false},
        TypeCase{"OtherTypeTextIsSound", "Tick", "Ambient", "Tick", "Assets/Sounds/Tick.wav", false}));

// "Piano" exists only as music, so going back to "Sound" cannot keep it and falls to the first
// sound, "Hum". The name, the path, the choices and the emitter's flag must change together.
TEST_F(AudioSourceTest, SwitchingToMusicAndBackSwapsListAndName)
{
    const auto source = MakeSource();
    SetText(*source, "Audio Type", "Music");
    SetText(*source, "Audio", "Piano");
    EXPECT_EQ(source->audioName, "Piano");
    EXPECT_EQ(source->ResolveAudioPath(), "Assets/Musics/Piano.wav");
    EXPECT_EQ(Labels(source->properties.Get(1).choices), (std::vector<std::string>{"Deep", "Piano"}));

    SetText(*source, "Audio Type", "Sound");
    EXPECT_EQ(source->audioName, "Hum");
    EXPECT_EQ(source->ResolveAudioPath(), "Assets/Sounds/Hum.wav");
    EXPECT_EQ(Labels(source->properties.Get(1).choices), (std::vector<std::string>{"Hum", "Tick"}));
    EXPECT_FALSE(source->emitter->music);
}

TEST_F(AudioSourceTest, NameWithoutAPathLeavesTheEmittersBuffer)
{
    const auto source = MakeSource();
    sf::SoundBuffer* before = source->emitter->buffer;
    ASSERT_NE(before, nullptr);
    // Writing the field directly skips the change listeners, which would otherwise replace an
    // unknown name. That leaves ResolveAudioPath with a name it has no path for, and LoadAudio
    // must then keep the old buffer instead of setting null.
    source->audioName = "Gone";
    EXPECT_EQ(source->ResolveAudioPath(), "");
    source->LoadAudio();
    EXPECT_EQ(source->emitter->buffer, before);
}

// The source acts on the difference between "play", the switch, and "playing", what it last acted
// on. Update starts a sound when the switch goes on, leaves it running while it stays on and stops
// it when it goes off. Volume and falloff reach the emitter through Update as well.
TEST_F(AudioSourceTest, PlayStartsOnceAndClearingItStopsAtOnce)
{
    const auto source = MakeSource();
    source->loop = true;
    source->volume = 40.0f;
    source->falloff = 300.0f;
    source->play = true;
    source->Update(Dt);
    EXPECT_TRUE(source->playing);
    EXPECT_FLOAT_EQ(source->emitter->range, 300.0f);
    EXPECT_FLOAT_EQ(source->emitter->volume, 40.0f);
    ASSERT_EQ(PlayingSounds().size(), 1u);
    sf::Sound* first = source->emitter->Sound();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getLoop());
    EXPECT_EQ(first->getStatus(), sf::Sound::Playing);

    // Held on: the same sound goes on; "Loop" reaches it at once.
    source->loop = false;
    source->Update(Dt);
    // The same pointer means the sound was neither stopped nor replaced by the second update.
    EXPECT_EQ(source->emitter->Sound(), first);
    EXPECT_FALSE(first->getLoop());
    EXPECT_EQ(PlayingSounds().size(), 1u);

    source->play = false;
    source->Update(Dt);
    EXPECT_FALSE(source->playing);
    EXPECT_EQ(source->emitter->Sound(), nullptr);
    EXPECT_EQ(source->emitter->state, SoundEmitter::Idle);
    EXPECT_TRUE(PlayingSounds().empty());

    source->play = true;
    source->Update(Dt);
    ASSERT_NE(source->emitter->Sound(), nullptr);
    EXPECT_EQ(source->emitter->Sound()->getStatus(), sf::Sound::Playing);
    // "Hum" lasts half a second, so an offset under 0.25 s means the new sound is near its
    // beginning.
    EXPECT_LT(source->emitter->Sound()->getPlayingOffset().asSeconds(), 0.25f);
}

TEST_F(AudioSourceTest, EndedOneShotStaysSilentUntilPlayIsSwitchedOffAndOn)
{
    const auto source = MakeSource();
    SetText(*source, "Audio", "Tick");
    source->play = true;
    source->Update(Dt);
    ASSERT_NE(source->emitter->Sound(), nullptr);
    WaitUntilStopped(source->emitter->Sound());
    // Only this call takes the ended sound off the list; the source's own Update does not start it
    // again afterwards.
    UpdateSoundEmitters();
    ASSERT_TRUE(PlayingSounds().empty());

    for (int frame = 0; frame < 3; ++frame)
    {
        source->Update(Dt);
        UpdateSoundEmitters();
    }
    // "playing" follows the switch and not what can be heard, so it stays true after the tone has
    // ended. That is what keeps a one-shot from repeating on each frame.
    EXPECT_TRUE(source->playing);
    EXPECT_TRUE(PlayingSounds().empty());

    source->play = false;
    // The update between off and on is needed. Without it the source would find "play" and
    // "playing" both true, as in the frames above, and start nothing.
    source->Update(Dt);
    source->play = true;
    source->Update(Dt);
    EXPECT_EQ(PlayingSounds().size(), 1u);
}

// The first Update turns "playOnStart" into "play", and from there the normal start follows in the
// same call. For the second source that chance has passed by the time the option is set, so it
// stays silent.
TEST_F(AudioSourceTest, PlayOnStartActsOnTheFirstUpdateOnly)
{
    const auto early = MakeSource();
    early->playOnStart = true;
    early->Update(Dt);
    EXPECT_TRUE(early->play);
    EXPECT_TRUE(early->playing);
    EXPECT_NE(early->emitter->Sound(), nullptr);

    const auto late = MakeSource();
    late->Update(Dt);
    late->playOnStart = true;
    late->Update(Dt);
    EXPECT_FALSE(late->play);
    EXPECT_FALSE(late->playing);
    EXPECT_EQ(late->emitter->Sound(), nullptr);
}

// The marker is 36 px wide and centred on the position: 100 - 18 = 82 and 50 - 18 = 32. The
// falloff of 1000 does not enlarge the bounds.
TEST_F(AudioSourceTest, BoundsAreTheMarkersSquare)
{
    const auto source = MakeSource();
    const sf::FloatRect bounds = source->GetBounds();
    EXPECT_FLOAT_EQ(bounds.left, 82.0f);
    EXPECT_FLOAT_EQ(bounds.top, 32.0f);
    EXPECT_FLOAT_EQ(bounds.width, 36.0f);
    EXPECT_FLOAT_EQ(bounds.height, 36.0f);
}

// Two sources share one buffer but have an emitter and a sound each, so deleting one must leave
// the other's sound running.
TEST_F(AudioSourceTest, DeletingFreesItsEmitterAndSoundOnly)
{
    auto kept = MakeSource();
    auto gone = MakeSource();
    kept->play = true;
    gone->play = true;
    kept->Update(Dt);
    gone->Update(Dt);
    ASSERT_EQ(PlayingSounds().size(), 2u);

    gone.reset();
    EXPECT_EQ(SoundEmitters(), std::vector<SoundEmitter*>{kept->emitter});
    EXPECT_EQ(PlayingSounds().size(), 1u);
    EXPECT_EQ(kept->emitter->Sound()->getStatus(), sf::Sound::Playing);
}

TEST_F(AudioSourceTest, DeletingAfterDestroyAllSoundsTouchesNothing)
{
    auto old = MakeSource();
    old->play = true;
    old->Update(Dt);
    // Frees the emitter while its source lives on, as the source is not told. The listeners go
    // too, so the hearer is added again; without it the newer source could not start.
    DestroyAllSounds();
    AddSoundListener(&hearer);

    // A newer source's emitter may take the freed emitter's address: it must survive.
    const auto fresh = MakeSource();
    fresh->play = true;
    fresh->Update(Dt);
    ASSERT_EQ(PlayingSounds().size(), 1u);

    // The old source still holds the address of its freed emitter. Finding that address in the
    // list is not proof of ownership, since the newer emitter may sit there.
    old.reset();
    EXPECT_EQ(SoundEmitters(), std::vector<SoundEmitter*>{fresh->emitter});
    ASSERT_EQ(PlayingSounds().size(), 1u);
    EXPECT_EQ(fresh->emitter->Sound()->getStatus(), sf::Sound::Playing);
}
