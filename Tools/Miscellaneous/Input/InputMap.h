#pragma once

#include "Miscellaneous/Input/Input.h"

#include <map>
#include <string>

struct GameData;

// Named input actions, updated once per frame. Looking up a name that is not there creates a
// keyboard action whose key is never down.
class InputMap
{
public:
    std::map<std::string, Input> actions;  ///< byte-wise name order, the order of Update
    GameData* gameData = nullptr;          ///< borrowed; its window gives mouse positions

    /// Replaces the record as a whole: listeners of the old one are dropped, so bind first.
    void BindKey(const std::string& action, int key, bool isAxis, float axisValue);
    void BindMouseButton(const std::string& action, int button);
    void Update(float dt);

    /// Find or create.
    Input& operator[](const std::string& action) { return actions[action]; }
};
