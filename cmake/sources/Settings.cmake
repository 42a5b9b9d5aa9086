# Data/Settings/Settings.json and the settings overlay.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Settings/Settings.cpp
)
