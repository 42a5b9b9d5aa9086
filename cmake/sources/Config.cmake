# Config.ini and the process-wide audio volumes it sets.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Config/AudioVolumes.cpp
  Tools/Miscellaneous/Config/Config.cpp
)
