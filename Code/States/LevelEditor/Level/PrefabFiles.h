#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <filesystem>
#include <string>

// Prefab files of the editor's library: "<folder>/<relative path>.json", one "vesker_prefab_data"
// JSON document each. The relative path ("walls/brick_wall") is used as given; the content browser
// sanitises new names. Files of the older ".vesker_prefab" extension, JSON or tab-separated text,
// are still read and are moved to ".json" the first time they are loaded. Every routine takes the
// library folder so tests can point it elsewhere. No routine here logs or throws.

inline constexpr const char* PrefabsFolder = "Data/LevelEditorPrefabs";
inline constexpr const char* PrefabExtension = ".json";
inline constexpr const char* OldPrefabExtension = ".vesker_prefab";

/// "<folder>/<relativePath><extension>".
[[nodiscard]] std::string GetPrefabFilePath(const std::string& relativePath, const char* extension,
                                            const std::string& folder = PrefabsFolder);

/// The ".json" file when it exists, else the ".vesker_prefab" file when that exists, else the
/// ".json" path (the file to create).
[[nodiscard]] std::filesystem::path ResolvePrefabFilePath(const std::string& relativePath,
                                                          const std::string& folder = PrefabsFolder);

/// As ResolvePrefabFilePath, but an old file without a ".json" twin is first moved to ".json"; when
/// the move fails the old path is returned and the file is read from there.
[[nodiscard]] std::filesystem::path ResolvePrefabFilePathMigrating(const std::string& relativePath,
                                                                   const std::string& folder = PrefabsFolder);

/// Writes the prefab document to the ".json" file, creating the library folder but no folder below
/// it. The old file is replaced only by a complete new one; true only when all of it succeeded. An
/// old ".vesker_prefab" twin stays on disk and is no longer found.
[[nodiscard]] bool SavePrefabFile(const std::string& relativePath, const PrefabData& prefab,
                                  const std::string& folder = PrefabsFolder);

/// True when a prefab with at least one object was read (out then holds it; an empty prefab leaves
/// what was read in out and gives false). An empty or missing name becomes relativePath. False with
/// out untouched when the file cannot be read or the document holds members JsonCpp cannot convert.
[[nodiscard]] bool LoadPrefabFile(const std::string& relativePath, PrefabData& out,
                                  const std::string& folder = PrefabsFolder);
