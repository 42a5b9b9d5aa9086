/*
 * Registers an editor marker actor whose Update, once the finished flag is set, deletes the object
 * and returns before the base update could touch it.
 */
#include "States/Game/Actor/Effects/LimbsEmetter.h"

#include "Miscellaneous/Registry/ActorRegistration.h"

SKARN_REGISTER_ACTOR(LimbsEmetter, "LimbsEmetter", "effect/Limbs")

LimbsEmetter::LimbsEmetter(GameData* data, Vec2 position) : Actor(data, position.ToString()) {}

std::string LimbsEmetter::GetTypeName() { return "LimbsEmetter"; }

void LimbsEmetter::Update(float dt)
{
    if (finished)
    {
        delete this;  // the scene's list drops it in the destructor
        return;
    }
    Actor::Update(dt);
}
