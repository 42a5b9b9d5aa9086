#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <functional>
#include <string>
#include <unordered_map>

class Actor;
struct GameData;

/// Makes one actor of a class at a position in pixels. The actor already belongs to the current
/// scene (the Actor constructor adds it), so the caller does not delete it.
using ActorFactory = std::function<Actor*(GameData*, Vec2)>;

// The actor classes a level can contain, keyed by exact class name. Filled by the placeable
// classes' own registrations during static initialisation, before main; read-only afterwards, so
// the level loader and the editor's palette read it without locks, also from the switch task.
class ActorRegistry
{
public:
    std::unordered_map<std::string, ActorFactory> factories;
    std::unordered_map<std::string, std::string>
        categories;  ///< folders joined by "/", e.g. "Level/Colliders"
    std::unordered_map<std::string, std::string> displayNames;  ///< the editor's palette name and type id

    /// The process's registry, built on the first call, whichever static initialiser makes it.
    static ActorRegistry& Instance();

    /// Adds the class or overwrites its three entries: registering a class again (once per file
    /// that registers it) leaves one entry with the last values.
    void Register(const std::string& className, ActorFactory factory, std::string displayName,
                  std::string category);
};
