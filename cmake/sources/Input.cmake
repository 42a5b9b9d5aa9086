# Keyboard and mouse state, from the devices or from a script.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Input/InputSource.cpp
)
