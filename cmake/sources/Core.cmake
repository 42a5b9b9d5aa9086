# Containers, delegates, properties, vectors, random numbers, files, the logger and the assert macro.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Core/Assert.cpp
  Tools/Miscellaneous/Core/Files.cpp
  Tools/Miscellaneous/Core/Folders.cpp
  Tools/Miscellaneous/Core/JsonFiles.cpp
  Tools/Miscellaneous/Core/Logger.cpp
  Tools/Miscellaneous/Core/Random.cpp
  Tools/Miscellaneous/Core/Vec2.cpp
)
