# The level's screens: the departure board and the TV with its channels, both seen through the
# old-screen shader they share.
list(APPEND ENGINE_SOURCES
  Code/States/Game/Actor/Visual/CrtShader.cpp
  Code/States/Game/Actor/Visual/TextScroller.cpp
  Code/States/Game/Actor/Visual/DepartureRow.cpp
  Code/States/Game/Actor/Visual/LCDPanel.cpp
  Code/States/Game/Actor/Visual/Channel.cpp
  Code/States/Game/Actor/Visual/VonuTV.cpp
  Code/States/Game/Actor/Visual/brindaxeSoda.cpp
  Code/States/Game/Actor/Visual/TVScreen.cpp
)
