#pragma once

#include "BenchmarkStage.h"

#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"
#include "States/LevelEditor/Level/LevelFiles.h"

#include <filesystem>
#include <string>
#include <system_error>

// A level record as the editor writes one: "obj_<number>", named after its type.
inline ObjectSnapshot LevelRecord(int number, const std::string& typeId, Vec2 at, Vec2 size)
{
    ObjectSnapshot object;
    object.objectId = "obj_" + std::to_string(number);
    object.typeId = typeId;
    object.displayName = typeId + " " + std::to_string(number);
    object.transform.position = at;
    object.transform.size = size;
    return object;
}

// The stage's manager with the real game scene beside its own, set to play levelId from the working
// folder (the game's own, where scripts/bench.sh runs, holds the shipped levels).
class GameStage
{
public:
    explicit GameStage(const std::string& levelId)
    {
        stage.manager->AddScene<Game>("Game");
        game = static_cast<Game*>(stage.manager->scenes.at("Game"));
        SelectedLevelId = levelId;
    }
    ~GameStage()
    {
        if (entered)
        {
            Leave();
        }
        stage.manager->current = stage.scene;
        SelectedLevelId.clear();
    }
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    void Enter()
    {
        stage.manager->current = game;
        game->OnEnter();
        entered = true;
    }
    void Leave()
    {
        game->OnExit();
        entered = false;
    }

    BenchmarkStage stage{"Stage", 2024u, true};
    Game* game = nullptr;  ///< owned by the stage's manager
    bool entered = false;
};

// A game stage playing a level written to a scratch folder (named folderName, under the system's
// temporary folder) that links to the game's Assets; the game's own folder is left alone. Made from
// the game's folder.
class LevelStage : public GameStage
{
public:
    LevelStage(const std::string& folderName, const std::string& levelId, const LevelSnapshot& level)
        : GameStage(levelId), previous(std::filesystem::current_path()),
          folder(std::filesystem::temp_directory_path() / folderName)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
        fs::create_directory_symlink(fs::absolute("Assets"), folder / "Assets", error);
        fs::current_path(folder, error);
        isReady = !error && SaveLevelSnapshot(levelId, level);
    }
    /// The level leaves before the folder it was read from.
    ~LevelStage()
    {
        if (entered)
        {
            Leave();
        }
        std::error_code error;
        std::filesystem::current_path(previous, error);
        std::filesystem::remove_all(folder, error);
    }
    /// Skips the benchmark with the reason when the level could not be written; false then.
    bool ReadyFor(benchmark::State& state) const
    {
        if (!isReady)
        {
            state.SkipWithError("cannot write the level or link the game's Assets (run from Game/)");
        }
        return isReady;
    }

    std::filesystem::path previous;
    std::filesystem::path folder;
    bool isReady = false;
};
