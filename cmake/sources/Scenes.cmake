# Scenes, actors, scene switching and their screens.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Actor.cpp
  Tools/Miscellaneous/LoadingScreen.cpp
  Tools/Miscellaneous/Scene.cpp
  Tools/Miscellaneous/SceneManager.cpp
  Tools/Miscellaneous/ScreenFlash.cpp
  Tools/Miscellaneous/TileTransition.cpp
  Tools/Miscellaneous/TvStaticNoise.cpp
  # What the scene base reads of the camera, the widgets and the camera blockers until their own work lands.
  Tools/Miscellaneous/AutoUi.cpp
  Tools/Miscellaneous/GameCamera.cpp
  Code/States/LevelEditor/Actors/CameraBlocker.cpp
  # The seven scenes, each showing its name until its own screen exists.
  Code/States/SceneTitleCard.cpp
  Code/States/AnimationTool/Anim.cpp
  Code/States/AnimationTool/AnimPreview.cpp
  Code/States/Game/Game.cpp
  Code/States/Game/Gameover.cpp
  Code/States/LevelEditor/LevelEditor.cpp
  Code/States/LevelSelector/GameSelector.cpp
  Code/States/Menu/Menu.cpp
)
