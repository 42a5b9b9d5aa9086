/*
 * Uses the error_code overload, so a failed lookup returns false.
 */
#include "Miscellaneous/Core/Files.h"

#include <filesystem>
#include <system_error>

bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}
