/*
 * Registers a placeable floor collider whose construction and body building are handed unchanged
 * to ActorLevelFloorCollider, so a change there reaches this one too.
 */
#include "States/LevelEditor/Actors/LevelBoxCollider.h"

#include "Miscellaneous/Registry/ActorRegistration.h"

SKARN_REGISTER_ACTOR(LevelBoxCollider, "Ground", "Level/Colliders")

LevelBoxCollider::LevelBoxCollider(GameData* data, Vec2 position) : ActorLevelFloorCollider(data, position) {}

std::string LevelBoxCollider::GetTypeName() { return "LevelBoxCollider"; }

void LevelBoxCollider::CreateBody() { ActorLevelFloorCollider::CreateBody(); }
