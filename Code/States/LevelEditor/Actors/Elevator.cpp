#include "States/LevelEditor/Actors/Elevator.h"

#include "Miscellaneous/Registry/ActorRegistration.h"

SKARN_REGISTER_ACTOR(Elevator, "Elevator", "Level/Interactables")

Elevator::Elevator(GameData* data, Vec2 position) : Actor(data, position) {}

std::string Elevator::GetTypeName() { return "Elevator"; }
