# Screen widgets.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Ui/AutoUi.cpp
  Tools/Miscellaneous/Ui/ButtonSheet.cpp
  Tools/Miscellaneous/Ui/SpriteButton.cpp
)
