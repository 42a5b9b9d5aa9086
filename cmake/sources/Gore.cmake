# Gameplay effects: particle emitters and the limbs a death bursts into.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Effects/LevelParticle.cpp
  Code/States/Game/Actor/Effects/ParticleSystem.cpp
)
