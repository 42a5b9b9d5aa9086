# The bosses: their base and health bar, the arena markers (managers and anchors), and the level
# objects and screens a fight's end reaches (the lift beside its elevator placeholder, the credits roll).
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Enemy/Boss/BossParent.cpp
  Code/States/Game/Actor/Enemy/Boss/BossUI.cpp
  Code/States/Game/Actor/Enemy/Boss/BossFinal.cpp
  Code/States/Game/Actor/Enemy/Boss/BossManager.cpp
  Code/States/Game/Actor/Enemy/Boss/BossFinalManager.cpp
  Code/States/Game/Actor/Enemy/Boss/BossAnchorPoint.cpp
  Code/States/Game/Actor/Enemy/Boss/BossMechaV2.cpp
  Code/States/LevelEditor/Actors/Interactable/Lift.cpp
  Code/States/LevelEditor/Actors/Elevator.cpp
  Code/States/Menu/Credits.cpp
  Code/States/Menu/TypewriterText.cpp
)
