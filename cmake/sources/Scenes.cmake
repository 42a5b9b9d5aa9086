# The hubs every scene and actor includes, the game's start-up and the seven scenes.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Actor.cpp
  Tools/Miscellaneous/GameData.cpp
  Tools/Miscellaneous/Scene.cpp
  Tools/Miscellaneous/SceneBlood.cpp
  Tools/Miscellaneous/SceneCamera.cpp
  Tools/Miscellaneous/SceneDraw.cpp
  Tools/Miscellaneous/ScenePhysics.cpp
  Tools/Miscellaneous/SceneManager.cpp
  Code/Application.cpp
  Code/States/SceneTitleCard.cpp
  Code/States/AnimationTool/Anim.cpp
  Code/States/AnimationTool/AnimPreview.cpp
  Code/States/Game/Game.cpp
  Code/States/Game/PlayerStart.cpp
  Code/States/Game/SelectedLevel.cpp
  Code/States/Game/SnapshotActors.cpp
  Code/States/Game/Gameover.cpp
  Code/States/LevelEditor/LevelEditor.cpp
  Code/States/LevelSelector/GameSelector.cpp
  Code/States/LevelSelector/MapSelector.cpp
  Code/States/Menu/LayeredGridBackground.cpp
  Code/States/Menu/Menu.cpp
)
