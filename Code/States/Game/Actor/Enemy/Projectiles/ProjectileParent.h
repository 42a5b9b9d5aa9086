#pragma once

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "States/Game/Actor/Damager.h"

#include <cstdint>
#include <string>

// A round an enemy fires: a body without gravity flying straight at a constant speed, a damage area
// that only the player's damage zone sets off, and a solid circle that ends the flight on anything
// solid or any sensor that is not the player's. It marks itself when its time runs out, when it hits
// or when it is stopped, and deletes itself at its next update. Made with new by its shooter (or by a
// shotgun shot); the scene owns it from then on and deletes what is left on exit.
class ProjectileParent : public Actor, public Damager
{
public:
    static constexpr uint64_t Category = 0x8;
    static constexpr uint64_t PlayerCategory = 0x4;
    static constexpr const char* DamageAreaName = "ProjectileDamage";
    static constexpr const char* ShapeTag = "Projectile";
    /// The one actor whose contacts never stop a round; its damage zone is hit through the damage area.
    static constexpr const char* PlayerName = "Player";
    static constexpr const char* BulletSheet = "Assets/Sprites/Entities/Enemy/StaticEnemy/bullet_sheet";
    static constexpr float BulletScale = 0.25f;
    static constexpr float Pi = 3.14159f;  ///< the rounded value the sprite's angle is taken with

    Actor* owner =
        nullptr;     ///< borrowed, read only while constructing: the shooter, or the main shotgun round
    Vec2 direction;  ///< unit length, or (0, 0); screen axes
    bool removeMe = false;      ///< the round deletes itself at its next update
    SpriteAnimation animation;  ///< drives sprite; empty unless a look is loaded
    ShadedSprite sprite;
    float rotation = 0.0f;  ///< degrees: the sprite's, from the direction
    float speed = 500.0f;   ///< pixels per second
    float damage = 1.0f;    ///< dealt to the player on a hit
    float lifetime = 0.0f;  ///< seconds left; every creator sets it

    /// Starts at the owner's muzzle point when the owner is an enemy, else at the owner's position, else
    /// at the origin. With data: a dynamic body without gravity and a 20 x 20 damage area that only the
    /// player's category triggers. A zero direction stays (0, 0).
    ProjectileParent(GameData* data, Actor* owner, Vec2 direction);

    // Lifetime
    ~ProjectileParent() override;
    std::string GetTypeName() override;

    // Simulation
    /// Deletes a marked round; otherwise counts the lifetime down (marking it at 0) or flies on.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    // Contacts: anything but the player's actor stops the round (marks it).
    /// The solid circle touched something.
    void OnContactBegin(ContactInfo contact) override;
    /// A sensor of the round's own, or another actor's sensor over its circle.
    void OnSensorBegin(ContactInfo contact) override;

    // Combat
    /// The round's damage to the target, then the round is marked.
    void OnHit(ITargetable* target) override;

    /// The solid circle tagged "Projectile", of radius size.x / 2 + 1 pixels: category 0x8, meeting
    /// everything but other enemies' shapes. The creator calls it once.
    void CreateSensor(Vec2 size);
    /// A looping sheet ("<basePath>.png" and its "_Info.txt") on the sprite, at scale on both axes.
    void LoadLook(const std::string& basePath, float scale);

private:
    /// Logs the stop and marks the round, unless the other actor is the player.
    void StopUnlessPlayer(const Actor& other);
};
