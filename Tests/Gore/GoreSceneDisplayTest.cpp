/*
 * Runs one long scenario through real scene updates and drawing, and judges it by counting pixels
 * in the rendered frames as well as by actor state. The fixture builds a rig, points the game data
 * at an off-screen frame and adds a backdrop and a physical floor. The test then steps the same
 * scene to 0.3 s, 2 s and 16 s, drawing after each stretch, so each check builds on the time
 * already spent. The colour tests and the screen rectangles depend on the floor constants and on
 * the colours chosen for the backdrop and slab.
 */
#include "Gore/GoreRig.h"

#include "States/Game/Actor/Effects/LevelParticle.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Effects/Limbs.h"

#include "Support/Pixels.h"

#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistry.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// A placed fire emitter beside a burst of the player's limbs falling onto a static floor, drawn by
// the scene into a 1920 x 1080 frame and stepped at a fixed 1/60 s.

namespace
{
constexpr float FloorTop = 860.0f;  // pixels, y down
constexpr float FloorLeft = 160.0f;
constexpr float FloorWidth = 1600.0f;
const sf::Color Backdrop(40, 44, 62);

// A flat colour over the whole frame, behind everything.
class BackdropActor : public Actor
{
public:
    explicit BackdropActor(GameData* data) : Actor(data) { layer = -11; }
    void Draw(sf::RenderTarget& target) override
    {
        // The opaque fill covers the full frame, so pixels from an earlier picture cannot leak
        // into the next count.
        sf::RectangleShape fill({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
        fill.setFillColor(Backdrop);
        target.draw(fill);
    }
};

// A static slab of level geometry whose top is at FloorTop.
class FloorActor : public Actor
{
public:
    // The actor sits at the slab's centre: half the 80 px height below FloorTop, so 860 + 40 =
    // 900, and x = 160 + 800 = 960.
    explicit FloorActor(GameData* data) : Actor(data, Vec2(FloorLeft + FloorWidth / 2.0f, FloorTop + 40.0f))
    {
        body = Physics::CreateBody(data->worldId, 0, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, true);
        Physics::AddBox(body, {0.0f, 0.0f, 0.0f, FloorWidth, 80.0f}, "Platform");
    }
    void Draw(sf::RenderTarget& target) override
    {
        sf::RectangleShape slab({FloorWidth, 80.0f});
        // Drawing places the slab by its top left corner, while the body is placed by its centre;
        // both cover y 860 to 940.
        slab.setPosition(FloorLeft, FloorTop);
        slab.setFillColor(sf::Color(92, 96, 110));
        // A negative thickness grows the outline inwards, so the drawn slab keeps the body's size.
        slab.setOutlineThickness(-3.0f);
        slab.setOutlineColor(sf::Color(140, 146, 160));
        target.draw(slab);
    }
};

// The backdrop, slab and outline all have red below 200, so they never count as flame. They also
// fail the suit test, since their blue exceeds red by 22 at most.
bool IsFlame(sf::Color c) { return c.r > 200 && c.g > 50 && c.b < 170 && c.r > c.b + 80; }
// The suit's blue of the player's limbs, lit or shaded.
bool IsSuit(sf::Color c) { return c.b > c.r + 40 && c.g > c.r + 30 && c.b > 90; }

class GoreSceneDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<GoreRig>();
        ASSERT_TRUE(rig->hasAssets) << "run the asset generator on Game/ first";
        ASSERT_TRUE(frame.create(FrameWidth, FrameHeight));
        rig->data.frame = &frame;
        rig->data.debugDraw = false;  // the player's view, without the physics overlay
        // Neither actor is kept in a variable: both join the current scene, which deletes them
        // when the manager goes.
        new BackdropActor(&rig->data);
        new FloorActor(&rig->data);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when there is no rig.
        if (rig)
        {
            rig->data.frame = nullptr;
        }
        // Members are destroyed in reverse order, which would take the frame before the rig;
        // resetting here ends the scene while the frame still exists.
        rig.reset();
    }

    sf::Image Draw(const std::string& name)
    {
        rig->scene->Draw(frame);
        // A render texture has to be finished with display() before its texture is read back.
        frame.display();
        sf::Image picture = frame.getTexture().copyToImage();
        picture.saveToFile((rig->folder.Path() / (name + ".png")).string());
        return picture;
    }

    std::unique_ptr<GoreRig> rig;
    sf::RenderTexture frame;
};
}

TEST_F(GoreSceneDisplay, FireBurnsAtItsEmitterAndABurstOfLimbsLandsThenFades)
{
    // The emitter as the palette places it, standing on the floor.
    Actor* placed =
        ActorRegistry::Instance().factories.at("LevelParticle")(&rig->data, {420.0f, FloorTop - 40.0f});
    auto* emitter = dynamic_cast<LevelParticle*>(placed);
    ASSERT_NE(emitter, nullptr);
    // Angles are in degrees with y down, so -90 points up the screen.
    emitter->rotation = -90;  // rising
    emitter->speed = 120.0f;
    emitter->dispersion = {30.0f, 6.0f};
    emitter->ApplyParticleType();

    // The player's limbs, registered the way the player does.
    LimbSpawner spawner(&rig->data);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(GoreAssetPaths::PlayerLimbsFolder))
    {
        files.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting ties each number to the same image on every run,
    // which the seeded burst needs to be repeatable.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 6u);
    for (size_t i = 0; i < files.size(); ++i)
    {
        spawner.RegisterPrefabWithParams(std::to_string(i), files[i], {0.25f, 0.25f}, {0.5f, 0.5f}, 1.0f);
    }
    // 270 is straight up with y down, so this range spans 70 degrees to either side of it.
    spawner.minAngle = 200.0f;  // up and out to both sides, so they land on the floor
    spawner.maxAngle = 340.0f;
    spawner.minSpeed = 300.0f;
    spawner.maxSpeed = 600.0f;
    Random::Seed(2024u);
    // Twelve limbs from six prefabs make two full rounds.
    spawner.SpawnBurst({1100.0f, 600.0f}, 12);
    ASSERT_EQ(rig->CountOf<Limbs>(), 12u);

    rig->StepFor(0.3f);
    const sf::Image burning = Draw("0_burst_in_flight");
    // Spans x 340 to 500 and y 600 to 860, centred on the emitter's x.
    const sf::IntRect atEmitter(420 - 80, static_cast<int>(FloorTop) - 260, 160, 260);
    EXPECT_GT(CountPixels(burning, atEmitter, IsFlame), 800) << "flame colours over the emitter";
    EXPECT_LT(CountPixels(burning, {1300, 100, 500, 300}, IsFlame), 50) << "and not across the frame";

    rig->StepFor(1.7f);
    const sf::Image landed = Draw("1_landed_at_2s");
    const sf::IntRect onFloor(static_cast<int>(FloorLeft), static_cast<int>(FloorTop) - 50,
                              static_cast<int>(FloorWidth), 50);
    for (Limbs* limb : rig->scene->GetActorsOfType<Limbs>())
    {
        // The body's position is in metres with y up; ToPixels brings it to the frame's pixels
        // with y down.
        const Vec2 at = Physics::ToPixels(b2Body_GetPosition(limb->body));
        EXPECT_GT(at.y, FloorTop - 45.0f) << "every limb lies on the floor";
        EXPECT_LT(at.y, FloorTop);
        EXPECT_GT(at.x, FloorLeft);
        EXPECT_LT(at.x, FloorLeft + FloorWidth);
    }
    EXPECT_GT(CountPixels(landed, onFloor, IsSuit), 1000) << "the limbs show on the floor";
    // The searched area ends at y 800, which leaves room for limbs and their sprites resting near
    // 860.
    EXPECT_EQ(CountPixels(landed, {0, 0, FrameWidth, static_cast<int>(FloorTop) - 60}, IsSuit), 0)
        << "nothing left in the air";

    // This brings the total to 16 s, past the 15 s after which a limb goes.
    rig->StepFor(14.0f);
    const sf::Image gone = Draw("2_gone_at_16s");
    EXPECT_EQ(rig->CountOf<Limbs>(), 0u);
    EXPECT_EQ(CountPixels(gone, onFloor, IsSuit), 0);
    EXPECT_GT(CountPixels(gone, atEmitter, IsFlame), 800) << "the placed emitter keeps burning";
    EXPECT_EQ(rig->CountOf<LevelParticle>(), 1u) << "every trail stopped and went";
}
