# The registry of placeable actor classes; each class registers itself in its own source file.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Registry/ActorRegistry.cpp
)
