# Keyboard and mouse state, from the devices or from a script, and the named actions read from it.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Input/Input.cpp
  Tools/Miscellaneous/Input/InputMap.cpp
  Tools/Miscellaneous/Input/InputSource.cpp
)
