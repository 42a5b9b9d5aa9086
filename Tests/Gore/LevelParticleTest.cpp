/*
 * Drives the particle emitter through its factory, its property table and direct calls to Step,
 * Update and Draw, then reads the particle system inside it. Fields written directly take effect
 * on the particle system through ApplyParticleType, which also clears what is in flight, so the
 * tests call it after changing type or rotation. Some tests step the scene, where a stopped and
 * empty emitter deletes itself; others step the emitter alone and delete it by hand. Particle
 * counts follow from time divided by spawn interval, with a tolerance of one where rounding can
 * shift an emission.
 */
#include "States/Game/Actor/Effects/LevelParticle.h"

#include "Gore/GoreRig.h"

#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Registry/ActorRegistry.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

// The placeable emitter on a scene of its own: what the palette makes, its properties, how it emits
// and when it goes.

namespace
{
// Each test gets its own rig, so emitters, cached textures and the frame time set by one test do
// not reach another.
class LevelParticleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<GoreRig>();
        ASSERT_TRUE(rig->hasAssets) << "run the asset generator on Game/ first";
    }
    void TearDown() override { rig.reset(); }

    // Returns null if the factory makes some other type, and at() throws if the name is not
    // registered. The scene owns the emitter.
    LevelParticle* MakeFromPalette(Vec2 at)
    {
        return dynamic_cast<LevelParticle*>(
            ActorRegistry::Instance().factories.at("LevelParticle")(&rig->data, at));
    }

    std::unique_ptr<GoreRig> rig;
};
}

TEST_F(LevelParticleTest, APlacedEmitterIsAFireEmitterOfAHundredParticlesASecond)
{
    LevelParticle* emitter = MakeFromPalette({300.0f, 200.0f});
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(rig->CountOf<LevelParticle>(), 1u) << "the factory puts it in the current scene";
    EXPECT_EQ(emitter->GetTypeName(), "Actor");
    EXPECT_EQ(emitter->position, Vec2(300.0f, 200.0f));
    EXPECT_EQ(emitter->type, LevelParticle::Fire);
    EXPECT_EQ(emitter->rotation, 0);
    EXPECT_EQ(emitter->speed, 100.0f);
    EXPECT_EQ(emitter->spawnInterval, 0.01f);
    EXPECT_EQ(emitter->lifetime, 1.0f);
    EXPECT_EQ(emitter->scale, Vec2(1.0f, 1.0f));
    EXPECT_EQ(emitter->dispersion, Vec2());
    EXPECT_FALSE(emitter->stopEmitting);
    // The bounds are a 50 px square centred on the position: 300 - 25 = 275 and 200 - 25 = 175.
    EXPECT_EQ(emitter->GetBounds(), sf::FloatRect(275.0f, 175.0f, 50.0f, 50.0f));

    EXPECT_EQ(emitter->particles.texture, rig->assets.GetTexture(GoreAssetPaths::Fire));
    EXPECT_EQ(emitter->particles.frameCount, 8);
    EXPECT_EQ(emitter->particles.framesPerSecond, 10);
    // Without looping, eight frames at ten a second run out after 0.8 s, before the 1 s lifetime.
    EXPECT_FALSE(emitter->particles.loop);
    EXPECT_NEAR(emitter->particles.baseVelocity.x, 100.0f, 1e-4f);
    EXPECT_NEAR(emitter->particles.baseVelocity.y, 0.0f, 1e-4f);

    // Fire lives about 0.8 s, so half a second holds all fifty emitted so far.
    rig->StepFor(0.5f);
    // 0.5 s / 0.01 s = 50; the tolerance takes up float rounding in the accumulated time.
    EXPECT_NEAR(static_cast<double>(emitter->particles.particles.size()), 50.0, 1.0);
    const sf::IntRect frame = emitter->particles.particles[0].sprite.getTextureRect();
    // The sheet's frames lie side by side, so one frame is an eighth of its width.
    EXPECT_EQ(static_cast<unsigned>(frame.width), emitter->particles.texture->getSize().x / 8);
}

// The rows are in the inspector's order, and other checks pick a property by its index, so moving
// a row means changing those indices too.
TEST_F(LevelParticleTest, PropertiesReadAsTheInspectorsTable)
{
    LevelParticle* emitter = MakeFromPalette({});
    struct Row
    {
        std::string name;
        int type;
        void* field;
        float min;
        float max;
    };
    const std::vector<Row> rows = {
        {"Position", Property::Position, &emitter->position, 0.0f, 0.0f},
        {"Scale", Property::Position, &emitter->scale, 0.0f, 15.0f},
        {"dispersion", Property::Position, &emitter->dispersion, 1.0f, 500.0f},
        {"Rotation", Property::Int, &emitter->rotation, 0.0f, 360.0f},
        {"Type of particle", Property::Enumeration, &emitter->type, 0.0f, 0.0f},
        {"Speed", Property::Float, &emitter->speed, 0.0f, 500.0f},
        {"Spawn Rate by S", Property::Float, &emitter->spawnInterval, 0.01f, 100.0f},
        {"Lifetime", Property::Float, &emitter->lifetime, 0.0f, 20.0f},
    };
    ASSERT_EQ(emitter->properties.count, rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Property& property = emitter->properties.Get(i);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(property.name, rows[i].name);
        EXPECT_EQ(property.type, rows[i].type);
        // Compares addresses: the property has to point at the emitter's own field, so that an
        // edit writes straight into it.
        EXPECT_EQ(property.value, rows[i].field);
        EXPECT_EQ(property.min, rows[i].min);
        EXPECT_EQ(property.max, rows[i].max);
        EXPECT_EQ(property.category, "General");
        EXPECT_TRUE(property.visible);
        // The position needs no listener, while a change to the other rows has to reach the
        // particle system.
        EXPECT_EQ(property.onChanged.listeners.size(), i == 0 ? 0u : 1u) << "all but the position reapply";
    }
    // Index 4 is the "Type of particle" row of the table above.
    const PropertyChoice* choices = emitter->properties.Get(4).choices;
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices[0].label, "Smoke");
    EXPECT_EQ(choices[0].value, 0);
    EXPECT_EQ(choices[1].label, "Fire");
    EXPECT_EQ(choices[1].value, 1);
    EXPECT_EQ(choices[2].label, "");
}

// With y down, positive angles turn clockwise on screen: 90 drifts down and -90 drifts up.
TEST_F(LevelParticleTest, RotationSetsTheDriftOfEveryParticle)
{
    struct Case
    {
        int rotation;   ///< degrees
        Vec2 velocity;  ///< px/s, y down
    };
    const std::vector<Case> cases = {
        {0, {100.0f, 0.0f}}, {90, {0.0f, 100.0f}}, {-90, {0.0f, -100.0f}}, {180, {-100.0f, 0.0f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rotation);
        auto* emitter = new LevelParticle(&rig->data, {500.0f, 500.0f});
        emitter->type = LevelParticle::Smoke;
        emitter->rotation = c.rotation;
        emitter->ApplyParticleType();
        EXPECT_NEAR(emitter->particles.baseVelocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(emitter->particles.baseVelocity.y, c.velocity.y, 1e-3f);

        // One step of the default 0.01 s interval emits exactly one particle.
        emitter->Step(0.01f);
        ASSERT_EQ(emitter->particles.particles.size(), 1u);
        const sf::Vector2f start = emitter->particles.particles[0].sprite.getPosition();
        // Stopped, the emitter adds nothing in the longer step, so index 0 is still the same
        // particle when its end is read.
        emitter->stopEmitting = true;
        emitter->Step(0.5f);
        const sf::Vector2f end = emitter->particles.particles[0].sprite.getPosition();
        // Half a second of base drift; the particle's own 1 px/s adds at most half a pixel.
        EXPECT_NEAR(end.x - start.x, c.velocity.x * 0.5f, 0.6f);
        // At 100 px/s half a second moves it 50 px; 0.6 covers the particle's own half pixel and
        // rounding.
        EXPECT_NEAR(end.y - start.y, c.velocity.y * 0.5f, 0.6f);
        delete emitter;
    }
}

TEST_F(LevelParticleTest, ChangingTheTypeClearsTheParticlesInFlight)
{
    LevelParticle* emitter = MakeFromPalette({100.0f, 100.0f});
    rig->StepFor(0.2f);
    ASSERT_FALSE(emitter->particles.particles.empty());

    emitter->type = LevelParticle::Smoke;
    // Fires the listener as an edit in the inspector would, instead of calling ApplyParticleType
    // directly.
    emitter->properties.Get(4).onChanged.Invoke();
    EXPECT_TRUE(emitter->particles.particles.empty());
    EXPECT_EQ(emitter->particles.texture, rig->assets.GetTexture(GoreAssetPaths::Smoke));
    EXPECT_EQ(emitter->particles.frameCount, 1);
    EXPECT_TRUE(emitter->particles.loop);

    // A type it does not know keeps the sheet but still clears.
    rig->StepFor(0.1f);
    // 7 is neither of the listed choices. The step before it refilled the emitter, so finding it
    // empty afterwards shows that the clear happened.
    emitter->type = 7;
    emitter->ApplyParticleType();
    EXPECT_TRUE(emitter->particles.particles.empty());
    EXPECT_EQ(emitter->particles.texture, rig->assets.GetTexture(GoreAssetPaths::Smoke));
}

TEST_F(LevelParticleTest, ASpawnIntervalThatIsNotPositiveCountsAsTheMinimum)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float interval;
        size_t emittedIn100ms;
    };
    // The first five intervals count as 0.01 s, giving ten particles in 0.1 s, while 0.05 s is
    // used as it stands and gives two. The count in the last row is not read, since that case has
    // a branch of its own.
    const std::vector<Case> cases = {{0.0f, 10u},      {-1.0f, 10u}, {nan, 10u}, {infinity, 10u},
                                     {-infinity, 10u}, {0.05f, 2u},  {1e-9f, 0u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.interval);
        auto* emitter = new LevelParticle(&rig->data, {});
        emitter->type = LevelParticle::Smoke;
        emitter->ApplyParticleType();
        // Set after ApplyParticleType, so the raw value is what Step meets.
        emitter->spawnInterval = c.interval;
        // The exact comparison works because both sides are the same literal; NaN compares unequal
        // and takes the other branch.
        if (c.interval == 1e-9f)
        {
            // A tiny positive interval is used as read: a lot of particles, but the loop ends.
            emitter->Step(1e-6f);
            // 1e-6 s / 1e-9 s = 1000 emissions in one step.
            EXPECT_NEAR(static_cast<double>(emitter->particles.particles.size()), 1000.0, 1.0);
        }
        else
        {
            // Slightly over 0.1 s, so that rounding does not lose the tenth emission.
            emitter->Step(0.1001f);
            EXPECT_EQ(emitter->particles.particles.size(), c.emittedIn100ms);
        }
        delete emitter;
    }
}

TEST_F(LevelParticleTest, AStoppedEmitterGoesOnceItsLastParticleIsGone)
{
    LevelParticle* emitter = MakeFromPalette({});
    // Stopped before its first step, it never has a particle. The pointer is dead after the next
    // step and is reassigned below.
    emitter->stopEmitting = true;
    rig->Step();
    EXPECT_EQ(rig->CountOf<LevelParticle>(), 0u) << "empty and stopped: deleted in its update";

    emitter = MakeFromPalette({});
    emitter->type = LevelParticle::Smoke;
    emitter->lifetime = 0.5f;
    emitter->ApplyParticleType();
    rig->StepFor(0.2f);
    emitter->stopEmitting = true;
    // At 0.45 s the first particles are still within their 0.5 s lifetime.
    rig->StepFor(0.25f);
    EXPECT_EQ(rig->CountOf<LevelParticle>(), 1u) << "lingers while its particles fade";
    // At 0.75 s even the newest, born near 0.2 s, has outlived its 0.5 s.
    rig->StepFor(0.3f);
    EXPECT_EQ(rig->CountOf<LevelParticle>(), 0u);
}

TEST_F(LevelParticleTest, DrawingWithoutAnUpdateStepsByTheFrameTime)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    LevelParticle* emitter = MakeFromPalette({});
    // A draw with no update before it steps by this value: 0.05 s / 0.01 s = 5 particles.
    rig->data.dt = 0.05f;
    emitter->Draw(target);
    EXPECT_NEAR(static_cast<double>(emitter->particles.particles.size()), 5.0, 1.0)
        << "the editor draws without updating";
    emitter->Update(0.02f);
    // The update added 0.02 s / 0.01 s = 2, and this draw adds none.
    emitter->Draw(target);
    EXPECT_NEAR(static_cast<double>(emitter->particles.particles.size()), 7.0, 1.0)
        << "an update already stepped this frame";
    // One update covers one draw only, so this second draw steps by the frame time again: 7 + 5 =
    // 12.
    emitter->Draw(target);
    EXPECT_NEAR(static_cast<double>(emitter->particles.particles.size()), 12.0, 1.0);
}

TEST_F(LevelParticleTest, AMissingSheetFallsBackToTheGeneratedTexture)
{
    // Has to come before the emitter is made, because its texture is already chosen when the
    // constructor returns.
    std::filesystem::remove(rig->folder.Path() / "Assets");
    auto* emitter = new LevelParticle(&rig->data, {});
    EXPECT_EQ(emitter->particles.texture, rig->assets.GetTexture(AssetManager::MissingTexturePath));
    emitter->Step(0.05f);
    EXPECT_FALSE(emitter->particles.particles.empty()) << "it still emits";
    delete emitter;
}
