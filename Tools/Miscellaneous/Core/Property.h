#pragma once

#include "Miscellaneous/Core/DelegateBase.h"

#include <string>
#include <utility>

// One entry of a choice list. A list ends with an entry whose label is empty.
struct PropertyChoice
{
    std::string label;
    int value = 0;
};

// One editable field of an actor, declared in the actor's constructor. The inspector, the level
// files, copy and paste and undo find it by name and edit the field through value.
struct Property
{
    /// What value points at.
    enum Type : int
    {
        Float = 0,         ///< float
        Int = 1,           ///< int
        Position = 2,      ///< Vec2, a position or offset
        Colour = 3,        ///< four floats
        Size = 4,          ///< Vec2, a size or scale
        Bool = 5,          ///< bool
        ActorLink = 6,     ///< Actor*, a link to another actor of the level
        Enumeration = 7,   ///< int chosen from choices by label
        StringChoice = 8,  ///< std::string chosen from choices
    };

    /// linkKind for an ActorLink that accepts only Interactable actors.
    static constexpr int InteractableLink = 3;

    std::string name;
    int type = Float;
    int linkKind = 0;
    void* value = nullptr;     ///< the actor's own field; not owned
    DelegateBase<> onChanged;  ///< invoked after an edit or a load changed the value
    std::string category = "General";
    int categoryOrder = 100;
    int order = 1000;
    bool visible = true;
    float min = 0.0f;  ///< min == max == 0: unbounded
    float max = 0.0f;
    const PropertyChoice* choices = nullptr;  ///< first entry of a list that outlives the property

    /// A property over value, bounded when min != max; category, orders and listener keep their
    /// defaults for the caller to set.
    static Property Declare(std::string name, int type, void* value, float min = 0.0f, float max = 0.0f)
    {
        Property property;
        property.name = std::move(name);
        property.type = type;
        property.value = value;
        property.min = min;
        property.max = max;
        return property;
    }
};
