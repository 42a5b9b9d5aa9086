# The walking enemies (their family and its two robots) and the flying drone; the enemy base sits with
# the combat roles.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Enemy/GroundEnemies/GroundEnemyParent.cpp
  Code/States/Game/Actor/Enemy/GroundEnemies/GroundEnemyStates.cpp
  Code/States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.cpp
  Code/States/Game/Actor/Enemy/GroundEnemies/RedRobot.cpp
  Code/States/Game/Actor/Enemy/FlyingEnemies/FlyingEnemyParent.cpp
  Code/States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.cpp
)
