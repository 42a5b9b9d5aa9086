#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"
#include "Support/UndrawnFrame.h"

#include "Application.h"
#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Actor/Enemy/Boss/BossParent.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"
#include "States/LevelEditor/Actors/ActorTriggerBox.h"
#include "States/LevelEditor/Actors/LevelPlayerSpawn.h"
#include "States/LevelEditor/Level/LevelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;  // seconds
constexpr int TenSeconds = 600;            // frames

const char* const ShippedLevelIds[] = {"Underground", "UnderWater", "Submerged City", "FinalBoss"};

/// A picture path the way a level sprite resolves its "Texture": a database name, else the text itself,
/// a bare file name being under the level sprites' folder.
std::string TexturePath(const std::string& name)
{
    (void)GetLevelSpriteChoices();
    const NamePathMap& sprites = LevelSpriteMap();
    const auto found = sprites.find(name);
    std::string path = found != sprites.end() ? found->second : name;
    if (!path.empty() && path.find_first_of("/\\:") == std::string::npos)
    {
        path = "Assets/Sprites/Level/" + path;
    }
    return path;
}

std::string AudioPath(const std::string& type, const std::string& name)
{
    (void)GetSoundChoices();
    (void)GetMusicChoices();
    const NamePathMap& map = type == "Music" ? MusicMap() : SoundMap();
    const auto found = map.find(name);
    return found != map.end() ? found->second : "";
}

std::string PropertyOf(const ObjectSnapshot& object, const std::string& id)
{
    for (const PropertySnapshot& property : object.properties)
    {
        if (property.id == id)
        {
            return property.value;
        }
    }
    return "";
}

/// The log lines at WARNING or ERROR level in captured output.
std::vector<std::string> BadLines(const std::string& printed)
{
    std::vector<std::string> bad;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.find(Logger::Tag(LogLevel::Warning)) != std::string::npos ||
            line.find(Logger::Tag(LogLevel::Error)) != std::string::npos)
        {
            bad.push_back(line);
        }
    }
    return bad;
}

// Each level the game ships, played through the game's own start-up, scene switch and frame loop in
// a folder holding the game's assets and a copy of its data, with nobody at the keys.
class ShippedLevelPlay : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder.emplace("ShippedLevelPlay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run set-up first";
        ASSERT_EQ(folder->CopyGameData(), "");
        ResetAssetDatabases();
        SetInputSource(&input);
        data = GetGameData();
        StartGame(*data, {.capFrameRate = false, .buildScenes = true});
        ASSERT_TRUE(RunUntilRunning());
    }
    void TearDown() override
    {
        SetInputSource(nullptr);
        if (data)
        {
            StopGame(*data);
        }
        MinimumLogLevel = 0;
        SelectedLevelId.clear();
        folder.reset();
    }

    /// One frame of the game's loop, drawn or (for play that is only read from the actors) updated
    /// with what a draw changes besides the picture; a switch's frames are always drawn.
    void Frame(float frameTime, bool draw)
    {
        UpdateFrame(*data, frameTime);
        if (draw || !MayGoUndrawn(*data))
        {
            PresentFrame(*data);
        }
        else
        {
            KeepDrawSideState(*data);
        }
    }

    /// The switch in frames of 0.1 s.
    bool RunUntilRunning()
    {
        for (int i = 0; i < 600 && data->sceneManager->state.load() != SceneManager::Running; ++i)
        {
            Frame(0.1f, false);
        }
        return data->sceneManager->state.load() == SceneManager::Running;
    }

    std::optional<ScratchFolder> folder;
    ScriptedInputSource input;
    GameData* data = nullptr;
};
}

TEST_P(ShippedLevelPlay, TenSecondsAloneLogNoFaultAndLeaveThePlayerStanding)
{
    const std::string levelId = GetParam();
    LevelSnapshot level;
    ASSERT_TRUE(LoadLevelSnapshot(levelId, level)) << levelId;

    // What the level names must be in the game's folder; the game would only warn and draw nothing.
    for (const ObjectSnapshot& object : level.objects)
    {
        SCOPED_TRACE(object.objectId + " " + object.displayName);
        if (object.typeId == "Sprite")
        {
            const std::string path = TexturePath(PropertyOf(object, "Texture"));
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "no picture " << path;
        }
        else if (object.typeId == "Audio Source")
        {
            const std::string path = AudioPath(PropertyOf(object, "Audio Type"), PropertyOf(object, "Audio"));
            EXPECT_FALSE(path.empty()) << "no sound named " << PropertyOf(object, "Audio");
            EXPECT_TRUE(path.empty() || std::filesystem::is_regular_file(path)) << "no sound " << path;
        }
    }

    MinimumLogLevel = LogLevel::Info;
    testing::internal::CaptureStdout();
    SelectedLevelId = levelId;
    const bool switched = data->sceneManager->LoadScene("Game") && RunUntilRunning();
    auto* game = dynamic_cast<Game*>(data->sceneManager->current);
    // Every tenth frame drawn, the first and the last among them: what only drawing loads and warns
    // about (a picture, a shader) is drawn, and the play is the same either way.
    for (int i = 0; switched && i < TenSeconds; ++i)
    {
        Frame(FrameTime, i % 10 == 0 || i == TenSeconds - 1);
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    MinimumLogLevel = 0;
    ASSERT_TRUE(switched);
    ASSERT_NE(game, nullptr);

    EXPECT_EQ(BadLines(printed), std::vector<std::string>{});
    ASSERT_NE(game->player, nullptr);
    const Player& player = *game->player;
    EXPECT_EQ(player.state, PlayerState::Idle) << "standing still, not falling or hanging";
    EXPECT_TRUE(player.GroundHit()) << "a floor under the feet";
    EXPECT_LT(std::abs(player.velocity.y), 1.0f);

    // A boss fights in its arena: linked to the level's manager, whose anchors are all there.
    for (size_t i = 0; i < game->actors->count; ++i)
    {
        if (auto* boss = dynamic_cast<BossParent*>(game->actors->items[i]))
        {
            EXPECT_NE(boss->manager, nullptr) << boss->GetTypeName() << " without its manager";
        }
        if (auto* manager = dynamic_cast<BossFinalManager*>(game->actors->items[i]))
        {
            const std::vector<BossAnchorPoint*> anchors = manager->GetAnchorPoints();
            EXPECT_GE(anchors.size(), 3u);
            EXPECT_EQ(std::count(anchors.begin(), anchors.end(), nullptr), 0);
        }
    }
    // The blood mask covers the whole level, within its maximum size.
    const sf::FloatRect mask = game->bloodMaskRect;
    EXPECT_FALSE(game->bloodMaskCut) << "blood mask " << mask.width << " x " << mask.height << " px";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelPlay, ::testing::ValuesIn(ShippedLevelIds),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

namespace
{
// The acting objects of the shipped levels met by the player, put where a walk would take it.
class ShippedLevelPlayObjects : public ShippedLevelPlay
{
protected:
    Game* Enter(const std::string& levelId)
    {
        SelectedLevelId = levelId;
        if (!data->sceneManager->LoadScene("Game") || !RunUntilRunning())
        {
            return nullptr;
        }
        return dynamic_cast<Game*>(data->sceneManager->current);
    }

    template <typename T>
    T* Named(Game& game, const std::string& name)
    {
        for (size_t i = 0; i < game.actors->count; ++i)
        {
            auto* actor = dynamic_cast<T*>(game.actors->items[i]);
            if (actor && actor->name == name)
            {
                return actor;
            }
        }
        return nullptr;
    }

    static void PutPlayer(Player& player, Vec2 position)
    {
        player.position = position;
        player.SyncBodyTransform();
    }

    /// Frames until done says so, at most seconds of game time; undrawn, since done reads the actors.
    /// A switch's frames are the game's longest (0.1 s): the switches are not what is tested here.
    template <typename Done>
    bool RunUntil(float seconds, Done done)
    {
        // In frames of 1/60 s; a switch's frame counts six.
        for (int left = static_cast<int>(seconds / FrameTime); left > 0;)
        {
            const bool switching = data->sceneManager->state.load() != SceneManager::Running;
            Frame(switching ? 0.1f : FrameTime, false);
            left -= switching ? 6 : 1;
            if (done())
            {
                return true;
            }
        }
        return false;
    }
};
}

// Underground: the trigger before the step makes the checkpoint the active spawn; a fall into the pit
// brings the player back there.
TEST_F(ShippedLevelPlayObjects, UndergroundsCheckpointCatchesAFallIntoThePit)
{
    Game* game = Enter("Underground");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->player, nullptr);
    auto* start = Named<LevelPlayerSpawn>(*game, "Start");
    auto* checkpoint = Named<LevelPlayerSpawn>(*game, "Checkpoint before the pit");
    auto* trigger = Named<ActorTriggerBox>(*game, "Checkpoint trigger");
    auto* pit = Named<ActorTriggerBox>(*game, "Pit");
    ASSERT_TRUE(start && checkpoint && trigger && pit);
    ASSERT_FALSE(checkpoint->isActive);

    PutPlayer(*game->player, trigger->position);
    EXPECT_TRUE(RunUntil(1.0f, [&] { return checkpoint->isActive; })) << "the checkpoint never became active";
    EXPECT_FALSE(start->isActive);

    Player* player = game->player;
    PutPlayer(*player, pit->position);
    EXPECT_TRUE(RunUntil(2.0f, [&] { return player->state == PlayerState::Death; }))
        << "the pit did not kill";
    EXPECT_TRUE(RunUntil(10.0f, [&] {
        return game->player && game->player->state != PlayerState::Death &&
               std::abs(game->player->position.x - checkpoint->position.x) < 60.0f;
    })) << "the player did not come back at the checkpoint";
}

// Underground: the open door at the gallery's end leads back beside the lift, under the tiles.
TEST_F(ShippedLevelPlayObjects, UndergroundsPassageTakesThePlayerBackToTheLift)
{
    Game* game = Enter("Underground");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->player, nullptr);
    auto* passage = Named<ActorTriggerBox>(*game, "Passage to the lift");
    ASSERT_NE(passage, nullptr);
    ASSERT_TRUE(passage->useTransition);

    Player* player = game->player;
    PutPlayer(*player, passage->position);
    EXPECT_TRUE(RunUntil(1.0f, [&] { return passage->transitionActive; })) << "no transition";
    EXPECT_TRUE(RunUntil(3.0f,
                         [&] {
                             return !passage->transitionActive &&
                                    std::abs(player->position.x - passage->desiredPosition.x) < 60.0f;
                         }))
        << "the player is at " << player->position.x << "," << player->position.y;

    // Put down there, the player walks off at its usual pace either way.
    RunUntil(1.0f, [] { return false; });
    for (const sf::Keyboard::Key key : {sf::Keyboard::D, sf::Keyboard::Q})
    {
        const float before = player->position.x;
        input.SetKey(key, true);
        RunUntil(1.0f, [] { return false; });
        input.SetKey(key, false);
        EXPECT_GT(std::abs(player->position.x - before), 150.0f)
            << (key == sf::Keyboard::D ? "right" : "left") << ": from " << before << " to "
            << player->position.x;
    }
}

// Submerged City: the trigger before the east gate leads to the final fight.
TEST_F(ShippedLevelPlayObjects, SubmergedCitysGateLeadsToTheFinalFight)
{
    Game* game = Enter("Submerged City");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->player, nullptr);
    auto* gate = Named<ActorTriggerBox>(*game, "To the last fight");
    ASSERT_NE(gate, nullptr);

    PutPlayer(*game->player, gate->position);
    const auto bossFightRuns = [&] {
        auto* current = dynamic_cast<Game*>(data->sceneManager->current);
        if (SelectedLevelId != "FinalBoss" || !current ||
            data->sceneManager->state.load() != SceneManager::Running)
        {
            return false;
        }
        for (size_t i = 0; i < current->actors->count; ++i)
        {
            if (dynamic_cast<BossParent*>(current->actors->items[i]))
            {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(RunUntil(20.0f, bossFightRuns)) << "level " << SelectedLevelId;
}
