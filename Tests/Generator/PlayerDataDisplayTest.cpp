#include "Support/GeneratedGame.h"
#include "Support/ReadWholeFile.h"
#include "Support/SceneDisplaySupport.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/PlayerSpawning.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The generated "PlayerData.json" read by a real player, which writes the table straight back on
// every construction: a generated file the game would change is a file the generator got wrong.
TEST(PlayerDataRewrite, PlayerConstructionRewritesTheGeneratedFileByteForByte)
{
    SKIP_WITHOUT_DISPLAY();
    // The player reads and writes relative to the working folder, which the scratch folder is.
    ScratchFolder folder{"PlayerDataRewrite"};
    ASSERT_TRUE(GeneratedGame::IsMade()) << GeneratedGame::NotMadeMessage();
    ASSERT_TRUE(GeneratedGame::CopyTo(folder.Path()));
    const fs::path file = fs::path(Player::Folder) / Player::DataFileName;
    const std::string generated = ReadWholeFile(file);
    ASSERT_FALSE(generated.empty());
    // Backdated, so the rewrite shows in the time even though the bytes stay the same.
    const fs::file_time_type backdated = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, backdated);

    AssetManager assets;
    ManagerRig rig;
    rig.data.assets = &assets;
    RecordingScene& scene = rig.Add("Stage");
    scene.OnEnter();
    rig.manager->current = &scene;
    scene.camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});

    Player* player = MakePlayer(&rig.data);
    ASSERT_NE(player, nullptr);
    EXPECT_GT(fs::last_write_time(file), backdated) << "the player wrote the table back";
    EXPECT_EQ(ReadWholeFile(file), generated);

    // And it read what the generator meant: the dash travels, the attacks deal damage, the rest none.
    const PlayerAttackData& dash = player->attackData[PlayerState::DashAttack];
    ASSERT_TRUE(dash.cutAnimFrame.has_value());
    EXPECT_EQ(*dash.cutAnimFrame, 2);
    EXPECT_EQ(dash.damageAmount, 30.0f);
    EXPECT_EQ(player->attackData[PlayerState::FlurryAttack].damageFrameCount, 0);
    EXPECT_EQ(player->attackData[PlayerState::HeavyAttack].damageFrame, 5);
    EXPECT_EQ(player->attackData[PlayerState::Walk].damageAmount, 0.0f);

    scene.OnExit();
    rig.manager->current = nullptr;
    delete scene.camera;
    scene.camera = nullptr;
}
