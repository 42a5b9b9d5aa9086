# Sprite-sheet animation: the frames of an animation text and their playback on a sprite.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Animation/SpriteAnimation.cpp
)
