#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// The generator program's output for one test pass, made once by the CTest test
// "GeneratedGame.Make" (Tests/CMakeLists.txt) before every test that reads it: one run of the
// generator instead of one per test. Tests only read it; a test that lets the game write copies it.
namespace GeneratedGame
{
inline std::filesystem::path Root() { return std::filesystem::path(SKARN_BINARY_DIR) / "TestGenerated"; }

/// The game folder the generator filled ("Assets/..." below it).
inline std::filesystem::path Folder() { return Root() / "Game"; }

/// Written by the fixture once the generator has finished without an error.
inline bool IsMade() { return std::filesystem::exists(Root() / "complete"); }

inline std::string NotMadeMessage()
{
    return "the generated game folder " + Folder().string() +
           " is missing: run the test through CTest, whose GeneratedGame.Make makes it";
}

/// A private copy of the generated folder at target, for a test whose game code writes into it.
inline bool CopyTo(const std::filesystem::path& target)
{
    std::error_code error;
    std::filesystem::create_directories(target, error);
    std::filesystem::copy(
        Folder(), target,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}
}
