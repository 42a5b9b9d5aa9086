# Start-up, the frame loop and the engine services every scene uses.
list(APPEND ENGINE_SOURCES
  Code/Application.cpp
  Tools/Miscellaneous/AssetManager.cpp
  Tools/Miscellaneous/DesaturateShader.cpp
  Tools/Miscellaneous/Files.cpp
  Tools/Miscellaneous/GameData.cpp
  Tools/Miscellaneous/InputSource.cpp
  Tools/Miscellaneous/Logger.cpp
  Tools/Miscellaneous/PerfOverlay.cpp
  Tools/Miscellaneous/Random.cpp
  Tools/Miscellaneous/ShadedSprite.cpp
  Tools/Miscellaneous/TextLabel.cpp
  Tools/Miscellaneous/Vec2.cpp
)
