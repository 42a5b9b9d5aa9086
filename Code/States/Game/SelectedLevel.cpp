#include "States/Game/SelectedLevel.h"

std::string SelectedLevelId;
