/*
 * Turns live actors into level records, builds second copies from those records and checks what
 * survives the trip. Record writes each property as text, Build makes an actor from one record,
 * and ResolveSnapshotReferences connects the copies by object id once they all exist. Originals
 * and copies live side by side in the same world, so a link can be checked for pointing at the
 * copy and not at the original.
 */
#include "Interactables/InteractableStage.h"

#include "States/Game/SnapshotActors.h"
#include "States/LevelEditor/Actors/Interactable/LevelLever.h"
#include "States/LevelEditor/Actors/LevelDoor.h"
#include "States/LevelEditor/Actors/LevelPlayerSpawn.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <map>
#include <string>
#include <vector>

// Doors and levers written to level records and built again the way the game loads a level: values
// with their listeners, ApplyProperties, then the links.
class LevelLoadTest : public InteractableStageTest
{
protected:
    // The caller chooses the type id instead of taking it from the actor, so a record can carry a
    // name such as "lever" or "Player Spawn". The object id doubles as the display name.
    static ObjectSnapshot Record(Actor* actor, const std::string& id, const std::string& type)
    {
        ObjectSnapshot object;
        object.objectId = id;
        object.typeId = type;
        object.displayName = id;
        object.transform.position = actor->position;
        object.transform.rotation = actor->GetRotation();
        object.transform.size = actor->GetSize();
        for (size_t i = 0; i < actor->properties.count; ++i)
        {
            const Property& property = actor->properties.Get(i);
            object.properties.push_back({property.name, PropertyValueToText(property)});
        }
        return object;
    }
    Actor* Build(const ObjectSnapshot& object)
    {
        Actor* actor = CreateActorFromSnapshot(&data, object);
        // The fixture takes ownership of the raw pointer here.
        actors.emplace_back(actor);
        return actor;
    }
};

// The door keeps its state, its collider flag and its unused "Move Speed"; the lever's stored
// activation is applied before its link exists, so loading forwards nothing, and the restored link
// listens to the new target and relays.
TEST_F(LevelLoadTest, DoorAndLeverComeBackWithTheirStateAndLinks)
{
    LevelDoor* door = Make<LevelDoor>(Vec2{300.0f, 200.0f});
    // These values differ from a new door's (closed, speed 128, 64 x 128), so one lost in loading
    // would show.
    door->isOpen = true;
    door->moveSpeed = 10.0f;
    door->size = {80.0f, 160.0f};
    LevelPlayerSpawn* spawn = Make<LevelPlayerSpawn>(Vec2{500.0f, 200.0f});
    LevelLever* lever = Make<LevelLever>(Vec2{100.0f, 200.0f});
    lever->isActivated = true;
    lever->interactionRadius = 100.0f;
    // Must equal the id of the spawn's record, which is the key it is found under in the map.
    spawn->objectId = "obj_2";
    lever->linkedObject = spawn;
    const std::vector<ObjectSnapshot> records = {Record(door, "obj_1", "LevelDoor"),
                                                 Record(spawn, "obj_2", "Player Spawn"),
                                                 Record(lever, "obj_3", "lever")};

    std::map<std::string, Actor*> built;
    for (const ObjectSnapshot& record : records)
    {
        built[record.objectId] = Build(record);
    }
    // A missing id yields null from the map and null from the cast, which the assertions below
    // report.
    auto* newDoor = dynamic_cast<LevelDoor*>(built["obj_1"]);
    auto* newSpawn = dynamic_cast<LevelPlayerSpawn*>(built["obj_2"]);
    auto* newLever = dynamic_cast<LevelLever*>(built["obj_3"]);
    ASSERT_NE(newDoor, nullptr);
    ASSERT_NE(newSpawn, nullptr);
    ASSERT_NE(newLever, nullptr);

    EXPECT_TRUE(newDoor->isOpen);
    EXPECT_TRUE(newDoor->hasCollider);
    EXPECT_EQ(newDoor->moveSpeed, 10.0f);
    EXPECT_EQ(newDoor->GetSize(), Vec2(80.0f, 160.0f));
    EXPECT_TRUE(ShapesOf(newDoor->body).empty()) << "open: no box";

    EXPECT_TRUE(newLever->isActivated);
    // The bounds reach one radius to each side: 2 * 100 = 200.
    EXPECT_EQ(newLever->GetBounds().width, 200.0f);
    EXPECT_EQ(newLever->linkedObject, nullptr) << "links come after the values";
    EXPECT_FALSE(newSpawn->isActive) << "loading forwarded nothing";

    ResolveSnapshotReferences(records, built);
    EXPECT_EQ(newLever->linkedObject, newSpawn);
    EXPECT_EQ(newLever->subscribedActor, newSpawn);
    // A count of two would mean the lever had subscribed twice.
    EXPECT_EQ(newSpawn->linkChanged.listeners.size(), 1u);
    // Connecting an already activated lever does not pass its state on; that takes the Interact
    // below.
    EXPECT_FALSE(newSpawn->isActive);
    newLever->Interact();
    EXPECT_TRUE(newSpawn->isActive);
    EXPECT_FALSE(spawn->isActive) << "the old target is not the new lever's";
}
