# Full-screen layers: the start-up intro, loading screen, tile transition, static noise, flashes and the frame-rate panel.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Screens/CrtScreen.cpp
  Tools/Miscellaneous/Screens/Intro.cpp
  Tools/Miscellaneous/Screens/LoadingScreen.cpp
  Tools/Miscellaneous/Screens/PerfOverlay.cpp
  Tools/Miscellaneous/Screens/ScreenFlash.cpp
  Tools/Miscellaneous/Screens/TileTransition.cpp
  Tools/Miscellaneous/Screens/TvStaticNoise.cpp
)
