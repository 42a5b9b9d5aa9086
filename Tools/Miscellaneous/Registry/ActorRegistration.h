#pragma once

#include "Miscellaneous/Registry/ActorRegistry.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

/// The factory every registered class gets: zero-filled storage, then the class's (GameData*, Vec2)
/// constructor, so a member its constructor forgets reads 0 rather than garbage. When the
/// constructor throws, the storage is released and the exception goes on to the caller.
template <typename T>
Actor* MakeRegisteredActor(GameData* data, Vec2 position)
{
    // The actor is freed by a plain delete, which pairs with this operator new only at the
    // default alignment.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* storage = ::operator new(sizeof(T));
    std::memset(storage, 0, sizeof(T));
    try
    {
        return new (storage) T(data, position);
    }
    catch (...)
    {
        ::operator delete(storage);
        throw;
    }
}

// Registers a class in the process's registry while static objects are built.
struct ActorRegistration
{
    ActorRegistration(const std::string& className, ActorFactory factory, std::string displayName,
                      std::string category)
    {
        ActorRegistry::Instance().Register(className, std::move(factory), std::move(displayName),
                                           std::move(category));
    }
};

/// Put once in the source file of a placeable class, at namespace scope, beside its constructor.
/// The engine is an OBJECT library, so no registration is dropped by the linker; the registry test
/// finds every use of this macro in the sources and checks it arrived.
#define SKARN_REGISTER_ACTOR(Class, displayName, category)                                                   \
    namespace                                                                                                \
    {                                                                                                        \
    const ActorRegistration registration##Class(#Class, &MakeRegisteredActor<Class>, displayName, category); \
    }
