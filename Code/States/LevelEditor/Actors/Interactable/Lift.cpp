#include "States/LevelEditor/Actors/Interactable/Lift.h"

#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

SKARN_REGISTER_ACTOR(Lift, "Lift", "Level/Lift")

Lift::Lift(GameData* data, Vec2 position) : Interactable(data, position)
{
    Property place;
    place.name = "Position";
    place.type = Property::Position;
    place.value = &this->position;
    properties.Add(place);
    Property time;
    time.name = "Anim Time";
    time.type = Property::Float;
    time.value = &animTime;
    time.min = 0.1f;
    time.max = 10.0f;
    properties.Add(time);
}

std::string Lift::GetTypeName() { return "Lift"; }

void Lift::Update(float dt)
{
    if (animTime > elapsed)
    {
        elapsed += dt;
    }
    else if (elapsed > animTime)
    {
        elapsed = animTime;
    }
    if (elapsed >= animTime)
    {
        elapsed = animTime;
        animating = false;
    }
}

void Lift::Interact()
{
    LogLine("Toggle lift", LogLevel::Info, false);
    if (used)
    {
        return;
    }
    if (!animating)
    {
        direction = 0;
        animating = true;
        elapsed = 0.0f;
    }
    used = true;
}
