# Gameplay effects: particle emitters and the limbs a death bursts into.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Effects/LevelParticle.cpp
  Code/States/Game/Actor/Effects/Limbs.cpp
  Code/States/Game/Actor/Effects/LimbsEmetter.cpp
  Code/States/Game/Actor/Effects/LimbSpawner.cpp
  Code/States/Game/Actor/Effects/ParticleSystem.cpp
)
