#include "States/Game/SnapshotActors.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistry.h"
#include "Miscellaneous/Scene.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>

namespace
{
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        {
            return false;
        }
    }
    return true;
}

/// Calls the listeners of the property at index from a copy of its list: a listener may rebuild the
/// actor's whole property list, destroying the property (and its delegate) while the walk runs.
void NotifyPropertyChanged(Actor& actor, size_t index)
{
    const auto listeners = actor.properties.Get(index).onChanged.listeners;
    for (const auto& listener : listeners)
    {
        listener.fn();
    }
}
}

std::string ResolveActorTypeName(const std::string& typeId)
{
    const ActorRegistry& registry = ActorRegistry::Instance();
    if (registry.factories.count(typeId) != 0)
    {
        return typeId;
    }
    for (const auto& [className, displayName] : registry.displayNames)
    {
        if (SameIgnoringCase(displayName, typeId))
        {
            return className;
        }
    }
    return "";
}

Actor* CreateActorFromSnapshot(GameData* data, const ObjectSnapshot& object)
{
    const std::string className = ResolveActorTypeName(object.typeId);
    const ActorRegistry& registry = ActorRegistry::Instance();
    const auto factory = registry.factories.find(className);
    if (className.empty() || factory == registry.factories.end() || !factory->second)
    {
        LogLine("Unknown snapshot type in Game load: " + object.typeId, LogLevel::Warning, true);
        return nullptr;
    }

    const TransformSnapshot& transform = object.transform;
    Actor* actor = nullptr;
    try
    {
        actor = factory->second(data, transform.position);
    }
    catch (const std::exception& error)
    {
        // One object that cannot be built costs that object, not the level.
        LogLine("Cannot build " + className + " for " + object.objectId + ": " + error.what(),
                LogLevel::Error, true);
        return nullptr;
    }
    if (!actor)
    {
        return nullptr;
    }

    actor->name = object.displayName;
    actor->objectId = object.objectId;
    actor->typeId = object.typeId;

    actor->position = transform.position;
    actor->depth = transform.z;
    actor->layer = std::clamp(transform.layer, Scene::BackLayer, Scene::FrontLayer);
    actor->SetRotation(transform.rotation);
    actor->SetSize(transform.size);

    // By position, re-reading the count: a listener may replace the list with a longer or shorter
    // one, and no reference into it survives a notification.
    for (size_t i = 0; i < actor->properties.count; ++i)
    {
        Property& property = actor->properties.Get(i);
        if (property.type == Property::ActorLink || !property.value)
        {
            continue;
        }
        const PropertySnapshot* stored = FindPropertySnapshot(object, property.name);
        if (!stored)
        {
            continue;
        }
        SetPropertyFromText(property, stored->value);
        NotifyPropertyChanged(*actor, i);
    }

    actor->ApplyProperties();

    if (b2Body_IsValid(actor->body))
    {
        Physics::SetPosition(actor->body, transform.position);
    }
    return actor;
}

void ResolveSnapshotReferences(const std::vector<ObjectSnapshot>& objects,
                               const std::map<std::string, Actor*>& actors)
{
    for (const ObjectSnapshot& object : objects)
    {
        const auto found = actors.find(object.objectId);
        if (found == actors.end() || !found->second)
        {
            continue;
        }
        Actor& actor = *found->second;
        for (size_t i = 0; i < actor.properties.count; ++i)
        {
            Property& property = actor.properties.Get(i);
            if (property.type != Property::ActorLink || !property.value)
            {
                continue;
            }
            const PropertySnapshot* stored = FindPropertySnapshot(object, property.name);
            if (!stored)
            {
                continue;
            }
            ResolveReferenceProperty(property, stored->value, actors);
            NotifyPropertyChanged(actor, i);
        }
    }
}
