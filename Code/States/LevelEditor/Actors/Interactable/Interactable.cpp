#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <utility>

Interactable::Interactable(GameData* data) : Actor(data) {}

Interactable::Interactable(GameData* data, Vec2 position) : Actor(data, position) {}

Interactable::Interactable(GameData* data, std::string name) : Actor(data, std::move(name)) {}
