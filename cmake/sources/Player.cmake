# The player: its body, data, state machine, contacts, trails, HUD and how a scene makes and revives it.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Player/AfterImageTrail.cpp
  Code/States/Game/Actor/Player/CornerSensors.cpp
)
