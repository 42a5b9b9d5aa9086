# Containers, delegates, properties, vectors, random numbers, files and the logger.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Core/Files.cpp
  Tools/Miscellaneous/Core/Logger.cpp
  Tools/Miscellaneous/Core/Random.cpp
  Tools/Miscellaneous/Core/Vec2.cpp
)
