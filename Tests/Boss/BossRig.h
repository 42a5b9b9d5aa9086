#pragma once

#include "Enemies/EnemyRig.h"

#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/Boss/BossParent.h"
#include "States/Game/Actor/Enemy/Boss/BossUI.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// The base alone with two sprites of scale (0.5, 0.5), floating where it is put: no gravity and no
// speed, so only a test moves it. 100 health.
class StandInBoss : public BossParent
{
public:
    StandInBoss(GameData* data, Player* target) : BossParent(data, target)
    {
        maxHealth = 100.0f;
        health = 100.0f;
        size = {120.0f, 240.0f};
        for (int i = 0; i < 2; ++i)
        {
            sprites.emplace_back(AssetsOf(data));
            sprites.back().SetScale({0.5f, 0.5f});
        }
        SetGravity(false);
    }
};

// An object a manager may activate, counting the activations.
class CountingInteractable : public Interactable
{
public:
    int interactions = 0;

    CountingInteractable(GameData* data, Vec2 position) : Interactable(data, position) {}
    void Interact() override { ++interactions; }
};

// The health bar's pictures, plain colours so a read-back frame tells them apart.
namespace BossBarArt
{
inline const sf::Color Full{230, 40, 40};
inline const sf::Color Empty{40, 60, 230};
inline const sf::Color Intro{40, 230, 60};
constexpr unsigned BarWidth = 600;  ///< pixels of the full-bar texture
constexpr unsigned BarHeight = 24;
constexpr int IntroFrames = 4;
constexpr float IntroFrameTime = 0.1f;  ///< seconds per intro frame
constexpr unsigned IntroFrameWidth = 96;
constexpr unsigned IntroFrameHeight = 48;

inline void WritePicture(const std::string& path, unsigned w, unsigned h, sf::Color colour)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    sf::Image image;
    image.create(w, h, colour);
    image.saveToFile(path);
}

/// The bars and a four-frame intro into the bar's folder under the working folder.
inline void Write()
{
    const std::string folder = BossUI::Folder;
    WritePicture(folder + BossUI::FullBarImage, BarWidth, BarHeight, Full);
    WritePicture(folder + BossUI::EmptyBarImage, BarWidth, BarHeight, Empty);
    const std::string intro = folder + BossUI::IntroAnimationName;
    WritePicture(intro + ".png", IntroFrameWidth * IntroFrames, IntroFrameHeight, Intro);
    std::ofstream info(intro + "_Info.txt");
    info << "[ANIMATION]\nNAME intro\n";
    for (int i = 0; i < IntroFrames; ++i)
    {
        info << "FRAME " << i * IntroFrameWidth << " 0 " << IntroFrameWidth << " " << IntroFrameHeight << " "
             << IntroFrameTime << " " << IntroFrameWidth / 2 << " " << IntroFrameHeight << "\n";
    }
}
}

// The enemy stage with the bar's art written, the player standing at x 400 on a long floor, and
// helpers to place bosses and managers and to read back what something draws.
class BossRigTest : public EnemyRigTest
{
protected:
    static constexpr float Dt = EnemyRig::Dt;
    static constexpr float PlayerX = 400.0f;

    void SetUp() override
    {
        EnemyRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        BossBarArt::Write();
        player = StandingPlayer(PlayerX);
        ASSERT_NE(player, nullptr);
        player->healthDrain = 0.0f;
    }

    /// A stand-in boss floating at position (pixels).
    StandInBoss* Boss(Vec2 position) { return rig->Spawn<StandInBoss>(position); }
    /// Moves a boss at once, body and all.
    static void Move(BossParent* boss, Vec2 position)
    {
        Physics::SetTransform(boss->body, position, 0.0f);
        boss->position = position;
    }
    /// Binds as the enemy spawner binds: each knows the other.
    static void Bind(BossParent* boss, BossManager* manager)
    {
        boss->manager = manager;
        manager->boss = boss;
    }

    /// A frame-sized picture of what draw puts on black, in the default view.
    sf::Image Picture(const std::function<void(sf::RenderTarget&)>& draw)
    {
        if (frame.getSize().x == 0)
        {
            frame.create(FrameWidth, FrameHeight);
        }
        frame.setView(frame.getDefaultView());
        frame.clear(sf::Color::Black);
        draw(frame);
        frame.display();
        return frame.getTexture().copyToImage();
    }

    Player* player = nullptr;  ///< owned by the stage
    sf::RenderTexture frame;
};
