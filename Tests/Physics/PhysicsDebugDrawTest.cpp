#include "PhysicsTestWorld.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "Support/DisplayTest.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdlib>
#include <string>

// The debug view drawn into a render texture, saved as a PNG and checked pixel by pixel.

namespace
{

::testing::AssertionResult Near(const sf::Image& image, unsigned x, unsigned y, sf::Color expected)
{
    const sf::Color c = image.getPixel(x, y);
    const auto close = [](sf::Uint8 a, sf::Uint8 b) { return std::abs(int(a) - int(b)) <= 3; };
    if (close(c.r, expected.r) && close(c.g, expected.g) && close(c.b, expected.b))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

/// For one-pixel lines on a pixel boundary, which the rasteriser may put on either side.
::testing::AssertionResult NearEither(const sf::Image& image, unsigned x, unsigned y, bool alongX,
                                      sf::Color expected)
{
    const ::testing::AssertionResult first = Near(image, x, y, expected);
    return first ? first : Near(image, alongX ? x : x - 1, alongX ? y - 1 : y, expected);
}

/// colour at alpha 60 over black.
sf::Color Faint(sf::Color c)
{
    auto f = [](sf::Uint8 v) { return static_cast<sf::Uint8>(v * 60 / 255); };
    return {f(c.r), f(c.g), f(c.b)};
}

const sf::Color PaleGreen(0x98, 0xFB, 0x98);
const sf::Color Pink(0xFF, 0xC0, 0xCB);
const sf::Color DarkSeaGreen(0x8F, 0xBC, 0x8F);
const sf::Color Orange(0xFF, 0xA5, 0x00);

b2DebugDraw SfmlDebugDraw(sf::RenderTarget* target)
{
    b2DebugDraw draw = b2DefaultDebugDraw();
    draw.DrawPolygonFcn = DebugDrawPolygon;
    draw.DrawSolidPolygonFcn = DebugDrawSolidPolygon;
    draw.DrawCircleFcn = DebugDrawCircle;
    draw.DrawSolidCircleFcn = DebugDrawSolidCircle;
    draw.DrawSegmentFcn = DebugDrawSegment;
    draw.DrawTransformFcn = DebugDrawTransform;
    draw.DrawPointFcn = DebugDrawPoint;
    draw.drawShapes = true;
    draw.drawJoints = true;
    draw.drawMass = true;
    draw.context = target;
    return draw;
}

}

class PhysicsDebugDraw : public PhysicsTestWorld
{};

TEST_F(PhysicsDebugDraw, WorldAndRaysDrawWhereTheGameSeesThem)
{
    SKIP_WITHOUT_DISPLAY();
    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(320, 240));

    const b2BodyId box = Body(0, 80.0f, 120.0f);
    Physics::AddBox(box, {0.0f, 0.0f, 0.0f, 64.0f, 64.0f}, "Platform");
    const b2BodyId ball = Body(1, 200.0f, 120.0f);
    Physics::AddCircle(ball, {}, 20.0f, "Ball");
    const b2BodyId capsule = Body(0, 280.0f, 60.0f);
    Physics::AddCapsule(capsule, {0.0f, 0.0f, 0.0f, 20.0f, 60.0f}, 0.0f, "Body");
    const b2BodyId bar = Body(0, 80.0f, 200.0f, 30.0f);  // turned clockwise on screen
    Physics::AddBox(bar, {0.0f, 0.0f, 0.0f, 80.0f, 10.0f}, "");
    Physics::CreateDistanceJoint(box, ball, {80.0f, 120.0f}, {200.0f, 120.0f}, false, 1.0f, 1.0f, false, 0.0f,
                                 0.0f, 0.0f);

    GameData gameData;
    gameData.worldId = world;
    Raycaster rays(b2_nullBodyId, &gameData);
    rays.AddRay("Hit", {1.0f, 0.0f}, 300.0f, {10.0f, 100.0f});
    rays.AddRay("Miss", {1.0f, 0.0f}, 300.0f, {10.0f, 234.0f});

    frame.clear(sf::Color::Black);
    b2DebugDraw draw = SfmlDebugDraw(&frame);
    b2World_Draw(world, &draw);
    rays.Draw(frame);
    frame.display();
    const sf::Image image = frame.getTexture().copyToImage();
    const std::string path = std::string(SKARN_BINARY_DIR) + "/PhysicsDebugDraw.png";
    EXPECT_TRUE(image.saveToFile(path));

    // Static box: outline on its inner edge, faint fill.
    EXPECT_TRUE(Near(image, 48, 130, PaleGreen));
    EXPECT_TRUE(Near(image, 111, 130, PaleGreen));
    EXPECT_TRUE(Near(image, 80, 140, Faint(PaleGreen)));
    EXPECT_TRUE(Near(image, 47, 130, sf::Color::Black));
    // Dynamic ball: outline outside its radius, faint fill, and its mass frame: x axis red to the right,
    // y axis green upwards on screen.
    EXPECT_TRUE(Near(image, 200, 140, Pink));
    EXPECT_TRUE(Near(image, 190, 130, Faint(Pink)));
    EXPECT_TRUE(NearEither(image, 215, 120, true, sf::Color::Red));
    EXPECT_TRUE(NearEither(image, 200, 105, false, sf::Color::Green));
    // The joint between the two centres.
    EXPECT_TRUE(NearEither(image, 150, 120, true, DarkSeaGreen));
    // Capsules are not drawn.
    EXPECT_TRUE(Near(image, 280, 60, sf::Color::Black));
    // The bar turns clockwise: its right end dips below its centre.
    EXPECT_TRUE(Near(image, 106, 215, Faint(PaleGreen)));
    EXPECT_TRUE(Near(image, 106, 185, sf::Color::Black));
    // Rays: red up to the hit with a red marker on it, green all the way without one.
    EXPECT_TRUE(NearEither(image, 30, 100, true, sf::Color::Red));
    EXPECT_TRUE(Near(image, 44, 100, sf::Color::Red));
    EXPECT_TRUE(Near(image, 46, 97, sf::Color::Red));
    EXPECT_TRUE(NearEither(image, 150, 234, true, sf::Color::Green));
}

// Rays cost their drawing only in the debug view: switched off, Draw leaves the frame untouched.
TEST_F(PhysicsDebugDraw, RaysDrawOnlyInTheDebugView)
{
    SKIP_WITHOUT_DISPLAY();
    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(160, 120));
    const b2BodyId wall = Body(0, 120.0f, 60.0f);
    Physics::AddBox(wall, {0.0f, 0.0f, 0.0f, 20.0f, 100.0f}, "Platform");
    GameData gameData;
    gameData.worldId = world;
    Raycaster rays(b2_nullBodyId, &gameData);
    rays.AddRay("Wall", {1.0f, 0.0f}, 150.0f, {10.0f, 60.0f});

    for (const bool debugDraw : {false, true})
    {
        SCOPED_TRACE(debugDraw ? "debug view on" : "debug view off");
        gameData.debugDraw = debugDraw;
        frame.clear(sf::Color::Black);
        rays.Draw(frame);
        frame.display();
        const sf::Image image = frame.getTexture().copyToImage();
        const sf::Color line = debugDraw ? sf::Color::Red : sf::Color::Black;
        EXPECT_TRUE(NearEither(image, 60, 60, true, line));
        EXPECT_TRUE(Near(image, 110, 60, line)) << "the marker on the wall's face";
    }
}

TEST_F(PhysicsDebugDraw, OutlineCallbacksLeaveTheInsideEmpty)
{
    SKIP_WITHOUT_DISPLAY();
    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(160, 120));
    frame.clear(sf::Color::Black);
    // Metres, y up: a square from (20, 20) to (60, 60) px and a circle of 20 px around (110, 40) px.
    const Vec2 square[] = {{20.0f / 64.0f, -20.0f / 64.0f},
                           {60.0f / 64.0f, -20.0f / 64.0f},
                           {60.0f / 64.0f, -60.0f / 64.0f},
                           {20.0f / 64.0f, -60.0f / 64.0f}};
    DebugDrawPolygon(square, 4, static_cast<b2HexColor>(0xFFA500), &frame);
    DebugDrawCircle({110.0f / 64.0f, -40.0f / 64.0f}, 20.0f / 64.0f, static_cast<b2HexColor>(0xFFA500),
                    &frame);
    DebugDrawSegment({0.0f, -100.0f / 64.0f}, {150.0f / 64.0f, -100.0f / 64.0f}, b2_colorWhite, &frame);
    DebugDrawPoint({40.0f / 64.0f, -80.0f / 64.0f}, 6.0f, b2_colorWhite, &frame);
    DebugDrawPoint({}, 4.0f, b2_colorWhite, nullptr);  // no target: nothing, and no crash
    frame.display();
    const sf::Image image = frame.getTexture().copyToImage();
    EXPECT_TRUE(image.saveToFile(std::string(SKARN_BINARY_DIR) + "/PhysicsDebugDrawOutlines.png"));

    EXPECT_TRUE(Near(image, 20, 40, Orange));
    EXPECT_TRUE(Near(image, 40, 40, sf::Color::Black));
    EXPECT_TRUE(Near(image, 90, 40, Orange));
    EXPECT_TRUE(Near(image, 110, 40, sf::Color::Black));
    EXPECT_TRUE(NearEither(image, 75, 100, true, sf::Color::White));
    EXPECT_TRUE(Near(image, 40, 80, sf::Color::White));
    EXPECT_TRUE(Near(image, 42, 82, sf::Color::White));
    EXPECT_TRUE(Near(image, 44, 84, sf::Color::Black));
}
