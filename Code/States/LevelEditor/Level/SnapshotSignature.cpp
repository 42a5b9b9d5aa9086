/*
 * Flattens a snapshot into one string: the id counters and the selected hierarchy entry, then the
 * objects with their properties, the hierarchy entries and the selected object ids. Lists are
 * taken in stored order, so the same objects rearranged give a different signature.
 */
#include "States/LevelEditor/Level/SnapshotSignature.h"

#include "States/LevelEditor/Level/PropertyText.h"
#include "States/LevelEditor/Level/SnapshotJson.h"

namespace
{
const char* Flag(bool value) { return value ? "1" : "0"; }

// Appends each part in turn, without the temporaries that chains of "+" build.
template <typename... Parts>
void Append(std::string& text, const Parts&... parts)
{
    (text.append(parts), ...);
}
}

std::string BuildSnapshotSignature(const LevelSnapshot& snapshot)
{
    std::string text;
    // The counters take part, so a snapshot that differs only in its next id has another
    // signature.
    Append(text, "nextObj=", std::to_string(snapshot.nextEditorObjectId),
           "|nextHier=", std::to_string(snapshot.nextHierarchyEntryId),
           "|selHier=", snapshot.selectedHierarchyEntryId);
    for (const ObjectSnapshot& object : snapshot.objects)
    {
        const TransformSnapshot& transform = object.transform;
        Append(text, "|obj:", object.objectId, ":", object.typeId, ":", object.displayName, ":");
        // Six decimals set what counts as a change: 0.5 and 0.5000001 both become "0.500000".
        Append(text, FormatFloat(transform.position.x, 6), ",", FormatFloat(transform.position.y, 6), ",",
               FormatFloat(transform.z, 6), ",", std::to_string(transform.layer), ",",
               FormatFloat(transform.rotation, 6), ",", FormatFloat(transform.size.x, 6), ",",
               FormatFloat(transform.size.y, 6));
        for (const PropertySnapshot& property : object.properties)
        {
            Append(text, "#", property.id, "=", property.value);
        }
    }
    for (const HierarchyEntry& entry : snapshot.hierarchyEntries)
    {
        Append(text, "|hier:", entry.id, ":", HierarchyEntryTypeText(entry.type), ":", entry.name, ":",
               entry.parentId, ":", entry.actorObjectId, ":", std::to_string(entry.sortIndex), ":",
               Flag(entry.expanded), ":", Flag(entry.visibleInEditor), ":", Flag(entry.lockedInEditor));
    }
    // Selecting another object is enough to change the signature, even when no object was altered.
    for (const std::string& id : snapshot.selectedObjectIds)
    {
        Append(text, "|sel:", id);
    }
    return text;
}
