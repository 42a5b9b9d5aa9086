# Screen widgets.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Ui/AutoUi.cpp
)
