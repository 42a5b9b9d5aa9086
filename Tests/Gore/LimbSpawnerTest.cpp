/*
 * Checks how named prefabs become flying limbs: registration, the random draws of a launch, the
 * trail attached to a limb, and bursts that share out the prefabs. Many checks depend on the order
 * of random draws, so they seed the generator, read the numbers the spawner will get, seed again
 * and compare. Spawned limbs and trails join the rig's scene, which is where the tests count them
 * and clear them between cases. The last test covers the separate emitter actor that the palette
 * makes.
 */
#include "States/Game/Actor/Effects/LimbSpawner.h"

#include "Gore/GoreRig.h"

#include "States/Game/Actor/Effects/LevelParticle.h"
#include "States/Game/Actor/Effects/Limbs.h"
#include "States/Game/Actor/Effects/LimbsEmetter.h"

#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Registry/ActorRegistry.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

// Prefabs, launches, trails and bursts, and the palette's limb emitter.

namespace
{
// The spawner is given a pointer to the rig's data, so it is made after the rig and released
// before it.
class LimbSpawnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<GoreRig>();
        ASSERT_TRUE(rig->hasAssets) << "run the asset generator on Game/ first";
        spawner = std::make_unique<LimbSpawner>(&rig->data);
    }
    void TearDown() override
    {
        spawner.reset();
        rig.reset();
    }

    /// count box prefabs "a", "b", ... each of its own 20 x 40 image.
    void RegisterPrefabs(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // A one-letter name counted from 'a', so the map's sorted order is also the order of
            // registration.
            const std::string name(1, static_cast<char>('a' + i));
            sf::Image image;
            // The red channel rises by 20 per prefab and fits its byte for up to 13 prefabs.
            image.create(20, 40, sf::Color(static_cast<sf::Uint8>(20 * i), 80, 80));
            // A failed assertion here leaves this helper only; the calling test carries on.
            ASSERT_TRUE(image.saveToFile(name + ".png"));
            spawner->RegisterPrefab(name, name + ".png", {0.5f, 0.5f}, {4.0f, 4.0f});
        }
    }

    /// The prefab name of each limb in the scene, in the scene's order, told by its texture.
    std::vector<std::string> SpawnedNames()
    {
        // Relies on the asset manager returning the same texture pointer for the same path, and on
        // each prefab having an image of its own: two prefabs sharing one would both be listed for
        // a single limb.
        std::vector<std::string> names;
        for (Limbs* limb : rig->scene->GetActorsOfType<Limbs>())
        {
            for (const auto& [name, prefab] : spawner->prefabs)
            {
                if (limb->sprite->texture == rig->assets.GetTexture(prefab.texturePath))
                {
                    names.push_back(name);
                }
            }
        }
        return names;
    }

    // Deletes every actor of the scene, trails included, so the next case counts from zero.
    void ClearLimbs()
    {
        for (Actor* actor : rig->scene->GetActors())
        {
            delete actor;
        }
    }

    std::unique_ptr<GoreRig> rig;
    std::unique_ptr<LimbSpawner> spawner;
};
}

TEST_F(LimbSpawnerTest, PrefabsKeepTheirKindAndReadTheImageSize)
{
    RegisterPrefabs(1);
    spawner->RegisterPrefabWithParams("0", "a.png", {0.25f, 0.25f}, {0.5f, 0.5f}, 1.0f);
    // Registering "a" again overwrites the first entry, which is why two prefabs remain after
    // three calls.
    spawner->RegisterPrefab("a", "a.png", {0.4f, 0.4f}, {3.0f, 3.0f});  // replaces

    ASSERT_EQ(spawner->prefabs.size(), 2u);
    const LimbPrefab& box = spawner->prefabs.at("a");
    EXPECT_EQ(box.kind, LimbPrefab::Box);
    EXPECT_EQ(box.radius, 0.0f);
    EXPECT_EQ(box.scale, Vec2(0.4f, 0.4f));
    EXPECT_EQ(box.size, Vec2(3.0f, 3.0f));
    // Comes from the image file, not from the scale or size given at registration.
    EXPECT_EQ(box.textureSize, sf::Vector2u(20, 40));
    const LimbPrefab& capsule = spawner->prefabs.at("0");
    EXPECT_EQ(capsule.kind, LimbPrefab::Capsule);
    EXPECT_EQ(capsule.radius, 1.0f);

    // The defaults cover the full circle and 500 to 1000 px/s.
    EXPECT_EQ(spawner->minAngle, 0.0f);
    EXPECT_EQ(spawner->maxAngle, 360.0f);
    EXPECT_EQ(spawner->minSpeed, 500.0f);
    EXPECT_EQ(spawner->maxSpeed, 1000.0f);
}

// A launch takes two random numbers, angle first and speed second, even when the direction is
// given. The generator therefore advances equally in both cases, and a seeded sequence does not
// shift with the kind of direction.
TEST_F(LimbSpawnerTest, OnlyTheExactSentinelAsksForARandomDirection)
{
    struct Case
    {
        Vec2 direction;
        bool random;
    };
    const std::vector<Case> cases = {
        {RandomLimbDirection, true},
        {{12.3456789f, 98.7654321f}, true},  // the same single-precision values
        {{std::nextafter(12.345679f, 0.0f), 98.765434f}, false},
        {{0.0f, 0.0f}, false},
        {{3.0f, 4.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction.ToString());
        // Reads ahead the two numbers the launch will use and the one after them, then rewinds by
        // seeding again.
        Random::Seed(4242u);
        const float first = Random::Unit();
        const float second = Random::Unit();
        const int third = Random::Next();
        Random::Seed(4242u);
        const LimbSpawner::Launch launch = spawner->DrawLaunch(c.direction);
        // The second number maps linearly onto the speed range: 0.5 gives 500 + 250 = 750 px/s.
        EXPECT_NEAR(launch.speed, 500.0f + second * 500.0f, 1e-2f) << "both numbers are always drawn";
        // Getting the third number next proves that exactly two were used.
        EXPECT_EQ(Random::Next(), third) << "and no more";
        if (c.random)
        {
            // The first number is a fraction of the default 360 degree range: 0.25 gives 90
            // degrees, the direction (0, 1).
            const float radians = first * 360.0f * 3.1415927f / 180.0f;
            EXPECT_NEAR(launch.direction.x, std::cos(radians), 1e-5f);
            EXPECT_NEAR(launch.direction.y, std::sin(radians), 1e-5f);
        }
        else
        {
            // A longer vector such as (3, 4) therefore also multiplies the launch speed, here by
            // five.
            EXPECT_EQ(launch.direction, c.direction) << "used as given, not normalised";
        }
    }
}

TEST_F(LimbSpawnerTest, TrailsRiseFromTheLimbSizedToItsImage)
{
    RegisterPrefabs(1);
    for (int trailKind : {LevelParticle::Smoke, LevelParticle::Fire})
    {
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u})
        {
            SCOPED_TRACE(::testing::Message() << "kind " << trailKind << ", seed " << seed);
            Random::Seed(seed);
            LevelParticle* trail =
                spawner->MakeTrailParticle(spawner->prefabs.at("a"), {40.0f, 50.0f}, trailKind);
            const char* sheet =
                trailKind == LevelParticle::Smoke ? GoreAssetPaths::Smoke : GoreAssetPaths::Fire;
            // The trail is a fifth of the limb image's height, measured against the sheet's
            // height: 40 px against an 80 px sheet would give 40 / 80 * 0.2 = 0.1.
            const float s = 40.0f / static_cast<float>(rig->assets.GetTexture(sheet)->getSize().y) * 0.2f;
            EXPECT_EQ(trail->type, trailKind);
            EXPECT_EQ(trail->particles.texture, rig->assets.GetTexture(sheet));
            EXPECT_FLOAT_EQ(trail->scale.x, s);
            EXPECT_FLOAT_EQ(trail->scale.y, s);
            // Up is -90, with up to 20 degrees of spread to either side.
            EXPECT_GE(trail->rotation, -110);
            EXPECT_LE(trail->rotation, -70);
            EXPECT_GE(trail->speed, 50.0f);
            EXPECT_LE(trail->speed, 100.0f);
            EXPECT_EQ(trail->speed, std::floor(trail->speed));
            EXPECT_GE(trail->lifetime, 0.5f);
            EXPECT_LE(trail->lifetime, 1.0f);
            EXPECT_EQ(trail->spawnInterval, 0.05f);
            EXPECT_EQ(trail->position, Vec2(40.0f, 50.0f));
            // Shows that the rotation and speed have already been applied to the particle system
            // when the trail is returned.
            EXPECT_LT(trail->particles.baseVelocity.y, 0.0f) << "upwards on screen";
            delete trail;
        }
    }
}

TEST_F(LimbSpawnerTest, SpawningATrailedLimbOfAnUnknownNameLogsAndGivesNothing)
{
    RegisterPrefabs(1);
    // The logger's message is read from standard output, so the capture has to surround both
    // calls.
    testing::internal::CaptureStdout();
    Limbs* missing = spawner->SpawnPrefab("ghost", {}, LevelParticle::Fire, RandomLimbDirection);
    // The third argument forces a trail, which makes this call take the failing path whatever the
    // random draw says.
    Limbs* forced = spawner->Spawn("ghost", {}, true, RandomLimbDirection);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(forced, nullptr);
    EXPECT_NE(printed.find("[ERROR] Limbs prefab \"ghost\" not found!"), std::string::npos) << printed;
    EXPECT_EQ(rig->CountOf<Limbs>(), 0u);
    EXPECT_EQ(rig->CountOf<LevelParticle>(), 0u) << "no trail left behind";

    Limbs* limb = spawner->SpawnPrefab("a", {10.0f, 20.0f}, LevelParticle::Fire, {1.0f, 0.0f});
    ASSERT_NE(limb, nullptr);
    ASSERT_NE(limb->trail, nullptr);
    EXPECT_EQ(limb->trail->type, LevelParticle::Fire);
    EXPECT_EQ(limb->sprite->texture, rig->assets.GetTexture("a.png"));
    EXPECT_EQ(spawner->prefabs.count("ghost"), 0u) << "asking for a name does not register it";
}

// A burst goes through the prefabs in rounds and then mixes the order, so their counts differ by
// at most one.
TEST_F(LimbSpawnerTest, ABurstGivesEveryPrefabBeforeAnyComesAgainInShuffledOrder)
{
    struct Case
    {
        int prefabCount;
        int burst;
        std::map<std::string, int> counts;  ///< empty: every limb a different prefab
    };
    const std::vector<Case> cases = {
        {3, 7, {{"a", 3}, {"b", 2}, {"c", 2}}},
        {3, 3, {{"a", 1}, {"b", 1}, {"c", 1}}},
        {10, 4, {}},
        {3, 0, {}},
        {3, -2, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.prefabCount << " prefabs, burst " << c.burst);
        // Prefabs outlive a case, and leftovers from a larger set would join the next burst.
        spawner->prefabs.clear();
        RegisterPrefabs(c.prefabCount);
        Random::Seed(31u);
        spawner->SpawnBurst({500.0f, 300.0f}, c.burst);
        const std::vector<std::string> names = SpawnedNames();
        // A zero or negative burst spawns nothing.
        ASSERT_EQ(names.size(), static_cast<size_t>(std::max(c.burst, 0)));
        if (c.counts.empty())
        {
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        }
        else
        {
            std::map<std::string, int> counts;
            for (const std::string& name : names)
            {
                ++counts[name];
            }
            EXPECT_EQ(counts, c.counts);
        }
        ClearLimbs();
    }

    // The same seed, the same order; over a few seeds, not always the names' order.
    spawner->prefabs.clear();
    RegisterPrefabs(6);
    std::set<std::vector<std::string>> orders;
    // Four distinct seeds allow at most four orders; asking for three leaves room for two seeds to
    // agree by chance.
    for (uint32_t seed : {5u, 5u, 6u, 7u, 8u})
    {
        Random::Seed(seed);
        spawner->SpawnBurst({}, 6);
        orders.insert(SpawnedNames());
        ClearLimbs();
    }
    EXPECT_GE(orders.size(), 3u);
    EXPECT_LE(orders.size(), 4u) << "seed 5 twice gives one order";
    EXPECT_FALSE(orders.count({"a", "b", "c", "d", "e", "f"}) && orders.size() == 1u);

    // Without prefabs, nothing.
    spawner->prefabs.clear();
    spawner->SpawnBurst({}, 5);
    EXPECT_EQ(rig->CountOf<Limbs>(), 0u);
}

TEST_F(LimbSpawnerTest, APlainSpawnTrailsSixLimbsInTen)
{
    RegisterPrefabs(2);
    int trailed = 0;
    constexpr int Spawns = 400;
    Random::Seed(8u);
    for (int i = 0; i < Spawns; ++i)
    {
        Limbs* limb = spawner->Spawn(i % 2 == 0 ? "a" : "b", {}, false, RandomLimbDirection);
        ASSERT_NE(limb, nullptr);
        trailed += limb->trail ? 1 : 0;
    }
    // The tolerance accepts 208 to 272 trailed limbs out of 400, more than three standard
    // deviations to either side of 240.
    EXPECT_NEAR(static_cast<double>(trailed) / Spawns, 0.6, 0.08);
    ClearLimbs();

    // An unknown name without a trail falls back to an empty circle prefab on the fallback image.
    Limbs* fallback = nullptr;
    // Looks for a seed whose first draw gives no trail, since a trailed spawn of an unknown name
    // returns null.
    for (uint32_t seed = 1; seed < 50 && !fallback; ++seed)
    {
        Random::Seed(seed);
        const int draw = Random::Next();
        // Integer division sorts 0 to 39 into 0, 40 to 79 into 1 and 80 to 99 into 2; zero is the
        // untrailed four in ten.
        if ((draw % 100) / 40 == 0)
        {
            // Peeking used up the draw, so the same seed is set again for the spawn to meet it.
            Random::Seed(seed);
            fallback = spawner->Spawn("ghost", {}, false, RandomLimbDirection);
        }
    }
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->trail, nullptr);
    EXPECT_EQ(fallback->sprite->texture, rig->assets.GetTexture(AssetManager::MissingTexturePath));
    b2ShapeId shape = b2_nullShapeId;
    b2Body_GetShapes(fallback->body, &shape, 1);
    EXPECT_EQ(b2Shape_GetType(shape), b2_circleShape);
}

TEST_F(LimbSpawnerTest, ThePalettesLimbEmitterStaysAtTheOriginUntilFinished)
{
    Actor* made = ActorRegistry::Instance().factories.at("LimbsEmetter")(&rig->data, {120.0f, 80.0f});
    auto* emitter = dynamic_cast<LimbsEmetter*>(made);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetTypeName(), "LimbsEmetter");
    // The place passed to the factory is not kept as the position.
    EXPECT_EQ(emitter->position, Vec2());
    // rfind from position 0 finds the text only at the very start, so this is a prefix check.
    EXPECT_EQ(emitter->name.rfind("Actor_", 0), 0u) << "the scene renames it";
    EXPECT_FALSE(emitter->finished);
    EXPECT_FALSE(b2Body_IsValid(emitter->body));
    EXPECT_EQ(emitter->properties.count, 0u);
    rig->StepFor(1.0f);
    EXPECT_EQ(rig->CountOf<LimbsEmetter>(), 1u);
    emitter->finished = true;
    // The finished emitter is deleted during this update, and the pointer must not be used
    // afterwards.
    rig->Step();
    EXPECT_EQ(rig->CountOf<LimbsEmetter>(), 0u);

    // Outside any scene the position's text form is its name.
    LimbsEmetter loose(nullptr, {1.0f, 2.0f});
    // Made on the stack with null game data, it joins no scene, so nothing renames it.
    EXPECT_EQ(loose.name, Vec2(1.0f, 2.0f).ToString());
}
