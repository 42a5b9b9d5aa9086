/*
 * Exercises a player spawn on a prepared stage: activating it, building it by name from the
 * registry, and drawing its marker. The flags isActive and isDefault link the tests. Interact
 * changes the first and leaves the second alone, the property list exposes both, and the marker
 * takes its outline colour from them.
 */
#include "Spawning/SpawnStage.h"

#include "Miscellaneous/Registry/ActorRegistry.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <array>
#include <string>
#include <utility>

class LevelPlayerSpawnTest : public SpawnStageTest
{};

TEST_F(LevelPlayerSpawnTest, InteractMakesThisTheOnlyActiveSpawn)
{
    // Two spawns start out active, so choosing the middle one first must switch off both
    // neighbours and not just one.
    const std::array<LevelPlayerSpawn*, 3> spawns = {PlayerSpawn({100.0f, 500.0f}, true, true),
                                                     PlayerSpawn({200.0f, 500.0f}, false, false),
                                                     PlayerSpawn({300.0f, 500.0f}, true, true)};
    // The third round returns to a spawn that was already used and switched off, so activation
    // must be repeatable.
    for (size_t chosen : {1u, 0u, 1u})
    {
        SCOPED_TRACE(chosen);
        spawns[chosen]->Interact();
        for (size_t i = 0; i < spawns.size(); ++i)
        {
            EXPECT_EQ(spawns[i]->isActive, i == chosen);
        }
        EXPECT_TRUE(spawns[0]->isDefault) << "default flags untouched";
        EXPECT_FALSE(spawns[1]->isDefault);
        EXPECT_TRUE(spawns[2]->isDefault);
    }

    // Out of any scene, a spawn can only make itself active.
    LevelPlayerSpawn loose(nullptr, {0.0f, 0.0f});
    loose.Interact();
    EXPECT_TRUE(loose.isActive);
    EXPECT_TRUE(spawns[1]->isActive);
}

TEST_F(LevelPlayerSpawnTest, RegisteredWithItsPropertiesAndItsLogLine)
{
    Actor* made = nullptr;
    const std::string printed = Printed([&] {
        made = ActorRegistry::Instance().factories.at("LevelPlayerSpawn")(&rig->Data(), {12.0f, 34.0f});
    });
    auto* spawn = dynamic_cast<LevelPlayerSpawn*>(made);
    ASSERT_NE(spawn, nullptr);
    EXPECT_TRUE(rig->InScene(spawn));
    EXPECT_EQ(spawn->GetTypeName(), "LevelPlayerSpawn");
    EXPECT_FALSE(spawn->isDefault);
    EXPECT_FALSE(spawn->isActive);
    EXPECT_NE(printed.find("Created Player Spawn at position " + Vec2(12.0f, 34.0f).ToString()),
              std::string::npos)
        << printed;
    ASSERT_EQ(spawn->properties.count, 3u);
    const char* names[] = {"Position", "Default Spawn", "Active Spawn"};
    // Each expected value is the address of the spawn's own member, so writing through a property
    // changes the spawn itself. Comparing by index also fixes the order of the properties.
    const void* values[] = {&spawn->position, &spawn->isDefault, &spawn->isActive};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(spawn->properties.Get(i).name, names[i]);
        EXPECT_EQ(spawn->properties.Get(i).value, values[i]);
        EXPECT_TRUE(spawn->properties.Get(i).onChanged.listeners.empty());
    }

    spawn->position = {500.0f, 600.0f};
    const sf::FloatRect bounds = spawn->GetBounds();
    EXPECT_NEAR(bounds.left + bounds.width * 0.5f, 500.0f, 1e-3f) << "follows a moved spawn";
    EXPECT_NEAR(bounds.top + bounds.height * 0.5f, 600.0f, 1e-3f);
    EXPECT_GE(bounds.width, 40.0f);
}

// The marker is an editing aid: drawn only with debug drawing, its outline telling the flags apart.
TEST_F(LevelPlayerSpawnTest, MarkerShowsOnlyWithDebugDrawingInTheColourOfItsFlags)
{
    LevelPlayerSpawn* spawn = PlayerSpawn({1000.0f, 1000.0f}, false, false);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    // View and target are both 64 by 64, so one world unit is one pixel and the spawn's centre
    // lands on pixel (32, 32).
    target.setView(sf::View({1000.0f, 1000.0f}, {64.0f, 64.0f}));
    // The outline is 2 px wide outside the 20 px radius: its middle is 21 px right of the centre.
    const auto outlineAndCentre = [&]() {
        // The fill is half transparent, so without clearing, a second draw would blend over the
        // first and the centre would exceed 128.
        target.clear(sf::Color::Black);
        spawn->Draw(target);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        return std::pair{image.getPixel(32 + 21, 32), image.getPixel(32, 32)};
    };
    struct Case
    {
        const char* name;
        bool isDefault;
        bool isActive;
        sf::Color outline;
    };
    rig->Data().debugDraw = true;
    // Default outranks active: with both flags set the outline stays gold (255, 215, 0). The fill
    // ignores the flags.
    for (const Case& c :
         {Case{"plain", false, false, sf::Color::Green}, Case{"active", false, true, sf::Color(80, 220, 255)},
          Case{"default", true, false, sf::Color(255, 215, 0)},
          Case{"default and active", true, true, sf::Color(255, 215, 0)}})
    {
        SCOPED_TRACE(c.name);
        spawn->isDefault = c.isDefault;
        spawn->isActive = c.isActive;
        const auto [outline, centre] = outlineAndCentre();
        EXPECT_EQ(outline, c.outline);
        EXPECT_EQ(centre, sf::Color(0, 128, 0)) << "half-transparent green over black";
    }
    rig->Data().debugDraw = false;
    // Both flags are still set from the last case, so black pixels here show that debugDraw alone
    // suppresses the marker.
    const auto [outline, centre] = outlineAndCentre();
    EXPECT_EQ(outline, sf::Color::Black);
    EXPECT_EQ(centre, sf::Color::Black);
}
