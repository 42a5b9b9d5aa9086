#pragma once

#include <string>

// Keys that name rows of the editor's content browser: a prefix and the row's path or value.

inline constexpr const char* PrefabFolderKeyPrefix = "prefab-folder:";
inline constexpr const char* ActorFolderKeyPrefix = "actor-folder:";
inline constexpr const char* ActorFilterKeyPrefix = "actor-filter:";

/// The prefab folder's path below the library folder, "/" separated; "" for any other key.
[[nodiscard]] std::string ParsePrefabFolderKey(const std::string& key);
/// The actor palette's category path; "" for any other key.
[[nodiscard]] std::string ParseActorFolderKey(const std::string& key);
[[nodiscard]] std::string MakeActorFilterKey(const std::string& value);
/// The filter value; "" for any other key.
[[nodiscard]] std::string ParseActorFilterKey(const std::string& key);
