#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/EnergyRingAssetPaths.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistry.h"
#include "States/Game/Actor/Visual/OstrelBG.h"
#include "States/Game/SnapshotActors.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>

namespace
{
// Small stand-ins for the lab pictures, 200 x 100: the mask red over the upper half only; the circuit
// opaque grey but for a see-through lower-right corner; the wall blue.
constexpr unsigned Width = 200;
constexpr unsigned Height = 100;
const sf::Color Grey(64, 64, 64);
const sf::Color WallBlue(20, 20, 120);

void WritePicture(const char* path, const sf::Image& image)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(image.saveToFile(path)) << path;
}

/// Lit by the ring: the grey circuit with cyan added (green and blue well up, red unchanged).
bool Lit(sf::Color c) { return c.g > Grey.g + 50 && c.b > Grey.b + 90 && std::abs(c.r - Grey.r) <= 6; }

std::string Describe(sf::Color c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

/// The property named name, or null; valid until the actor's list next changes.
Property* FindProperty(Actor& actor, const std::string& name)
{
    for (size_t i = 0; i < actor.properties.count; ++i)
    {
        if (actor.properties.Get(i).name == name)
        {
            return &actor.properties.Get(i);
        }
    }
    return nullptr;
}

/// Sets a property from its text and tells its listeners from a copy of their list, as the loaders
/// and the inspector do.
void SetAndNotify(Actor& actor, const std::string& name, const std::string& text)
{
    Property* property = FindProperty(actor, name);
    ASSERT_NE(property, nullptr) << name;
    SetPropertyFromText(*property, text);
    const auto listeners = property->onChanged.listeners;
    for (const auto& listener : listeners)
    {
        listener.fn();
    }
}

// A scratch folder with the three pictures and an asset cache of the test's own, and a target the
// size of the pictures that a decoration placed at their centre fills exactly.
class OstrelBGFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        data.assets = &assets;
        ASSERT_TRUE(target.create(Width, Height));
    }

    void WritePictures()
    {
        sf::Image mask;
        mask.create(Width, Height, sf::Color::Black);
        sf::Image circuit;
        circuit.create(Width, Height, Grey);
        for (unsigned y = 0; y < Height; ++y)
        {
            for (unsigned x = 0; x < Width; ++x)
            {
                if (y < Height / 2)
                {
                    mask.setPixel(x, y, sf::Color::Red);
                }
                else if (x >= 150)
                {
                    circuit.setPixel(x, y, sf::Color::Transparent);
                }
            }
        }
        sf::Image wall;
        wall.create(Width, Height, WallBlue);
        WritePicture(EnergyRingAssetPaths::Mask, mask);
        WritePicture(EnergyRingAssetPaths::Circuit, circuit);
        WritePicture(EnergyRingAssetPaths::Wall, wall);
    }

    sf::Image Render(OstrelBG& ring)
    {
        target.clear(sf::Color::Black);
        ring.Draw(target);
        target.display();
        return target.getTexture().copyToImage();
    }

    /// Checks a picture of the stand-ins with the ring at 0.25 image heights: lit on the ring where
    /// the mask is red (above the centre), unlit on the ring where it is not (below), unlit at the
    /// centre, and the wall seen through the circuit's clear corner.
    static void ExpectQuarterRing(const sf::Image& picture)
    {
        EXPECT_TRUE(Lit(picture.getPixel(74, 25))) << Describe(picture.getPixel(74, 25));
        EXPECT_TRUE(Near(picture.getPixel(74, 75), Grey)) << Describe(picture.getPixel(74, 75));
        EXPECT_TRUE(Near(picture.getPixel(74, 50), Grey)) << Describe(picture.getPixel(74, 50));
        EXPECT_TRUE(Near(picture.getPixel(180, 80), WallBlue)) << Describe(picture.getPixel(180, 80));
    }

    ScratchFolder folder{"Ring"};
    AssetManager assets;
    GameData data;
    sf::RenderTexture target;
    const Vec2 middle{Width * 0.5f, Height * 0.5f};
};
}

// The phase after one step: the end itself is still the end, anything past it starts again, a
// reversed ring comes round from the end, and no step ever leaves 0 .. 2 or hangs.
TEST(OstrelBGPhase, StaysWithinZeroToTwoForAnyStep)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float phase;
        float step;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 0.5f},  {1.5f, 0.5f, 2.0f},         {2.0f, 0.5f, 0.5f},    {0.0f, 7.0f, 1.0f},
        {1.0f, 3.0f, 2.0f},  {0.0f, 0.0f, 0.0f},         {1.0f, -0.25f, 0.75f}, {0.25f, -0.5f, 1.75f},
        {0.5f, -9.0f, 1.5f}, {0.0f, 1e30f, 2.0f},        {0.0f, nan, 0.0f},     {1.0f, inf, 0.0f},
        {0.3f, -inf, 0.0f},  {0.0f, 1e9f + 0.5f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.phase) + " + " + std::to_string(c.step));
        const float phase = OstrelBG::WrapPhase(c.phase, c.step);
        EXPECT_GE(phase, 0.0f);
        EXPECT_LE(phase, OstrelBG::PhaseEnd);
        if (c.expected >= 0.0f)
        {
            EXPECT_NEAR(phase, c.expected, 1e-5f);
        }
    }
}

// Built through the registry as a level builds it: its type, its three properties as the level files
// know them, and both pictures centred on the position. "Scale" grows the circuit only.
TEST_F(OstrelBGFixture, PropertiesPlaceBothPicturesAndScaleOnlyTheCircuit)
{
    WritePictures();
    const ActorRegistry& registry = ActorRegistry::Instance();
    ASSERT_TRUE(registry.factories.count("OstrelBG"));
    std::unique_ptr<Actor> actor(registry.factories.at("OstrelBG")(&data, {300.0f, 200.0f}));
    auto* ring = dynamic_cast<OstrelBG*>(actor.get());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetTypeName(), "OstrelBG");

    struct Expected
    {
        const char* name;
        int type;
        float min;
        float max;
    };
    const Expected expected[] = {{"Position", Property::Position, 0.0f, 0.0f},
                                 {"Scale", Property::Position, 0.0f, 0.0f},
                                 {"Speed", Property::Float, 0.0f, 50.0f}};
    ASSERT_EQ(ring->properties.count, 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const Property& property = ring->properties.Get(i);
        SCOPED_TRACE(property.name);
        EXPECT_EQ(property.name, expected[i].name);
        EXPECT_EQ(property.type, expected[i].type);
        EXPECT_EQ(property.min, expected[i].min);
        EXPECT_EQ(property.max, expected[i].max);
        EXPECT_EQ(property.category, "General");
        EXPECT_EQ(property.categoryOrder, 100);
        EXPECT_EQ(property.order, 1000);
        EXPECT_TRUE(property.visible);
        EXPECT_EQ(property.onChanged.listeners.size(), 1u);
    }
    EXPECT_EQ(PropertyValueToText(ring->properties.Get(0)), "300.000000,200.000000");
    EXPECT_EQ(PropertyValueToText(ring->properties.Get(1)), "1.000000,1.000000");
    EXPECT_EQ(PropertyValueToText(ring->properties.Get(2)), "1.000000");
    EXPECT_EQ(ring->GetBounds(), sf::FloatRect(200.0f, 150.0f, 200.0f, 100.0f));

    SetAndNotify(*ring, "Position", "500,400");
    SetAndNotify(*ring, "Scale", "2,2");
    EXPECT_EQ(ring->GetBounds(), sf::FloatRect(300.0f, 300.0f, 400.0f, 200.0f));
    EXPECT_EQ(ring->backgroundSprite.getGlobalBounds(), sf::FloatRect(400.0f, 350.0f, 200.0f, 100.0f));
}

// The ring shines on the masked pixels it passes over and nowhere else, and moves outward.
TEST_F(OstrelBGFixture, RingLightsOnlyWhereTheMaskIsRedAndRunsOutward)
{
    WritePictures();
    OstrelBG ring(&data, middle);
    ASSERT_TRUE(ring.shaderReady);

    // At radius 0 the ring is a spot of its half-width (8 pixels here) on the centre.
    ring.Update(0.0f);
    sf::Image picture = Render(ring);
    EXPECT_TRUE(Lit(picture.getPixel(73, 48))) << Describe(picture.getPixel(73, 48));
    const sf::IntRect all(0, 0, static_cast<int>(Width), static_cast<int>(Height));
    EXPECT_EQ(CountPixels(picture, all, Lit), CountPixels(picture, {63, 39, 21, 11}, Lit));

    ring.Update(0.25f);
    picture = Render(ring);
    ExpectQuarterRing(picture);
    EXPECT_FALSE(Lit(picture.getPixel(170, 25))) << "not yet that far out";
    EXPECT_EQ(CountPixels(picture, {0, 50, static_cast<int>(Width), 50}, Lit), 0) << "lit off the mask";

    // At a radius of one image height the ring has left the middle for the far right.
    ring.Update(0.75f);
    picture = Render(ring);
    EXPECT_TRUE(Lit(picture.getPixel(170, 25))) << Describe(picture.getPixel(170, 25));
    EXPECT_FALSE(Lit(picture.getPixel(74, 25))) << Describe(picture.getPixel(74, 25));
    EXPECT_EQ(CountPixels(picture, {0, 50, static_cast<int>(Width), 50}, Lit), 0) << "lit off the mask";
}

// "Speed" drives the ring: 2 s a round at 1 (the end reached, then a new round), still at 0, and
// within 0 .. 2 whatever a file gives or however long a frame lasts.
TEST_F(OstrelBGFixture, SpeedSetsTheRoundAndPhaseStaysInRange)
{
    WritePictures();
    OstrelBG ring(&data, middle);
    for (int i = 0; i < 8; ++i)
    {
        ring.Update(0.25f);
    }
    EXPECT_FLOAT_EQ(ring.phase, 2.0f);
    ring.Update(0.25f);
    EXPECT_FLOAT_EQ(ring.phase, 0.25f);

    struct Case
    {
        const char* speed;
        float dt;
        float expected;  ///< after three frames; negative: only the range is checked
    };
    const Case cases[] = {{"0", 0.5f, 0.25f},  {"0.5", 1.0f, 1.75f},  {"50", 0.1f, 1.25f},
                          {"-1", 0.25f, 1.5f}, {"1e30", 0.1f, -1.0f}, {"nan", 0.1f, -1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        ring.phase = 0.25f;
        SetAndNotify(ring, "Speed", c.speed);
        for (int i = 0; i < 3; ++i)
        {
            ring.Update(c.dt);
            EXPECT_GE(ring.phase, 0.0f);
            EXPECT_LE(ring.phase, 2.0f);
        }
        if (c.expected >= 0.0f)
        {
            EXPECT_NEAR(ring.phase, c.expected, 1e-4f);
        }
    }
}

// What a file may give "Scale": 0 leaves only the wall, a negative scale flips the circuit (and the
// ring's masked half with it), a huge one and one that is not a number still draw.
TEST_F(OstrelBGFixture, ScaleFromAFileDrawsEmptyFlippedOrHugeNeverAborts)
{
    WritePictures();
    OstrelBG ring(&data, middle);
    ring.Update(0.25f);

    SetAndNotify(ring, "Scale", "0,0");
    sf::Image picture = Render(ring);
    EXPECT_TRUE(Near(picture.getPixel(74, 25), WallBlue)) << Describe(picture.getPixel(74, 25));

    SetAndNotify(ring, "Scale", "-1,-1");
    picture = Render(ring);
    EXPECT_TRUE(Lit(picture.getPixel(125, 74))) << Describe(picture.getPixel(125, 74));
    EXPECT_TRUE(Near(picture.getPixel(125, 25), Grey)) << Describe(picture.getPixel(125, 25));
    EXPECT_TRUE(Near(picture.getPixel(20, 20), WallBlue)) << "the clear corner, flipped to the top left";

    for (const char* text : {"1e30,1e30", "nan,nan"})
    {
        SCOPED_TRACE(text);
        SetAndNotify(ring, "Scale", text);
        ring.Update(0.1f);
        (void)Render(ring);
        const sf::FloatRect bounds = ring.GetBounds();
        EXPECT_FALSE(std::isnan(bounds.left) || std::isnan(bounds.width));
    }
}

// Without its pictures the decoration shows the fallback texture and still draws.
TEST_F(OstrelBGFixture, MissingPicturesGiveTheFallback)
{
    OstrelBG ring(&data, middle);
    const sf::FloatRect bounds = ring.GetBounds();
    EXPECT_GT(bounds.width, 0.0f);
    EXPECT_GT(bounds.height, 0.0f);
    EXPECT_NEAR(bounds.left + bounds.width * 0.5f, middle.x, 0.5f) << "centred on the position";
    ring.Update(0.5f);
    const sf::Image picture = Render(ring);
    EXPECT_GT(MeanLuma(picture, 2), 1.0) << "something drawn";
}

// The game builds a level's decorations from its file on the scene-switch task and draws them on the
// main thread: a ring stored under its palette name, flipped and twice as fast, shows that way.
TEST_F(OstrelBGFixture, BuiltFromItsRecordOnAnotherThreadDrawsOnTheMainThread)
{
    WritePictures();
    ObjectSnapshot object;
    object.objectId = "obj_7";
    object.typeId = "energy cuve";
    object.displayName = "Ring";
    object.transform.position = middle;
    object.properties = {
        {"Position", "100.000000,50.000000"}, {"Scale", "-1.000000,-1.000000"}, {"Speed", "2.000000"}};
    std::unique_ptr<Actor> built;
    std::thread task([&] { built.reset(CreateActorFromSnapshot(&data, object)); });
    task.join();
    auto* ring = dynamic_cast<OstrelBG*>(built.get());
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->shaderReady);
    EXPECT_EQ(ring->typeId, "energy cuve");

    ring->Update(0.125f);
    const sf::Image picture = Render(*ring);
    EXPECT_TRUE(Lit(picture.getPixel(125, 74))) << Describe(picture.getPixel(125, 74));
    EXPECT_TRUE(Near(picture.getPixel(125, 25), Grey)) << Describe(picture.getPixel(125, 25));
    EXPECT_TRUE(Near(picture.getPixel(126, 55), Grey)) << Describe(picture.getPixel(126, 55));
    EXPECT_TRUE(Near(picture.getPixel(20, 20), WallBlue)) << Describe(picture.getPixel(20, 20));
}
