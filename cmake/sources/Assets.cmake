# Asset caches, shaded sprites, text labels and the post shader.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Assets/AssetManager.cpp
  Tools/Miscellaneous/Assets/DesaturateShader.cpp
  Tools/Miscellaneous/Assets/ShadedSprite.cpp
  Tools/Miscellaneous/Assets/TextLabel.cpp
)
