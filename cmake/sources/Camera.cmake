# The game camera and the blockers that keep it inside a level.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Camera/CameraBlocker.cpp
  Tools/Miscellaneous/Camera/GameCamera.cpp
  Tools/Miscellaneous/Camera/PushOutOfBlockers.cpp
)
