# The combat roles (what can be hit, what hits) and the level's floor and box colliders.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Damager.cpp
  Code/States/Game/Actor/Enemy/EnemyParent.cpp
  Code/States/Game/Actor/ITargetable.cpp
  Code/States/LevelEditor/Actors/ActorLevelFloorCollider.cpp
  Code/States/LevelEditor/Actors/LevelBoxCollider.cpp
)
