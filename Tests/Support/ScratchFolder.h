#pragma once

#include "Miscellaneous/Assets/AssetPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh working folder for the running test, "<prefix>_<test name>" under the tests' working
// folder: emptied and entered on construction, left (back to the previous folder) on destruction.
// The game reads and writes relative to its working folder, so a test sees only what it puts here.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& prefix)
        : previous(std::filesystem::current_path()), path(previous / (prefix + "_" + TestName()))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::current_path(previous, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }

    /// Links the game's generated "Assets" folder in here, so the test reads them without copying
    /// or writing into the game's folder. False when set-up has not generated them.
    [[nodiscard]] bool BorrowGameAssets() const
    {
        const std::filesystem::path assets = std::filesystem::path(SKARN_GAME_DIR) / "Assets";
        std::error_code error;
        std::filesystem::create_directory_symlink(assets, path / "Assets", error);
        return !error && std::filesystem::exists(path / AssetPaths::FontPath(0));
    }

    /// Copies the game's "Data" folder (levels, prefabs, settings) in here, so the test may write to
    /// it. Empty on success, otherwise why it failed.
    [[nodiscard]] std::string CopyGameData() const
    {
        std::error_code error;
        std::filesystem::copy(std::filesystem::path(SKARN_GAME_DIR) / "Data", path / "Data",
                              std::filesystem::copy_options::recursive, error);
        return error ? error.message() : std::string();
    }

private:
    static std::string TestName()
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? info->name() : "none";
        // Parameterised tests are named "Case/0": one folder level, not two.
        for (char& c : name)
        {
            if (c == '/')
            {
                c = '_';
            }
        }
        return name;
    }

    std::filesystem::path previous;
    std::filesystem::path path;
};
