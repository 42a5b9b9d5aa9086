# Sound emitters, listeners, the playing list and the per-state sound player.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Audio/SoundEmitter.cpp
  Tools/Miscellaneous/Audio/SoundListener.cpp
  Tools/Miscellaneous/Audio/SoundLists.cpp
  Tools/Miscellaneous/Audio/SoundPlayer.cpp
)
# The level's audio source, placed in the editor and heard in the game.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Audio/AudioSource.cpp
)
