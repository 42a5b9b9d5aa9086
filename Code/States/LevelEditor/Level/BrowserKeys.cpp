#include "States/LevelEditor/Level/BrowserKeys.h"

namespace
{
// The rest after prefix (case-sensitive), or "" when key does not start with it.
std::string RestAfter(const std::string& key, const std::string& prefix)
{
    return key.starts_with(prefix) ? key.substr(prefix.size()) : std::string();
}
}

std::string ParsePrefabFolderKey(const std::string& key) { return RestAfter(key, PrefabFolderKeyPrefix); }

std::string ParseActorFolderKey(const std::string& key) { return RestAfter(key, ActorFolderKeyPrefix); }

std::string MakeActorFilterKey(const std::string& value) { return ActorFilterKeyPrefix + value; }

std::string ParseActorFilterKey(const std::string& key) { return RestAfter(key, ActorFilterKeyPrefix); }
