/*
 * Turns sensor contacts into hits and gives a target its blood and hit flash. OnDamageTrigger
 * filters a contact by tag, actor type and CanBeHit, then leaves the blow to the attacker's OnHit.
 * TakeDamage spawns blood, lets the subclass apply the damage and sets the flash, which
 * UpdateFlash shows and fades. Blood goes to the layer of whichever scene is current and is
 * skipped when there is none.
 */
#include "States/Game/Actor/ITargetable.h"

#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Damager.h"

#include <algorithm>
#include <cmath>
#include <utility>

ITargetable::ITargetable(GameData* data, std::string tag, bool burstOnDeath)
    : tags{std::move(tag)}, gameData(data), burstOnDeath(burstOnDeath)
{}

void ITargetable::OnDamageTrigger(ContactInfo info)
{
    if (info.otherTag != Damager::AreaTag || std::find(tags.begin(), tags.end(), info.ownTag) == tags.end())
    {
        return;
    }
    auto* attacker = dynamic_cast<Damager*>(info.other);
    if (!attacker)
    {
        return;
    }
    // Asked only once a real Damager is known, so OnHitIgnored never fires for a stray contact.
    if (!CanBeHit())
    {
        OnHitIgnored();
        return;
    }
    attacker->OnHit(this);
    // Stored after the hit: this hit's blood flew along the previous one's knockback.
    knockback = -info.normal;
    // Health is read after OnHit, so damage dealt there already counts.
    if (burstOnDeath && GetHealth() <= 0.0f)
    {
        SpawnBlood(1.0f, false);
    }
}

void ITargetable::TakeDamage(float amount, Vec2 knockback)
{
    if (bleeds)
    {
        if (BloodSplashSystem* blood = CurrentBloodLayer())
        {
            // The parameter hides the field of the same name; this-> picks the stored one.
            blood->SpawnBlood(GetAimPoint(), this->knockback, amount);
        }
    }
    ApplyDamage(amount, knockback);
    flash = 1.0f;
}

void ITargetable::SpawnBlood(float scale, bool anyDirection)
{
    BloodSplashSystem* blood = CurrentBloodLayer();
    if (!blood)
    {
        return;
    }
    const int count = BurstDropCount(GetMaxHealth(), scale);
    for (int i = 0; i < count; ++i)
    {
        // With r from 0 to 1, y runs from -1 to -0.3 in the fan.
        const float r = static_cast<float>(Random::Next()) / static_cast<float>(Random::Max);
        const float r2 = static_cast<float>(Random::Next()) / static_cast<float>(Random::Max);
        // Screen axes: without anyDirection the drops fly upward in a fan.
        const float y = anyDirection ? 2.0f * r - 1.0f : 0.7f * r - 1.0f;
        blood->SpawnBlood(GetAimPoint(), {2.0f * r2 - 1.0f, y}, 1.0f);
    }
}

void ITargetable::UpdateFlash(float dt)
{
    if (flashSprite)
    {
        flashSprite->uniforms["ColorIntensity"].floatValue = flash;
    }
    // Lowered after the write, so a fresh hit shows at full strength once; at 5 per second it
    // fades in 0.2 s.
    flash = std::max(0.0f, flash - flashDecay * dt);
}

int ITargetable::BurstDropCount(float maxHealth, float scale)
{
    // In double and capped before the conversion: a huge health never overflows the count.
    const double count =
        std::trunc(std::trunc(static_cast<double>(maxHealth)) * 2.0 * static_cast<double>(scale));
    // Written as a negation because NaN fails every comparison and so lands here too.
    if (!(count >= 1.0))
    {
        return 0;
    }
    return count >= MaxBurstDrops ? MaxBurstDrops : static_cast<int>(count);
}

BloodSplashSystem* ITargetable::CurrentBloodLayer() const
{
    if (!gameData || !gameData->sceneManager || !gameData->sceneManager->current)
    {
        return nullptr;
    }
    return gameData->sceneManager->current->bloodSplash;
}
