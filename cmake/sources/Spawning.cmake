# Where the player and the enemies come from: the spawn points a level holds, the enemy factory, the
# readers of stored spawn records and the respawn after a death.
list(APPEND ENGINE_SOURCES
  Code/States/Game/EnemyFactory.cpp
  Code/States/Game/SpawnRecords.cpp
  Code/States/LevelEditor/Actors/LevelEnemySpawn.cpp
  Code/States/LevelEditor/Actors/LevelPlayerSpawn.cpp
)
