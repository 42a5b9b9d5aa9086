#pragma once

#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "States/Game/Actor/Visual/DepartureRow.h"
#include "States/Game/Actor/Visual/LCDPanel.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <string>

/// The property named name, or null; valid until the actor's list next changes.
inline Property* FindDecorationProperty(Actor& actor, const std::string& name)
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

/// Sets a property from its text form, then tells its listeners, as the level loaders do.
inline void SetFromText(Actor& actor, const std::string& name, const std::string& text)
{
    Property* property = FindDecorationProperty(actor, name);
    ASSERT_NE(property, nullptr) << name;
    SetPropertyFromText(*property, text);
    const auto listeners = property->onChanged.listeners;
    for (const auto& listener : listeners)
    {
        listener.fn();
    }
}

/// What actor draws into a transparent target of width x height, the view at the frame's origin.
inline sf::Image Picture(Actor& actor, unsigned width, unsigned height)
{
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(width, height));
    target.clear(sf::Color::Transparent);
    actor.Draw(target);
    target.display();
    return target.getTexture().copyToImage();
}

/// Pixels with some light in them (any channel above 40).
inline bool Lit(sf::Color c) { return c.r > 40 || c.g > 40 || c.b > 40; }

/// "Exposure" read from a file: none or below none draws a width x height screen black, a huge one
/// lights it.
inline void ExpectExposureFromAFileDrawsBlackThenLit(Actor& screen, unsigned width, unsigned height)
{
    const sf::IntRect all(0, 0, static_cast<int>(width), static_cast<int>(height));
    for (const char* exposure : {"0", "-4"})
    {
        SCOPED_TRACE(exposure);
        SetFromText(screen, "Exposure", exposure);
        EXPECT_EQ(CountPixels(Picture(screen, width, height), all, Lit), 0);
    }
    SetFromText(screen, "Exposure", "1e30");
    EXPECT_GT(CountPixels(Picture(screen, width, height), all, Lit), 1000);
}

// A scratch folder that sees the generated game assets, the board's font loaded, a context with an
// asset cache of its own (no scene: the test owns what it makes) and a fixed random seed. The
// boards' clock is the local one again afterwards.
class DecorationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(folder.BorrowGameAssets()) << "run set-up first";
        ASSERT_TRUE(
            FontTable()[DepartureRow::FontIndex].loadFromFile(AssetPaths::FontPath(DepartureRow::FontIndex)));
        data.assets = &assets;
        Random::Seed(1234u);
    }
    void TearDown() override { SetBoardTimestampSource(nullptr); }

    ScratchFolder folder{"Decorations"};
    AssetManager assets;
    GameData data;
};
