/*
 * Checks the emitters, listeners and playing sounds that the game keeps in three global lists. An
 * emitter starts a sound through Play, which needs a buffer, an owner, a listener in range and a
 * free place under the cap. Volume comes from the emitter's own volume, the listener's distance
 * and the audio settings; spatial emitters apply it on Play, others at the next update.
 * UpdateSoundEmitters refreshes the volumes and drops ended sounds. As the lists outlive a test,
 * the base fixture empties them in TearDown.
 */
#include "Miscellaneous/Audio/SoundEmitter.h"

#include "Audio/AudioTestSupport.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Audio/SoundListener.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"

#include <SFML/Audio/Sound.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace
{
class SoundEmitterTest : public AudioTest
{
protected:
    // Source and hearer start at the same point, so the distance is 0 and nothing is attenuated
    // until a test moves one of them. The hearer counts only once a test adds it as a listener.
    Actor source{nullptr, Vec2(100.0f, 200.0f)};
    Actor hearer{nullptr, Vec2(100.0f, 200.0f)};

    // The emitter belongs to the global list, so tests never delete the pointer. It is valid until
    // RemoveSoundEmitter or DestroyAllSounds.
    SoundEmitter* MakeEmitter(float volume, float range, bool spatial)
    {
        return SoundEmitter::Create({&source, volume, &tone, range, spatial});
    }
};

// Listener distance (pixels, range 200) -> whether the sound starts, and at what share of the
// emitter's volume.
struct DistanceCase
{
    float distance;
    bool starts;
    // Inside the range this is 1 - distance / 200, so 50 px gives 0.75 and a volume of 80 becomes
    // 60. Where the sound does not start, the value is not used.
    float factor;
};

void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.distance << " px"; }

class SoundEmitterAttenuation : public SoundEmitterTest, public ::testing::WithParamInterface<DistanceCase>
{};
}

// The offset (0.6, 0.8) has length 1, so scaling it gives exactly the wanted distance: 50 px
// becomes (30, 40). The range edge itself is outside: at 199 px the sound starts at 0.4, at 200 px
// it does not start.
TEST_P(SoundEmitterAttenuation, VolumeFallsLinearlyToTheRangeEdge)
{
    const DistanceCase& c = GetParam();
    AddSoundListener(&hearer);
    // Diagonal on purpose: the distance is Euclidean.
    hearer.position = source.position + Vec2(c.distance * 0.6f, c.distance * 0.8f);

    SoundEmitter* spatial = MakeEmitter(80.0f, 200.0f, true);
    spatial->Play();
    // Fatal on purpose, as the volume check below would otherwise go through a null sound.
    ASSERT_EQ(spatial->Sound() != nullptr, c.starts);
    if (c.starts)
    {
        EXPECT_NEAR(spatial->Sound()->getVolume(), 80.0f * c.factor, 0.01f);
    }

    // A non-spatial sound starts at full volume and is attenuated by the frame's update.
    SoundEmitter* plain = MakeEmitter(80.0f, 200.0f, false);
    plain->Play();
    ASSERT_EQ(plain->Sound() != nullptr, c.starts);
    if (c.starts)
    {
        plain->Update();
        EXPECT_NEAR(plain->Sound()->getVolume(), 80.0f * c.factor, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, SoundEmitterAttenuation,
                         ::testing::Values(DistanceCase{0.0f, true, 1.0f}, DistanceCase{50.0f, true, 0.75f},
                                           DistanceCase{100.0f, true, 0.5f},
                                           DistanceCase{199.0f, true, 0.005f},
                                           DistanceCase{200.0f, false, 0.0f},
                                           DistanceCase{350.0f, false, 0.0f}),
                         [](const ::testing::TestParamInfo<DistanceCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique. The cast drops decimals, so distances
                             // of 50 and 50.5 would clash.
                             return "At" + std::to_string(static_cast<int>(info.param.distance));
                         });

// The two near listeners are both 60 px away in different directions, and the one added first must
// win. The far one, at 150 px, is also in range and comes first in the list, so the list's order
// alone does not decide.
TEST_F(SoundEmitterTest, NearestListenerInsideTheRangeWinsAndTheEarlierOnATie)
{
    Actor far{nullptr, source.position + Vec2(150.0f, 0.0f)};
    Actor leftNear{nullptr, source.position + Vec2(-60.0f, 0.0f)};
    Actor rightNear{nullptr, source.position + Vec2(0.0f, 60.0f)};
    AddSoundListener(&far);
    SoundListener* first = AddSoundListener(&leftNear);
    AddSoundListener(&rightNear);
    AddSoundListener(nullptr);  // a listener without an actor never qualifies

    SoundEmitter* emitter = MakeEmitter(100.0f, 200.0f, false);
    EXPECT_EQ(FindNearestListener(*emitter), first);

    emitter->owner = nullptr;
    EXPECT_EQ(FindNearestListener(*emitter), nullptr);
    emitter->owner = &source;
    // The comparison with the range is strict, so a listener at exactly 60 px no longer qualifies;
    // the far one is out as well.
    emitter->range = 60.0f;  // both near ones sit exactly on the edge
    EXPECT_EQ(FindNearestListener(*emitter), nullptr);
}

// Each Play lacks exactly one thing: first the listener, then the buffer, then the owner. So each
// condition is shown to be enough to refuse the start.
TEST_F(SoundEmitterTest, NothingStartsWithoutBufferOwnerOrListener)
{
    SoundEmitter* emitter = MakeEmitter(100.0f, 500.0f, false);
    emitter->Play();
    EXPECT_EQ(emitter->state, SoundEmitter::Idle);

    AddSoundListener(&hearer);
    emitter->buffer = nullptr;
    emitter->Play();
    emitter->buffer = &tone;
    emitter->owner = nullptr;
    emitter->Play();
    EXPECT_EQ(emitter->state, SoundEmitter::Idle);
    EXPECT_TRUE(PlayingSounds().empty());
}

// A volume below zero and a range of zero or less are replaced by defaults, 100 and 1000. A volume
// that is too high is heard as 100.
TEST_F(SoundEmitterTest, CreateFillsDefaultsAndVolumeIsClampedWhenUsed)
{
    AddSoundListener(&hearer);
    SoundEmitter* quiet = MakeEmitter(-5.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(quiet->volume, 100.0f);
    EXPECT_FLOAT_EQ(quiet->range, 1000.0f);
    EXPECT_FALSE(quiet->loop);
    EXPECT_FALSE(quiet->music);
    EXPECT_EQ(quiet->state, SoundEmitter::Idle);
    EXPECT_EQ(SoundEmitters().back(), quiet);

    SoundEmitter* loud = MakeEmitter(150.0f, -3.0f, true);
    // The range of -3 has become the default, otherwise no listener could be inside it and nothing
    // would start.
    loud->Play();
    ASSERT_NE(loud->Sound(), nullptr);
    EXPECT_FLOAT_EQ(loud->Sound()->getVolume(), 100.0f);
}

TEST_F(SoundEmitterTest, SpatialPlaysOnceWhileNonSpatialReplacesItsOwnSound)
{
    AddSoundListener(&hearer);
    SoundEmitter* spatial = MakeEmitter(100.0f, 500.0f, true);
    // Looping keeps the sound from ending during the test, so a second Play meets one that is
    // still running.
    spatial->loop = true;
    spatial->Play();
    const sf::Sound* first = spatial->Sound();
    spatial->Play();
    EXPECT_EQ(spatial->Sound(), first);
    EXPECT_EQ(PlayingSounds().size(), 1u);

    SoundEmitter* plain = MakeEmitter(100.0f, 500.0f, false);
    plain->loop = true;
    plain->Play();
    // Comparing pointers would prove nothing here, since a new sound may be placed where the freed
    // one was. The odd volume shows the difference: a new sound does not have it.
    plain->Sound()->setVolume(12.0f);  // marks the first sound
    plain->Play();
    EXPECT_EQ(PlayingSounds().size(), 2u);
    EXPECT_FLOAT_EQ(plain->Sound()->getVolume(), 100.0f);  // the second, at the library's default
    EXPECT_EQ(plain->Sound()->getStatus(), sf::Sound::Playing);
    // The replacement is added at the end of the list, and the count of two is this one and the
    // spatial one.
    EXPECT_EQ(PlayingSounds().back(), plain->Sound());
}

TEST_F(SoundEmitterTest, SixtyFiveRequestsLeaveSixtyFourSoundsAndTheEmitterIdle)
{
    AddSoundListener(&hearer);
    std::vector<SoundEmitter*> emitters;
    // Even indexes are spatial and odd ones are not, so both kinds fill the list. They loop, so no
    // place becomes free by itself while the test runs.
    for (int i = 0; i < MaxPlayingSounds + 1; ++i)
    {
        emitters.push_back(MakeEmitter(100.0f, 500.0f, i % 2 == 0));
        emitters.back()->loop = true;
        emitters.back()->Play();
    }
    EXPECT_EQ(PlayingSounds().size(), static_cast<size_t>(MaxPlayingSounds));
    EXPECT_EQ(emitters.back()->state, SoundEmitter::Idle);
    EXPECT_EQ(emitters.back()->Sound(), nullptr);

    // Even a non-spatial restart, which would not add to the count, is refused at the cap.
    SoundEmitter* plain = emitters[1];
    // Volume 12 marks the running sound again: still finding it after Play shows that the refused
    // restart did not stop the old sound.
    plain->Sound()->setVolume(12.0f);
    plain->Play();
    EXPECT_FLOAT_EQ(plain->Sound()->getVolume(), 12.0f);

    // A stopped one frees a place.
    emitters[0]->Stop();
    EXPECT_EQ(emitters[0]->state, SoundEmitter::Idle);
    emitters.back()->Play();
    EXPECT_EQ(emitters.back()->state, SoundEmitter::Playing);
    EXPECT_EQ(PlayingSounds().size(), static_cast<size_t>(MaxPlayingSounds));
}

// Play refuses to start out of range, but a sound already running is kept at volume 0 when its
// listener leaves. It goes on counting as playing and holds its place in the list.
TEST_F(SoundEmitterTest, ListenerWalkingAwaySilencesSoundsButNotMusic)
{
    AddSoundListener(&hearer);
    SoundEmitter* effect = MakeEmitter(70.0f, 300.0f, true);
    SoundEmitter* music = MakeEmitter(150.0f, 300.0f, true);
    music->music = true;
    effect->loop = music->loop = true;
    hearer.position = source.position + Vec2(150.0f, 0.0f);
    effect->Play();
    music->Play();
    // Halfway to the edge of 300 px leaves half of 70.
    EXPECT_FLOAT_EQ(effect->Sound()->getVolume(), 35.0f);

    UpdateSoundEmitters();
    EXPECT_FLOAT_EQ(music->Sound()->getVolume(), 100.0f);  // clamped, not attenuated

    hearer.position = source.position + Vec2(5000.0f, 0.0f);
    UpdateSoundEmitters();
    EXPECT_EQ(effect->state, SoundEmitter::Playing);
    EXPECT_FLOAT_EQ(effect->Sound()->getVolume(), 0.0f);
    EXPECT_FLOAT_EQ(music->Sound()->getVolume(), 100.0f);
}

// Of the three settings, the second scales music and the third scales effects. At half the range
// the effect gets 80 * 0.5 * 0.25 = 10, and the music, which ignores distance, gets 80 * 0.5 = 40.
TEST_F(SoundEmitterTest, EffectsAndMusicFollowTheirOwnVolumeSetting)
{
    AudioVolumes::Set(100.0f, 50.0f, 25.0f);
    AddSoundListener(&hearer);
    SoundEmitter* effect = MakeEmitter(80.0f, 300.0f, true);
    SoundEmitter* music = MakeEmitter(80.0f, 300.0f, true);
    music->music = true;
    effect->loop = music->loop = true;
    hearer.position = source.position + Vec2(150.0f, 0.0f);
    effect->Play();
    music->Play();
    EXPECT_FLOAT_EQ(effect->Sound()->getVolume(), 80.0f * 0.5f * 0.25f);
    UpdateSoundEmitters();
    EXPECT_FLOAT_EQ(effect->Sound()->getVolume(), 80.0f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(music->Sound()->getVolume(), 80.0f * 0.5f);

    // A change in the settings is heard at the next update.
    AudioVolumes::Set(100.0f, 100.0f, 0.0f);
    UpdateSoundEmitters();
    EXPECT_FLOAT_EQ(effect->Sound()->getVolume(), 0.0f);
    EXPECT_FLOAT_EQ(music->Sound()->getVolume(), 80.0f);
    // The settings are shared by the whole program, so they must be put back or later tests would
    // hear scaled volumes. The checks above are EXPECTs, which do not leave the test early when
    // they fail.
    AudioVolumes::Set(100.0f, 100.0f, 100.0f);
}

TEST_F(SoundEmitterTest, EndedSoundLeavesTheListUnlessItIsMusic)
{
    // Swaps the fixture's half-second tone for one of 20 ms, before any sound uses the buffer.
    ASSERT_TRUE(tone.loadFromSamples(Samples(0.02f).data(), Samples(0.02f).size(), 1, 44100));
    AddSoundListener(&hearer);
    SoundEmitter* effect = MakeEmitter(100.0f, 300.0f, false);
    SoundEmitter* music = MakeEmitter(100.0f, 300.0f, false);
    music->music = true;
    effect->Play();
    music->Play();
    ASSERT_EQ(PlayingSounds().size(), 2u);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Gives up after three seconds, so a sound that never stops makes the checks below fail
    // instead of hanging the run.
    while (effect->Sound() && effect->Sound()->getStatus() != sf::Sound::Stopped &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Leaves time for the music to reach its end too, as it started just after the effect. It must
    // then stay listed although it has finished.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    UpdateSoundEmitters();
    EXPECT_EQ(effect->state, SoundEmitter::Idle);
    EXPECT_EQ(effect->Sound(), nullptr);
    EXPECT_EQ(music->state, SoundEmitter::Playing);
    ASSERT_NE(music->Sound(), nullptr);
    EXPECT_EQ(PlayingSounds().size(), 1u);
}

// Removal does not keep the order: the last entry fills the gap, so a, b, c becomes c, b. Code
// that walks a list by index while removing from it has to allow for that.
TEST_F(SoundEmitterTest, RemovalMovesTheLastIntoTheGapAndFreesTheSound)
{
    AddSoundListener(&hearer);
    SoundEmitter* a = MakeEmitter(100.0f, 300.0f, true);
    SoundEmitter* b = MakeEmitter(100.0f, 300.0f, true);
    SoundEmitter* c = MakeEmitter(100.0f, 300.0f, true);
    a->loop = c->loop = true;
    a->Play();
    c->Play();
    RemoveSoundEmitter(a);
    EXPECT_EQ(SoundEmitters(), (std::vector<SoundEmitter*>{c, b}));
    EXPECT_EQ(PlayingSounds().size(), 1u);
    EXPECT_EQ(PlayingSounds().front(), c->Sound());  // c's element survived a's removal
    RemoveSoundEmitter(a);                           // already gone: nothing
    EXPECT_EQ(SoundEmitters().size(), 2u);

    Actor other{nullptr};
    SoundListener* first = AddSoundListener(&other);
    SoundListener* last = AddSoundListener(&other);
    // The same rule for listeners: the list holds the hearer, first and last, and removing the
    // hearer leaves last, first. One actor may be listed twice, as entries are told apart by their
    // own address.
    RemoveSoundListener(SoundListeners().front());
    EXPECT_EQ(SoundListeners().front(), last);
    EXPECT_EQ(SoundListeners()[1], first);
}

TEST_F(SoundEmitterTest, DestroyAllSoundsEmptiesTheThreeLists)
{
    AddSoundListener(&hearer);
    for (int i = 0; i < 5; ++i)
    {
        SoundEmitter* emitter = MakeEmitter(100.0f, 300.0f, i % 2 == 0);
        emitter->loop = true;
        emitter->Play();
    }
    ASSERT_EQ(PlayingSounds().size(), 5u);
    // Pointers to emitters, listeners and sounds taken before this call must not be used after it.
    DestroyAllSounds();
    EXPECT_TRUE(SoundEmitters().empty());
    EXPECT_TRUE(SoundListeners().empty());
    EXPECT_TRUE(PlayingSounds().empty());
}

TEST_F(SoundEmitterTest, LeavingASceneEmptiesTheListsAfterItsActorsAreGone)
{
    GameData data;
    Scene scene(&data);
    scene.OnEnter();
    // An actor of the scene that hears and one that makes a looping sound.
    auto* player = new Actor(nullptr, Vec2(0.0f, 0.0f));
    auto* robot = new Actor(nullptr, Vec2(10.0f, 0.0f));
    // The scene takes over both actors, so the test never deletes them. After OnExit the pointers
    // player, robot and hum are no longer valid, and only the lists are examined.
    scene.AddActor(player);
    scene.AddActor(robot);
    AddSoundListener(player);
    SoundEmitter* hum = SoundEmitter::Create({robot, 100.0f, &tone, 100.0f, true});
    hum->loop = true;
    // The listener is 10 px away and the range is 100, so the sound really starts and there is
    // something for OnExit to clear.
    hum->Play();
    ASSERT_EQ(PlayingSounds().size(), 1u);

    scene.OnExit();
    EXPECT_TRUE(SoundEmitters().empty());
    EXPECT_TRUE(SoundListeners().empty());
    EXPECT_TRUE(PlayingSounds().empty());
}
