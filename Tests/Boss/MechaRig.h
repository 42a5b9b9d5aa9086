#pragma once

#include "Enemies/EnemyRig.h"

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "States/Game/Actor/Enemy/Boss/BossMechaV2.h"
#include "States/Game/Actor/ITargetable.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A target the boss aims at that sits a fixed offset from a followed actor (pixels), so a distance test
// is exact whatever the physics does to the boss. Owned by the scene.
class FixedTarget : public Actor, public ITargetable
{
public:
    Actor* followed = nullptr;  ///< borrowed; null: the offset is the aim point itself
    Vec2 offset;                ///< pixels

    explicit FixedTarget(GameData* data) : Actor(data), ITargetable(data, "Player_Damage_Zone", false) {}

    Vec2 GetAimPoint() override { return followed != nullptr ? followed->position + offset : offset; }
    Vec2 GetVelocity() override { return {}; }
    float GetHealth() override { return 100.0f; }
    float GetMaxHealth() override { return 100.0f; }
    void ApplyDamage(float, Vec2) override {}
};

// The mecha's sheets and sounds written into the scratch folder, timed in updates of 1/60 s so every
// frame-timed phase falls on a known update.
namespace MechaFixture
{
/// updates[i]: how many updates frame i shows. Each duration is a hair under its updates, so the
/// remainder each step leaves never adds up to an update.
inline void WriteSheet(const std::string& name, const std::vector<int>& updates,
                       sf::Color colour = sf::Color(90, 90, 110))
{
    const std::string base = std::string(BossMechaV2::SpriteFolder) + name;
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    std::ofstream out(base + "_Info.txt");
    out << "[ANIMATION]\nNAME " << name << "\n";
    for (size_t i = 0; i < updates.size(); ++i)
    {
        const float duration = static_cast<float>(updates[i]) / 60.0f - 1e-4f;
        out << "FRAME " << i * 16 << " 0 16 16 " << duration << " 8 16\n";
    }
    sf::Image sheet;
    sheet.create(static_cast<unsigned>(updates.empty() ? 16 : updates.size() * 16), 16, colour);
    sheet.saveToFile(base + ".png");
}

/// count frames of one update each, except those listed as {frame, updates}.
inline std::vector<int> Frames(int count, std::initializer_list<std::pair<int, int>> longer = {})
{
    std::vector<int> updates(static_cast<size_t>(count), 1);
    for (const auto& [frame, length] : longer)
    {
        updates[static_cast<size_t>(frame)] = length;
    }
    return updates;
}

/// A tone of the given length (seconds) at path.
inline void WriteTone(const std::string& path, float seconds)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<sf::Int16> samples(static_cast<size_t>(seconds * 44100.0f));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = static_cast<sf::Int16>((i / 20) % 2 == 0 ? 3000 : -3000);
    }
    sf::SoundBuffer buffer;
    buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100);
    buffer.saveToFile(path);
}

// Frame 15 of the take-off shows 3 updates and frame 19 (the rise) 6; the strike frame 8 shows 3.
constexpr int TakeOffLaunchUpdates = 3;
constexpr int RiseUpdates = 6;
constexpr int StrikeUpdates = 3;
// The standing and walking sheets have colours of their own, so a picture tells which one is drawn.
const sf::Color IdleColour(40, 200, 90);
const sf::Color WalkColour(220, 120, 30);

/// Every sheet of the boss; the landing shows landingUpdates in all. Every sound lasts soundSeconds.
inline void WriteAll(int landingUpdates = 4, float soundSeconds = 5.0f)
{
    WriteSheet("idle_sheet", std::vector<int>(4, 6), IdleColour);
    WriteSheet("walk_sheet", std::vector<int>(4, 6), WalkColour);
    WriteSheet("Att_basic", Frames(11, {{8, StrikeUpdates}}));
    WriteSheet("charge_sheet", Frames(19));
    WriteSheet("A2_P1", Frames(21, {{15, TakeOffLaunchUpdates}, {19, RiseUpdates}}));
    WriteSheet("A2_P2", std::vector<int>(2, 6));
    WriteSheet("A2_P3", Frames(landingUpdates));
    for (const char* file :
         {"Death.wav", "Walk.wav", "Drill.wav", "Landing.wav", "Flying.wav", "Lunching.wav", "Damaged.wav"})
    {
        WriteTone(std::string(BossMechaV2::SoundFolder) + file, soundSeconds);
    }
}
}

// Counts the starts of an emitter's sound, read once per update: a start (or restart) puts a new
// sound in place. Sounds are made before the old one is freed, so a restart never reuses its address.
class StartCounter
{
public:
    explicit StartCounter(const SoundEmitter* emitter) : emitter(emitter), last(emitter->Sound()) {}

    /// After each update.
    void Read()
    {
        const sf::Sound* now = emitter->Sound();
        if (now != nullptr && now != last)
        {
            ++starts;
        }
        last = now;
    }

    int starts = 0;

private:
    const SoundEmitter* emitter = nullptr;
    const sf::Sound* last = nullptr;
};

// The enemy stage with the mecha's fixtures written, a floor across it and the player standing on it.
class MechaTest : public EnemyRigTest
{
protected:
    static constexpr float Floor = EnemyRig::FloorTop;
    static constexpr float BodyRadius = 105.0f;  ///< pixels: the wheel the mecha stands on

    /// The fixtures (unless the test writes its own), the floor and the player at playerX.
    Player* Stage(float playerX, int landingUpdates = 4)
    {
        MechaFixture::WriteAll(landingUpdates);
        return StandingPlayer(playerX);
    }
    /// A new rig in place of the current one, for a case of a table that needs a stage of its own. The
    /// old one goes first: both would share the scratch folder and the current scene.
    void FreshRig()
    {
        rig.reset();
        rig = std::make_unique<EnemyRig>();
        ASSERT_TRUE(rig->hasAssets);
    }
    /// The boss with its wheel on the floor at x.
    BossMechaV2* Boss(float x) { return rig->SpawnOnFloor<BossMechaV2>(x); }
    /// Puts the boss into Attack with the given animation in place of the one drawn at random.
    static void StartAttack(BossMechaV2* boss, int animation)
    {
        boss->ChangeState(EnemyState::Attack);
        boss->SwitchAnimation(animation);
    }
    /// The frame on show before the next update: the one the attack code sees in it.
    static int ShownFrame(BossMechaV2* boss) { return boss->ShownAnimation().current; }
};
