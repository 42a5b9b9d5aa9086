/*
 * Renders a single AudioSource into a black 240 x 240 texture and judges the copied pixels by
 * rough colour tests. The fixture registers two scenes under different names, and DrawIn makes one
 * of them current before drawing, so the tests can compare the editor's look with another scene's.
 * The tests write the source's fields directly and never call its Update, so what they see depends
 * on those fields and the current scene alone.
 */
#include "States/Game/Actor/Audio/AudioSource.h"

#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr unsigned Size = 240;
const Vec2 At{120.0f, 120.0f};

// A source drawn over black while the current scene is the one registered as the level editor,
// or another one.
class AudioSourceDisplay : public ::testing::Test
{
protected:
    ScratchFolder folder{"AudioSourceDisplay"};
    GameData data;
    std::unique_ptr<SceneManager> manager;
    std::unique_ptr<AudioSource> source;

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        // The last argument 0 keeps a driver already chosen in the environment. It has to be set
        // before the source is made, as OpenAL reads it when its device opens.
        setenv("ALSOFT_DRIVERS", "null", 0);
        ResetAssetDatabases();
        manager = std::make_unique<SceneManager>(&data);
        data.sceneManager = manager.get();
        manager->AddScene<Scene>("LevelEditor");
        manager->AddScene<Scene>("Game");
        // Made while no scene is current, so this test owns it.
        source = std::make_unique<AudioSource>(&data, At);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when the manager was never made.
        if (manager)
        {
            manager->current = nullptr;
        }
        // The source goes while the manager its GameData points to still exists.
        source.reset();
        DestroyAllSounds();
        manager.reset();
        ResetAssetDatabases();
    }

    // Returns a copy, so an image stays valid after its render texture is gone and two states can
    // be compared. The scene name must be registered, because at() throws on an unknown one.
    sf::Image DrawIn(const char* scene)
    {
        manager->current = manager->scenes.at(scene);
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(Size, Size));
        target.clear(sf::Color::Black);
        source->Draw(target);
        target.display();
        return target.getTexture().copyToImage();
    }
};

// The colour tests use wide limits instead of exact values, so blending and smoothed edges still
// match. Channels are promoted to int, so a sum such as c.b > c.r + 80 cannot wrap at 255.
bool Blue(sf::Color c) { return c.b > 150 && c.b > c.r + 80 && c.g < c.b; }
bool Violet(sf::Color c) { return c.r > 40 && c.b > c.r && c.g < c.r; }
bool Green(sf::Color c) { return c.g > 40 && c.g > c.r + 30 && c.g > c.b; }
bool Orange(sf::Color c) { return c.r > 180 && c.g > 120 && c.b < 90; }
bool Lit(sf::Color c) { return c.r + c.g + c.b > 30; }

// Where the ring of radius 60 crosses the right of the position, and the status dot.
const sf::IntRect RingArea{178, 115, 6, 10};
const sf::IntRect DotArea{132, 102, 6, 6};
}

TEST_F(AudioSourceDisplay, EditorShowsRingAndStatusDotOtherScenesOnlyTheMarker)
{
    source->falloff = 60.0f;

    const sf::Image idle = DrawIn("LevelEditor");
    EXPECT_TRUE(Blue(idle.getPixel(112, 128)));
    EXPECT_GT(CountPixels(idle, RingArea, Violet), 0) << "violet ring while silent";
    EXPECT_GT(CountPixels(idle, DotArea, Orange), 10) << "orange dot while silent";

    source->playing = true;
    const sf::Image playing = DrawIn("LevelEditor");
    EXPECT_GT(CountPixels(playing, RingArea, Green), 0) << "green ring while playing";
    EXPECT_GT(CountPixels(playing, DotArea, Green), 10) << "green dot while playing";

    // The source still counts as playing here, so the missing ring comes from the scene and not
    // from the state. A ring of radius 60 would reach up to y = 60, inside the 90 rows checked
    // below.
    const sf::Image game = DrawIn("Game");
    EXPECT_TRUE(Blue(game.getPixel(112, 128)));
    EXPECT_EQ(CountPixels(game, RingArea, Lit), 0);
    EXPECT_EQ(CountPixels(game, {0, 0, static_cast<int>(Size), 90}, Lit), 0) << "nothing above the marker";
}

TEST_F(AudioSourceDisplay, TinyFalloffStillShowsARingOfEightPixels)
{
    source->falloff = 2.0f;
    const sf::Image shot = DrawIn("LevelEditor");
    // Over the marker's blue, the ring tints a circle of radius 8 and leaves the middle alone.
    const sf::Color inside = shot.getPixel(124, 120);
    // The centre is x = 120, so this pixel lies 8 to the right, on the smallest ring, while 124
    // and 122 lie inside it.
    const sf::Color onRing = shot.getPixel(128, 120);
    EXPECT_TRUE(Blue(inside));
    EXPECT_FALSE(Near(inside, onRing, 20));
    EXPECT_TRUE(Near(inside, shot.getPixel(122, 120), 6)) << "no ring at radius 2";
}
