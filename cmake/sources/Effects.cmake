# Scene effects: blood drops, their stains and the collision mask that keeps stains on the level.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Effects/AlphaRenderTexture.cpp
  Tools/Miscellaneous/Effects/Blood.cpp
  Tools/Miscellaneous/Effects/BloodMaskBits.cpp
  Tools/Miscellaneous/Effects/BloodSplashSystem.cpp
)
