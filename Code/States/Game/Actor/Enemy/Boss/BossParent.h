#pragma once

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "States/Game/Actor/Damager.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <string>
#include <vector>

class SoundEmitter;

class BossManager;
class BossUI;
class Player;

// Base of the two bosses: the enemy base with animations that each drive the sprite of the same
// index, flipping toward a direction, one damage value for every hit, the contact flags the attacks
// read, the link to the arena's manager and a health bar on screen. Its death tells the manager and
// opens the arena's lift.
class BossParent : public EnemyParent, public Damager
{
public:
    static constexpr float HitDamage = 1.0f;
    /// What the debug key U deals: more than any boss has.
    static constexpr float DebugKillDamage = 1000000.0f;

    using EnemyParent::AssetsOf;

    BossUI* bossUI = nullptr;  ///< owned by the scene's widget list (by the boss when no scene was current)
    BossManager* manager = nullptr;  ///< borrowed; set by the spawner, null without a manager in the level
    std::vector<SpriteAnimation> animations;  ///< one per animation, by the subclass's animation number
    std::vector<ShadedSprite> sprites;        ///< same index: animations[i] drives sprites[i]
    float hitDamage = HitDamage;              ///< what every hit of the boss deals
    bool landed = false;                      ///< a contact from below began; cleared by the attack code
    bool touchedRight = false;                ///< set by the subclass for a contact on its right
    bool touchedLeft = false;                 ///< set by the subclass for a contact on its left

    BossParent(GameData* data, Player* target);

    // Lifetime
    /// Unlinks the bar and the manager, which both may outlive the boss.
    ~BossParent() override;
    std::string GetTypeName() override;

    // Simulation
    /// The enemy update, then (until the boss waits for removal) the area timers, the sprites at the
    /// position and the debug kill key U.
    void Update(float dt) override;

    // Contacts
    /// From below: landed. From a side: the boss stops, facing as it was.
    void OnContactBegin(ContactInfo contact) override;
    void OnSensorBegin(ContactInfo contact) override;

    // Enemy states
    /// A boss is never knocked into Hurt.
    void EnterHurt() override;
    /// The enemy death, then the manager's flags and the arena's lift.
    void Die() override;
    /// Walks toward the target along x.
    void UpdateChase(float dt) override;
    void UpdateAttack(float dt) override;
    void UpdateHurt(float dt) override;
    void RemoveHitboxes() override;
    virtual std::string GetKindName();

    // Sounds
    /// An emitter owned by this boss (range 1000, not spatial) for folder + file; its buffer may be
    /// missing.
    SoundEmitter* MakeSound(const std::string& folder, const std::string& file, float volume);
    /// Starts the sound unless it is playing already: a non-spatial emitter would restart every call.
    static void PlayIfIdle(SoundEmitter* sound);

    // Combat
    /// Subtracts; a lethal amount runs the death within this call.
    void ApplyDamage(float amount, Vec2 knockback) override;
    /// hitDamage, whatever the area that landed the hit was made with.
    void OnHit(ITargetable* target) override;

    // Facing: a negative x scale faces left.
    /// Sets the movement direction and flips every sprite by its sign along x (0 keeps the facing).
    void FaceDirection(Vec2 direction);
    /// Flips every sprite only; the movement direction stays.
    void SetFacing(bool right);

    /// Adds an animation read from "<basePath>_Info.txt" on a new sprite of the same index; the index.
    int AddAnimation(const std::string& basePath, int mode);

private:
    /// Points every animation at its sprite again (the vector may have moved them).
    void BindAnimations();
};
