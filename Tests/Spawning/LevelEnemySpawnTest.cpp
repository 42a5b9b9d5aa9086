/*
 * Checks how spawn points turn into live enemies and how bosses get linked to their managers. A
 * spawn point looks up a manager when it is made or changed, and RespawnAll deletes the present
 * enemies and runs all spawn points, while SpawnEnemies and the factory can also be called alone.
 * New enemies join the stage's actor list and are also reported in the caller's vector. Managers
 * and bosses point at each other, so much of the work here is proving that both ends change
 * together when either is replaced or deleted. Pointers to enemies from before a respawn must not
 * be used after it.
 */
#include "Spawning/SpawnStage.h"

#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/Actor/Enemy/Boss/BossFinal.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/Boss/BossMechaV2.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"
#include "States/Game/Actor/Enemy/StaticEnemies/ClassicTurret.h"
#include "States/Game/EnemyFactory.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Matched word for word against the printed output: its presence means that a boss was left
// unbound, its absence that a manager was found or none was needed.
constexpr const char* NoManagerWarning =
    "No BossManager found in scene. Boss spawned without manager binding.";
}

class LevelEnemySpawnTest : public SpawnStageTest
{};

TEST_F(LevelEnemySpawnTest, EnemiesSpreadEvenlyAlongTheRadius)
{
    struct Case
    {
        const char* name;
        int count;
        float radius;
        std::vector<float> xs;  ///< pixels, in spawn order
    };
    // Enemies stand from centre - radius to centre + radius in count - 1 equal steps: three over
    // 100 start at 400 and step by 100, five over 40 start at 460 and step by 20. A count of one
    // or less still gives one enemy at the centre. A negative or not-a-number radius acts as 0, so
    // both enemies share x 500.
    const Case cases[] = {
        {"three over 100", 3, 100.0f, {400.0f, 500.0f, 600.0f}},
        {"five over 40", 5, 40.0f, {460.0f, 480.0f, 500.0f, 520.0f, 540.0f}},
        {"two with a negative radius", 2, -50.0f, {500.0f, 500.0f}},
        {"one", 1, 100.0f, {500.0f}},
        {"none", 0, 100.0f, {500.0f}},
        {"negative", -4, 100.0f, {500.0f}},
        {"not a number radius", 2, std::numeric_limits<float>::quiet_NaN(), {500.0f, 500.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Actor*> spawned;
        const std::string printed = Printed([&] {
            LevelEnemySpawn::SpawnEnemies(&rig->Data(), player, {500.0f, 300.0f}, c.radius, c.count,
                                          EnemyType::RedRobot, spawned, nullptr);
        });
        // Stops the test on a wrong count, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(spawned.size(), c.xs.size());
        EXPECT_EQ(Enemies().size(), c.xs.size()) << "every one joined the scene";
        for (size_t i = 0; i < spawned.size(); ++i)
        {
            SCOPED_TRACE(i);
            auto* enemy = dynamic_cast<RedRobot*>(spawned[i]);
            ASSERT_NE(enemy, nullptr);
            EXPECT_EQ(enemy->position, Vec2(c.xs[i], 300.0f));
            // Physics uses 64 pixels to the unit with y pointing up, so pixel (400, 300) is body
            // position (6.25, -4.6875). Position and body must agree from the moment of spawning,
            // before any frame has run.
            const auto body = b2Body_GetPosition(enemy->body);
            EXPECT_NEAR(body.x, c.xs[i] / 64.0f, 1e-5f);
            EXPECT_NEAR(body.y, -300.0f / 64.0f, 1e-5f);
            EXPECT_EQ(enemy->target, player);
            EXPECT_NE(printed.find("Enemy spawned at " + Vec2(c.xs[i], 300.0f).ToString()), std::string::npos)
                << printed;
        }
        // Empties the stage for the next row, whose count of enemies would otherwise include
        // these. The result is the number deleted.
        EXPECT_EQ(DeleteAllEnemies(rig->stage->actors), static_cast<int>(c.xs.size()));
    }
}

TEST_F(LevelEnemySpawnTest, NothingWithoutAPlayer)
{
    std::vector<Actor*> spawned;
    const std::string printed = Printed([&] {
        // The null player is the only thing wrong with this call: three enemies over 100 would
        // otherwise appear.
        LevelEnemySpawn::SpawnEnemies(&rig->Data(), nullptr, {500.0f, 300.0f}, 100.0f, 3, EnemyType::RedRobot,
                                      spawned, nullptr);
    });
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(printed, "") << "and nothing said";
}

TEST_F(LevelEnemySpawnTest, FactoryMakesTheClassOfEachKind)
{
    struct Case
    {
        int type;
        std::function<bool(EnemyParent*)> isExpected;
        const char* className;
    };
    // The numbers are those stored in level data and offered by the inspector, so their order
    // matters. Values outside 0 to 5, here 9 and -3, fall back to the red robot instead of giving
    // null.
    const Case cases[] = {
        {0, [](EnemyParent* e) { return dynamic_cast<HeavyMeleeEnemy*>(e) != nullptr; }, "HeavyMeleeEnemy"},
        {1, [](EnemyParent* e) { return dynamic_cast<RedRobot*>(e) != nullptr; }, "RedRobot"},
        {2, [](EnemyParent* e) { return dynamic_cast<BasicDroneEnemy*>(e) != nullptr; }, "BasicDroneEnemy"},
        {3, [](EnemyParent* e) { return dynamic_cast<ClassicTurret*>(e) != nullptr; }, "ClassicTurret"},
        {4, [](EnemyParent* e) { return dynamic_cast<BossMechaV2*>(e) != nullptr; }, "BossMechaV2"},
        {5, [](EnemyParent* e) { return dynamic_cast<BossFinal*>(e) != nullptr; }, "BossFinal"},
        {9, [](EnemyParent* e) { return dynamic_cast<RedRobot*>(e) != nullptr; }, "RedRobot"},
        {-3, [](EnemyParent* e) { return dynamic_cast<RedRobot*>(e) != nullptr; }, "RedRobot"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " -> " + c.className);
        // The factory alone already registers the enemy with the scene and creates its body; the
        // caller places it and deletes it.
        EnemyParent* enemy = MakeEnemyOfType(&rig->Data(), player, static_cast<EnemyType>(c.type));
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(c.isExpected(enemy));
        EXPECT_EQ(enemy->target, player);
        EXPECT_TRUE(rig->InScene(enemy));
        EXPECT_TRUE(b2Body_IsValid(enemy->body));
        delete enemy;
        EXPECT_TRUE(Enemies().empty()) << "deleting takes it out of the scene";
    }
}

// The final boss binds only to a final manager, never to the plain one of another fight.
TEST_F(LevelEnemySpawnTest, FinalBossBindsOnlyToAFinalManager)
{
    // The plain manager is the only candidate in the scene, so a lookup by base class would
    // wrongly pick it for the final boss.
    auto* plain = new BossManager(&rig->Data(), {100.0f, 100.0f});
    std::vector<Actor*> spawned;
    std::string printed = Printed([&] {
        LevelEnemySpawn::SpawnEnemies(&rig->Data(), player, {900.0f, 500.0f}, 0.0f, 1, EnemyType::BossFinal,
                                      spawned, nullptr);
    });
    ASSERT_EQ(spawned.size(), 1u);
    auto* unbound = dynamic_cast<BossFinal*>(spawned[0]);
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->manager, nullptr);
    EXPECT_EQ(plain->boss, nullptr);
    EXPECT_NE(printed.find(NoManagerWarning), std::string::npos) << printed;

    auto* finalManager = new BossFinalManager(&rig->Data(), {200.0f, 100.0f});
    // Made after the final manager, because the spawn point looks for its manager as it is
    // created. The plain one is earlier in the scene and still has to be passed over.
    LevelEnemySpawn* spawn = EnemySpawn({900.0f, 500.0f}, 0.0f, 1, EnemyType::BossFinal);
    EXPECT_EQ(spawn->manager, finalManager);
    spawned.clear();
    // The respawn deletes the unbound boss from above, so from here on the old pointer must not be
    // read.
    printed =
        Printed([&] { LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned); });
    ASSERT_EQ(spawned.size(), 1u);
    auto* bound = dynamic_cast<BossFinal*>(spawned[0]);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->manager, finalManager);
    EXPECT_EQ(finalManager->boss, bound);
    EXPECT_EQ(plain->boss, nullptr);
    EXPECT_EQ(printed.find(NoManagerWarning), std::string::npos) << printed;
    // Runs a few updates with the pair linked, so that code following the link is exercised too.
    rig->Frames(3);
}

// Bosses bind to the manager they are given, else to the first manager of exactly their class.
TEST_F(LevelEnemySpawnTest, BossesBindToTheGivenManagerElseOneOfExactlyTheirClass)
{
    auto* finalManager = new BossFinalManager(&rig->Data(), {100.0f, 100.0f});
    // The match is on the exact class. A final manager can be used as a BossManager, so a plain
    // dynamic_cast would accept it here.
    EXPECT_EQ(FindBossManager(&rig->Data()), nullptr) << "a final manager is not a plain one";
    EXPECT_EQ(FindBossFinalManager(&rig->Data()), finalManager);

    std::vector<Actor*> spawned;
    std::string printed = Printed([&] {
        LevelEnemySpawn::SpawnEnemies(&rig->Data(), player, {900.0f, 500.0f}, 0.0f, 1, EnemyType::BossMecha,
                                      spawned, nullptr);
    });
    ASSERT_EQ(spawned.size(), 1u);
    auto* unbound = dynamic_cast<BossMechaV2*>(spawned[0]);
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->manager, nullptr) << "only a final manager in the scene";
    EXPECT_EQ(finalManager->boss, nullptr);
    EXPECT_NE(printed.find(NoManagerWarning), std::string::npos) << printed;

    // Two of the same class show which one a lookup takes: the first one placed.
    auto* first = new BossManager(&rig->Data(), {200.0f, 100.0f});
    auto* second = new BossManager(&rig->Data(), {300.0f, 100.0f});
    EXPECT_EQ(FindBossManager(&rig->Data()), first);
    EXPECT_EQ(FindBossFinalManager(&rig->Data()), finalManager);

    struct Case
    {
        const char* name;
        BossManager* given;
        BossManager* expected;
    };
    // The exact class matters for the lookup only. In the last row a manager handed over directly
    // is used as it is, even a final manager for the other boss.
    for (const Case& c : {Case{"looked up", nullptr, first}, Case{"given", second, second},
                          Case{"given a final manager", finalManager, finalManager}})
    {
        SCOPED_TRACE(c.name);
        // This forgets the pointers but deletes nothing: bosses from earlier rows stay in the
        // scene while the next one is spawned.
        spawned.clear();
        printed = Printed([&] {
            LevelEnemySpawn::SpawnEnemies(&rig->Data(), player, {900.0f, 500.0f}, 0.0f, 1,
                                          EnemyType::BossMecha, spawned, c.given);
        });
        ASSERT_EQ(spawned.size(), 1u);
        auto* boss = dynamic_cast<BossParent*>(spawned[0]);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->manager, c.expected);
        // Both directions are checked, since a link set at one end only would leave the manager
        // without its boss.
        EXPECT_EQ(c.expected->boss, boss);
        EXPECT_EQ(printed.find(NoManagerWarning), std::string::npos) << printed;
    }

    spawned.clear();
    printed = Printed([&] {
        // A manager is handed over although a red robot has no use for one; it must neither fail
        // nor print the warning.
        LevelEnemySpawn::SpawnEnemies(&rig->Data(), player, {900.0f, 500.0f}, 0.0f, 1, EnemyType::RedRobot,
                                      spawned, first);
    });
    EXPECT_EQ(printed.find(NoManagerWarning), std::string::npos) << "no binding for other kinds";
}

TEST_F(LevelEnemySpawnTest, SpawnPointFindsItsManagerWhenItsKindOrPlaceChanges)
{
    auto* manager = new BossManager(&rig->Data(), {100.0f, 100.0f});
    auto* finalManager = new BossFinalManager(&rig->Data(), {100.0f, 100.0f});
    LevelEnemySpawn* spawn = EnemySpawn({500.0f, 300.0f}, 0.0f, 1, EnemyType::RedRobot);
    EXPECT_EQ(spawn->manager, nullptr);

    // As the inspector and the level loader change a property: the value, then its listeners.
    const auto set = [&](const char* name, auto value) {
        // Properties hold an untyped pointer to the field, so the type of the value passed in has
        // to match the field exactly: an int for the kind, a Vec2 for the position.
        for (Property& property : spawn->properties)
        {
            if (property.name == name)
            {
                *static_cast<decltype(value)*>(property.value) = value;
                // Writing the value alone changes nothing else. The listeners run the manager
                // lookup, so they have to be called after the write.
                property.onChanged.Invoke();
            }
        }
    };
    set("Enemy Type", 4);
    EXPECT_EQ(spawn->manager, manager);
    set("Enemy Type", 5);
    EXPECT_EQ(spawn->manager, finalManager);
    set("Enemy Type", 2);
    // A drone needs no manager, so a link left from the boss kind is dropped.
    EXPECT_EQ(spawn->manager, nullptr);
    // Written straight to the field, so no listener runs. The change of position that follows
    // triggers the lookup, which then uses the new kind.
    spawn->enemyType = 4;
    set("Position", Vec2(50.0f, 60.0f));
    EXPECT_EQ(spawn->manager, manager);

    auto* placed = new LevelEnemySpawn(&rig->Data(), {0.0f, 0.0f});
    EXPECT_EQ(placed->manager, nullptr) << "a new spawn makes a red robot";
    ASSERT_EQ(placed->properties.count, 4u);
    EXPECT_EQ(placed->properties.Get(3).name, "Enemy Type");
    const PropertyChoice* choices = placed->properties.Get(3).choices;
    ASSERT_NE(choices, nullptr);
    // The entry with the empty label ends the list, so code walking the choices needs no count.
    const char* labels[] = {"Enemy Ground Heavy",
                            "Enemy Red Robot",
                            "Enemy drone",
                            "Enemy Classic Turret",
                            "Boss Mecha",
                            "Boss Final",
                            ""};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(choices[i].label, labels[i]);
        // The values of the six kinds equal their index, which is also the number the factory
        // takes; the end entry holds 0.
        EXPECT_EQ(choices[i].value, i < 6 ? i : 0);
    }
}

// A respawn replaces every enemy, bosses included; the manager follows the new boss and never keeps
// the deleted one.
TEST_F(LevelEnemySpawnTest, RespawnRebindsTheManagerToTheNewBoss)
{
    auto* manager = new BossManager(&rig->Data(), {100.0f, 100.0f});
    EnemySpawn({900.0f, 500.0f}, 0.0f, 1, EnemyType::BossMecha);
    std::vector<Actor*> spawned;
    LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(manager->boss, spawned[0]);
    bool oldBossGone = false;
    // The old boss cannot be inspected once it is deleted, so a listener on it records that it
    // left. It captures a local by reference, which outlives the boss.
    spawned[0]->linkChanged.Add([&](Actor*) { oldBossGone = true; });
    rig->Frames(5);

    spawned.clear();
    // The same spawn point runs a second time. The old boss has to release the manager and the new
    // one take it, in that order, or the manager would end up with null or a deleted boss.
    LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_TRUE(oldBossGone);
    // One enemy, not two: the respawn replaces and does not add.
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_EQ(Enemies()[0], spawned[0]);
    EXPECT_EQ(manager->boss, spawned[0]);
    EXPECT_EQ(static_cast<BossParent*>(spawned[0])->manager, manager);
    rig->Frames(5);

    EXPECT_EQ(DeleteAllEnemies(rig->stage->actors), 1);
    EXPECT_EQ(manager->boss, nullptr) << "deleting the boss unbinds it";
    rig->Frames(2);
}

TEST_F(LevelEnemySpawnTest, RespawnDoesNotUseAManagerThatLeftTheScene)
{
    auto* gone = new BossManager(&rig->Data(), {100.0f, 100.0f});
    LevelEnemySpawn* spawn = EnemySpawn({900.0f, 500.0f}, 0.0f, 1, EnemyType::BossMecha);
    ASSERT_EQ(spawn->manager, gone);
    // The spawn point had already found this manager, so the respawn below must not rely on what
    // was stored then. With no other manager in the scene the boss stays unbound and the warning
    // is printed.
    delete gone;

    std::vector<Actor*> spawned;
    std::string printed =
        Printed([&] { LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned); });
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(static_cast<BossParent*>(spawned[0])->manager, nullptr);
    EXPECT_NE(printed.find(NoManagerWarning), std::string::npos) << printed;

    // A manager placed since is found by its class instead.
    auto* placed = new BossManager(&rig->Data(), {200.0f, 100.0f});
    // The spawn point itself was not touched, so the new manager has to be found during the
    // respawn.
    spawned.clear();
    printed =
        Printed([&] { LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned); });
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(static_cast<BossParent*>(spawned[0])->manager, placed);
    EXPECT_EQ(placed->boss, spawned[0]);
    EXPECT_EQ(printed.find(NoManagerWarning), std::string::npos) << printed;
}

TEST_F(LevelEnemySpawnTest, RespawnReplacesEveryEnemyFromEverySpawnInListOrder)
{
    EnemySpawn({400.0f, 300.0f}, 50.0f, 2, EnemyType::RedRobot);
    EnemySpawn({1200.0f, 300.0f}, 100.0f, 3, EnemyType::Drone);
    auto* stray = new RedRobot(&rig->Data(), player);  // made by no spawn point
    // The constructor takes no position, so the robot is moved by its body, away from both groups.
    Physics::SetTransform(stray->body, {1500.0f, 300.0f}, 0.0f);
    bool strayGone = false;
    stray->linkChanged.Add([&](Actor*) { strayGone = true; });

    std::vector<Actor*> spawned;
    const std::string printed =
        Printed([&] { LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned); });
    // Spawn points create nothing until they are run, so the stray is the one enemy there to
    // remove.
    EXPECT_NE(printed.find("Removed 1 existing enemies before spawn."), std::string::npos) << printed;
    ASSERT_EQ(spawned.size(), 5u);
    EXPECT_EQ(Enemies().size(), 5u);
    EXPECT_TRUE(strayGone);
    // The first spawn point gives 400 - 50 and 400 + 50, the second 1200 - 100, 1200 and 1200 +
    // 100. All enemies of one point come before those of the next.
    const float xs[] = {350.0f, 450.0f, 1100.0f, 1200.0f, 1300.0f};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(spawned[i]->position.x, xs[i]);
        EXPECT_EQ(i < 2, dynamic_cast<RedRobot*>(spawned[i]) != nullptr);
    }
    // The vector is just a report; the stage owns and updates the enemies, so they must still be
    // there after 30 frames.
    rig->Frames(30);
    EXPECT_EQ(Enemies().size(), 5u) << "they live on as the scene's actors";

    std::vector<Actor*> none;
    // A null actor list counts as an empty one, both here and when deleting.
    LevelEnemySpawn::RespawnAll(&rig->Data(), player, nullptr, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(DeleteAllEnemies(nullptr), 0);
}

// Values read from a file are not held to the inspector's limits, but a corrupt count must not stall
// the game: at most the cap, with a warning naming the spawn point.
TEST_F(LevelEnemySpawnTest, LiveCountAboveTheCapSpawnsTheCap)
{
    // 50 lies between the two limits: above the inspector's 32 but below the cap of 1000, so it is
    // spawned in full and without a warning.
    EnemySpawn({600.0f, 300.0f}, 200.0f, 50, EnemyType::ClassicTurret, "obj_50");
    std::vector<Actor*> spawned;
    std::string printed =
        Printed([&] { LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned); });
    EXPECT_EQ(spawned.size(), 50u) << "the inspector's 32 does not apply";
    EXPECT_EQ(printed.find("is above"), std::string::npos);
    DeleteAllEnemies(rig->stage->actors);
    // The spawn point is looked up in the stage's list and its fields are written directly, as a
    // loaded file could fill them. Deleting the enemies has left it in place.
    for (Actor* actor : *rig->stage->actors)
    {
        if (auto* spawn = dynamic_cast<LevelEnemySpawn*>(actor))
        {
            spawn->spawnCount = 2000000000;
            spawn->objectId = "obj_corrupt";
        }
    }
    spawned.clear();
    printed =
        Printed([&] { LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned); });
    EXPECT_EQ(spawned.size(), static_cast<size_t>(LevelEnemySpawn::MaxSpawnCount));
    EXPECT_EQ(
        Occurrences(printed, "Enemy spawn obj_corrupt: Spawn Count 2000000000 is above 1000; spawning 1000."),
        1u);
    EXPECT_EQ(Occurrences(printed, "is above"), 1u) << "once, not once per enemy";
    // The spread is worked out from the capped count. With the original two billion the first 1000
    // enemies would all crowd near x 400; with 1000 they reach from 600 - 200 to 600 + 200.
    EXPECT_NEAR(spawned.front()->position.x, 400.0f, 1e-3f);
    EXPECT_NEAR(spawned.back()->position.x, 800.0f, 1e-3f);
}

// Two bosses for one manager: the later one takes it and the earlier one lets go, so that neither the
// manager nor a boss keeps a link the other's deletion would leave dangling.
TEST_F(LevelEnemySpawnTest, ALaterBossTakesTheManagerFromTheEarlierOne)
{
    auto* manager = new BossManager(&rig->Data(), {100.0f, 100.0f});
    std::vector<Actor*> spawned;
    std::string printed = Printed([&] {
        // Two bosses at 300 and 900 in one call, with no manager given, so both look one up and
        // both find the same.
        LevelEnemySpawn::SpawnEnemies(&rig->Data(), player, {600.0f, 500.0f}, 300.0f, 2, EnemyType::BossMecha,
                                      spawned, nullptr);
    });
    ASSERT_EQ(spawned.size(), 2u);
    auto* earlier = static_cast<BossParent*>(spawned[0]);
    auto* later = static_cast<BossParent*>(spawned[1]);
    // The earlier boss is cleared as the later one takes over. Otherwise it would still point at a
    // manager that no longer knows it, and deleting that manager would not reach it.
    EXPECT_EQ(earlier->manager, nullptr);
    EXPECT_EQ(later->manager, manager);
    EXPECT_EQ(manager->boss, later);
    EXPECT_EQ(Occurrences(printed, "Boss Manager already had a boss"), 1u) << printed;

    // The opposite direction: the manager goes while its boss lives on, so its destruction has to
    // clear the boss's link. The frames afterwards run the boss without one.
    delete manager;
    EXPECT_EQ(later->manager, nullptr);
    rig->Frames(3);
}

// Leaving the scene deletes bosses and managers in list order, whichever comes first: neither may reach
// the other after it is gone (a sanitizer build checks the reads).
TEST_F(LevelEnemySpawnTest, LeavingTheSceneWithBossesAndManagersInEitherOrder)
{
    auto* managerFirst = new BossManager(&rig->Data(), {100.0f, 100.0f});
    std::vector<Actor*> spawned;
    EnemySpawn({600.0f, 500.0f}, 300.0f, 2, EnemyType::BossMecha);
    LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, spawned);
    ASSERT_EQ(spawned.size(), 2u);
    auto* managerLast = new BossManager(&rig->Data(), {1300.0f, 100.0f});
    // The vector is not cleared first, and spawning appends to it, so this boss becomes the third
    // entry. Naming the manager keeps the lookup from choosing the earlier one.
    LevelEnemySpawn::SpawnEnemies(&rig->Data(), player, {1200.0f, 500.0f}, 0.0f, 1, EnemyType::BossMecha,
                                  spawned, managerLast);
    ASSERT_EQ(spawned.size(), 3u);
    // The second boss took this manager from the first, so the stage now holds two linked pairs
    // and one unbound boss.
    EXPECT_EQ(managerFirst->boss, spawned[1]);
    EXPECT_EQ(managerLast->boss, spawned[2]);
    rig->Frames(3);

    rig->stage->player = nullptr;
    rig->stage->OnExit();
    // Leaving drops the whole list and entering makes a new, empty one. The bosses and managers
    // from above are gone by now, so their pointers must not be read.
    EXPECT_EQ(rig->stage->actors, nullptr);
    rig->stage->OnEnter();
    EXPECT_EQ(rig->stage->actors->count, 0u);
}

// The marker is an editing aid sized to the spread: drawn only with debug drawing; the editor picks the
// spawn by the same circle whether or not it was drawn.
TEST_F(LevelEnemySpawnTest, MarkerAndBoundsFollowTheSpawnRadius)
{
    // The marker is the spawn radius plus an outline of 2, so radius 50 gives a box 104 wide
    // starting at 948.
    LevelEnemySpawn* spawn = EnemySpawn({1000.0f, 1000.0f}, 50.0f, 1, EnemyType::RedRobot);
    sf::FloatRect bounds = spawn->GetBounds();
    // A 30-sided polygon: its box is a hair narrower than the circle's.
    EXPECT_NEAR(bounds.left, 1000.0f - 52.0f, 1.5f) << "radius and outline";
    EXPECT_NEAR(bounds.width, 104.0f, 1.5f);
    // The fields are written directly, without listeners and without drawing, so GetBounds has to
    // work from the current values and not from a shape kept from before. The new width is 2 *
    // (100 + 2).
    spawn->spawnRadius = 100.0f;
    spawn->position = {200.0f, 300.0f};
    bounds = spawn->GetBounds();
    EXPECT_NEAR(bounds.left + bounds.width * 0.5f, 200.0f, 1e-3f);
    EXPECT_NEAR(bounds.top + bounds.height * 0.5f, 300.0f, 1e-3f);
    EXPECT_NEAR(bounds.width, 204.0f, 1.5f);

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(256, 256));
    // The view has the size of the texture and is centred on the spawn point, so one unit is one
    // pixel and the spawn point lies at pixel 128.
    target.setView(sf::View({200.0f, 300.0f}, {256.0f, 256.0f}));
    // Clears before drawing, so that each sample shows this draw alone and not what an earlier
    // call left.
    const auto pixelAt = [&](unsigned x, unsigned y) {
        target.clear(sf::Color::Black);
        spawn->Draw(target);
        target.display();
        return target.getTexture().copyToImage().getPixel(x, y);
    };
    rig->Data().debugDraw = true;
    EXPECT_NE(pixelAt(128 + 90, 128), sf::Color::Black) << "inside the radius";
    // 110 lies beyond the radius and its outline, which end at 102, while 90 above lies within the
    // fill.
    EXPECT_EQ(pixelAt(128 + 110, 128), sf::Color::Black) << "beyond it";
    rig->Data().debugDraw = false;
    // The same point that was coloured above is now black, so the switch is read at each draw.
    EXPECT_EQ(pixelAt(128 + 90, 128), sf::Color::Black);
}
