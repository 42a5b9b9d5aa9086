/*
 * Drives the final boss through engagement, anchor sorting, attack selection, facing, contacts,
 * death, teleports and broken sheets, and checks the state it leaves. Most tests walk a table of
 * cases: build a player and a boss, link a manager with its anchors where the case needs one, then
 * either run updates or call one boss method directly and read the boss's fields. Fixture files
 * must be on disk before the boss that loads them is created. The random generator and the
 * allocation switch are shared by the whole process, so tests that depend on draws seed first and
 * the switch is lowered again after use.
 */
#include "Boss/BossFinalRig.h"

#include "Miscellaneous/Core/Logger.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Effects/Limbs.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <vector>

// While set, every non-throwing allocation of this test process fails, as it would with no memory left.
namespace
{
bool failNothrowNew = false;
}

// Replaces the global non-throwing form for the whole test program, so library code that uses it
// is affected too. Memory comes from the ordinary operator new, so an ordinary delete still
// matches it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (failNothrowNew)
    {
        return nullptr;
    }
    // The function is noexcept, so a bad_alloc that escaped would end the process; it becomes the
    // null pointer that callers of this form test for.
    try
    {
        return ::operator new(size);
    }
    catch (...)
    {
        return nullptr;
    }
}

namespace
{
// Just the fixed start of the warning. Tests that expect silence search for this part, so a
// warning with whatever count would be found.
constexpr const char* WarningText = "Not enough ground anchor points found for BossFinal.";

// The boss as the factory builds it: its areas made but off, its music on, its emitters in the list.
TEST_F(BossFinalTest, StartsIdleWithItsAreasOffAndItsMusicPlaying)
{
    // The file has to exist before the boss is built, otherwise there is no buffer to play and the
    // status check at the end fails.
    WriteTone(BossFinal::MusicPath, 1.0f);
    Target();
    // Counted after the player is made and before the boss, so the growth measured below belongs
    // to the boss alone.
    const size_t emittersBefore = SoundEmitters().size();
    BossFinal* boss = Boss(1500.0f);

    EXPECT_EQ(boss->state, EnemyState::Idle);
    EXPECT_EQ(boss->animIndex, BossFinal::AnimIdle);
    ASSERT_EQ(boss->animations.size(), static_cast<size_t>(BossFinal::AnimCount));
    EXPECT_EQ(boss->animations[BossFinal::AnimDash].mode, SpriteAnimation::Loop);
    EXPECT_EQ(boss->animations[BossFinal::AnimTeleportIn].mode, SpriteAnimation::Once);
    EXPECT_EQ(boss->sprites[BossFinal::AnimHitEffect].sprite.getScale().y, 0.6f);
    for (const char* area : {"Attack_left", "Attack_right", "Spin", "Dash"})
    {
        SCOPED_TRACE(area);
        ASSERT_EQ(boss->areas.count(area), 1u);
        EXPECT_FALSE(boss->IsAreaEnabled(area));
        EXPECT_EQ(boss->areas.at(area).maskBits, Damager::AllBits);
    }
    // 2 * 200 * 2 / 3 is about 266.67 pixels; the division is not exact in floats, hence the
    // tolerance.
    EXPECT_NEAR(boss->areas.at("Spin").size.x, 2.0f * 200.0f * 2.0f / 3.0f, 0.01f);
    EXPECT_EQ(boss->GetHealth(), 200.0f);
    EXPECT_EQ(boss->hitDamage, 1.0f);
    EXPECT_TRUE(b2Body_IsFixedRotation(boss->body));
    EXPECT_EQ(SoundEmitters().size(), emittersBefore + 9);
    EXPECT_EQ(boss->teleportSound->volume, 75.0f);
    EXPECT_TRUE(boss->music.getLoop());
    EXPECT_NEAR(boss->music.getVolume(), 30.0f, 0.01f);
    EXPECT_EQ(boss->music.getStatus(), sf::Sound::Playing);

    delete boss;
    EXPECT_EQ(SoundEmitters().size(), emittersBefore) << "the emitters go with the boss";
}

struct RangeCase
{
    float distance;  ///< pixels from the boss to the player's aim point
    bool engages;
};

// The boss engages a player within 10000 px: it opens the arena and attacks at once; farther away it
// waits. Between two attacks it idles for the 1 s cooldown.
TEST_F(BossFinalTest, EngagesWithinRangeAndRestsASecondBetweenAttacks)
{
    const RangeCase cases[] = {{9990.0f, true}, {10010.0f, false}};
    Player* player = Target();
    // Distances are laid out from the aim point, not from the player's feet. With the same y the
    // whole distance is horizontal, so 9990 and 10010 fall 10 pixels on either side of the limit.
    const Vec2 aim = player->GetAimPoint();
    for (const RangeCase& c : cases)
    {
        SCOPED_TRACE(c.distance);
        BossFinal* boss = FloatingBoss({aim.x + c.distance, aim.y});
        BossFinalManager* manager = Arena(boss, {});
        // An arena without ground anchors logs a warning on its first update; it is swallowed here
        // because another test covers its text.
        testing::internal::CaptureStdout();
        rig->Frame();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(boss->state == EnemyState::Attack, c.engages);
        EXPECT_EQ(manager->fightState, c.engages ? 1 : 0);
        // The manager outlives the boss in this loop, so both links are cut before the delete and
        // neither side keeps a pointer to the other.
        boss->manager = nullptr;
        manager->boss = nullptr;
        delete boss;
    }

    // The second half has no manager. The swing is forced because it needs no anchors, and the
    // boss stands 200 pixels from the player so that the swing is soon over.
    BossFinal* boss = Boss(PlayerX + 200.0f);
    boss->anchorsReady = true;
    boss->ChangeState(EnemyState::Idle);
    Force(boss, BossFinal::AttackBasic);
    // The cap of 120 updates turns a swing that never ends into a failed assertion on the next
    // line, not an endless run.
    RunAttack(boss, 120);
    ASSERT_EQ(boss->state, EnemyState::Idle);
    // Counting starts with the boss already idle, so the result is the rest alone. At 60 updates a
    // second the tolerance of one and a half updates accepts 59, 60 or 61.
    const int rest = rig->FramesUntil([&] { return boss->state == EnemyState::Attack; }, 200);
    EXPECT_NEAR(rest * Dt, 1.0f, 1.5f * Dt);
}

// Ground anchors first, then air, the rest are side anchors; links to something else are dropped; the
// outermost ground anchors are found with the first one winning a tie.
TEST_F(BossFinalTest, AnchorsAreSortedByFlagInLinkOrder)
{
    Target();
    BossFinal* boss = Boss(1500.0f);
    // The flags run right, left, ground, air. Ground c carries both ground and air and must end up
    // among the ground anchors only, which shows that ground is tested first.
    BossFinalManager* manager = Arena(boss, {
                                                {{500.0f, 930.0f}, false, false, true, false},   // ground a
                                                {{1800.0f, 400.0f}, true, false, false, false},  // side
                                                {{100.0f, 930.0f}, false, false, true, false},   // ground b
                                                {{900.0f, 300.0f}, false, false, false, true},   // air
                                                {{900.0f, 900.0f}, false, false, true, true},    // ground c
                                                {{100.0f, 800.0f}, false, false, true, false},   // tie with b
                                                {{900.0f, 700.0f}, false, false, true, false},   // tie with c
                                                {{200.0f, 400.0f}, false, false, false, false},  // no flag
                                            });
    // A link to an actor that is no anchor point.
    manager->anchors[8] = rig->Block({3000.0f, 100.0f}, {10.0f, 10.0f});
    testing::internal::CaptureStdout();
    // The first update sorts the anchors, so one is enough.
    rig->Frame();
    const std::string printed = testing::internal::GetCapturedStdout();

    ASSERT_TRUE(boss->anchorsReady);
    std::vector<float> groundX;
    for (const BossAnchorPoint* anchor : boss->groundAnchors)
    {
        groundX.push_back(anchor->position.x);
    }
    // Link order is kept, not order of x. Five entries also prove that the linked block and the
    // anchors of other kinds stayed out.
    EXPECT_EQ(groundX, (std::vector<float>{500.0f, 100.0f, 900.0f, 100.0f, 900.0f}));
    ASSERT_EQ(boss->airAnchors.size(), 1u);
    EXPECT_EQ(boss->airAnchors[0]->position, Vec2(900.0f, 300.0f));
    ASSERT_EQ(boss->otherAnchors.size(), 2u);
    EXPECT_EQ(boss->otherAnchors[0]->position, Vec2(1800.0f, 400.0f));
    EXPECT_EQ(boss->otherAnchors[1]->position, Vec2(200.0f, 400.0f));
    // Two ground anchors share x 100, at y 930 and y 800. The one at 930 was linked earlier and
    // wins, so a later anchor has to be strictly farther out to replace it.
    EXPECT_EQ(boss->leftmostGround, Vec2(100.0f, 930.0f));
    // The same tie on the right: x 900 occurs at y 900 and then at y 700, and the first stays.
    EXPECT_EQ(boss->rightmostGround, Vec2(900.0f, 900.0f));
    EXPECT_EQ(printed.find(WarningText), std::string::npos) << printed;
}

struct GroundCountCase
{
    int groundAnchors;
    bool warns;
};

// The warning names the count and promises no ground attack; two ground anchors are enough.
TEST_F(BossFinalTest, FewerThanTwoGroundAnchorsAreReportedOnce)
{
    const GroundCountCase cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    Target();
    for (const GroundCountCase& c : cases)
    {
        SCOPED_TRACE(c.groundAnchors);
        BossFinal* boss = Boss(1500.0f);
        BossFinalManager* manager = Arena(boss, {{{1800.0f, 400.0f}, true, false, false, false}});
        for (int i = 0; i < c.groundAnchors; ++i)
        {
            // The side anchor holds slot 0, so ground anchors start at slot 1, at x 300, 700 and
            // 1100.
            manager->anchors[static_cast<size_t>(i + 1)] =
                Anchor({{300.0f + 400.0f * static_cast<float>(i), 930.0f}, false, false, true, false});
        }
        testing::internal::CaptureStdout();
        // Three updates, so a warning repeated on every update would show up more than once.
        rig->Frames(3);
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string line = std::string(WarningText) + " Expected at least 2, but found " +
                                 std::to_string(c.groundAnchors) +
                                 ". BossFinal will not be able to use ground-based attacks.";
        const size_t at = printed.find(line);
        EXPECT_EQ(at != std::string::npos, c.warns) << printed;
        if (at != std::string::npos)
        {
            EXPECT_EQ(printed.find(WarningText, at + 1), std::string::npos) << "logged once";
            // Searches backwards from the message, because the log level is printed in front of
            // it.
            EXPECT_NE(printed.rfind("WARNING", at), std::string::npos) << printed;
            // Below two ground anchors the outermost positions stay at zero, even when one anchor
            // exists at x 300.
            EXPECT_EQ(boss->leftmostGround, Vec2());
            EXPECT_EQ(boss->rightmostGround, Vec2());
        }
        delete boss;
    }
}

struct ManagerCase
{
    const char* name;
    int kind;  ///< 0 none, 1 a plain boss manager, 2 a final manager
    bool opensTheArena;
};

// Only the final manager lends anchors and opens the arena; without one there is no warning either.
TEST_F(BossFinalTest, WithoutAFinalManagerThereAreNoAnchorsWarningOrDoor)
{
    const ManagerCase cases[] = {{"none", 0, false}, {"plain", 1, false}, {"final", 2, true}};
    Target();
    for (const ManagerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BossFinal* boss = Boss(1500.0f);
        BossManager* manager = nullptr;
        if (c.kind == 1)
        {
            manager = new BossManager(&rig->Data(), {0.0f, 0.0f});
        }
        else if (c.kind == 2)
        {
            // Two ground anchors, the smallest number that gives no warning, so silence is
            // expected for all three kinds.
            manager = Arena(boss, {{{300.0f, 930.0f}, false, false, true, false},
                                   {{1300.0f, 930.0f}, false, false, true, false}});
        }
        // Links the plain manager as well, which Arena has not done; for the final manager it
        // repeats the link already made.
        boss->manager = manager;
        testing::internal::CaptureStdout();
        rig->Frames(2);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find(WarningText), std::string::npos) << printed;
        EXPECT_EQ(boss->groundAnchors.size(), c.kind == 2 ? 2u : 0u);
        // Attacking does not depend on a manager: without anchors the boss still has the attacks
        // that need none.
        EXPECT_EQ(boss->state, EnemyState::Attack) << "the player is in range either way";
        if (manager != nullptr)
        {
            EXPECT_EQ(manager->fightState, c.opensTheArena ? 1 : 0);
            boss->manager = nullptr;
            manager->boss = nullptr;
            delete manager;
        }
        delete boss;
    }
}

struct SelectionCase
{
    const char* name;
    int previous;
    int current;
    int forced;
    // Empty when the attack is forced, as nothing is drawn then.
    std::vector<int> draws;  ///< what Random::Next() % 5 gives, in order
    int selected;
    int drawsUsed;
};

// The draw avoids the attack current before the one that just ended, nothing else; a forced attack
// skips the draw altogether, even when it repeats that attack.
TEST_F(BossFinalTest, SelectionRedrawsOnlyTheAttackBeforeLast)
{
    // First row traced: previous is 2 and current is 1, so the draws 2 and 2 are rejected and 3 is
    // taken after three draws; afterwards previous is 1 and current is 3. A 5 in the first two
    // columns equals no draw, since draws modulo 5 stop at 4, so nothing is rejected.
    const SelectionCase cases[] = {
        {"a draw of previousAttack is drawn again", 2, 1, 5, {2, 2, 3}, 3, 3},
        {"a draw of currentAttack is taken", 2, 4, 5, {4}, 4, 1},
        {"the first selection is free", 5, 5, 5, {0}, 0, 1},
        {"the second selection is free", 5, 3, 5, {3}, 3, 1},
        {"a forced swing is taken without drawing", 0, 4, 0, {}, 0, 0},
        {"a forced attack may repeat previousAttack", 2, 1, 2, {}, 2, 0},
    };
    Target();
    BossFinal* boss = Boss(PlayerX + 1500.0f);
    // One side, two ground and one air anchor make every attack possible, so a redraw can only
    // come from the repeat rule.
    Arena(boss, {{{1800.0f, 400.0f}, true, false, false, false},
                 {{300.0f, 930.0f}, false, false, true, false},
                 {{1300.0f, 930.0f}, false, false, true, false},
                 {{900.0f, 300.0f}, false, false, false, true}});
    // No update runs in this test, so the anchors have to be sorted by hand.
    boss->SetupAnchors();
    for (const SelectionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without wanted draws any seed will do, as the test then only checks that the generator
        // was not touched.
        const uint32_t seed = c.draws.empty() ? 7u : SeedStartingWith(c.draws);
        Random::Seed(seed);
        std::vector<int> expected;
        // Records one value more than the selection should use. That extra value is what the
        // generator must give next if exactly drawsUsed draws were taken.
        for (size_t i = 0; i <= static_cast<size_t>(c.drawsUsed); ++i)
        {
            expected.push_back(Random::Next());
        }

        // Seeds again, because recording the expected values has advanced the generator.
        Random::Seed(seed);
        boss->previousAttack = c.previous;
        boss->currentAttack = c.current;
        boss->forcedAttack = c.forced;
        boss->EnterAttack();
        EXPECT_EQ(boss->currentAttack, c.selected);
        EXPECT_EQ(boss->previousAttack, c.current);
        // The forced attack is used up by one selection, so the next one draws again.
        EXPECT_EQ(boss->forcedAttack, BossFinal::NoAttack);
        EXPECT_EQ(Random::Next(), expected.back()) << "exactly " << c.drawsUsed << " draws";
        // The swing starts by walking up to the player; the other attacks start by teleporting
        // away.
        EXPECT_EQ(boss->animIndex, c.selected == 0 ? BossFinal::AnimWalk : BossFinal::AnimTeleportIn);
    }
}

struct ArenaCase
{
    const char* name;
    std::vector<AnchorPlan> anchors;
    std::set<int> attacks;
};

// An attack whose anchors are missing is never drawn; the swing and the dive always can be, so the
// draw ends even in an arena without anchors.
TEST_F(BossFinalTest, AttacksWithoutTheirAnchorsAreLeftOutOfTheDraw)
{
    const AnchorPlan side{{1800.0f, 400.0f}, true, false, false, false};
    const AnchorPlan groundA{{300.0f, 930.0f}, false, false, true, false};
    const AnchorPlan groundB{{1300.0f, 930.0f}, false, false, true, false};
    const AnchorPlan air{{900.0f, 300.0f}, false, false, false, true};
    // Read together, the rows give the needs: attack 1 a side anchor, attack 2 one ground anchor,
    // attack 3 two ground anchors, attacks 0 and 4 nothing. An air anchor alone adds no attack.
    const ArenaCase cases[] = {
        {"no anchors", {}, {0, 4}},
        {"a side anchor", {side}, {0, 1, 4}},
        {"one ground anchor", {groundA}, {0, 2, 4}},
        {"two ground anchors", {groundA, groundB}, {0, 2, 3, 4}},
        {"an air anchor only", {air}, {0, 4}},
        {"all of them", {side, groundA, groundB, air}, {0, 1, 2, 3, 4}},
    };
    Target();
    Random::Seed(99u);
    for (const ArenaCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BossFinal* boss = Boss(PlayerX + 1500.0f);
        BossFinalManager* manager = Arena(boss, {});
        // Arena takes a braced list, which cannot be made from the vector of a case, so the
        // anchors are linked one by one.
        for (size_t i = 0; i < c.anchors.size(); ++i)
        {
            manager->anchors[i] = Anchor(c.anchors[i]);
        }
        testing::internal::CaptureStdout();
        boss->SetupAnchors();
        testing::internal::GetCapturedStdout();
        std::set<int> drawn;
        // Sets are compared for equality, so 300 selections must both reach every permitted attack
        // and never yield another.
        for (int i = 0; i < 300; ++i)
        {
            // Read before the call, which overwrites it with the attack that just ended. With only
            // 0 and 4 to choose from, the rule gives runs such as 0, 4, 4, 0, 0: an attack may
            // directly follow itself, but not return after one other.
            const int previous = boss->previousAttack;
            boss->EnterAttack();
            EXPECT_NE(boss->currentAttack, previous);
            drawn.insert(boss->currentAttack);
        }
        EXPECT_EQ(drawn, c.attacks);
        boss->manager = nullptr;
        manager->boss = nullptr;
        delete boss;
    }
}

struct FacingCase
{
    const char* name;
    bool right;
    bool left;
    float playerX;
    bool facesRight;
};

// A side anchor looks into the arena: "Accroche Gauche" is on the left wall, so the boss faces right.
TEST_F(BossFinalTest, FaceAnchorLooksIntoTheArena)
{
    // The boss stands at x 1000 with the player 400 or 600 pixels to one side. The player's side
    // decides only when both flags are set; with neither flag the boss faces left although the
    // player is to the right.
    const FacingCase cases[] = {
        {"right only", true, false, 400.0f, false},
        {"left only", false, true, 1400.0f, true},
        {"both, player to the right", true, true, 1400.0f, true},
        {"both, player to the left", true, true, 400.0f, false},
        {"neither", false, false, 1400.0f, false},
    };
    Player* player = Target();
    BossFinal* boss = Boss(1000.0f);
    for (const FacingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both the body and the actor's position are moved, because no update runs here to bring
        // them into line.
        Physics::SetTransform(player->body, {c.playerX, EnemyRig::FloorTop}, 0.0f);
        player->position = {c.playerX, EnemyRig::FloorTop};
        // Starts out facing the wrong way, so a call that changed nothing would fail.
        boss->SetFacing(!c.facesRight);
        BossAnchorPoint* anchor = Anchor({{1000.0f, 500.0f}, c.right, c.left, false, false});
        boss->FaceAnchor(anchor);
        EXPECT_EQ(boss->FacingLeft(), !c.facesRight);
        // Facing is shown by a negative x scale, and every sprite must be mirrored, not just the
        // one on show, or the boss would flip when the animation changes.
        for (const ShadedSprite& sprite : boss->sprites)
        {
            EXPECT_EQ(sprite.sprite.getScale().x < 0.0f, !c.facesRight);
        }
        delete anchor;
    }
}

struct NormalCase
{
    Vec2 normal;  ///< physics axes, y up
    bool landed;
    bool right;
    bool left;
};

// A floor needs a normal within 0.999 of straight, a side within 0.99; the boss is never stopped.
TEST_F(BossFinalTest, ContactsSetTheFlagsTheAttacksRead)
{
    // The normal points from the boss into what it touches, so a floor is (0, -1) and a wall on
    // its right is (1, 0). Near the limits, 0.9992 counts as floor and 0.998 does not; 0.995
    // counts as a side and 0.98 does not. A ceiling, (0, 1), sets no flag.
    const NormalCase cases[] = {
        {{0.0f, -1.0f}, true, false, false},     {{0.04f, -0.9992f}, true, false, false},
        {{0.06f, -0.998f}, false, false, false}, {{1.0f, 0.0f}, false, true, false},
        {{0.995f, 0.0998f}, false, true, false}, {{0.98f, -0.199f}, false, false, false},
        {{-1.0f, 0.0f}, false, false, true},     {{-0.992f, 0.126f}, false, false, true},
        {{0.0f, 1.0f}, false, false, false},
    };
    Target();
    BossFinal* boss = Boss(1500.0f);
    for (const NormalCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.normal.x << ", " << c.normal.y);
        // Cleared for each case, so that a flag seen below comes from this contact and not from an
        // earlier one.
        boss->landed = boss->touchedLeft = boss->touchedRight = false;
        boss->FaceDirection({8.0f, 0.0f});
        // The contact is handed over directly without a physics step; the floor merely serves as
        // the other actor.
        boss->OnContactBegin({rig->Floor(-100.0f, 100.0f, 3000.0f), c.normal, "Enemy", ""});
        EXPECT_EQ(boss->landed, c.landed);
        EXPECT_EQ(boss->touchedRight, c.right);
        EXPECT_EQ(boss->touchedLeft, c.left);
        EXPECT_EQ(boss->velocity, Vec2(8.0f, 0.0f));
    }
}

struct DamageCase
{
    float amount;
    bool kills;
};

// Damage that reaches 0 exactly kills within the call: the manager learns it at once and the music
// stops on the next update.
TEST_F(BossFinalTest, DamageReachingZeroKillsWithinTheCall)
{
    WriteTone(BossFinal::MusicPath, 1.0f);
    // The boss has 200 health: 200 hits zero exactly, 199.5 leaves half a point and the boss
    // lives, 250 goes past zero.
    const DamageCase cases[] = {{200.0f, true}, {199.5f, false}, {250.0f, true}};
    Target();
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.amount);
        BossFinal* boss = Boss(PlayerX + 1500.0f);
        BossFinalManager* manager = Arena(boss, {});
        rig->Frame();
        ASSERT_EQ(boss->music.getStatus(), sf::Sound::Playing);

        boss->ApplyDamage(c.amount, {0.0f, 0.0f});
        EXPECT_EQ(boss->dead, c.kills);
        EXPECT_EQ(boss->state == EnemyState::Dead, c.kills);
        EXPECT_EQ(boss->removalPending, c.kills);
        EXPECT_EQ(manager->bossDead, c.kills);
        EXPECT_EQ(boss->music.getStatus(), sf::Sound::Playing) << "not before the next update";
        // Stopping the music is left to the update after death, so the boss must still be updated
        // once it is dead.
        rig->Frame();
        EXPECT_EQ(boss->music.getStatus(), c.kills ? sf::Sound::Stopped : sf::Sound::Playing);
        boss->manager = nullptr;
        manager->boss = nullptr;
        delete boss;
    }
}

// Death bursts the boss into its nineteen limbs and it leaves the scene 5 s later.
TEST_F(BossFinalTest, DeathBurstsIntoNineteenLimbs)
{
    // The pictures come first because the spawner loads its prefabs while the boss is built.
    // Eleven pictures yield nineteen limbs, so some are used more than once.
    std::filesystem::create_directories(BossFinal::LimbFolder);
    for (const char* limb :
         {"arm1", "arm2", "blade", "foot", "hand", "head", "hips", "leg1", "leg2", "shoulder", "torso"})
    {
        sf::Image image;
        image.create(40, 20, sf::Color(150, 150, 160));
        ASSERT_TRUE(image.saveToFile(std::string(BossFinal::LimbFolder) + limb + ".png"));
    }
    Target();
    BossFinal* boss = Boss(PlayerX + 1500.0f);
    EXPECT_EQ(boss->limbSpawner->prefabs.size(), 11u);
    boss->ApplyDamage(1000.0f, {0.0f, 0.0f});
    EXPECT_EQ(ActorsOf<Limbs>().size(), 19u);
    // The body is destroyed within the damage call while the actor stays in the scene, so code
    // that runs after death must not use the body.
    EXPECT_FALSE(b2Body_IsValid(boss->body));
    const int frames = rig->FramesUntil([&] { return !rig->InScene(boss); }, 400);
    EXPECT_NEAR(frames, 300, 2) << "5 s after death";
}

// One teleport in four leaves a minion where the boss stood: a red robot when the boss had landed,
// a drone when it was in the air.
TEST_F(BossFinalTest, OneTeleportInFourLeavesAMinionWhereTheBossStood)
{
    Target();
    // Without gravity and without updates, the boss moves only when Teleport moves it.
    BossFinal* boss = FloatingBoss({PlayerX + 1200.0f, 500.0f});
    Random::Seed(2024u);
    const int teleports = 200;
    int robots = 0;
    int drones = 0;
    for (int i = 0; i < teleports; ++i)
    {
        boss->landed = i % 2 == 0;
        const Vec2 from = boss->position;
        // Minions pile up over the loop, so each teleport is judged by how far the counts grow.
        const size_t robotsBefore = ActorsOf<RedRobot>().size();
        const size_t dronesBefore = ActorsOf<BasicDroneEnemy>().size();
        // For i = 8 the target is 64 pixels right and 64 up, at (2164, 436). From the second
        // teleport on, the target differs from the starting point, so a minion placed at the wrong
        // end is noticed.
        const Vec2 to{PlayerX + 1200.0f + static_cast<float>(i % 7) * 64.0f,
                      500.0f - static_cast<float>(i % 3) * 32.0f};
        boss->Teleport(to);
        EXPECT_EQ(boss->position, to);
        EXPECT_EQ(boss->teleportTarget, to);
        const std::vector<RedRobot*> newRobots = ActorsOf<RedRobot>();
        const std::vector<BasicDroneEnemy*> newDrones = ActorsOf<BasicDroneEnemy>();
        const size_t madeRobots = newRobots.size() - robotsBefore;
        const size_t madeDrones = newDrones.size() - dronesBefore;
        ASSERT_LE(madeRobots + madeDrones, 1u);
        if (madeRobots == 1)
        {
            EXPECT_TRUE(boss->landed) << i;
            // Taking the last entry as the new minion relies on new actors being appended to the
            // stage's list.
            EXPECT_EQ(Physics::ToPixels(b2Body_GetPosition(newRobots.back()->body)), from);
            EXPECT_EQ(newRobots.back()->target, rig->player);
            ++robots;
        }
        if (madeDrones == 1)
        {
            EXPECT_FALSE(boss->landed) << i;
            EXPECT_EQ(Physics::ToPixels(b2Body_GetPosition(newDrones.back()->body)), from);
            ++drones;
        }
    }
    // 200 teleports at one in four give about 50 minions. The bounds lie more than three standard
    // deviations away, and the fixed seed makes the outcome repeatable.
    EXPECT_GE(robots + drones, 30);
    EXPECT_LE(robots + drones, 70);
    EXPECT_GT(robots, 0);
    EXPECT_GT(drones, 0);
}

// When the minion cannot be allocated nothing is created and the teleport still happens.
TEST_F(BossFinalTest, AFailedMinionAllocationCreatesNothing)
{
    Target();
    BossFinal* boss = FloatingBoss({PlayerX + 1200.0f, 500.0f});
    const size_t actorsBefore = rig->stage->actors->count;
    // Raised just around the teleports and lowered before the checks, as it would make unrelated
    // allocations fail too. At one in four, 40 teleports ask for about ten minions, so the failing
    // path is almost certain to be taken.
    failNothrowNew = true;
    for (int i = 0; i < 40; ++i)
    {
        boss->landed = i % 2 == 0;
        boss->Teleport({PlayerX + 1200.0f + static_cast<float>(i), 500.0f});
    }
    failNothrowNew = false;
    EXPECT_EQ(rig->stage->actors->count, actorsBefore);
    // The last pass has i = 39, hence 1200 + 39.
    EXPECT_EQ(boss->position, Vec2(PlayerX + 1239.0f, 500.0f));
}

struct BrokenSheetCase
{
    const char* name;
    bool removeAll;  ///< no sheet at all; otherwise "tp_in" is there without a frame
};

// Broken sheets never crash the fight: with no sheets at all the boss runs on the fallbacks, and a
// "once" sheet without frames holds its phase until the boss dies.
TEST_F(BossFinalTest, SheetsWithoutFramesHoldThePhaseUntilDeath)
{
    const BrokenSheetCase cases[] = {{"no sheets", true}, {"an empty tp_in", false}};
    Target();
    for (const BrokenSheetCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.removeAll)
        {
            std::filesystem::remove_all(BossFinal::SpriteFolder);
        }
        else
        {
            // No durations give an info file with a header but no frame line; the picture is still
            // one frame wide, as an image of zero width could not be saved.
            WriteSheet("tp_in", {});
        }
        BossFinal* boss = Boss(PlayerX + 1500.0f);
        Arena(boss, {{{1800.0f, 400.0f}, true, false, false, false}});
        EXPECT_TRUE(boss->animations[BossFinal::AnimTeleportIn].frames.empty());
        Force(boss, BossFinal::AttackTeleportDash);
        // Far longer than the 16 updates the ordinary fixture sheet lasts, so a phase that could
        // end would have ended.
        rig->Frames(120);
        EXPECT_EQ(boss->animIndex, BossFinal::AnimTeleportIn);
        EXPECT_EQ(boss->state, EnemyState::Attack);
        // The boss becomes untouchable on a certain frame of this sheet, so without frames it
        // stays open to damage and can still be killed.
        EXPECT_TRUE(boss->CanBeHit()) << "frame 15 never showed";
        boss->ApplyDamage(1000.0f, {0.0f, 0.0f});
        EXPECT_GT(rig->FramesUntil([&] { return !rig->InScene(boss); }, 400), 0);
    }
}
}
