/*
 * Checks a sprite's own behaviour apart from its uniforms: defaults, registration, texture lookup,
 * tiling, rotation, scrolling and shadow modes. Settings reach the sprite either through
 * SetAndNotify, when the reaction to an edit matters, or straight through its fields, when just
 * the arithmetic does. Update or Draw then carries them into shadedSprite, whose inner SFML sprite
 * holds the final rectangle, position and angle. Where numbers do not suffice, the tests draw into
 * a render texture and compare pixels. Tiling depends on the view, so those tests pass one in or
 * set it on the target.
 */
#include "Visual/SpriteTestSupport.h"

#include "Support/Pixels.h"

#include "Miscellaneous/Registry/ActorRegistry.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
using SpriteActorTest = SpriteFixture;

// The position in this list is the property's index, so inserting or moving a built-in row changes
// what the test of a new sprite expects.
const char* const BaseNames[] = {"Scale",
                                 "Origin",
                                 "Shadow",
                                 "Repeat X",
                                 "Repeat Y",
                                 "Repeat X Follow Camera",
                                 "Repeat Y Follow Camera",
                                 "Repeat Size",
                                 "Repeat Scroll Speed",
                                 "Texture",
                                 "Shader Enabled",
                                 "Shader",
                                 "Rotation Velocity"};

// The view keeps its 1920 x 1080 size wherever it is centred, so its left edge lies at x - 960 and
// its top edge at y - 540. The tiling cases count on that.
sf::View ViewCentredOn(float x, float y)
{
    sf::View view({0.0f, 0.0f, 1920.0f, 1080.0f});
    view.setCenter(x, y);
    return view;
}
}

TEST_F(SpriteActorTest, NewSpriteShowsTheFirstTextureCentredWithTheFirstShaderSelectedAndOff)
{
    SpriteActor& sprite = MakeSprite({100.0f, 50.0f});

    EXPECT_EQ(sprite.GetTypeName(), "Sprite");
    EXPECT_EQ(sprite.textureName, "Crate");
    EXPECT_EQ(sprite.shaderName, "Auto");
    EXPECT_FALSE(sprite.shaderEnabled);
    EXPECT_FALSE(sprite.shadedSprite.useShader);
    EXPECT_EQ(sprite.shadedSprite.texture, assets.GetTexture("Assets/Sprites/Level/Props/Crate.png"));
    // Asserted first, because the loop below reads by index. More rows may follow the built-in
    // ones, as the selected shader adds its own.
    ASSERT_GE(sprite.properties.count, std::size(BaseNames));
    for (size_t i = 0; i < std::size(BaseNames); ++i)
    {
        EXPECT_EQ(sprite.properties.Get(i).name, BaseNames[i]) << i;
    }
    EXPECT_FALSE(sprite.CanRotate());
    EXPECT_FALSE(sprite.CanResize());
    EXPECT_EQ(sprite.GetSize().x, 32.0f);

    sprite.Update(0.0f);
    const sf::FloatRect bounds = sprite.GetBounds();
    // The bounds follow the 64 x 32 texture and not GetSize: centred on (100, 50) they start at
    // 100 - 32 = 68 and 50 - 16 = 34.
    EXPECT_FLOAT_EQ(bounds.left, 68.0f);
    EXPECT_FLOAT_EQ(bounds.top, 34.0f);
    EXPECT_FLOAT_EQ(bounds.width, 64.0f);
    EXPECT_FLOAT_EQ(bounds.height, 32.0f);
}

TEST_F(SpriteActorTest, RegisteredAsSpriteInTheVisualCategory)
{
    const ActorRegistry& registry = ActorRegistry::Instance();
    ASSERT_EQ(registry.factories.count("SpriteActor"), 1u);
    EXPECT_EQ(registry.displayNames.at("SpriteActor"), "Sprite");
    EXPECT_EQ(registry.categories.at("SpriteActor"), "Game/Visual");
    Actor* made = registry.factories.at("SpriteActor")(&data, {5.0f, 6.0f});
    ASSERT_NE(dynamic_cast<SpriteActor*>(made), nullptr);
    EXPECT_EQ(made->position.x, 5.0f);
    // Nothing else takes the actor from the factory here, so the test has to delete it.
    delete made;
}

TEST_F(SpriteActorTest, TextureNameIsADatabaseNameElseAPathUnderTheLevelFolderUnlessItHasAFolder)
{
    // Three of these share the file name Foo.png and the others are close to it, so the differing
    // sizes tell which file a name led to.
    WritePicture("Assets/Sprites/Level/Foo.png", 10, 10, sf::Color::Red);
    WritePicture("Sub/Foo.png", 12, 12, sf::Color::Green);
    WritePicture("C:Foo.png", 14, 14, sf::Color::Blue);
    WritePicture("Back\\Foo.png", 18, 18, sf::Color::Yellow);
    struct Case
    {
        const char* name;
        const char* path;
        unsigned side;
    };
    // A database name wins. Otherwise a bare file name is looked up in the level folder, while a
    // slash, a backslash or a colon marks a path that is used as it stands.
    const Case cases[] = {{"Sky", "Assets/Sprites/Level/Sky.png", 16},
                          {"Foo.png", "Assets/Sprites/Level/Foo.png", 10},
                          {"Sub/Foo.png", "Sub/Foo.png", 12},
                          {"C:Foo.png", "C:Foo.png", 14},
                          {"Back\\Foo.png", "Back\\Foo.png", 18}};
    SpriteActor& sprite = MakeSprite();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetAndNotify(sprite, "Texture", c.name);
        EXPECT_EQ(sprite.shadedSprite.texture, assets.GetTexture(c.path));
        // The rectangle has to follow every change of texture; one left over from the previous
        // case would crop or repeat the new picture.
        EXPECT_EQ(sprite.shadedSprite.sprite.getTextureRect(),
                  sf::IntRect(0, 0, static_cast<int>(c.side), static_cast<int>(c.side)));
    }

    // A missing file must still leave a texture to draw with, so the pointer is never null after
    // an edit.
    SetAndNotify(sprite, "Texture", "Nowhere.png");
    ASSERT_NE(sprite.shadedSprite.texture, nullptr);
    EXPECT_EQ(sprite.shadedSprite.texture->getSize(), assets.GetTexture("")->getSize()) << "the fallback";
}

TEST_F(SpriteActorTest, TilingPlacesTheRectangleByCameraScrollAndScale)
{
    // The crate is 64 x 32 texels.
    struct Case
    {
        const char* what;
        bool repeatX, repeatY, followX, followY;
        Vec2 scale, scroll, position, centre;
        sf::IntRect rect;
        Vec2 placed;
    };
    // On a repeated axis the length is the repeat size, here the default 1920 x 1080, divided by
    // the scale without its sign; the start is the offset wrapped into the texture. So -10 becomes
    // 64 - 10 = 54, and a followed camera at 1060 has its left edge at 100, which wraps to 36. An
    // axis that is not repeated keeps the full texture, 64 or 32. A followed axis is placed at the
    // camera's centre, any other at the sprite's position.
    const Case cases[] = {
        {"1920 x 1080 at scale 2 is 960 x 540 texels",
         true,
         true,
         true,
         true,
         {2, 2},
         {},
         {},
         {960, 540},
         {0, 0, 960, 540},
         {960, 540}},
        {"a negative offset wraps",
         true,
         false,
         false,
         false,
         {1, 1},
         {-10, 0},
         {0, 0},
         {960, 540},
         {54, 0, 1920, 32},
         {0, 0}},
        {"the camera moved by 100: area follows, offset shifts by 100",
         true,
         false,
         true,
         false,
         {1, 1},
         {},
         {0, 0},
         {1060, 540},
         {(100 % 64), 0, 1920, 32},
         {1060, 0}},
        {"Y only keeps the full width and takes the camera's x",
         false,
         true,
         true,
         true,
         {1, 1},
         {},
         {0, 0},
         {700, 540},
         {0, 0, 64, 1080},
         {700, 540}},
        {"scale (-1, 1) tiles the same rectangle",
         true,
         true,
         true,
         true,
         {-1, 1},
         {},
         {},
         {960, 540},
         {0, 0, 1920, 1080},
         {960, 540}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SpriteActor& sprite = MakeSprite(c.position);
        sprite.repeatX = c.repeatX;
        sprite.repeatY = c.repeatY;
        sprite.repeatXFollowCamera = c.followX;
        sprite.repeatYFollowCamera = c.followY;
        sprite.scale = c.scale;
        sprite.scrollOffset = c.scroll;
        sprite.UpdateTiling(ViewCentredOn(c.centre.x, c.centre.y));
        EXPECT_EQ(sprite.shadedSprite.sprite.getTextureRect(), c.rect);
        EXPECT_FLOAT_EQ(sprite.shadedSprite.sprite.getPosition().x, c.placed.x);
        EXPECT_FLOAT_EQ(sprite.shadedSprite.sprite.getPosition().y, c.placed.y);
        // The position is held twice, in the SFML sprite and in shadedSprite, and the two must
        // agree.
        EXPECT_FLOAT_EQ(sprite.shadedSprite.position.x, c.placed.x);
    }
}

TEST_F(SpriteActorTest, MirroredTilingDrawsTheSameAreaFlipped)
{
    {
        sf::Image image;
        // One red and one blue texel make a pattern without mirror symmetry, so a flip cannot go
        // unnoticed.
        image.create(2, 1, sf::Color::Red);
        image.setPixel(1, 0, sf::Color::Blue);
        ASSERT_TRUE(image.saveToFile("Assets/Sprites/Level/Half.png"));
    }
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 16));
    target.setView(sf::View({0.0f, 0.0f, 64.0f, 16.0f}));
    const auto draw = [&](Vec2 scale) {
        SpriteActor& sprite = MakeSprite();
        SetAndNotify(sprite, "Texture", "Half.png");
        sprite.repeatX = sprite.repeatY = true;
        // The same size as the target, so the tiles cover it edge to edge and column x has its
        // mirror image at 63 - x.
        sprite.repeatSize = {64.0f, 16.0f};
        sprite.scale = scale;
        target.clear(sf::Color::Black);
        sprite.Draw(target);
        target.display();
        return target.getTexture().copyToImage();
    };
    const sf::Image plain = draw({1.0f, 1.0f});
    const sf::Image mirrored = draw({-1.0f, 1.0f});
    for (unsigned x = 0; x < 64; ++x)
    {
        EXPECT_EQ(mirrored.getPixel(x, 8), plain.getPixel(63 - x, 8)) << x;
    }
    // Guards the loop above, which a picture of one flat colour would pass as well.
    EXPECT_NE(plain.getPixel(0, 8), plain.getPixel(1, 8)) << "the pattern shows";
}

TEST_F(SpriteActorTest, TilingFromWildFileValuesStaysInRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Vec2 size, scale, scroll, position, centre;
    };
    // Level files can hold any number. These cases bring huge sizes, zero and negative sizes and
    // scales, overflowing offsets, infinities and NaN. In the last one 20000 / 0.0001 is 200
    // million texels, far above the limit tested below. Converting such a float to int unchecked
    // is undefined in C++, so the limits have to apply before the conversion.
    const Case cases[] = {
        {{1e30f, 1e30f}, {1.0f, 1.0f}, {}, {}, {0, 0}},
        {{0.0f, -50.0f}, {0.0f, 0.0f}, {}, {}, {0, 0}},
        {{1920, 1080}, {1.0f, 1.0f}, {3e38f, -3e38f}, {1e30f, -1e30f}, {1e30f, -1e30f}},
        {{inf, nan}, {nan, -inf}, {nan, inf}, {inf, nan}, {0, 0}},
        {{20000, 20000}, {0.0001f, 0.0001f}, {-1e9f, 1e9f}, {-3e9f, 3e9f}, {0, 0}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        SpriteActor& sprite = MakeSprite(c.position);
        sprite.repeatX = sprite.repeatY = true;
        // Alternates the followed axis, so that both ways of placing meet odd values.
        sprite.repeatXFollowCamera = i % 2 == 0;
        sprite.repeatYFollowCamera = i % 2 == 1;
        sprite.repeatSize = c.size;
        sprite.scale = c.scale;
        sprite.scrollOffset = c.scroll;
        sprite.UpdateTiling(ViewCentredOn(c.centre.x, c.centre.y));
        const sf::IntRect rect = sprite.shadedSprite.sprite.getTextureRect();
        // The start stays inside the 64 x 32 crate and each side is at least 1 texel. The upper
        // limit, 1 << 24, is 16777216, up to which a float holds every whole number exactly.
        EXPECT_GE(rect.left, 0);
        EXPECT_LT(rect.left, 64);
        EXPECT_GE(rect.top, 0);
        EXPECT_LT(rect.top, 32);
        EXPECT_GE(rect.width, 1);
        EXPECT_GE(rect.height, 1);
        EXPECT_LE(rect.width, 1 << 24);
        EXPECT_LE(rect.height, 1 << 24);
    }
}

TEST_F(SpriteActorTest, RepeatRowsShowAfterTheNextUpdateOrDraw)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(32, 32));
    for (const bool byDraw : {false, true})
    {
        SCOPED_TRACE(byDraw ? "draw" : "update");
        SpriteActor& sprite = MakeSprite();
        for (const char* row : {"Repeat X Follow Camera", "Repeat Size", "Repeat Scroll Speed"})
        {
            EXPECT_FALSE(FindProperty(sprite, row)->visible) << row;
        }
        // The edit changes the value at once, but the rows that depend on it are shown or hidden
        // by the next step, whether that is an update or a draw.
        SetAndNotify(sprite, "Repeat X", "1");
        EXPECT_FALSE(FindProperty(sprite, "Repeat Size")->visible) << "not before the next step";
        if (byDraw)
        {
            sprite.Draw(target);
        }
        else
        {
            sprite.Update(0.0f);
        }
        for (const char* row : {"Repeat X Follow Camera", "Repeat Size", "Repeat Scroll Speed"})
        {
            EXPECT_TRUE(FindProperty(sprite, row)->visible) << row;
        }
        // Each axis governs its own row: with just X repeated, the one for Y stays hidden.
        EXPECT_FALSE(FindProperty(sprite, "Repeat Y Follow Camera")->visible);
        EXPECT_TRUE(sprite.repeatX) << "the value lives in the actor";
    }
}

TEST_F(SpriteActorTest, RotationVelocityTurnsAndZeroStandsItUpright)
{
    SpriteActor& sprite = MakeSprite();
    SetAndNotify(sprite, "Rotation Velocity", "90");
    sprite.Update(0.5f);
    // Velocity is in degrees per second: 90 times 0.5 s gives 45, and the second half second makes
    // it 90.
    EXPECT_NEAR(sprite.shadedSprite.sprite.getRotation(), 45.0f, 1e-3f);
    sprite.Update(0.5f);
    EXPECT_NEAR(sprite.shadedSprite.sprite.getRotation(), 90.0f, 1e-3f);

    SetAndNotify(sprite, "Rotation Velocity", "0");
    // No update lies between the edit and this check: setting the velocity to 0 resets the angle
    // by itself instead of leaving the sprite at 90.
    EXPECT_EQ(sprite.shadedSprite.sprite.getRotation(), 0.0f);
    EXPECT_EQ(sprite.shadedSprite.rotation, 0.0f);
    sprite.Update(1.0f);
    EXPECT_EQ(sprite.shadedSprite.sprite.getRotation(), 0.0f);
}

TEST_F(SpriteActorTest, DrawAdvancesASpriteNobodyUpdatesButNeverTwice)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    data.dt = 0.5f;
    SpriteActor& sprite = MakeSprite();
    sprite.rotationVelocity = 90.0f;
    sprite.repeatScrollSpeed = {100.0f, 0.0f};

    // Without an update each draw takes a step of data.dt: two steps of 0.5 s turn the sprite by
    // 90 degrees and scroll it by 100. The stored offset goes past the crate's 64 texels, so
    // wrapping is left to the tiling.
    sprite.Draw(target);
    sprite.Draw(target);
    EXPECT_NEAR(sprite.shadedSprite.sprite.getRotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(sprite.scrollOffset.x, 100.0f, 1e-3f);

    // The draw after an update must not step again: 90 + 45 is 135, where a second step would give
    // 180.
    sprite.Update(0.5f);
    sprite.Draw(target);
    EXPECT_NEAR(sprite.shadedSprite.sprite.getRotation(), 135.0f, 1e-3f) << "the scene's update counts once";
}

TEST_F(SpriteActorTest, ShadowModeIsKeptAndDrawsTheSameImage)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(128, 64));
    target.setView(sf::View({0.0f, 0.0f, 128.0f, 64.0f}));
    sf::Image first;
    // The strings have to match the property's choices letter for letter, "Abstrat" included.
    for (const char* mode : {"None", "Soft Shadow", "Shadow", "Abstrat", "Volume"})
    {
        SCOPED_TRACE(mode);
        SpriteActor& sprite = MakeSprite({64.0f, 32.0f});
        SetAndNotify(sprite, "Shadow", mode);
        const std::string stored = PropertyValueToText(*FindProperty(sprite, "Shadow"));
        // The mode is given by name but stored as its number, which is also the text a level file
        // would get.
        EXPECT_EQ(stored, std::to_string(sprite.shadedSprite.shadowMode));
        target.clear(sf::Color::Black);
        sprite.Draw(target);
        target.display();
        const sf::Image picture = target.getTexture().copyToImage();
        // An image without a size means no picture has been kept yet. The first mode's picture
        // becomes the reference for the rest.
        if (first.getSize().x == 0)
        {
            first = picture;
            EXPECT_EQ(picture.getPixel(64, 32), sf::Color(200, 120, 40));
        }
        // Four bytes per pixel, so the whole 128 x 64 picture is compared exactly, with no
        // tolerance.
        EXPECT_EQ(std::memcmp(picture.getPixelsPtr(), first.getPixelsPtr(), 128 * 64 * 4), 0);
    }
    EXPECT_EQ(sprites.back()->shadedSprite.shadowMode, 4);
}
