#include "States/Game/Actor/Player/PlayerUI.h"

#include "States/Game/Actor/Player/Player.h"

#include "Support/Pixels.h"
#include "Support/SceneDisplaySupport.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Assets/TextLabel.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
constexpr float Dt = 1.0f / 60.0f;

// A current scene with the game's generated HUD pictures, shader and font copied into the test's
// own working folder, and an asset cache of its own.
class PlayerUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        for (const std::string& part :
             {std::string(PlayerUI::Folder), std::string(PlayerUI::ColorShaderPath), AssetPaths::FontPath(0)})
        {
            CopyFromGame(part);
            if (HasFatalFailure())
            {
                return;
            }
        }
        ASSERT_TRUE(FontTable()[0].loadFromFile(AssetPaths::FontPath(0)));
        rig = std::make_unique<ManagerRig>();
        rig->data.assets = &assets;
        scene = &rig->Add("Stage");
        scene->OnEnter();
        rig->manager->current = scene;
    }
    void TearDown() override
    {
        if (rig)
        {
            rig->manager->current = nullptr;
        }
        rig.reset();
    }

    /// The HUD drawn over a plain backdrop into a frame of the game's size.
    static sf::Image Render(PlayerUI& hud)
    {
        sf::RenderTexture frame;
        EXPECT_TRUE(frame.create(FrameWidth, FrameHeight));
        frame.clear(sf::Color(46, 52, 64));
        hud.Draw(frame);
        frame.display();
        return frame.getTexture().copyToImage();
    }

    /// Pixels of area whose colour differs between the two pictures.
    static int DifferingPixels(const sf::Image& a, const sf::Image& b, sf::IntRect area)
    {
        int count = 0;
        for (int y = area.top; y < area.top + area.height; ++y)
        {
            for (int x = area.left; x < area.left + area.width; ++x)
            {
                const auto px = static_cast<unsigned>(x);
                const auto py = static_cast<unsigned>(y);
                count += Near(a.getPixel(px, py), b.getPixel(px, py), 8) ? 0 : 1;
            }
        }
        return count;
    }

    /// Copies a file or folder of the generated game folder into the working folder.
    static void CopyFromGame(const std::string& part)
    {
        const fs::path from = fs::path(SKARN_GAME_DIR) / part;
        ASSERT_TRUE(fs::exists(from)) << from << ": run the asset generator on Game/ first";
        fs::create_directories(fs::path(part).parent_path());
        fs::copy(from, part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    ScratchFolder folder{"PlayerUI"};
    AssetManager assets;  ///< outlives the rig, whose scene deletes what is left of the HUDs
    std::unique_ptr<ManagerRig> rig;
    RecordingScene* scene = nullptr;
};

// A real player in the scene, watched by a HUD of the test's own that the test drives frame by
// frame; the player's own update never runs, so the fields the HUD reads stay as the test sets them.
class PlayerUIWithPlayerTest : public PlayerUITest
{
protected:
    void SetUp() override
    {
        PlayerUITest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        CopyFromGame(Player::Folder);
        CopyFromGame(Player::HitShaderPath);
        if (HasFatalFailure())
        {
            return;
        }
        player = new Player(&rig->data);  // the scene owns it
        hud = std::make_unique<PlayerUI>(&rig->data, player);
    }
    void TearDown() override
    {
        hud.reset();
        PlayerUITest::TearDown();
    }

    /// One HUD frame with the player at this health.
    void FrameAt(float health)
    {
        player->health = health;
        hud->Update(Dt);
    }

    Player* player = nullptr;
    std::unique_ptr<PlayerUI> hud;
};
}

TEST_F(PlayerUITest, LoadsEveryPictureAndStacksTheWarningLines)
{
    PlayerUI hud(&rig->data, nullptr);
    EXPECT_EQ(hud.scene, scene);
    ASSERT_EQ(hud.elements.size(), static_cast<size_t>(PlayerUI::ElementCount));
    ASSERT_EQ(hud.shakes.size(), static_cast<size_t>(PlayerUI::ElementCount));

    const sf::Texture* missing = assets.GetTexture(AssetManager::MissingTexturePath);
    for (int i = 0; i < PlayerUI::ElementCount; ++i)
    {
        SCOPED_TRACE(i);
        if (i != PlayerUI::Heartbeat)
        {
            ASSERT_NE(hud.elements[i].texture, nullptr);
            EXPECT_NE(hud.elements[i].texture, missing) << "a generated picture, not the fallback";
        }
    }
    const sf::Image base = hud.elements[PlayerUI::Base].texture->copyToImage();
    EXPECT_EQ(base.getSize(), sf::Vector2u(FrameWidth, FrameHeight));
    EXPECT_EQ(base.getPixel(FrameWidth / 2, FrameHeight / 2).a, 0) << "the play area shows through";

    // The heartbeat sheet: several frames, each centred on its point.
    EXPECT_GE(hud.heartbeat.last, 1);
    const sf::Sprite& beat = hud.elements[PlayerUI::Heartbeat].sprite;
    EXPECT_NE(beat.getTexture(), missing);
    EXPECT_FLOAT_EQ(beat.getOrigin().x, beat.getTextureRect().width / 2.0f);
    EXPECT_FLOAT_EQ(beat.getOrigin().y, beat.getTextureRect().height / 2.0f);

    // Each warning line sits its own height below the line before.
    for (int i = PlayerUI::FirstWarning + 1; i < PlayerUI::ElementCount; ++i)
    {
        SCOPED_TRACE(i);
        const ShadedSprite& line = hud.elements[i];
        const float height = line.sprite.getLocalBounds().height;
        EXPECT_GT(height, 0.0f);
        EXPECT_NEAR(line.sprite.getPosition().y, 151.2f + (i - PlayerUI::FirstWarning) * height, 1e-3f);
        EXPECT_FLOAT_EQ(line.sprite.getPosition().x,
                        hud.elements[PlayerUI::FirstWarning].sprite.getPosition().x);
    }

    // The emblem starts greyed through a shader that compiled.
    const ShadedSprite& skill = hud.elements[PlayerUI::Skill];
    EXPECT_TRUE(skill.useShader) << "Color.frag is missing or does not compile";
    EXPECT_FLOAT_EQ(skill.uniforms.at("ColorIntensity").floatValue, 0.9f);
    const UniformValue& colour = skill.uniforms.at("Color");
    EXPECT_EQ(colour.kind, UniformValue::Vector4);
    EXPECT_FLOAT_EQ(colour.vec4Value[0], 0.6f);
    EXPECT_FLOAT_EQ(colour.vec4Value[3], 1.0f);

    ASSERT_NE(hud.topLabel, nullptr);
    ASSERT_NE(hud.bottomLabel, nullptr);
    EXPECT_EQ(hud.topLabel->text.getString().toAnsiString(), "12");
    EXPECT_EQ(hud.bottomLabel->text.getString().toAnsiString(), "12L");
    EXPECT_EQ(hud.topLabel->text.getFont(), &FontTable()[0]);
    EXPECT_EQ(hud.topLabel->text.getCharacterSize(), 40u);
    EXPECT_EQ(hud.bottomLabel->text.getCharacterSize(), 30u);
    EXPECT_EQ(hud.bottomLabel->text.getFillColor(), sf::Color(200, 30, 30));
}

TEST_F(PlayerUITest, WithoutAPlayerOnlyTheHeartbeatRuns)
{
    PlayerUI hud(&rig->data, nullptr);
    const sf::IntRect fluid = hud.elements[PlayerUI::Fluid].sprite.getTextureRect();
    const sf::IntRect rage = hud.elements[PlayerUI::RageBar].sprite.getTextureRect();
    const sf::IntRect firstBeat = hud.elements[PlayerUI::Heartbeat].sprite.getTextureRect();

    for (int i = 0; i < 30; ++i)
    {
        hud.Update(Dt);
    }
    EXPECT_GT(hud.heartbeat.current, 0) << "half a second moves the heartbeat on";
    EXPECT_NE(hud.elements[PlayerUI::Heartbeat].sprite.getTextureRect(), firstBeat);
    EXPECT_EQ(hud.elements[PlayerUI::Fluid].sprite.getTextureRect(), fluid);
    EXPECT_EQ(hud.elements[PlayerUI::RageBar].sprite.getTextureRect(), rage);
    EXPECT_FLOAT_EQ(hud.elements[PlayerUI::Skill].uniforms.at("ColorIntensity").floatValue, 0.9f);

    // Drawn with the fixed parts only: the frame, yes; no warning.
    const sf::Image picture = Render(hud);
    const sf::Color backdrop(46, 52, 64);
    const sf::FloatRect danger = hud.elements[PlayerUI::Danger].sprite.getGlobalBounds();
    const sf::IntRect dangerCentre(static_cast<int>(danger.left + danger.width / 2) - 4,
                                   static_cast<int>(danger.top + danger.height * 0.7f) - 4, 8, 8);
    EXPECT_EQ(CountPixels(picture, dangerCentre, [](sf::Color c) { return c.r > 200 && c.g > 140; }), 0)
        << "no danger sign without a player";
    EXPECT_GT(CountPixels(picture, {0, 0, FrameWidth, FrameHeight},
                          [&](sf::Color c) { return !Near(c, backdrop, 10); }),
              10000)
        << "the frame is drawn";
}

TEST_F(PlayerUITest, EmblemMixesTowardTheColourAndKeepsItsShape)
{
    PlayerUI hud(&rig->data, nullptr);
    ShadedSprite& skill = hud.elements[PlayerUI::Skill];
    const sf::Image source = skill.texture->copyToImage();
    // A point in the emblem's opaque core and a transparent corner, on screen.
    const sf::Vector2u core(source.getSize().x / 2, source.getSize().y * 2 / 3);
    ASSERT_EQ(source.getPixel(core.x, core.y).a, 255);
    ASSERT_EQ(source.getPixel(1, 1).a, 0);
    const sf::Vector2f onScreen = skill.sprite.getTransform().transformPoint(sf::Vector2f(core));
    const sf::Vector2f cornerOnScreen = skill.sprite.getTransform().transformPoint({1.5f, 1.5f});
    const auto pixelAt = [](const sf::Image& picture, sf::Vector2f p) {
        return picture.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    };

    struct Case
    {
        float intensity;
        float colour[4];
        sf::Color expected;
    };
    const sf::Color own = source.getPixel(core.x, core.y);
    const auto greyed = [&](sf::Uint8 c) { return static_cast<sf::Uint8>(0.1f * c + 0.9f * 153.0f + 0.5f); };
    sf::Color corner;
    for (const Case& c : {Case{0.0f, {0.6f, 0.6f, 0.6f, 1.0f}, own},
                          Case{0.9f, {0.6f, 0.6f, 0.6f, 1.0f}, {greyed(own.r), greyed(own.g), greyed(own.b)}},
                          Case{1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, {255, 0, 0}}})
    {
        SCOPED_TRACE(c.intensity);
        skill.uniforms["ColorIntensity"].floatValue = c.intensity;
        std::copy(c.colour, c.colour + 4, skill.uniforms["Color"].vec4Value);
        const sf::Image picture = Render(hud);
        EXPECT_TRUE(Near(pixelAt(picture, onScreen), c.expected, 3))
            << "got " << int(pixelAt(picture, onScreen).r) << ", " << int(pixelAt(picture, onScreen).g)
            << ", " << int(pixelAt(picture, onScreen).b);
        // Outside the emblem the frame behind shows, whatever the colour: alpha is kept.
        if (c.intensity == 0.0f)
        {
            corner = pixelAt(picture, cornerOnScreen);
        }
        EXPECT_EQ(pixelAt(picture, cornerOnScreen), corner);
    }
}

TEST_F(PlayerUIWithPlayerTest, WarningsAppearOneByOneAsHealthFalls)
{
    ASSERT_FLOAT_EQ(player->GetMaxHealth(), 45.0f);
    FrameAt(player->GetMaxHealth());
    const sf::Image healthy = Render(*hud);

    struct Case
    {
        float health;
        int lines;  ///< warning lines shown; the danger sign comes with the first
    };
    // The steps lie at 45 / 2 = 22.5, 45 / 2.5 = 18, 45 / 3 = 15 and 45 / 3.5 = 12.86; each is
    // crossed only strictly below it.
    for (const Case& c : {Case{22.5f, 0}, Case{22.4f, 1}, Case{18.0f, 1}, Case{17.9f, 2}, Case{15.0f, 2},
                          Case{14.9f, 3}, Case{12.9f, 3}, Case{12.8f, 4}, Case{0.0f, 4}})
    {
        SCOPED_TRACE(c.health);
        FrameAt(c.health);
        const sf::Image picture = Render(*hud);
        for (int i = PlayerUI::Danger; i < PlayerUI::ElementCount; ++i)
        {
            SCOPED_TRACE(i);
            const sf::FloatRect bounds = hud->elements[i].sprite.getGlobalBounds();
            const sf::IntRect area(static_cast<int>(bounds.left) + 2, static_cast<int>(bounds.top) + 2,
                                   static_cast<int>(bounds.width) - 4, static_cast<int>(bounds.height) - 4);
            const int differing = DifferingPixels(picture, healthy, area);
            const bool expected = i == PlayerUI::Danger ? c.lines >= 1 : c.lines >= i - PlayerUI::Danger;
            const bool shown = differing > area.width * area.height / 4;
            EXPECT_EQ(shown, expected)
                << differing << " of " << area.width * area.height << " pixels changed";
        }
    }
}

TEST_F(PlayerUIWithPlayerTest, VialDropsFromTheTopAndKeepsItsLastLevelOutOfRange)
{
    const ShadedSprite& fluid = hud->elements[PlayerUI::Fluid];
    const sf::Vector2u size = fluid.texture->getSize();
    const int height = static_cast<int>(size.y);

    struct Case
    {
        float health;
        int shown;  ///< rows of the picture, counted from its bottom
    };
    for (const Case& c : {Case{45.0f, height}, Case{22.5f, height / 2}, Case{9.0f, height / 5},
                          Case{0.05f, static_cast<int>(size.y * 0.05f / 45.0f)}, Case{30.0f, height * 2 / 3}})
    {
        SCOPED_TRACE(c.health);
        FrameAt(c.health);
        EXPECT_EQ(fluid.sprite.getTextureRect(),
                  sf::IntRect(0, height - c.shown, static_cast<int>(size.x), c.shown));
        // The bottom edge stays on the vial's floor.
        const sf::FloatRect bounds = fluid.sprite.getGlobalBounds();
        EXPECT_NEAR(bounds.top + bounds.height, 643.0f, 1e-3f);
        EXPECT_NEAR(bounds.height, static_cast<float>(c.shown), 1e-3f);
    }

    // At 0 and above the maximum the vial keeps what it showed last.
    const sf::IntRect last = fluid.sprite.getTextureRect();
    for (const float health : {0.0f, -3.0f, 45.5f, 90.0f})
    {
        SCOPED_TRACE(health);
        FrameAt(health);
        EXPECT_EQ(fluid.sprite.getTextureRect(), last);
    }
}

TEST_F(PlayerUIWithPlayerTest, RageBarFillsWithWhatIsGatheredAndTheEmblemLightsWhenFull)
{
    const ShadedSprite& bar = hud->elements[PlayerUI::RageBar];
    const ShadedSprite& skill = hud->elements[PlayerUI::Skill];
    const sf::Vector2u size = bar.texture->getSize();
    const int height = static_cast<int>(size.y);
    player->rageActive = false;
    player->rageMax = 5;

    struct Case
    {
        int missing;
        int rows;
        float intensity;  ///< the emblem: greyed until the bar is full
    };
    for (const Case& c : {Case{5, 0, 0.9f}, Case{3, static_cast<int>(size.y * 0.4f), 0.9f},
                          Case{0, height, 0.0f}, Case{8, 0, 0.9f}, Case{-2, height, 0.0f}})
    {
        SCOPED_TRACE(c.missing);
        player->rageCounter = c.missing;
        hud->Update(Dt);
        EXPECT_EQ(bar.sprite.getTextureRect(), sf::IntRect(0, 0, static_cast<int>(size.x), c.rows));
        if (c.rows > 0)
        {
            // Centred on its socket whatever its height.
            const sf::FloatRect bounds = bar.sprite.getGlobalBounds();
            EXPECT_NEAR(bounds.top + bounds.height / 2.0f, 864.0f, 1e-3f);
        }
        EXPECT_FLOAT_EQ(skill.uniforms.at("ColorIntensity").floatValue, c.intensity);
        EXPECT_FLOAT_EQ(skill.uniforms.at("Color").vec4Value[0], 0.6f);
    }
}

TEST_F(PlayerUIWithPlayerTest, EmblemPulsesRedWhileRageRunsAndResumesWhereItStopped)
{
    const ShadedSprite& skill = hud->elements[PlayerUI::Skill];
    const auto intensity = [&] { return skill.uniforms.at("ColorIntensity").floatValue; };
    player->rageMax = 5;
    player->rageCounter = 5;
    player->rageActive = true;

    // Cubic in-out over half a second, then back: 0 -> 1 -> 0 each second.
    for (const float expected : {0.0625f, 0.5f, 0.9375f, 1.0f, 0.9375f, 0.5f, 0.0625f, 0.0f})
    {
        hud->Update(0.125f);
        EXPECT_NEAR(intensity(), expected, 1e-4f);
        const UniformValue& colour = skill.uniforms.at("Color");
        EXPECT_FLOAT_EQ(colour.vec4Value[0], 1.0f);
        EXPECT_FLOAT_EQ(colour.vec4Value[1], 0.3f);
        EXPECT_FLOAT_EQ(colour.vec4Value[2], 0.3f);
    }
    hud->Update(0.25f);
    EXPECT_NEAR(intensity(), 0.5f, 1e-4f);

    // Off: greyed (nothing gathered yet), and the pulse waits.
    player->rageActive = false;
    hud->Update(0.125f);
    EXPECT_FLOAT_EQ(intensity(), 0.9f);
    EXPECT_FLOAT_EQ(skill.uniforms.at("Color").vec4Value[1], 0.6f);

    player->rageActive = true;
    hud->Update(0.125f);
    EXPECT_NEAR(intensity(), 0.9375f, 1e-4f) << "the pulse carries on from 0.25 s, not from the start";
}

TEST_F(PlayerUIWithPlayerTest, ShakesOnlyInTheFrameOfAHit)
{
    FrameAt(30.0f);
    for (const ShadedSprite& element : hud->elements)
    {
        EXPECT_FLOAT_EQ(element.drawOffset.x, 0.0f);
        EXPECT_FLOAT_EQ(element.drawOffset.y, 0.0f);
    }

    // A few hit frames in a row: every element wanders on its own inside +-(20, 10) pixels.
    player->hitThisFrame = true;
    float largest = 0.0f;
    for (int frame = 0; frame < 6; ++frame)
    {
        FrameAt(30.0f);
        for (const ShadedSprite& element : hud->elements)
        {
            EXPECT_LE(std::abs(element.drawOffset.x), 20.0f);
            EXPECT_LE(std::abs(element.drawOffset.y), 10.0f);
            largest = std::max(largest, element.drawOffset.Length());
        }
        EXPECT_NE(hud->elements[PlayerUI::Base].drawOffset.x, hud->elements[PlayerUI::Fluid].drawOffset.x);
    }
    EXPECT_GT(largest, 2.0f) << "a shake a player can see";

    // The next frame without a hit puts everything back.
    player->hitThisFrame = false;
    FrameAt(30.0f);
    for (const ShadedSprite& element : hud->elements)
    {
        EXPECT_FLOAT_EQ(element.drawOffset.x, 0.0f);
        EXPECT_FLOAT_EQ(element.drawOffset.y, 0.0f);
    }
    const sf::FloatRect base = hud->elements[PlayerUI::Base].sprite.getGlobalBounds();
    EXPECT_FLOAT_EQ(base.left, 0.0f) << "drawing a shaken element leaves its position alone";
}

// The whole HUD once, low on health with rage half gathered, saved for a look: "PlayerHUD.png" in
// the test's working folder.
TEST_F(PlayerUIWithPlayerTest, DrawsEveryPartLegibly)
{
    player->rageMax = 5;
    player->rageCounter = 2;
    player->rageActive = false;
    for (int i = 0; i < 20; ++i)
    {
        FrameAt(12.0f);
    }
    const sf::Image picture = Render(*hud);
    ASSERT_TRUE(picture.saveToFile("PlayerHUD.png"));

    const auto count = [&](sf::IntRect area, auto test) { return CountPixels(picture, area, test); };
    const auto red = [](sf::Color c) { return c.r > 150 && c.g < 70 && c.b < 70; };
    // The labels show through the frame's window.
    EXPECT_GT(count({1620, 70, 100, 50}, red), 150) << "the label 12";
    EXPECT_GT(count({1620, 135, 100, 40}, red), 100) << "the label 12L";
    // A red vial a quarter full: fluid near its floor, none near its top.
    EXPECT_GT(count({100, 560, 50, 60}, red), 1500);
    EXPECT_EQ(count({100, 280, 50, 60}, red), 0);
    // The heartbeat's green trace, and the warnings' bright text.
    EXPECT_GT(count({1660, 890, 235, 100}, [](sf::Color c) { return c.g > 200 && c.r < 200; }), 200);
    EXPECT_GT(count({1400, 135, 230, 140}, [](sf::Color c) { return c.r > 220 && c.g > 120; }), 800);
}

// Only the base frame's coloured cells are drawn: every pixel must come out as the whole picture
// leaves it, at rest and shaken by a fraction of a pixel.
TEST_F(PlayerUIWithPlayerTest, BaseFrameLeavesThePixelsOfTheWholePicture)
{
    FrameAt(Player::MaxHealth);
    // The base alone: the parts over it and the labels go (the HUD is not updated again).
    hud->elements.erase(hud->elements.begin() + PlayerUI::Base + 1, hud->elements.end());
    delete hud->topLabel;
    hud->topLabel = nullptr;
    delete hud->bottomLabel;
    hud->bottomLabel = nullptr;
    for (const Vec2 offset : {Vec2{0.0f, 0.0f}, Vec2{7.25f, -3.5f}})
    {
        hud->elements[PlayerUI::Base].drawOffset = offset;
        const sf::Image cells = Render(*hud);

        sf::RenderTexture frame;
        ASSERT_TRUE(frame.create(FrameWidth, FrameHeight));
        frame.clear(sf::Color(46, 52, 64));
        hud->elements[PlayerUI::Base].Draw(frame);
        frame.display();
        const sf::Image whole = frame.getTexture().copyToImage();

        EXPECT_EQ(DifferingPixels(cells, whole, {0, 0, FrameWidth, FrameHeight}), 0) << offset.x;
        // Not an empty comparison: the frame's corner brackets are there.
        EXPECT_GT(CountPixels(cells, {0, 0, 200, 120}, [](sf::Color c) { return c.b > 150 && c.r < 120; }),
                  50);
    }
}
