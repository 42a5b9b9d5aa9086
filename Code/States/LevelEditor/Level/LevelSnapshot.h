#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <string>
#include <vector>

// Plain records of a level as the editor captures it and the game builds it: the contract between
// live actors and the level and prefab files. No behaviour and no pointers; copies are independent.

/// Where an actor is and how big it is.
struct TransformSnapshot
{
    Vec2 position;            ///< pixels, y down
    float z = 0.0f;           ///< depth: order inside the layer
    int layer = 0;            ///< draw layer, -11..5 for captured actors
    float rotation = 0.0f;    ///< degrees
    Vec2 size{32.0f, 32.0f};  ///< pixels

    bool operator==(const TransformSnapshot&) const = default;
};

/// One editable property of an actor, by name, with its value in the property text form.
struct PropertySnapshot
{
    std::string id;
    std::string value;

    bool operator==(const PropertySnapshot&) const = default;
};

/// One actor.
struct ObjectSnapshot
{
    std::string objectId;  ///< unique within its level; link properties store it
    std::string typeId;    ///< the type name a loader creates the actor from
    std::string displayName;
    TransformSnapshot transform;
    std::vector<PropertySnapshot> properties;  ///< in the actor's property order
    /// Non-empty ids named by the link properties, in property order, repeats kept. Written beside
    /// the links for readers of the file; restoring links uses the properties alone.
    std::vector<std::string> referencedObjectIds;

    bool operator==(const ObjectSnapshot&) const = default;
};

enum class HierarchyEntryType : int
{
    Actor = 0,  ///< the row stands for one actor
    Folder = 1,
    Group = 2,
};

/// One row of the editor's hierarchy.
struct HierarchyEntry
{
    std::string id;
    HierarchyEntryType type = HierarchyEntryType::Actor;
    std::string name;
    std::string parentId;       ///< "" for a top-level row
    std::string actorObjectId;  ///< for an actor row, the objectId of its actor
    int sortIndex = 0;          ///< position among the rows of the same parent
    bool expanded = true;
    bool visibleInEditor = true;
    bool lockedInEditor = false;

    bool operator==(const HierarchyEntry&) const = default;
};

/// A whole level as the editor holds it.
struct LevelSnapshot
{
    std::vector<ObjectSnapshot> objects;
    std::vector<HierarchyEntry> hierarchyEntries;
    std::vector<std::string> selectedObjectIds;
    std::string selectedHierarchyEntryId;
    int nextEditorObjectId = 1;  ///< next number for a new object id
    int nextHierarchyEntryId = 1;

    bool operator==(const LevelSnapshot&) const = default;
};

/// A saved group of objects with their hierarchy rows.
struct PrefabData
{
    std::string name;
    /// true: object positions are offsets from the prefab's centre; false: level positions.
    bool usesLocalCoordinates = false;
    std::vector<ObjectSnapshot> objects;
    std::vector<HierarchyEntry> hierarchyEntries;

    bool operator==(const PrefabData&) const = default;
};
