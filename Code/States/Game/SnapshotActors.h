#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <map>
#include <string>
#include <vector>

class Actor;
struct GameData;

// How the game scene turns the records of a level file into live actors: the type from the actor
// registry, then identity, transform and property values, then the links between the new actors.

/// The registered class name for a stored type id: the id itself when it is a class name (exact),
/// else the class whose display name matches ignoring ASCII case; "" when neither.
[[nodiscard]] std::string ResolveActorTypeName(const std::string& typeId);

/// Builds one actor from its record in the current scene (which owns it): identity, transform (layer
/// clamped to the scene's bands, rotation before size), every stored value but links with its
/// listeners, ApplyProperties, then the body moved to the stored position. Null, with a warning,
/// for a type no registered class answers to.
Actor* CreateActorFromSnapshot(GameData* data, const ObjectSnapshot& object);

/// The second pass: every stored link of every record points at the actor now standing for the
/// linked id (null when there is none), and its listeners run. actors maps stored object ids to the
/// actors built for them (borrowed).
void ResolveSnapshotReferences(const std::vector<ObjectSnapshot>& objects,
                               const std::map<std::string, Actor*>& actors);
