/*
 * Feeds contact records straight into a target's OnDamageTrigger and checks which of them reach
 * the attacker's OnHit. A contact has to pass the tag and actor checks first, then the target's
 * canBeHit switch; only after the attacker has dealt its hit does the target store a new
 * knockback. The fixture's attacker notes the knockback at the moment of the hit, which makes that
 * order visible. The flash and the burst size are tested by direct calls, without any contact.
 */
#include "States/Game/Actor/ITargetable.h"

#include "Combat/CombatTestActors.h"
#include "Miscellaneous/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

// The road from a sensor record to a hit, fed by hand (no world, no scene, so no blood), and the
// size of a death burst.

namespace
{
// An attacker that notes what the target's knockback was while the hit was being dealt.
struct Recording : Swinger
{
    std::vector<Vec2> knockbackDuringHit;
    explicit Recording(GameData* data) : Swinger(data) {}
    void OnHit(ITargetable* target) override
    {
        // Read before the base OnHit runs, so nothing that call does can alter the value noted.
        knockbackDuringHit.push_back(target->knockback);
        Swinger::OnHit(target);
    }
};
}

class ITargetableTest : public ::testing::Test
{
protected:
    // The defaults describe a contact that hits, so a test names only what it changes. ownTag
    // belongs to the target's shape and otherTag to the attacker's.
    ContactInfo Contact(Actor* other, std::string ownTag = "DamageEnemy",
                        std::string otherTag = "DamageDetectorArea", Vec2 normal = {1.0f, 0.0f})
    {
        return {other, normal, std::move(ownTag), std::move(otherTag)};
    }

    // Declared first because the actors below take its address: members are built in this order
    // and destroyed in reverse, so the data outlives them.
    GameData data;
    Dummy target{&data};
    Recording attacker{&data};
    Dummy bystander{&data};
};

TEST_F(ITargetableTest, OnlyADamageAreaOfADamagerOnADamageTagHits)
{
    struct Case
    {
        const char* what;
        Actor* other;
        std::string ownTag;
        std::string otherTag;
        bool hits;
    };
    const Case cases[] = {
        {"area on the damage box", &attacker, "DamageEnemy", "DamageDetectorArea", true},
        {"the attacker's own view", &attacker, "DamageDetectorArea", "DamageEnemy", false},
        {"another tag of the target", &attacker, "PlayerSensor", "DamageDetectorArea", false},
        {"a tag that only starts alike", &attacker, "DamageEnemy2", "DamageDetectorArea", false},
        {"a solid shape of the attacker", &attacker, "DamageEnemy", "Enemy", false},
        {"no other actor", nullptr, "DamageEnemy", "DamageDetectorArea", false},
        {"an actor that is no Damager", &bystander, "DamageEnemy", "DamageDetectorArea", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The list would otherwise carry hits over from the case before.
        attacker.hits.clear();
        target.OnDamageTrigger(Contact(c.other, c.ownTag, c.otherTag));
        EXPECT_EQ(attacker.hits.size(), c.hits ? 1u : 0u);
    }
    // A contact refused for its tags or its actor does not count as an ignored hit; that counter
    // is for valid hits on a target with canBeHit off.
    EXPECT_EQ(target.ignoredHits, 0);

    // A second tag in the list counts as well.
    target.tags.push_back("Player_Damage_Zone");
    attacker.hits.clear();
    target.OnDamageTrigger(Contact(&attacker, "Player_Damage_Zone"));
    EXPECT_EQ(attacker.hits.size(), 1u);
}

TEST_F(ITargetableTest, TargetThatCannotBeHitOnlyHearsOfIt)
{
    target.canBeHit = false;
    attacker.hitDamage = 30.0f;
    target.OnDamageTrigger(Contact(&attacker));
    EXPECT_EQ(target.ignoredHits, 1);
    EXPECT_TRUE(attacker.hits.empty()) << "the attacker's OnHit does not run";
    EXPECT_TRUE(target.damageTaken.empty());
    EXPECT_EQ(target.knockback, Vec2(0.0f, 0.0f)) << "nothing is stored either";
    EXPECT_EQ(target.flash, 0.0f);
}

TEST_F(ITargetableTest, KnockbackOfAHitIsStoredAfterIt)
{
    attacker.hitDamage = 10.0f;
    target.OnDamageTrigger(Contact(&attacker, "DamageEnemy", "DamageDetectorArea", {1.0f, 0.0f}));
    target.OnDamageTrigger(Contact(&attacker, "DamageEnemy", "DamageDetectorArea", {0.0f, -1.0f}));
    ASSERT_EQ(attacker.knockbackDuringHit.size(), 2u);
    EXPECT_EQ(attacker.knockbackDuringHit[0], Vec2(0.0f, 0.0f)) << "the first hit's blood flies along (0, 0)";
    EXPECT_EQ(attacker.knockbackDuringHit[1], Vec2(-1.0f, 0.0f)) << "then along the previous hit's";
    // The stored knockback is the contact normal reversed: (1, 0) gave (-1, 0), and (0, -1) now
    // gives (0, 1), replacing the former value rather than adding to it.
    EXPECT_EQ(target.knockback, Vec2(0.0f, 1.0f));
    EXPECT_EQ(target.damageTaken, (std::vector<float>{10.0f, 10.0f}));
}

TEST_F(ITargetableTest, HitFlashStartsAtOneAndFallsToZero)
{
    target.TakeDamage(5.0f, {1.0f, 0.0f});
    EXPECT_EQ(target.damageTaken, std::vector<float>{5.0f}) << "no scene, no blood, but the damage applies";
    EXPECT_EQ(target.flash, 1.0f);
    target.UpdateFlash(0.1f);
    EXPECT_NEAR(target.flash, 0.5f, 1e-5f);
    // The first step of 0.1 took off 0.5. At that rate a step of 1.0 would take off 5, so the
    // exact zero shows that the flash stops there and does not go negative.
    target.UpdateFlash(1.0f);
    EXPECT_EQ(target.flash, 0.0f);
}

TEST(ITargetable, BurstDropCountIsTwiceTheWholeMaximumHealthUpToAHundred)
{
    struct Case
    {
        float maxHealth;
        float scale;
        int drops;
    };
    // Health is cut to a whole number before doubling: 25.9 becomes 25 and gives 50, not 51. The
    // scale comes after the doubling: 10 gives 20, and a quarter of that is 5, while scaling first
    // would cut 2.5 to 2 and give 4. 2147483648 is one more than a 32-bit int can hold, so it and
    // the larger values must be capped without an overflowing conversion. Negative and NaN health
    // give no drops.
    const Case cases[] = {
        {25.0f, 1.0f, 50},
        {75.0f, 1.0f, 100},
        {25.9f, 1.0f, 50},
        {10.0f, 0.25f, 5},
        {2147483648.0f, 1.0f, 100},
        {std::numeric_limits<float>::max(), 1.0f, 100},
        {std::numeric_limits<float>::infinity(), 1.0f, 100},
        {0.4f, 1.0f, 0},
        {1.0f, 0.4f, 0},
        {-50.0f, 1.0f, 0},
        {std::nanf(""), 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.maxHealth) + " x " + std::to_string(c.scale));
        EXPECT_EQ(ITargetable::BurstDropCount(c.maxHealth, c.scale), c.drops);
    }
}
