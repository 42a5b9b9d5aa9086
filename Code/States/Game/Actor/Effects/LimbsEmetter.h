#pragma once

#include "Miscellaneous/Actor.h"

// A limb emitter marker of the editor's palette; it has no behaviour of its own yet.
class LimbsEmetter : public Actor
{
public:
    bool finished = false;  ///< the next update deletes the emitter; nothing sets it so far

    /// Stays at the origin: the position only names it until the scene renames it.
    LimbsEmetter(GameData* data, Vec2 position);

    std::string GetTypeName() override;
    void Update(float dt) override;
};
