#pragma once

#include <json/reader.h>
#include <json/value.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Shared by the level suites: the committed fixtures, and small file and JSON helpers.

inline std::filesystem::path LevelFixture(const std::string& name)
{
    return std::filesystem::path(SKARN_LEVEL_FIXTURES) / name;
}

/// Writes bytes to path, creating its folder.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The parsed text; a parse failure fails the test.
inline Json::Value JsonOf(const std::string& text)
{
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors << " in " << text;
    return root;
}
