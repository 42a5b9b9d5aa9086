#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// A file's bytes as they are now; empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}
