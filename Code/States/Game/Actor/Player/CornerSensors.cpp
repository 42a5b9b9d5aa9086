#include "States/Game/Actor/Player/CornerSensors.h"
