/*
 * Keeps factory, category and display name in three maps under one class name, behind a single
 * shared instance.
 */
#include "Miscellaneous/Registry/ActorRegistry.h"

#include <utility>

ActorRegistry& ActorRegistry::Instance()
{
    static ActorRegistry registry;
    return registry;
}

void ActorRegistry::Register(const std::string& className, ActorFactory factory, std::string displayName,
                             std::string category)
{
    // Arguments arrive by value and are moved in.
    factories[className] = std::move(factory);
    categories[className] = std::move(category);
    displayNames[className] = std::move(displayName);
}
