#pragma once

#include "Miscellaneous/Actor.h"

#include <string>

// A level object that other objects can activate: a trigger box, a lever or a boss manager reaches
// it through an actor link whose linkKind is Property::InteractableLink, and such a link holds
// nothing else (a door or an elevator can never be its target).
class Interactable : public Actor
{
public:
    explicit Interactable(GameData* data);
    Interactable(GameData* data, Vec2 position);
    Interactable(GameData* data, std::string name);

    // Activation
    /// Called through a link by whoever activates this object; each kind decides what it means.
    virtual void Interact() = 0;
};
