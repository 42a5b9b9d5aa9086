# The player: its body, data, state machine, contacts, trails, HUD and how a scene makes and revives it.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Player/AfterImageTrail.cpp
  Code/States/Game/Actor/Player/CornerSensors.cpp
  Code/States/Game/Actor/Player/Player.cpp
  Code/States/Game/Actor/Player/PlayerAttacks.cpp
  Code/States/Game/Actor/Player/PlayerContacts.cpp
  Code/States/Game/Actor/Player/PlayerFrame.cpp
  Code/States/Game/Actor/Player/PlayerStates.cpp
  Code/States/Game/Actor/Player/PlayerUI.cpp
  Code/States/Game/PlayerSpawning.cpp
)
