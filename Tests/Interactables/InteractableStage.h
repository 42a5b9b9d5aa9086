/*
 * Gives a test its own physics world and asset manager, and builds the actors it needs against one
 * shared GameData. SetUp fills in the world and the assets, so actors can be made only after it
 * has run. The fixture's list owns every actor built through Make, and TearDown empties that list
 * before the world goes. The static helpers work on an actor from outside: they fire its property
 * listeners, read its body's shapes, or draw it once into an image whose pixels can be tested.
 */
#pragma once

#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A world of its own with the generated pictures borrowed; no scene manager, so the actors join no
// scene and the fixture owns them.
class InteractableStageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        scratch = std::make_unique<ScratchFolder>("Interactables");
        ASSERT_TRUE(scratch->BorrowGameAssets()) << "run the asset generator first";
        b2WorldDef def = b2DefaultWorldDef();
        data.worldId = b2CreateWorld(&def);
        data.assets = assets.get();
    }
    void TearDown() override
    {
        // Actors go first, so their destructors still find the world that holds their bodies.
        actors.clear();
        // TearDown also runs when SetUp stopped at a failed assertion, before any world was
        // created.
        if (b2World_IsValid(data.worldId))
        {
            b2DestroyWorld(data.worldId);
        }
    }

    // The fixture's data goes in front of the given arguments. The returned pointer is borrowed
    // and ends with Delete or TearDown.
    template <typename T, typename... Args>
    T* Make(Args&&... args)
    {
        auto actor = std::make_unique<T>(&data, std::forward<Args>(args)...);
        T* raw = actor.get();
        actors.push_back(std::move(actor));
        return raw;
    }
    /// Deletes one of the fixture's actors now.
    void Delete(Actor* actor)
    {
        const auto found =
            std::find_if(actors.begin(), actors.end(),
                         [actor](const std::unique_ptr<Actor>& a) { return a.get() == actor; });
        // Leaves the function for an unknown actor, since erasing end() is undefined.
        ASSERT_NE(found, actors.end());
        actors.erase(found);
    }

    /// Sets nothing: fires the named property's listeners, as the inspector and the loaders do after
    /// writing its value.
    static void Changed(Actor* actor, const std::string& name)
    {
        for (size_t i = 0; i < actor->properties.count; ++i)
        {
            if (actor->properties.Get(i).name == name)
            {
                // Invoked from a local copy, so a listener may alter the property's own listeners
                // during the call.
                const DelegateBase<> listeners = actor->properties.Get(i).onChanged;
                listeners.Invoke();
                return;
            }
        }
        ADD_FAILURE() << "no property " << name;
    }
    static std::vector<std::string> PropertyNames(Actor* actor)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < actor->properties.count; ++i)
        {
            names.push_back(actor->properties.Get(i).name);
        }
        return names;
    }
    static std::vector<b2ShapeId> ShapesOf(b2BodyId body)
    {
        std::vector<b2ShapeId> shapes(static_cast<size_t>(std::max(0, b2Body_GetShapeCount(body))));
        b2Body_GetShapes(body, shapes.data(), static_cast<int>(shapes.size()));
        return shapes;
    }
    static std::string TagOf(b2ShapeId shape)
    {
        const auto* userData = static_cast<const ShapeUserData*>(b2Shape_GetUserData(shape));
        return userData ? userData->tag : "";
    }

    /// One drawing of actor on a 600 x 400 frame showing the world from (0, 0), cleared to black.
    static sf::Image Drawn(Actor* actor)
    {
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(600, 400));
        target.clear(sf::Color::Black);
        actor->Draw(target);
        // SFML needs display() before the texture holds the finished drawing.
        target.display();
        return target.getTexture().copyToImage();
    }
    static bool IsRed(sf::Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    static bool IsGreen(sf::Color c) { return c.g > 200 && c.r < 60 && c.b < 60; }

    std::unique_ptr<ScratchFolder> scratch;
    std::unique_ptr<AssetManager> assets = std::make_unique<AssetManager>();
    GameData data;
    // Declared last, so destroyed first, ahead of the data and assets the actors were built with.
    std::vector<std::unique_ptr<Actor>> actors;
};
