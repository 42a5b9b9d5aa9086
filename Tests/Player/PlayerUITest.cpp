#include "States/Game/Actor/Player/PlayerUI.h"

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
             {std::string(PlayerUI::Folder), std::string("Assets/Shaders/"), AssetPaths::FontPath(0)})
        {
            const fs::path from = fs::path(SKARN_GAME_DIR) / part;
            ASSERT_TRUE(fs::exists(from)) << from << ": run the asset generator on Game/ first";
            fs::create_directories(fs::path(part).parent_path());
            fs::copy(from, part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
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

    ScratchFolder folder{"PlayerUI"};
    AssetManager assets;  ///< outlives the rig, whose scene deletes what is left of the HUDs
    std::unique_ptr<ManagerRig> rig;
    RecordingScene* scene = nullptr;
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
