/*
 * Lists folder contents through one shared helper, ListEntries, which filters by kind and sorts.
 * ListFiles and ListFolders are thin calls to it, and ListFilesRecursive combines the two at each
 * level.
 */
#include "Miscellaneous/Core/Folders.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace
{
enum class EntryKind
{
    RegularFile,
    Folder,
};

// The entries of an existing folder of the wanted kind, sorted; a missing folder says so on
// standard error and gives nothing.
std::vector<std::string> ListEntries(const std::string& folder, EntryKind kind, const std::string& extension)
{
    std::vector<std::string> paths;
    if (!std::filesystem::exists(folder))
    {
        std::cerr << "Le dossier n'existe pas : " << folder << '\n';
        return paths;
    }
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    {
        // status() follows links, so a link to a file lists as a file.
        const std::filesystem::file_status status = entry.status();
        // Folders are handled first and skip the extension test, which is why ListFolders can pass
        // an empty one.
        if (kind == EntryKind::Folder)
        {
            if (std::filesystem::is_directory(status))
            {
                paths.push_back(entry.path().string());
            }
            continue;
        }
        if (std::filesystem::is_regular_file(status) &&
            (extension.empty() || entry.path().extension().string() == extension))
        {
            paths.push_back(entry.path().string());
        }
    }
    // directory_iterator gives entries in no specified order.
    std::sort(paths.begin(), paths.end());
    return paths;
}
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension)
{
    return ListEntries(folder, EntryKind::RegularFile, extension);
}

std::vector<std::string> ListFolders(const std::string& folder)
{
    return ListEntries(folder, EntryKind::Folder, "");
}

std::vector<std::string> ListFilesRecursive(const std::string& folder, const std::string& extension)
{
    // Returning here avoids the message ListEntries would print for a missing folder.
    if (!std::filesystem::exists(folder))
    {
        return {};
    }
    // Sorting holds within each folder, not over the whole result: "a/z.png" comes before
    // "a/b/c.png", because the files of "a" are added before its sub-folders are entered.
    std::vector<std::string> paths = ListFiles(folder, extension);
    for (const std::string& subFolder : ListFolders(folder))
    {
        std::vector<std::string> below = ListFilesRecursive(subFolder, extension);
        paths.insert(paths.end(), below.begin(), below.end());
    }
    return paths;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string FileStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }
