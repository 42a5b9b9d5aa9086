#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include "Application.h"
#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <cmath>
#include <optional>
#include <vector>

namespace
{
constexpr float Width = static_cast<float>(FrameWidth);  // pixels
constexpr float Height = static_cast<float>(FrameHeight);

// One colour per layer that appears nowhere else in the scene, so a scanline finds each marker.
const sf::Color FarMarker(0, 255, 255);
const sf::Color WorldMarker(255, 230, 0);
const sf::Color NearMarker(255, 0, 200);
// Rows of the frame that cross each marker and nothing else of its colour.
constexpr unsigned FarRow = 300;
constexpr unsigned WorldRow = 700;
constexpr unsigned NearRow = 1000;

// Rectangles of one layer, in world pixels.
struct Band : Actor
{
    std::vector<std::pair<sf::FloatRect, sf::Color>> boxes;

    Band(GameData* data, int layer) : Actor(data) { this->layer = layer; }

    void Add(float left, float top, float width, float height, sf::Color colour)
    {
        boxes.push_back({{left, top, width, height}, colour});
    }

    void Draw(sf::RenderTarget& target) override
    {
        for (const auto& [box, colour] : boxes)
        {
            sf::RectangleShape shape({box.width, box.height});
            shape.setPosition(box.left, box.top);
            shape.setFillColor(colour);
            target.draw(shape);
        }
    }
};

// A fixed sky behind everything.
struct Sky : Actor
{
    explicit Sky(GameData* data) : Actor(data) { layer = Scene::BackLayer; }

    void Draw(sf::RenderTarget& target) override
    {
        sf::VertexArray sky(sf::Quads, 4);
        sky[0] = {{0.0f, 0.0f}, sf::Color(20, 24, 48)};
        sky[1] = {{Width, 0.0f}, sf::Color(20, 24, 48)};
        sky[2] = {{Width, Height}, sf::Color(92, 60, 110)};
        sky[3] = {{0.0f, Height}, sf::Color(92, 60, 110)};
        target.draw(sky);
    }
};

// The target the camera follows: runs right at speed (pixels per second, scene time).
struct Runner : Actor
{
    float speed = 0.0f;

    Runner(GameData* data, Vec2 at) : Actor(data, at) {}

    void Update(float dt) override { position.x += speed * dt; }

    void Draw(sf::RenderTarget& target) override
    {
        sf::RectangleShape body({60.0f, 100.0f});
        body.setOrigin(30.0f, 100.0f);  // feet on the ground
        body.setPosition(position.x, position.y);
        body.setFillColor(sf::Color(220, 40, 40));
        body.setOutlineColor(sf::Color(250, 240, 230));
        body.setOutlineThickness(3.0f);
        target.draw(body);
    }
};

// A side-scrolling strip: sky, far hills (layer -8, factor 0.25), the ground with the runner
// (layer 0) and foreground posts (layer 3, factor 1.3), each band with one marker.
class FollowScene : public Scene
{
public:
    Runner* runner = nullptr;  ///< the scene's own actor

    explicit FollowScene(GameData* data) : Scene(data) {}
    ~FollowScene() override { delete camera; }

    void OnEnter() override
    {
        Scene::OnEnter();
        camera = new GameCamera({Width, Height});
        camera->gameData = gameData;
        camera->position = camera->target = {Width / 2.0f, Height / 2.0f};

        new Sky(gameData);

        auto* far = new Band(gameData, -8);
        for (int i = -4; i < 16; ++i)
        {
            const float x = static_cast<float>(i) * 330.0f;
            const float rise = static_cast<float>((i * 7 + 3) % 5) * 60.0f;
            far->Add(x, 480.0f - rise, 240.0f, 420.0f + rise, sf::Color(52, 66, 112));
        }
        far->Add(1200.0f, 200.0f, 40.0f, 180.0f, FarMarker);

        auto* ground = new Band(gameData, 0);
        ground->Add(-2000.0f, 800.0f, 8000.0f, 280.0f, sf::Color(96, 72, 52));
        for (int i = -10; i < 30; ++i)
        {
            ground->Add(static_cast<float>(i) * 160.0f, 800.0f, 150.0f, 12.0f, sf::Color(120, 160, 70));
        }
        ground->Add(1300.0f, 600.0f, 30.0f, 200.0f, WorldMarker);

        runner = new Runner(gameData, {Width / 2.0f, 800.0f});

        auto* near = new Band(gameData, 3);
        for (int i = -4; i < 16; ++i)
        {
            near->Add(static_cast<float>(i) * 520.0f + 100.0f, 930.0f, 70.0f, 150.0f, sf::Color(24, 20, 28));
        }
        near->Add(1700.0f, 940.0f, 50.0f, 140.0f, NearMarker);
    }

    void Update(float dt) override
    {
        Scene::Update(dt);
        camera->target = {runner->position.x, Height / 2.0f};
        camera->Update();
    }

    void OnExit() override
    {
        Scene::OnExit();
        delete camera;
        camera = nullptr;
        runner = nullptr;
    }
};

/// Leftmost x of colour on row, or -1.
int LeftmostX(const sf::Image& picture, unsigned row, sf::Color colour)
{
    for (unsigned x = 0; x < picture.getSize().x; ++x)
    {
        const sf::Color c = picture.getPixel(x, row);
        if (c.r == colour.r && c.g == colour.g && c.b == colour.b)
        {
            return static_cast<int>(x);
        }
    }
    return -1;
}

struct Markers
{
    int far = -1;
    int world = -1;
    int near = -1;
};
}

// The real frame loop (StartGame, RunFrame) on a scene of the test's own.
class GameCameraDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        folder.emplace("GameCameraDisplay");
        StartGame(data, {.capFrameRate = false, .buildScenes = false});
        data.sceneManager->AddScene<FollowScene>("Follow");
        scene = static_cast<FollowScene*>(data.sceneManager->scenes.at("Follow"));
        data.sceneManager->current = scene;  // as a finished switch leaves it, running
        scene->OnEnter();
    }
    void TearDown() override
    {
        StopGame(data);
        folder.reset();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            RunFrame(data, 1.0f / 60.0f);
        }
    }

    /// The scene's frame as the post shader receives it, saved under name in the test's folder.
    sf::Image Picture(const char* name)
    {
        const sf::Image picture = data.frame->getTexture().copyToImage();
        EXPECT_TRUE(picture.saveToFile(name));
        return picture;
    }

    static Markers Find(const sf::Image& picture)
    {
        return {LeftmostX(picture, FarRow, FarMarker), LeftmostX(picture, WorldRow, WorldMarker),
                LeftmostX(picture, NearRow, NearMarker)};
    }

    float CentreX() const { return scene->camera->view.getCenter().x; }

    GameData data;
    std::optional<ScratchFolder> folder;
    FollowScene* scene = nullptr;
};

TEST_F(GameCameraDisplay, FollowScrollsEachLayerAtItsFactorAndShakeJoltsTheView)
{
    Frames(2);
    const float startX = CentreX();
    const Markers before = Find(Picture("CameraFollowBefore.png"));
    EXPECT_EQ(before.far, 1200);
    EXPECT_EQ(before.world, 1300);
    EXPECT_EQ(before.near, 1700);

    // Half a second of running at 600 px/s: the camera trails its target.
    scene->runner->speed = 600.0f;
    Frames(30);
    Picture("CameraFollowRunning.png");
    const float lag = scene->runner->position.x - CentreX();
    EXPECT_GT(lag, 20.0f) << "the runner is ahead of the view's centre";
    EXPECT_LT(lag, 120.0f) << "but the camera keeps up";

    // The runner stops; the camera settles on it.
    Frames(30);
    scene->runner->speed = 0.0f;
    Frames(120);
    EXPECT_NEAR(CentreX(), scene->runner->position.x, 0.5f);
    const float moved = CentreX() - startX;  // pixels the camera moved right
    ASSERT_GT(moved, 500.0f);
    const Markers after = Find(Picture("CameraFollowAfter.png"));

    // Everything slid left; the near layer 1.3 times the camera's move, the far one a quarter.
    const struct
    {
        const char* what;
        int before, after;
        float factor;
    } layers[] = {
        {"far hills", before.far, after.far, 0.25f},
        {"ground", before.world, after.world, 1.0f},
        {"foreground", before.near, after.near, 1.3f},
    };
    for (const auto& layer : layers)
    {
        SCOPED_TRACE(layer.what);
        ASSERT_GE(layer.after, 0) << "the marker is still on screen";
        EXPECT_NEAR(static_cast<float>(layer.after - layer.before), -layer.factor * moved, 1.5f);
    }
    EXPECT_LT(after.near - before.near, after.world - before.world) << "near moved further left";
    EXPECT_LT(after.world - before.world, after.far - before.far);
    EXPECT_LT(after.far, before.far) << "the far layer moved too, the same way";

    // A shake jolts the whole view for its time, then the picture is back where it was.
    scene->camera->Shake("Hit", {30.0f, 0.0f}, 0.25f);
    float jolt = 0.0f;
    for (int frame = 0; frame < 10 && std::fabs(jolt) < 5.0f; ++frame)
    {
        Frames(1);  // each frame a fresh random offset; one big enough to see comes soon
        jolt = scene->camera->shakeOffset.x;
        ASSERT_LE(std::fabs(jolt), 30.0f);
    }
    ASSERT_GE(std::fabs(jolt), 5.0f);
    const Markers shaken = Find(Picture("CameraShake.png"));
    EXPECT_NEAR(static_cast<float>(shaken.world - after.world), -jolt, 1.5f);
    EXPECT_NEAR(static_cast<float>(shaken.near - after.near), -1.3f * jolt, 1.5f);

    Frames(20);
    EXPECT_TRUE(scene->camera->shakeLayers.empty());
    const Markers settled = Find(Picture("CameraShakeOver.png"));
    EXPECT_EQ(settled.world, after.world);
    EXPECT_EQ(settled.near, after.near);
}

// Slow motion slows the runner but not the camera: it settles on its target in real time.
TEST_F(GameCameraDisplay, CameraKeepsRealTimeDuringSlowMotion)
{
    Frames(2);
    data.timeScalePercent = 10;
    data.slowMotionRemaining = 10.0f;
    scene->runner->position.x += 400.0f;  // a jump of the target
    Frames(60);                           // one real second
    EXPECT_GT(data.slowMotionRemaining, 0.0f);
    EXPECT_NEAR(CentreX(), scene->runner->position.x, 1.0f) << "a real second closes the gap";
}
