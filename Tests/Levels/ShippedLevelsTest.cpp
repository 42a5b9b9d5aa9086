/*
 * Loads the levels of a table from their committed JSON files, checks them against what the game
 * and the editor rely on, then regenerates them in a scratch folder and compares bytes. The Check
 * functions work on the loaded snapshot; three of them also build real actors from it, each in a
 * BuiltLevel of its own. An ASSERT inside a Check function ends that function alone, so the ones
 * after it still run on the same level. Positions name the centre of an object, and y grows
 * downwards.
 */
#include "ShippedLevels.h"

#include "Support/DisplayTest.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Camera/PushOutOfBlockers.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistry.h"
#include "States/Game/SnapshotActors.h"
#include "States/Game/SpawnRecords.h"
#include "States/LevelEditor/Actors/ActorTriggerBox.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"
#include "States/LevelEditor/Actors/Interactable/LevelLever.h"
#include "States/LevelEditor/Actors/Interactable/Rope.h"
#include "States/LevelEditor/Actors/LevelKillZone.h"
#include "States/LevelEditor/Actors/LevelPlayerSpawn.h"
#include "States/LevelEditor/Level/LevelFiles.h"
#include "States/LevelEditor/Level/PropertyText.h"
#include "States/LevelEditor/Level/SnapshotJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
const std::string CommittedLevels = std::string(SKARN_GAME_DIR) + "/Data/Levels";

// What a level is expected to hold, stated by hand so that a level that loses its lift or its pit
// fails instead of passing with nothing to check.
struct LevelCase
{
    const char* id;
    const char* file;
    bool hasLift;
    // Kinds 4 and 5 also set how many boss managers CheckBossFights expects: one when listed, none
    // when not.
    std::set<int> enemyKinds;  ///< at least these kinds are spawned
    bool hasPit;               ///< a kill zone lies under a gap in the floor
    bool leadsToLastLevel;     ///< a trigger sends the game to the final boss
};

// A level without a row here is not loaded by these tests; just the comparison of id lists at the
// end of the second test sees it.
const LevelCase Levels[] = {
    {"Underground", "underground.level", true, {0, 1, 2, 3}, true, false},
    {"UnderWater", "underwater.level", true, {0, 1, 2, 3, 4}, false, false},
    {"Submerged City", "submerged_city.level", true, {0, 1, 2, 3}, true, true},
    {"FinalBoss", "finalboss.level", false, {5}, false, false},
};

/// The number after prefix when id is prefix followed by decimal digits only, else -1.
long IdNumber(const std::string& id, const std::string& prefix)
{
    // The size test comes first so that the bare prefix is refused and std::stol never gets an
    // empty text. With prefix "obj_", "obj_12" gives 12, while "obj_", "obj_-3" and "obj_1a" give
    // -1.
    if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0 ||
        id.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
    {
        return -1;
    }
    return std::stol(id.substr(prefix.size()));
}

// Takes the values of the registry's map, not its class name keys, because a snapshot's typeId is
// matched against display names.
std::set<std::string> RegisteredDisplayNames()
{
    std::set<std::string> names;
    for (const auto& [className, displayName] : ActorRegistry::Instance().displayNames)
    {
        names.insert(displayName);
    }
    return names;
}

// Every object of a level built the way the game builds it, in a physics world of the test's own
// and without a scene: the actors belong to the test.
class BuiltLevel
{
public:
    // Objects that yield no actor are skipped, leaving owned shorter than the level's object list.
    // When two objects share an id, owned keeps both actors and byId points to the later one.
    explicit BuiltLevel(const LevelSnapshot& level)
    {
        const b2WorldDef def = b2DefaultWorldDef();
        data.worldId = b2CreateWorld(&def);
        for (const ObjectSnapshot& object : level.objects)
        {
            Actor* actor = CreateActorFromSnapshot(&data, object);
            if (actor)
            {
                owned.emplace_back(actor);
                byId[object.objectId] = actor;
            }
        }
    }
    // Members are destroyed after this body has run, so without the clear the actors would outlive
    // the physics world they were built in.
    ~BuiltLevel()
    {
        owned.clear();
        b2DestroyWorld(data.worldId);
    }
    // A copy would destroy the same world a second time, and the actors were created with the
    // address of this object's data, so a BuiltLevel stays where it was made.
    BuiltLevel(const BuiltLevel&) = delete;
    BuiltLevel& operator=(const BuiltLevel&) = delete;

    GameData data;
    std::vector<std::unique_ptr<Actor>> owned;
    std::map<std::string, Actor*> byId;
};

// Ids must be unique and numbered below the level's counters, so that an id taken from a counter
// cannot repeat an old one. With nextEditorObjectId at 10, obj_1 to obj_9 pass and obj_10 fails.
void CheckIdentities(const LevelSnapshot& level)
{
    const std::set<std::string> displayNames = RegisteredDisplayNames();
    std::set<std::string> objectIds;
    for (const ObjectSnapshot& object : level.objects)
    {
        SCOPED_TRACE(object.objectId + " " + object.displayName);
        EXPECT_TRUE(displayNames.count(object.typeId)) << "not a display name: " << object.typeId;
        EXPECT_TRUE(objectIds.insert(object.objectId).second) << "object id used twice";
        const long number = IdNumber(object.objectId, "obj_");
        // IdNumber gives -1 for a malformed id, so this one bound refuses both bad spelling and
        // obj_0.
        EXPECT_GE(number, 1);
        EXPECT_LT(number, level.nextEditorObjectId);
    }
    std::set<std::string> entryIds;
    for (const HierarchyEntry& entry : level.hierarchyEntries)
    {
        EXPECT_TRUE(entryIds.insert(entry.id).second) << entry.id << " used twice";
        const long number = IdNumber(entry.id, "hier_");
        EXPECT_GE(number, 1) << entry.id;
        EXPECT_LT(number, level.nextHierarchyEntryId) << entry.id;
    }
}

// The position is held twice, as numbers in the transform and as text in a property. They are
// compared as text, so the property must also be spelled the way FormatFloat writes it.
void CheckPositions(const LevelSnapshot& level)
{
    for (const ObjectSnapshot& object : level.objects)
    {
        if (const PropertySnapshot* position = FindPropertySnapshot(object, "Position"))
        {
            EXPECT_EQ(position->value, FormatFloat(object.transform.position.x, 6) + "," +
                                           FormatFloat(object.transform.position.y, 6))
                << object.displayName;
        }
    }
}

void CheckBuiltObjects(const LevelSnapshot& level)
{
    BuiltLevel built(level);
    // Must stop here on a mismatch: byId.at below would throw for an object that gave no actor.
    ASSERT_EQ(built.owned.size(), level.objects.size()) << "an object the game does not build";
    for (const ObjectSnapshot& object : level.objects)
    {
        SCOPED_TRACE(object.displayName);
        Actor& actor = *built.byId.at(object.objectId);
        std::set<std::string> declared;
        std::vector<std::string> linked;
        for (size_t i = 0; i < actor.properties.count; ++i)
        {
            const Property& property = actor.properties.Get(i);
            declared.insert(property.name);
            const PropertySnapshot* stored = FindPropertySnapshot(object, property.name);
            // An absent or empty link means no target, which is allowed, and it leaves no entry in
            // linked.
            if (property.type != Property::ActorLink || !stored || stored->value.empty())
            {
                continue;
            }
            linked.push_back(stored->value);
            const auto target = built.byId.find(stored->value);
            ASSERT_NE(target, built.byId.end()) << property.name << " names no object: " << stored->value;
            if (property.linkKind == Property::InteractableLink)
            {
                EXPECT_NE(dynamic_cast<Interactable*>(target->second), nullptr)
                    << property.name << " needs an interactable object";
            }
        }
        // Catches a stored name the built actor does not declare, which the loop over the actor's
        // own properties cannot see.
        for (const PropertySnapshot& stored : object.properties)
        {
            EXPECT_TRUE(declared.count(stored.id)) << "the object has no property " << stored.id;
        }
        // Order and repeats count: two links to obj_9 need obj_9 listed twice, in the order the
        // actor declares the properties.
        EXPECT_EQ(object.referencedObjectIds, linked);
    }
}

/// Whether point lies strictly inside one of the level's solid blocks (one-way platforms aside).
bool InsideSolid(const LevelSnapshot& level, Vec2 point)
{
    for (const ObjectSnapshot& object : level.objects)
    {
        if (object.typeId != "Floor Collider" && object.typeId != "Ground")
        {
            continue;
        }
        const PropertySnapshot* traversable = FindPropertySnapshot(object, "Traversable");
        // A block without the property counts as solid.
        if (traversable && traversable->value == "1")
        {
            continue;
        }
        const Vec2 centre = object.transform.position;
        const Vec2 half{object.transform.size.x * 0.5f, object.transform.size.y * 0.5f};
        // A block at (100, 50) sized 40 by 20 holds x between 80 and 120 and y between 40 and 60,
        // edges excluded, so a point resting exactly on a floor's top edge is not in the wall.
        if (std::fabs(point.x - centre.x) < half.x && std::fabs(point.y - centre.y) < half.y)
        {
            return true;
        }
    }
    return false;
}

// Offers each object to both spawn readers and lets their return values tell what it is, then
// compares the totals with the level's row.
void CheckSpawns(const LevelCase& c, const LevelSnapshot& level)
{
    std::vector<Vec2> spawns;
    int active = 0;
    int defaults = 0;
    std::vector<Vec2> lifts;
    std::set<int> kinds;
    for (const ObjectSnapshot& object : level.objects)
    {
        Vec2 position;
        bool isActive = false;
        bool isDefault = false;
        if (ReadPlayerSpawnRecord(object, position, isActive, isDefault))
        {
            EXPECT_FALSE(InsideSolid(level, position)) << object.displayName << " stands in a wall";
            spawns.push_back(position);
            active += isActive ? 1 : 0;
            defaults += isDefault ? 1 : 0;
        }
        if (object.typeId == "Lift")
        {
            lifts.push_back(object.transform.position);
        }
        EnemySpawnRecord record;
        if (ReadEnemySpawnRecord(object, record))
        {
            const PropertySnapshot* written = FindPropertySnapshot(object, "Enemy Type");
            ASSERT_NE(written, nullptr) << object.displayName;
            EXPECT_EQ(std::to_string(static_cast<int>(record.type)), written->value) << object.displayName;
            EXPECT_EQ(record.x, object.transform.position.x);
            EXPECT_EQ(record.y, object.transform.position.y);
            kinds.insert(static_cast<int>(record.type));
            // The enemies of one spawn stand from radius left of it to radius right of it.
            const float spread = record.count > 1 ? record.radius : 0.0f;
            // A spawn at x 500 with radius 80 and several enemies is tried at 420, 500 and 580;
            // with a count of one the three points coincide.
            for (const float x : {record.x - spread, record.x, record.x + spread})
            {
                EXPECT_FALSE(InsideSolid(level, {x, record.y})) << object.displayName << " spawns in a wall";
            }
        }
    }
    // The active and the default spawn are counted apart, so they may be one object or two.
    EXPECT_EQ(active, 1);
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(!lifts.empty(), c.hasLift);
    for (const Vec2& lift : lifts)
    {
        for (const Vec2& spawn : spawns)
        {
            // Half-extents around the lift's position, edges included: for a lift at (1000, 500),
            // a spawn at (1050, 660) fails and one at (1051, 500) passes.
            const bool inside = std::fabs(spawn.x - lift.x) <= 50.0f && std::fabs(spawn.y - lift.y) <= 160.0f;
            EXPECT_FALSE(inside) << "a player spawn inside the lift's trigger";
        }
    }
    for (const int kind : c.enemyKinds)
    {
        EXPECT_TRUE(kinds.count(kind)) << "no enemy of kind " << kind;
    }
}

// Returns the first match as a pointer into level, valid while the snapshot's object list is
// unchanged, or null when no object has the id.
const ObjectSnapshot* FindObject(const LevelSnapshot& level, const std::string& objectId)
{
    for (const ObjectSnapshot& object : level.objects)
    {
        if (object.objectId == objectId)
        {
            return &object;
        }
    }
    return nullptr;
}

// Flags are stored as text, and "1" alone counts as set; a missing property reads as false.
bool Flag(const ObjectSnapshot& object, const char* name)
{
    const PropertySnapshot* flag = FindPropertySnapshot(object, name);
    return flag && flag->value == "1";
}

// A mecha spawn has its manager, which reopens the level's lift; the final boss's manager holds
// anchors on the ground (two at least, for its runs), on both walls and in the air.
void CheckBossFights(const LevelCase& c, const LevelSnapshot& level)
{
    int managers = 0;
    int finalManagers = 0;
    for (const ObjectSnapshot& object : level.objects)
    {
        if (object.typeId == "Boss Manager")
        {
            ++managers;
            const PropertySnapshot* lift = FindPropertySnapshot(object, "Lift Required");
            ASSERT_NE(lift, nullptr);
            const ObjectSnapshot* linked = FindObject(level, lift->value);
            ASSERT_NE(linked, nullptr) << "no lift linked";
            EXPECT_EQ(linked->typeId, "Lift");
        }
        if (object.typeId == "Boss Final Manager")
        {
            ++finalManagers;
            int ground = 0;
            int left = 0;
            int right = 0;
            int air = 0;
            // CheckBuiltObjects requires this list to match the actor's filled links, so the
            // anchors can be walked without naming the properties. One anchor can count under
            // several flags, and one linked twice counts twice.
            for (const std::string& id : object.referencedObjectIds)
            {
                const ObjectSnapshot* anchor = FindObject(level, id);
                ASSERT_NE(anchor, nullptr);
                ASSERT_EQ(anchor->typeId, "Boss Anchor Point");
                ground += Flag(*anchor, "Accroche Sol") ? 1 : 0;
                left += Flag(*anchor, "Accroche Gauche") ? 1 : 0;
                right += Flag(*anchor, "Accroche Droite") ? 1 : 0;
                air += Flag(*anchor, "Accroche Air") ? 1 : 0;
            }
            EXPECT_GE(ground, 2);
            EXPECT_GE(left, 1);
            EXPECT_GE(right, 1);
            EXPECT_GE(air, 1);
        }
    }
    EXPECT_EQ(managers, c.enemyKinds.count(4) ? 1 : 0);
    EXPECT_EQ(finalManagers, c.enemyKinds.count(5) ? 1 : 0);
}

struct Rect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // Edges count as inside, unlike in InsideSolid, so a spawn just touching a trigger is
    // reported.
    [[nodiscard]] bool Holds(Vec2 point) const
    {
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }
};

// Values follow Rect's field order. Centre (100, 50) and size (40, 20) give left 80, top 40, right
// 120 and bottom 60.
Rect CentredRect(Vec2 centre, Vec2 size)
{
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, centre.x + size.x * 0.5f,
            centre.y + size.y * 0.5f};
}

/// Left, top, right and bottom of the level's solid blocks taken together.
Rect SolidExtent(const LevelSnapshot& level)
{
    // Starts inside out, so the first block replaces all four sides; a level without blocks keeps
    // left greater than right.
    Rect extent{1e9f, 1e9f, -1e9f, -1e9f};
    for (const ObjectSnapshot& object : level.objects)
    {
        if (object.typeId == "Floor Collider" || object.typeId == "Ground")
        {
            const Rect box = CentredRect(object.transform.position, object.transform.size);
            extent = {std::min(extent.left, box.left), std::min(extent.top, box.top),
                      std::max(extent.right, box.right), std::max(extent.bottom, box.bottom)};
        }
    }
    return extent;
}

/// The built object a stored link names, or null.
Actor* LinkTarget(const BuiltLevel& built, const ObjectSnapshot& object, const char* property)
{
    const PropertySnapshot* stored = FindPropertySnapshot(object, property);
    // A missing property and an id that no built object has both end in null. A dynamic_cast of
    // null is null again, so callers test for a missing target and a wrong class in one step.
    const auto target = stored ? built.byId.find(stored->value) : built.byId.end();
    return target == built.byId.end() ? nullptr : target->second;
}

// Kill zones fill the bottom of gaps in the floor; triggers and levers link along a checkpoint's chain
// (trigger → lever → a spawn that is not the start); no player spawn, nor the place a transition puts
// the player, lies in a trigger or in a wall; Submerged City's far end leads to the last level.
void CheckActingObjects(const LevelCase& c, const LevelSnapshot& level)
{
    BuiltLevel built(level);
    std::vector<Rect> zones;  // every trigger box and kill zone
    std::vector<Vec2> spawns;
    std::vector<Vec2> arrivals;
    int pits = 0;
    int toLastLevel = 0;
    for (const ObjectSnapshot& object : level.objects)
    {
        SCOPED_TRACE(object.displayName);
        Actor* actor = built.byId.at(object.objectId);
        if (auto* spawn = dynamic_cast<LevelPlayerSpawn*>(actor))
        {
            spawns.push_back(spawn->position);
        }
        if (dynamic_cast<LevelLever*>(actor))
        {
            const auto* target = dynamic_cast<LevelPlayerSpawn*>(LinkTarget(built, object, "Linked object"));
            ASSERT_NE(target, nullptr) << "a lever that activates no player spawn";
            EXPECT_FALSE(target->isDefault) << "a checkpoint is not the level's start";
        }
        if (auto* rope = dynamic_cast<Rope*>(actor))
        {
            // Strung where the file says, no thicker than the thickest type: a size the editor would
            // not write makes the chain reach out on its own.
            EXPECT_LE(rope->thickness, 10.0f);
            if (rope->hasSecondAnchor)
            {
                const Vec2 anchor = rope->secondAnchorPos;
                EXPECT_EQ(FormatFloat(anchor.x, 6) + "," + FormatFloat(anchor.y, 6),
                          FindPropertySnapshot(object, "Second Anchor Pos")->value);
            }
        }
        auto* trigger = dynamic_cast<ActorTriggerBox*>(actor);
        if (!trigger)
        {
            continue;
        }
        const Rect box = CentredRect(trigger->position, trigger->size);
        zones.push_back(box);
        // Kill zones are trigger boxes too, so their area is already in zones when the continue
        // below leaves out the link and transition checks.
        if (dynamic_cast<LevelKillZone*>(actor))
        {
            // Solid floor on both sides of its top edge, open above its middle: the bottom of a pit.
            ++pits;
            // One unit outward and one down, because InsideSolid excludes edges: for a zone whose
            // top left corner is (1000, 2000), the floor must hold (999, 2001).
            EXPECT_TRUE(InsideSolid(level, {box.left - 1.0f, box.top + 1.0f})) << "no floor west of the pit";
            EXPECT_TRUE(InsideSolid(level, {box.right + 1.0f, box.top + 1.0f})) << "no floor east of the pit";
            // With a top of 2000 and a bottom of 2100 this samples the middle column at 1400, 1420
            // and so on to 2100, so a block thicker than 20 units across the shaft is found.
            for (float y = box.top - 600.0f; y <= box.bottom; y += 20.0f)
            {
                EXPECT_FALSE(InsideSolid(level, {(box.left + box.right) * 0.5f, y}))
                    << "the pit is covered at " << y;
            }
            continue;
        }
        // A trigger may link nothing, but one that does must reach a lever, which the lever check
        // above carries on to a spawn.
        if (!object.referencedObjectIds.empty())
        {
            EXPECT_NE(dynamic_cast<LevelLever*>(LinkTarget(built, object, "Linked Object")), nullptr)
                << "a trigger activates a lever";
        }
        if (trigger->useTransition)
        {
            // Kept for the end, because zones is complete only after the loop.
            arrivals.push_back(trigger->desiredPosition);
            EXPECT_FALSE(InsideSolid(level, trigger->desiredPosition)) << "a transition into a wall";
        }
        if (trigger->goToLastLevel)
        {
            ++toLastLevel;
            // Reached at the far end: east of every enemy.
            for (const ObjectSnapshot& other : level.objects)
            {
                EnemySpawnRecord record;
                if (ReadEnemySpawnRecord(other, record))
                {
                    // The enemies' outermost reach is x plus radius: with a spawn at 9000 and
                    // radius 200, the trigger must start beyond 9200.
                    EXPECT_GT(box.left, record.x + record.radius)
                        << other.displayName << " is beyond the end";
                }
            }
        }
    }
    EXPECT_EQ(pits > 0, c.hasPit);
    EXPECT_EQ(toLastLevel, c.leadsToLastLevel ? 1 : 0);
    spawns.insert(spawns.end(), arrivals.begin(), arrivals.end());
    for (const Vec2& spawn : spawns)
    {
        for (const Rect& zone : zones)
        {
            EXPECT_FALSE(zone.Holds(spawn))
                << "the player would appear in a trigger at " << spawn.x << "," << spawn.y;
        }
    }
}

// Blockers keep the view inside the level's rock at both ends and above its bottom, and leave the
// start's first screen where it is.
void CheckViewBounds(const LevelSnapshot& level)
{
    BuiltLevel built(level);
    std::vector<BlockerBox> boxes;
    Vec2 start;
    for (const auto& owned : built.owned)
    {
        if (auto* blocker = dynamic_cast<CameraBlocker*>(owned.get()))
        {
            boxes.push_back({blocker->GetBounds(), blocker->active, blocker->blockX, blocker->blockY});
        }
        if (auto* spawn = dynamic_cast<LevelPlayerSpawn*>(owned.get()); spawn && spawn->isDefault)
        {
            start = spawn->position;
        }
    }
    ASSERT_FALSE(boxes.empty());
    const Vec2 view{1920.0f, 1080.0f};
    // The point is the view's centre. A start at (960, 540) shows x 0 to 1920 and y 0 to 1080, and
    // must come back exactly unchanged, so no blocker may shift that screen.
    const Vec2 first = PushOutOfBlockers(start, view, boxes);
    EXPECT_EQ(first.x, start.x);
    EXPECT_EQ(first.y, start.y);

    const Rect rock = SolidExtent(level);
    // Where a camera following the player can aim: at the outer walls and down a pit.
    const Vec2 aims[] = {{rock.left + 600.0f, start.y},
                         {rock.right - 600.0f, start.y},
                         {start.x, rock.bottom},
                         {rock.right - 600.0f, rock.bottom}};
    // Half the view is 960 by 540, so unblocked these aims would show what lies outside the rock:
    // with the left wall at 0, aiming at 600 shows from -360, and the result must be pushed to 960
    // or more. Aiming at the bottom would show 540 below it. The top is not checked.
    for (const Vec2& aim : aims)
    {
        const Rect shown = CentredRect(PushOutOfBlockers(aim, view, boxes), view);
        EXPECT_GE(shown.left, rock.left) << "aiming at " << aim.x << "," << aim.y;
        EXPECT_LE(shown.right, rock.right) << "aiming at " << aim.x << "," << aim.y;
        EXPECT_LE(shown.bottom, rock.bottom) << "aiming at " << aim.x << "," << aim.y;
    }
}

void CheckHierarchy(const LevelSnapshot& level)
{
    std::map<std::string, const HierarchyEntry*> entries;
    for (const HierarchyEntry& entry : level.hierarchyEntries)
    {
        entries[entry.id] = &entry;
    }
    std::set<std::string> objectIds;
    for (const ObjectSnapshot& object : level.objects)
    {
        objectIds.insert(object.objectId);
    }
    std::set<std::string> rowed;
    for (const HierarchyEntry& entry : level.hierarchyEntries)
    {
        SCOPED_TRACE(entry.id);
        if (!entry.parentId.empty())
        {
            EXPECT_TRUE(entries.count(entry.parentId)) << "missing parent " << entry.parentId;
        }
        // Walking up never comes back to the entry, and ends within as many steps as there are rows.
        std::string up = entry.parentId;
        // A parent that is not found ends the walk, having been reported above. The first ASSERT
        // stops a loop through this entry; the step limit stops a loop higher up, as when C hangs
        // under A while A and B are each other's parents, since that walk never meets C. With
        // EXPECT instead, such a walk would not end.
        for (size_t steps = 0; !up.empty() && entries.count(up); ++steps)
        {
            ASSERT_NE(up, entry.id) << "its own ancestor";
            ASSERT_LE(steps, entries.size());
            up = entries.at(up)->parentId;
        }
        if (entry.type == HierarchyEntryType::Actor)
        {
            EXPECT_TRUE(objectIds.count(entry.actorObjectId)) << "a row for no object";
            EXPECT_TRUE(rowed.insert(entry.actorObjectId).second) << "two rows for one object";
        }
    }
    // Compared as whole sets, so an object without a row fails here, although no entry in the loop
    // above could show it.
    EXPECT_EQ(rowed, objectIds) << "every object has its row";
}
}

// Each committed level loads through its JSON form and holds what the game and the editor rely on.
TEST(ShippedLevels, AreValid)
{
    SKIP_WITHOUT_DISPLAY();  // sprites and lifts load pictures when built
    const ScratchFolder scratch("ShippedLevels");
    ASSERT_TRUE(scratch.BorrowGameAssets()) << "run set-up first";
    for (const LevelCase& c : Levels)
    {
        SCOPED_TRACE(c.id);
        // The ASSERTs in this body end the whole test, so the levels after a file that does not
        // load are not checked.
        ASSERT_EQ(GetLevelFilePath(c.id, CommittedLevels), CommittedLevels + "/" + c.file);
        Json::Value document;
        ASSERT_TRUE(ParseJsonText(ReadWholeFile(CommittedLevels + "/" + c.file), document));
        ASSERT_EQ(document["format"].asString(), "kesver_level");
        EXPECT_EQ(document["levelId"].asString(), c.id);
        LevelSnapshot level;
        ASSERT_TRUE(LoadLevelSnapshot(c.id, level, CommittedLevels));

        // Identities come first because repeated ids would hide actors in byId. CheckBuiltObjects
        // in turn reports an unbuilt object before CheckActingObjects looks it up with at, which
        // would throw.
        CheckIdentities(level);
        CheckPositions(level);
        CheckBuiltObjects(level);
        CheckSpawns(c, level);
        CheckBossFights(c, level);
        CheckActingObjects(c, level);
        CheckViewBounds(level);
        CheckHierarchy(level);
    }
}

TEST(ShippedLevels, TheAuthoringProgramReproducesTheCommittedFiles)
{
    const ScratchFolder scratch("ShippedLevelsAuthor");
    const std::string folder = (scratch.Path() / "Levels").string();
    ASSERT_TRUE(WriteShippedLevels(folder));
    for (const LevelCase& c : Levels)
    {
        SCOPED_TRACE(c.id);
        // Not compared with EXPECT_EQ: a difference would print two whole level files.
        const std::string written = ReadWholeFile(folder + "/" + c.file);
        // Two empty texts would compare equal, so an empty file is refused first.
        EXPECT_FALSE(written.empty());
        EXPECT_TRUE(written == ReadWholeFile(CommittedLevels + "/" + c.file))
            << c.file
            << " differs: run build/bin/LevelAuthor from the repository's root and commit the levels";
    }
    // Finds a level present in one folder and not in the other, which the loop over the table
    // cannot see.
    EXPECT_EQ(ListLevelIds(folder), ListLevelIds(CommittedLevels)) << "no other level is shipped";
}
