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

# The rounds enemies fire, the static enemies and the turret, and the turret's laser sight.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Enemy/Projectiles/ProjectileParent.cpp
  Code/States/Game/Actor/Enemy/Projectiles/StandardProjectile.cpp
  Code/States/Game/Actor/Enemy/Projectiles/SniperProjectile.cpp
  Code/States/Game/Actor/Enemy/Projectiles/ShotgunProjectile.cpp
  Code/States/Game/Actor/Enemy/StaticEnemies/StaticEnemyParent.cpp
  Code/States/Game/Actor/Enemy/StaticEnemies/ClassicTurret.cpp
  Code/States/Game/Actor/Effects/LaserBeam.cpp
)
