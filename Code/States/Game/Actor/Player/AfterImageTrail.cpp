#include "States/Game/Actor/Player/AfterImageTrail.h"
