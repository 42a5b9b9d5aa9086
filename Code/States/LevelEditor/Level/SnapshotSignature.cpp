#include "States/LevelEditor/Level/SnapshotSignature.h"

#include "States/LevelEditor/Level/PropertyText.h"
#include "States/LevelEditor/Level/SnapshotJson.h"

namespace
{
const char* Flag(bool value) { return value ? "1" : "0"; }
}

std::string BuildSnapshotSignature(const LevelSnapshot& snapshot)
{
    std::string text;
    text += "nextObj=" + std::to_string(snapshot.nextEditorObjectId);
    text += "|nextHier=" + std::to_string(snapshot.nextHierarchyEntryId);
    text += "|selHier=" + snapshot.selectedHierarchyEntryId;
    for (const ObjectSnapshot& object : snapshot.objects)
    {
        const TransformSnapshot& transform = object.transform;
        text += "|obj:" + object.objectId + ":" + object.typeId + ":" + object.displayName + ":";
        text += FormatFloat(transform.position.x, 6) + "," + FormatFloat(transform.position.y, 6) + ",";
        text += FormatFloat(transform.z, 6) + "," + std::to_string(transform.layer) + ",";
        text += FormatFloat(transform.rotation, 6) + ",";
        text += FormatFloat(transform.size.x, 6) + "," + FormatFloat(transform.size.y, 6);
        for (const PropertySnapshot& property : object.properties)
        {
            text += "#" + property.id + "=" + property.value;
        }
    }
    for (const HierarchyEntry& entry : snapshot.hierarchyEntries)
    {
        text += "|hier:" + entry.id;
        text += std::string(":") + HierarchyEntryTypeText(entry.type);
        text += ":" + entry.name + ":" + entry.parentId + ":" + entry.actorObjectId;
        text += ":" + std::to_string(entry.sortIndex);
        text += std::string(":") + Flag(entry.expanded) + ":" + Flag(entry.visibleInEditor) + ":" +
                Flag(entry.lockedInEditor);
    }
    for (const std::string& id : snapshot.selectedObjectIds)
    {
        text += "|sel:" + id;
    }
    return text;
}
