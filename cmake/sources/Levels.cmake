# The level editor's data: snapshot records, level and prefab files, the property text form and the
# hierarchy helpers the editor and the game share, the interactable base of level objects, and the
# level's sprites.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Visual/BasicCube.cpp
  Code/States/Game/Actor/Visual/BasicCube.Uniforms.cpp
  Code/States/Game/Actor/Visual/OstrelBG.cpp
  Code/States/LevelEditor/Actors/Interactable/Interactable.cpp
  Code/States/LevelEditor/Actors/ActorTriggerBox.cpp
  Code/States/LevelEditor/Actors/Interactable/LevelLever.cpp
  Code/States/LevelEditor/Actors/LevelDoor.cpp
  Code/States/LevelEditor/Actors/LevelKillZone.cpp
  Code/States/LevelEditor/Actors/Interactable/Rope.cpp
  Code/States/LevelEditor/Level/BrowserKeys.cpp
  Code/States/LevelEditor/Level/ControlKey.cpp
  Code/States/LevelEditor/Level/FileText.cpp
  Code/States/LevelEditor/Level/Hierarchy.cpp
  Code/States/LevelEditor/Level/LevelFiles.cpp
  Code/States/LevelEditor/Level/LevelTextForm.cpp
  Code/States/LevelEditor/Level/NameText.cpp
  Code/States/LevelEditor/Level/PrefabFiles.cpp
  Code/States/LevelEditor/Level/PropertyText.cpp
  Code/States/LevelEditor/Level/SnapshotJson.cpp
  Code/States/LevelEditor/Level/SnapshotSignature.cpp
)
