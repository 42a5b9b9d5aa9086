#pragma once

#include "Enemies/EnemyRig.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "States/Game/Actor/Enemy/Boss/BossAnchorPoint.h"
#include "States/Game/Actor/Enemy/Boss/BossFinal.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

/// One anchor of a test arena: where it is and its four flags.
struct AnchorPlan
{
    Vec2 position;  ///< pixels
    bool right = false;
    bool left = false;
    bool ground = false;
    bool air = false;
};

/// What one update of the boss showed: the phase its handler saw and what it left.
struct BossStep
{
    int animBefore = 0;  ///< the animation on show when the update began
    int frameSeen = 0;   ///< its frame then
    int animAfter = 0;
    bool canBeHit = true;  ///< after the update
    Vec2 velocity;         ///< after the update
    Vec2 position;         ///< after the update, pixels
};

// The final boss on the enemy stage: fixture sheets whose frames each last one update (so phases fall
// on known updates), anchors linked to a final manager, and runs that record each update. No art is
// needed: the sheets are written into the scratch folder, and sounds only where a test wants them.
class BossFinalTest : public EnemyRigTest
{
protected:
    static constexpr float Dt = EnemyRig::Dt;
    static constexpr float PlayerX = 900.0f;  ///< an integer, so distances to the aim point are exact

    /// Frames of each fixture sheet; every frame lasts one update. "tp_in" ends on its frame 15, the
    /// swing's last frame is its stop frame.
    static std::map<std::string, int> DefaultFrameCounts()
    {
        return {{"idle", 2},
                {"Walk", 2},
                {"tp_in", BossFinal::VanishFrame + 1},
                {"tp_out", 2},
                {"Att_basic", BossFinal::StopFrame + 1},
                {"attack1/Att1_p2", 2},
                {"attack1/Att1_p3", 2},
                {"attack1/Att1_p4", 2},
                {"attack1/Att1_p5", 3},
                {"attack1/effect_p5", 2},
                {"attack2/Att2_p2", 2},
                {"attack2/Att2_p3", 2},
                {"attack2/Att2_p2_In", 2},
                {"attack2/Att2_p4", 2}};
    }

    void SetUp() override
    {
        EnemyRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        for (const auto& [name, count] : DefaultFrameCounts())
        {
            WriteSheet(name, std::vector<float>(static_cast<size_t>(count), Dt));
        }
    }

    /// "<SpriteFolder><name>" with one frame per duration (seconds) and a sheet picture to match, 32 x 64
    /// pixels a frame in one colour, pivot at the middle of its bottom.
    static void WriteSheet(const std::string& name, const std::vector<float>& durations,
                           sf::Color colour = sf::Color(200, 60, 90))
    {
        const std::string base = std::string(BossFinal::SpriteFolder) + name;
        std::filesystem::create_directories(std::filesystem::path(base).parent_path());
        std::ofstream out(base + "_Info.txt");
        out << "[ANIMATION]\nNAME " << name << "\n";
        for (size_t i = 0; i < durations.size(); ++i)
        {
            out << "FRAME " << i * 32 << " 0 32 64 " << durations[i] << " 16 64\n";
        }
        sf::Image image;
        image.create(static_cast<unsigned>(std::max<size_t>(durations.size(), 1) * 32), 64, colour);
        image.saveToFile(base + ".png");
    }

    /// A tone of the given length at path, so an emitter or the music made from it has a buffer.
    static void WriteTone(const std::string& path, float seconds)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<sf::Int16> samples(static_cast<size_t>(44100.0f * seconds));
        for (size_t i = 0; i < samples.size(); ++i)
        {
            samples[i] = static_cast<sf::Int16>((i / 20) % 2 == 0 ? 2000 : -2000);
        }
        sf::SoundBuffer buffer;
        buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100);
        buffer.saveToFile(path);
    }

    /// The player standing at PlayerX without the slow health drain.
    Player* Target(float x = PlayerX)
    {
        Player* player = StandingPlayer(x);
        player->healthDrain = 0.0f;
        return player;
    }

    /// The boss with its wheel on the floor at x, as the spawner leaves it.
    BossFinal* Boss(float x) { return rig->SpawnOnFloor<BossFinal>(x); }

    /// The boss at origin (its body origin, pixels) with gravity off, so it stays there.
    BossFinal* FloatingBoss(Vec2 origin)
    {
        auto* boss = rig->Spawn<BossFinal>(origin);
        b2Body_SetGravityScale(boss->body, 0.0f);
        return boss;
    }

    /// A final manager linked to the boss with one anchor per plan, in link order.
    BossFinalManager* Arena(BossFinal* boss, std::initializer_list<AnchorPlan> plans)
    {
        auto* manager = new BossFinalManager(&rig->Data(), {0.0f, 0.0f});
        size_t link = 0;
        for (const AnchorPlan& plan : plans)
        {
            manager->anchors[link++] = Anchor(plan);
        }
        boss->manager = manager;
        manager->boss = boss;
        return manager;
    }

    BossAnchorPoint* Anchor(const AnchorPlan& plan)
    {
        auto* anchor = new BossAnchorPoint(&rig->Data(), plan.position);
        anchor->position = plan.position;
        anchor->right = plan.right;
        anchor->left = plan.left;
        anchor->ground = plan.ground;
        anchor->air = plan.air;
        return anchor;
    }

    /// Starts the attack as the idle state does, forced to number.
    static void Force(BossFinal* boss, int attack)
    {
        boss->forcedAttack = attack;
        boss->ChangeState(EnemyState::Attack);
    }

    /// One update, and what it showed.
    BossStep Step(BossFinal* boss)
    {
        BossStep step;
        step.animBefore = boss->animIndex;
        step.frameSeen = boss->animations[static_cast<size_t>(boss->animIndex)].current;
        rig->Frame();
        step.animAfter = boss->animIndex;
        step.canBeHit = boss->CanBeHit();
        step.velocity = boss->velocity;
        step.position = boss->position;
        return step;
    }

    /// Updates until the boss is idle again (or maxFrames), recording each.
    std::vector<BossStep> RunAttack(BossFinal* boss, int maxFrames = 1500)
    {
        std::vector<BossStep> steps;
        for (int i = 0; i < maxFrames && boss->state == EnemyState::Attack; ++i)
        {
            steps.push_back(Step(boss));
        }
        return steps;
    }

    /// The seed whose first draws of Random::Next() % modulo are prefix.
    static uint32_t SeedStartingWith(const std::vector<int>& prefix, int modulo = 5)
    {
        for (uint32_t seed = 1; seed < 1000000u; ++seed)
        {
            Random::Seed(seed);
            bool match = true;
            for (const int want : prefix)
            {
                if (Random::Next() % modulo != want)
                {
                    match = false;
                    break;
                }
            }
            if (match)
            {
                return seed;
            }
        }
        ADD_FAILURE() << "no seed starts with the wanted draws";
        return 0;
    }

    template <class T>
    [[nodiscard]] std::vector<T*> ActorsOf() const
    {
        std::vector<T*> found;
        for (Actor* actor : *rig->stage->actors)
        {
            if (auto* typed = dynamic_cast<T*>(actor))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
};
