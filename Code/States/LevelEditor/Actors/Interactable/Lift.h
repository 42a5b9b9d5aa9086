#pragma once

#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <string>

// The lift that leads out of a level: its door slides open over animTime seconds from the first
// update, and an activation (through a link, or the death of an arena's boss) opens it once more.
// For now it holds only the door's timing; the frame, the sprites and the trigger come with the
// level objects.
class Lift : public Interactable
{
public:
    static constexpr float DefaultAnimTime = 2.0f;  ///< seconds

    int direction = 0;                 ///< 0: the door moves from closed to open; 1: back
    bool used = false;                 ///< Interact has run once
    bool animating = false;            ///< a movement started by Interact (or a boss's death) still runs
    float elapsed = 0.0f;              ///< seconds into the door movement
    float animTime = DefaultAnimTime;  ///< seconds the door movement lasts

    Lift(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    /// Advances the door movement; a finished movement clears animating.
    void Update(float dt) override;

    // Activation
    /// The first call restarts the door's opening; later calls do nothing.
    void Interact() override;
};
