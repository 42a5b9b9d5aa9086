/*
 * Checks that a level record of type "Elevator" goes through CreateActorFromSnapshot and comes
 * back as an actor that keeps its recorded position but has no properties, no valid body and no
 * motion.
 */
#include "States/LevelEditor/Actors/Elevator.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/SnapshotActors.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <gtest/gtest.h>

#include <memory>

// A level record naming the placeholder makes it again at its place, and it does nothing there.
TEST(ElevatorTest, LevelRecordMakesAnInertPlaceholderAtItsPosition)
{
    GameData data;
    b2WorldDef def = b2DefaultWorldDef();
    data.worldId = b2CreateWorld(&def);

    ObjectSnapshot record;
    record.objectId = "obj_4";
    record.typeId = "Elevator";
    record.displayName = "Elevator";
    record.transform.position = {640.0f, -96.0f};
    std::unique_ptr<Actor> actor(CreateActorFromSnapshot(&data, record));

    // The factory hands back a base pointer, so the cast proves the concrete type; ownership stays
    // with the unique_ptr.
    auto* elevator = dynamic_cast<Elevator*>(actor.get());
    ASSERT_NE(elevator, nullptr);
    EXPECT_EQ(elevator->GetTypeName(), "Elevator");
    EXPECT_EQ(elevator->position, (Vec2{640.0f, -96.0f}));
    EXPECT_EQ(elevator->properties.count, 0);
    EXPECT_FALSE(b2Body_IsValid(elevator->body));
    EXPECT_EQ(dynamic_cast<Interactable*>(actor.get()), nullptr) << "no link can reach it";

    elevator->Update(1.0f / 60.0f);
    EXPECT_EQ(elevator->position, (Vec2{640.0f, -96.0f}));
    // The actor is deleted first, so its destructor runs while the physics world still exists.
    actor.reset();
    b2DestroyWorld(data.worldId);
}
