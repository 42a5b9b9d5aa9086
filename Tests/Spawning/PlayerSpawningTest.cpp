/*
 * Follows the player from first placement through respawning, up to a complete death and return.
 * RespawnPlayer is the centre: it picks a point from the spawns' flags or the remembered point,
 * moves both the player's position and its physics body there, stores the point as the new respawn
 * point and replaces the enemies. The spawns in the stage's actor list are the shared input, so a
 * test that needs a different set must first delete the old ones.
 */
#include "Spawning/SpawnStage.h"

#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/EnemyFactory.h"
#include "States/Game/PlayerSpawning.h"

#include <string>
#include <vector>

class PlayerSpawningTest : public SpawnStageTest
{
protected:
    void DeleteSpawns()
    {
        // Collected first and deleted afterwards, because deleting an actor can change the very
        // list that the loop above walks.
        std::vector<Actor*> spawns;
        for (Actor* actor : *rig->stage->actors)
        {
            if (dynamic_cast<LevelPlayerSpawn*>(actor) || dynamic_cast<LevelEnemySpawn*>(actor))
            {
                spawns.push_back(actor);
            }
        }
        for (Actor* spawn : spawns)
        {
            delete spawn;
        }
    }
};

TEST_F(PlayerSpawningTest, SpawnPlayerAtPlacesBodyAndRespawnPoint)
{
    Player* spawned = nullptr;
    const std::string printed = Printed([&] { spawned = SpawnPlayerAt(&rig->Data(), {100.0f, 200.0f}); });
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(rig->InScene(spawned));
    const auto body = b2Body_GetPosition(spawned->body);
    // 64 pixels make one physics unit and the y axis is flipped: 100 / 64 = 1.5625 and -200 / 64 =
    // -3.125.
    EXPECT_FLOAT_EQ(body.x, 1.5625f);
    EXPECT_FLOAT_EQ(body.y, -3.125f);
    EXPECT_EQ(spawned->position, Vec2(100.0f, 200.0f));
    EXPECT_EQ(spawned->respawnPoint, Vec2(100.0f, 200.0f));
    EXPECT_TRUE(spawned->hasRespawnPoint);
    EXPECT_NE(printed.find("Player spawned at " + Vec2(100.0f, 200.0f).ToString()), std::string::npos)
        << printed;

    // MakePlayer only creates the player. Placement and the respawn point are what SpawnPlayerAt
    // adds.
    Player* made = MakePlayer(&rig->Data());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->position, Vec2(0.0f, 0.0f)) << "the constructor's place";
    EXPECT_FALSE(made->hasRespawnPoint);
}

// Which point a respawn picks among the live player spawns, in actor order, and the remembered point.
TEST_F(PlayerSpawningTest, RespawnPrefersDefaultAndActiveThenActiveThenDefaultThenRememberedThenAny)
{
    struct Spawn
    {
        Vec2 at;
        bool isDefault;
        bool isActive;
    };
    struct Case
    {
        const char* name;
        std::vector<Spawn> spawns;
        bool remembers;
        Vec2 expected;
    };
    const Vec2 remembered{700.0f, 900.0f};
    const Vec2 died{1500.0f, 400.0f};
    const Vec2 a{100.0f, 800.0f};
    const Vec2 b{200.0f, 800.0f};
    const Vec2 c{300.0f, 800.0f};
    // The spawn list order matters only between equals: with two active spawns the first one, a,
    // wins. A higher rank beats an earlier place, so in "default, then active" b is chosen
    // although a comes first. Any flagged spawn beats the remembered point, which in turn beats a
    // spawn without flags. With nothing to choose from, the player stays where it died.
    const Case cases[] = {
        {"active, then default and active", {{a, false, true}, {b, true, true}}, true, b},
        {"default, then active", {{a, true, false}, {b, false, true}}, true, b},
        {"two active", {{a, false, true}, {b, false, true}}, true, a},
        {"plain, then two default", {{a, false, false}, {b, true, false}, {c, true, false}}, true, b},
        {"default alone", {{a, true, false}}, true, a},
        {"no flags, remembered point", {{a, false, false}, {b, false, false}}, true, remembered},
        {"no flags, nothing remembered", {{a, false, false}, {b, false, false}}, false, a},
        {"no spawns, remembered point", {}, true, remembered},
        {"no spawns, nothing remembered", {}, false, died},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        DeleteSpawns();
        for (const Spawn& s : k.spawns)
        {
            PlayerSpawn(s.at, s.isDefault, s.isActive);
        }
        // Position and body are separate, so both are moved to the place of death. Otherwise the
        // result of the previous case could pass for the fallback.
        player->position = died;
        Physics::SetTransform(player->body, died, 0.0f);
        // Set even when the case remembers nothing: hasRespawnPoint alone decides whether this
        // value counts, and a respawn that ignored the flag would land on (700, 900).
        player->respawnPoint = remembered;
        player->hasRespawnPoint = k.remembers;
        ASSERT_TRUE(RespawnPlayer(player));
        EXPECT_EQ(player->position, k.expected);
        // Whatever point was picked becomes the remembered one, even if it was only the place of
        // death.
        EXPECT_EQ(player->respawnPoint, k.expected);
        EXPECT_TRUE(player->hasRespawnPoint);
        EXPECT_NEAR(b2Body_GetPosition(player->body).x, k.expected.x / 64.0f, 1e-4f);
        EXPECT_NEAR(b2Body_GetPosition(player->body).y, -k.expected.y / 64.0f, 1e-4f);
    }
}

// A lever or trigger box activates a spawn: from then on the player comes back there.
TEST_F(PlayerSpawningTest, AnActivatedSpawnIsTheCheckpoint)
{
    PlayerSpawn({100.0f, 800.0f}, true, false);
    LevelPlayerSpawn* checkpoint = PlayerSpawn({900.0f, 800.0f}, false, false);
    PlayerSpawn({1300.0f, 800.0f}, false, true);
    ASSERT_TRUE(RespawnPlayer(player));
    EXPECT_EQ(player->position, Vec2(1300.0f, 800.0f));

    // Called directly here in place of a trigger. The spawn at 1300 loses its active flag, and the
    // default at 100 still ranks below the new active one.
    checkpoint->Interact();
    ASSERT_TRUE(RespawnPlayer(player));
    EXPECT_EQ(player->position, Vec2(900.0f, 800.0f));
}

TEST_F(PlayerSpawningTest, RespawnBringsEveryEnemyBackAndSaysSoInOrder)
{
    EnemySpawn({600.0f, 800.0f}, 50.0f, 2, EnemyType::RedRobot);
    EnemySpawn({1200.0f, 500.0f}, 100.0f, 3, EnemyType::Drone);

    // The first respawn finds no enemy alive.
    std::string printed = Printed([&] { ASSERT_TRUE(RespawnPlayer(player)); });
    // The removal line is left out when there was nothing to remove, while the count of respawned
    // enemies is printed even when it is 0.
    EXPECT_EQ(printed.find("Removed"), std::string::npos) << printed;
    EXPECT_EQ(Enemies().size(), 5u);
    const size_t respawned = printed.find("Respawned 5 enemies with player respawn.");
    const size_t back = printed.find("Player respawned at " + player->position.ToString());
    EXPECT_NE(respawned, std::string::npos) << printed;
    EXPECT_NE(back, std::string::npos) << printed;
    EXPECT_LT(respawned, back) << printed;

    rig->Frames(10);
    delete Enemies().front();  // one was killed and removed
    // An ASSERT inside a lambda leaves only the lambda, so after a failed respawn the test goes on
    // to the checks of the printed text.
    printed = Printed([&] { ASSERT_TRUE(RespawnPlayer(player)); });
    const size_t removed = printed.find("Removed 4 existing enemies before spawn.");
    const size_t firstSpawned = printed.find("Enemy spawned at ");
    const size_t count = printed.find("Respawned 5 enemies with player respawn.");
    const size_t done = printed.find("Player respawned at ");
    ASSERT_NE(removed, std::string::npos) << printed;
    ASSERT_NE(firstSpawned, std::string::npos) << printed;
    ASSERT_NE(count, std::string::npos) << printed;
    ASSERT_NE(done, std::string::npos) << printed;
    EXPECT_LT(removed, firstSpawned);
    EXPECT_LT(firstSpawned, count);
    EXPECT_LT(count, done);
    EXPECT_EQ(Occurrences(printed, "Enemy spawned at "), 5u);
    EXPECT_EQ(Enemies().size(), 5u);

    // Without spawn points the line still comes, with 0.
    DeleteSpawns();
    // The five enemies outlive their deleted spawn points. Removal goes by the living enemies, so
    // they are still cleared although no new ones follow.
    printed = Printed([&] { ASSERT_TRUE(RespawnPlayer(player)); });
    EXPECT_NE(printed.find("Removed 5 existing enemies before spawn."), std::string::npos) << printed;
    EXPECT_NE(printed.find("Respawned 0 enemies with player respawn."), std::string::npos) << printed;
    EXPECT_TRUE(Enemies().empty());
}

// The whole path: the player dies, its death handling waits out its delays and calls the respawn,
// which brings it back at the active spawn and replaces the enemies, the one that killed it too.
TEST_F(PlayerSpawningTest, DeathHandlingRespawnsAtTheActiveSpawnWithFreshEnemies)
{
    const Vec2 checkpoint{1500.0f, EnemyRig::FloorTop};
    PlayerSpawn({100.0f, EnemyRig::FloorTop}, true, false);
    PlayerSpawn(checkpoint, false, true);
    EnemySpawn({1000.0f, 700.0f}, 0.0f, 1, EnemyType::Drone);
    std::vector<Actor*> first;
    LevelEnemySpawn::RespawnAll(&rig->Data(), player, rig->stage->actors, first);
    ASSERT_EQ(first.size(), 1u);
    bool firstGone = false;
    // The old enemy is deleted during the respawn, so first[0] must not be read afterwards. The
    // callback records the event in a local flag instead.
    first[0]->linkChanged.Add([&](Actor*) { firstGone = true; });
    rig->Frames(10);

    player->health = 0.0f;
    // The health condition keeps the wait from ending at once, since health was just set to 0. The
    // limit of 400 frames is about 6.7 s at 60 frames per second, and the accepted 4.3 to 4.7 s
    // means roughly 258 to 282 frames.
    const int frames = rig->FramesUntil([&] { return player->visible && player->health > 44.9f; }, 400);
    ASSERT_GT(frames, 0) << "the player came back";
    EXPECT_NEAR(frames / 60.0f, 4.5f, 0.2f);
    EXPECT_EQ(player->position, checkpoint);
    EXPECT_TRUE(firstGone) << "the old enemy was replaced";
    const std::vector<EnemyParent*> now = Enemies();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(dynamic_cast<BasicDroneEnemy*>(now[0]), nullptr);
    // A replacement has to be given the player as target again, as nothing carries over from the
    // deleted enemy.
    EXPECT_EQ(now[0]->target, player);
}
