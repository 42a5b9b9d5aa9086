#pragma once

#include <string>
#include <vector>

// Looking into asset folders. Listed paths are the folder argument joined with each entry's name
// (the platform's separator unless folder already ends with one), sorted by name so every run and
// every machine sees the same order.

/// Regular files directly in folder whose extension (".png", case included) equals extension;
/// an empty extension keeps every regular file. A missing folder prints a line on standard error
/// and gives an empty list; an error while reading an existing folder throws filesystem_error.
[[nodiscard]] std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);

/// Sub-folders directly in folder; a missing folder is handled as by ListFiles.
[[nodiscard]] std::vector<std::string> ListFolders(const std::string& folder);

/// As ListFiles, through all sub-folders: a folder's own files first, then each sub-folder's, depth
/// first. A missing folder gives an empty list without a message.
[[nodiscard]] std::vector<std::string> ListFilesRecursive(const std::string& folder,
                                                          const std::string& extension);

/// The last path element, extension included ("a/b.tar.gz" gives "b.tar.gz").
[[nodiscard]] std::string FileName(const std::string& path);

/// The last path element without its extension ("a/b.tar.gz" gives "b.tar"; ".hidden" stays whole).
[[nodiscard]] std::string FileStem(const std::string& path);
