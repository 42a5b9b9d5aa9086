#include "States/LevelEditor/Level/FileText.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

bool ReadFileText(const std::string& path, std::string& text)
{
    std::error_code error;
    // A folder opens as a stream on Linux and reads as nothing: that is no level.
    if (std::filesystem::is_directory(path, error))
    {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
    {
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    if (in.bad())
    {
        return false;
    }
    text = std::move(read).str();
    return true;
}
