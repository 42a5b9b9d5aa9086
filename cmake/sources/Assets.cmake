# Asset caches, the name -> path databases, shaded sprites, text labels and the post shader.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Assets/AssetDatabases.cpp
  Tools/Miscellaneous/Assets/AssetManager.cpp
  Tools/Miscellaneous/Assets/DesaturateShader.cpp
  Tools/Miscellaneous/Assets/NamePathDatabase.cpp
  Tools/Miscellaneous/Assets/ShadedSprite.cpp
  Tools/Miscellaneous/Assets/ShaderDatabase.cpp
  Tools/Miscellaneous/Assets/TextLabel.cpp
)
