#pragma once

#include "Miscellaneous/ContactInfo.h"
#include "Miscellaneous/Core/Array.h"
#include "Miscellaneous/Core/DelegateBase.h"
#include "Miscellaneous/Core/Property.h"
#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Physics/Physics.h"

#include <SFML/Graphics/Rect.hpp>

#include <string>

namespace sf
{
class RenderTarget;
}
struct GameData;

// Where an actor is, as the editor's gizmo and the level files see it.
struct ActorTransform
{
    Vec2 position;          ///< pixels, y down
    float rotation = 0.0f;  ///< degrees, clockwise on screen
    Vec2 scale{1.0f, 1.0f};
};

// Base of every object in a scene. The constructor adds the actor to the current scene, which owns
// it from then on and deletes it on exit; the destructor takes it out of the current scene again.
class Actor
{
public:
    std::string objectId;  ///< id within its level file
    std::string typeId;    ///< type id stored in level files
    float depth = 0.0f;    ///< "Layer Z": order inside the layer
    int layer = 0;         ///< -11 (far back) .. 5 (front); parallax band
    bool parallaxX = true;
    bool parallaxY = true;
    Vec2 position;                     ///< pixels, y down; copied from the body by Update
    b2BodyId body = b2_nullBodyId;     ///< owned; destroyed with the actor
    GameData* gameData = nullptr;      ///< borrowed; may be null
    std::string name = ".";            ///< scene name, "Actor_<n>" once a scene adopts the actor
    Array<Property> properties;        ///< declared by derived constructors
    DelegateBase<Actor*> linkChanged;  ///< told with this actor when it goes away

    explicit Actor(GameData* data);
    Actor(GameData* data, Vec2 position);
    /// The name holds only while no scene is current; joining a scene renames the actor.
    Actor(GameData* data, std::string name);

    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Lifetime
    virtual ~Actor();
    /// The class's name in level files and the prefix for scene names.
    virtual std::string GetTypeName();

    // Simulation
    /// Once per scene update, before the physics step. dt in seconds.
    virtual void Update(float dt);

    // Drawing
    /// Into the scene's frame, with the view of the actor's layer already set.
    virtual void Draw(sf::RenderTarget& target);

    // Contacts: called from the scene's physics step; never delete either actor from here.
    virtual void OnContactBegin(ContactInfo contact);
    virtual void OnContactEnd(ContactInfo contact);
    virtual void OnContactHit(ContactInfo contact);
    virtual void OnSensorBegin(ContactInfo contact);
    virtual void OnSensorEnd(ContactInfo contact);

    // Editor
    /// World pixels: the body's box, else a 32x32 box with its top-left at the position.
    virtual sf::FloatRect GetBounds();
    virtual ActorTransform GetTransform();
    virtual bool CanRotate();
    virtual bool CanResize();
    virtual float GetRotation();  ///< degrees
    virtual void SetRotation(float degrees);
    virtual Vec2 GetSize();
    virtual void SetSize(Vec2 size);
    /// After loading, pasting, undo and gizmo edits: rebuild body and visuals from the properties.
    virtual void ApplyProperties();
    virtual bool HasHandle();
    virtual sf::FloatRect GetHandleRect();
    virtual Vec2 GetHandlePoint();
    virtual void SetHandlePoint(Vec2 world);

private:
    void JoinCurrentScene();
};
