/*
 * Pins down the text BuildSnapshotSignature makes from a LevelSnapshot: its parts, their order and
 * their precision. One sample level feeds both tests; the first compares its whole signature with
 * a literal, the second applies one edit per table row and checks whether the signature moves.
 * Changing the sample means adjusting both the literal and the edits, which index its objects,
 * properties and rows directly.
 */
#include "States/LevelEditor/Level/SnapshotSignature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Holds two objects, two hierarchy rows and two selected ids, so that a change in their order can
// show. It returns by value, which lets a caller edit its level freely.
LevelSnapshot SampleLevel()
{
    LevelSnapshot level;
    level.nextEditorObjectId = 3;
    level.nextHierarchyEntryId = 12;
    level.selectedHierarchyEntryId = "hier_2";
    level.objects.push_back({"obj_1",
                             "Lever",
                             "Lever 1",
                             {{0.1f, -2.0f}, 1.5f, -3, 90.0f, {64.0f, 48.0f}},
                             {{"Linked object", "obj_2"}, {"Is Activated", "1"}},
                             {"obj_2"}});
    // The empty transform takes its defaults, which the signature shows as zeros with a size of 32
    // by 32.
    level.objects.push_back({"obj_2", "Lift", "Lift", {}, {}, {}});
    level.hierarchyEntries.push_back(
        {"hier_1", HierarchyEntryType::Folder, "Props", "", "", 4, true, false, true});
    level.hierarchyEntries.push_back(
        {"hier_2", HierarchyEntryType::Actor, "Lever 1", "hier_1", "obj_1", 0, false, true, false});
    level.selectedObjectIds = {"obj_1", "obj_2"};
    return level;
}

TEST(SnapshotSignatureTest, ListsEveryPartInItsOrder)
{
    EXPECT_EQ(BuildSnapshotSignature(LevelSnapshot()), "nextObj=1|nextHier=1|selHier=");
    // Floats print with six decimals, so 0.1f gives 0.100000, while the layer and the flags print
    // as integers. Empty ids keep their colons, hence "Props:::4" for the folder without parent or
    // object.
    EXPECT_EQ(BuildSnapshotSignature(SampleLevel()),
              "nextObj=3|nextHier=12|selHier=hier_2"
              "|obj:obj_1:Lever:Lever 1:0.100000,-2.000000,1.500000,-3,90.000000,64.000000,48.000000"
              "#Linked object=obj_2#Is Activated=1"
              "|obj:obj_2:Lift:Lift:0.000000,0.000000,0.000000,0,0.000000,32.000000,32.000000"
              "|hier:hier_1:folder:Props:::4:1:0:1"
              "|hier:hier_2:actor:Lever 1:hier_1:obj_1:0:0:1:0"
              "|sel:obj_1|sel:obj_2");
}

TEST(SnapshotSignatureTest, EveryEditChangesItAndDriftBelowSixDecimalsDoesNot)
{
    const std::string original = BuildSnapshotSignature(SampleLevel());
    struct Edit
    {
        const char* name;
        std::function<void(LevelSnapshot&)> apply;
        bool changes;
    };
    // 0.1000001 still prints as 0.100000, but 0.100002 shows in the last digit. Clearing the
    // references counts as no change because the signature leaves them out.
    const Edit edits[] = {
        {"position drift", [](LevelSnapshot& l) { l.objects[0].transform.position.x = 0.1000001f; }, false},
        {"size drift", [](LevelSnapshot& l) { l.objects[0].transform.size.y = 48.0000001f; }, false},
        {"references", [](LevelSnapshot& l) { l.objects[0].referencedObjectIds.clear(); }, false},
        {"position", [](LevelSnapshot& l) { l.objects[0].transform.position.x = 0.100002f; }, true},
        {"layer", [](LevelSnapshot& l) { l.objects[0].transform.layer = 0; }, true},
        {"rotation", [](LevelSnapshot& l) { l.objects[0].transform.rotation = 0.0f; }, true},
        {"z", [](LevelSnapshot& l) { l.objects[0].transform.z = 2.0f; }, true},
        {"property value", [](LevelSnapshot& l) { l.objects[0].properties[1].value = "0"; }, true},
        {"property order",
         [](LevelSnapshot& l) { std::swap(l.objects[0].properties[0], l.objects[0].properties[1]); }, true},
        {"object order", [](LevelSnapshot& l) { std::swap(l.objects[0], l.objects[1]); }, true},
        {"display name", [](LevelSnapshot& l) { l.objects[1].displayName = "Lift 2"; }, true},
        {"row lock", [](LevelSnapshot& l) { l.hierarchyEntries[0].lockedInEditor = false; }, true},
        {"row kind", [](LevelSnapshot& l) { l.hierarchyEntries[0].type = HierarchyEntryType::Group; }, true},
        {"row parent", [](LevelSnapshot& l) { l.hierarchyEntries[1].parentId = ""; }, true},
        {"selection", [](LevelSnapshot& l) { l.selectedObjectIds.pop_back(); }, true},
        {"selected row", [](LevelSnapshot& l) { l.selectedHierarchyEntryId = "hier_1"; }, true},
        {"counter", [](LevelSnapshot& l) { l.nextEditorObjectId = 4; }, true},
    };
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(edit.name);
        // A fresh sample per row keeps edits from adding up.
        LevelSnapshot level = SampleLevel();
        edit.apply(level);
        EXPECT_EQ(BuildSnapshotSignature(level) != original, edit.changes);
    }
}
}
