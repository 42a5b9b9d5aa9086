# Easing curves, tweens, oscillators and the step toward a point: the numbers behind motion.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Motion/Ease.cpp
  Tools/Miscellaneous/Motion/MoveTowards.cpp
  Tools/Miscellaneous/Motion/Oscillator.cpp
  Tools/Miscellaneous/Motion/Tween.cpp
)
