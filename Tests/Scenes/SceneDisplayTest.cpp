#include "Support/SceneDisplaySupport.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Screens/ScreenFlash.h"
#include "States/AnimationTool/Anim.h"
#include "States/AnimationTool/AnimPreview.h"
#include "States/Game/Game.h"
#include "States/Game/Gameover.h"
#include "States/LevelEditor/LevelEditor.h"
#include "States/LevelSelector/GameSelector.h"
#include "States/Menu/Menu.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace
{
// A 10 x 10 pixel square of one colour with its top-left corner at the actor's position.
struct Square : Actor
{
    sf::Color colour;

    Square(Vec2 at, int layer, sf::Color colour) : Actor(nullptr, at), colour(colour) { this->layer = layer; }

    void Draw(sf::RenderTarget& target) override
    {
        sf::RectangleShape square({10.0f, 10.0f});
        square.setPosition(position.x, position.y);
        square.setFillColor(colour);
        target.draw(square);
    }
};
}

// The physics debug view as the scene draws it: switched by GameData::debugDraw, through the scene
// manager's drawing callbacks, into the frame as the main loop passes it.
class SceneDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<ManagerRig>();
    }

    /// The frame after one draw; the scene clears it to transparent first.
    sf::Image DrawScene(Scene& scene, bool debugDraw)
    {
        rig->data.debugDraw = debugDraw;
        scene.Draw(rig->frame);
        rig->frame.display();
        return rig->Picture();
    }

    std::unique_ptr<ManagerRig> rig;
};

TEST_F(SceneDisplay, DebugViewShowsTheWorldsBodiesOnlyWhenSwitchedOn)
{
    Scene scene(&rig->data);
    scene.OnEnter();
    // A static box of 200 x 100 pixels centred at (300, 200); no camera, so pixels map one to one.
    const b2BodyId box =
        Physics::CreateBody(rig->data.worldId, 0, {300.0f, 200.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
    Physics::AddBox(box, {0.0f, 0.0f, 0.0f, 200.0f, 100.0f}, "Platform");

    const sf::Image off = DrawScene(scene, false);
    EXPECT_EQ(off.getPixel(300, 200), sf::Color::Transparent);

    const sf::Image on = DrawScene(scene, true);
    EXPECT_NE(on.getPixel(300, 200), sf::Color::Transparent) << "the box's fill";
    EXPECT_NE(on.getPixel(200, 200), sf::Color::Transparent) << "its outline";
    EXPECT_EQ(on.getPixel(195, 200), sf::Color::Transparent) << "nothing outside it";
    EXPECT_EQ(on.getPixel(300, 400), sf::Color::Transparent);

    // Once the scene is left its world is gone, and the view has nothing to draw.
    Physics::DestroyBody(box);
    scene.OnExit();
    const sf::Image left = DrawScene(scene, true);
    EXPECT_EQ(left.getPixel(300, 200), sf::Color::Transparent);
}

// Where each layer lands on screen once the camera has moved 200 px right and 100 px down.
TEST_F(SceneDisplay, LayersScrollWithTheirParallaxFactor)
{
    Scene scene(&rig->data);
    scene.OnEnter();
    GameCamera camera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
    camera.view.move(200.0f, 100.0f);
    scene.camera = &camera;

    struct Case
    {
        const char* what;
        Vec2 world;  // pixels
        int layer;
        bool alongX, alongY;
        sf::Color colour;
        sf::Vector2u onScreen;  // top-left corner in the frame
    };
    const Case cases[] = {
        {"a fixed backdrop", {100, 100}, -11, true, true, sf::Color::Red, {100, 100}},
        {"the world layer", {400, 400}, 0, true, true, sf::Color::Green, {200, 300}},
        {"the front layer, 1.5 times as fast", {800, 600}, 5, true, true, sf::Color::Blue, {500, 450}},
        {"the front layer along x only", {800, 800}, 5, true, false, sf::Color::Yellow, {500, 700}},
        {"a far layer without any parallax", {1200, 300}, -8, false, false, sf::Color::Cyan, {1000, 200}},
        {"layer 9 is drawn as layer 5", {1200, 600}, 9, true, true, sf::Color::Magenta, {900, 450}},
    };
    for (const Case& c : cases)
    {
        auto* square = new Square(c.world, c.layer, c.colour);
        square->parallaxX = c.alongX;
        square->parallaxY = c.alongY;
        scene.AddActor(square);
    }

    const sf::Image picture = DrawScene(scene, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(picture.getPixel(c.onScreen.x + 5, c.onScreen.y + 5), c.colour);
        EXPECT_NE(picture.getPixel(c.onScreen.x - 3, c.onScreen.y + 5), c.colour)
            << "and not a few pixels off";
    }

    // Without parallax every layer moves with the camera.
    scene.parallaxEnabled = false;
    const sf::Image flat = DrawScene(scene, false);
    EXPECT_EQ(flat.getPixel(800 - 200 + 5, 600 - 100 + 5), sf::Color::Blue);
    EXPECT_EQ(flat.getPixel(105, 105), sf::Color::Transparent) << "the backdrop has scrolled off";
    scene.camera = nullptr;
    scene.OnExit();
}

// The scene effects (blood layer, then flash) go right under the first actor named "Player", so
// whatever is drawn after the player stays on top; without a player they cover every actor.
TEST_F(SceneDisplay, EffectsGoUnderTheFirstPlayerOrOverEverything)
{
    Scene scene(&rig->data);
    scene.OnEnter();
    ASSERT_NE(scene.screenFlash, nullptr);
    // Nothing in the game starts a flash; forced on here, it makes the effects' place visible.
    scene.screenFlash->active = true;
    scene.screenFlash->alpha = 1.0f;
    scene.screenFlash->colour = sf::Color::White;

    Square* before = new Square({100, 100}, 0, sf::Color::Red);
    Square* player = new Square({300, 100}, 0, sf::Color::Green);
    Square* after = new Square({500, 100}, 0, sf::Color::Blue);
    Square* secondPlayer = new Square({700, 100}, 0, sf::Color::Yellow);
    for (Square* square : {before, player, after, secondPlayer})
    {
        scene.AddActor(square);
    }
    player->name = "Player";
    secondPlayer->name = "Player";

    const sf::Image withPlayer = DrawScene(scene, false);
    EXPECT_EQ(withPlayer.getPixel(105, 105), sf::Color::White) << "drawn before the player: covered";
    EXPECT_EQ(withPlayer.getPixel(305, 105), sf::Color::Green);
    EXPECT_EQ(withPlayer.getPixel(505, 105), sf::Color::Blue);
    EXPECT_EQ(withPlayer.getPixel(705, 105), sf::Color::Yellow) << "only the first player counts";
    EXPECT_EQ(withPlayer.getPixel(900, 500), sf::Color::White);

    player->name = "Actor_1";
    secondPlayer->name = "Actor_3";
    const sf::Image withoutPlayer = DrawScene(scene, false);
    for (const unsigned x : {105u, 305u, 505u, 705u})
    {
        EXPECT_EQ(withoutPlayer.getPixel(x, 105), sf::Color::White) << x;
    }

    // As the game leaves it, the flash shows nowhere.
    scene.screenFlash->active = false;
    const sf::Image inactive = DrawScene(scene, false);
    EXPECT_EQ(inactive.getPixel(105, 105), sf::Color::Red);
    EXPECT_EQ(inactive.getPixel(900, 500), sf::Color::Transparent);
    scene.OnExit();
}

namespace
{
// What drawing one kind of scene does, seen in its frame.
struct Drawn
{
    bool backdropFixed = false;     // a layer -11 backdrop stays put as the camera moves: parallax
    bool bloodMaskRebuilt = false;  // a draw rebuilds the blood layer's collision mask
};

template <typename T>
Drawn DrawOneFrame(ManagerRig& rig)
{
    T scene(&rig.data);
    scene.OnEnter();
    GameCamera camera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
    camera.view.move(200.0f, 100.0f);
    // The scene's own camera (made by OnEnter, if it makes one) goes back before the exit, which
    // deletes it with the scene.
    GameCamera* const own = scene.camera;
    scene.camera = &camera;
    scene.AddActor(new Square({100.0f, 100.0f}, Scene::BackLayer, sf::Color::Red));
    scene.bloodMaskDirty = true;

    // The actors go into the rig's frame, cleared of the case before; the scene's own card covers
    // only this target.
    rig.frame.clear(sf::Color::Transparent);
    sf::RenderTexture card;
    card.create(FrameWidth, FrameHeight);
    scene.Draw(card);
    rig.frame.display();

    Drawn seen;
    seen.backdropFixed = rig.Picture().getPixel(105, 105) == sf::Color::Red;
    seen.bloodMaskRebuilt = !scene.bloodMaskDirty;
    scene.camera = own;
    scene.OnExit();
    return seen;
}
}

// The base and the seven scenes the game registers: every one but the level selector, which draws
// only its own pictures, draws its layers with parallax, and only the game and the level editor keep
// a blood layer's mask up to date.
TEST_F(SceneDisplay, EverySceneDrawsWithParallaxAndOnlyTheGameAndTheEditorWithBlood)
{
    const struct
    {
        const char* name;
        Drawn (*draw)(ManagerRig&);
        bool actors;
        bool blood;
    } cases[] = {
        {"Scene", &DrawOneFrame<Scene>, true, false},
        {"Game", &DrawOneFrame<Game>, true, true},
        {"LevelEditor", &DrawOneFrame<LevelEditor>, true, true},
        {"GameSelector", &DrawOneFrame<GameSelector>, false, false},
        {"Menu", &DrawOneFrame<Menu>, true, false},
        {"Gameover", &DrawOneFrame<Gameover>, true, false},
        {"Anim", &DrawOneFrame<Anim>, true, false},
        {"AnimPreview", &DrawOneFrame<AnimPreview>, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Drawn seen = c.draw(*rig);
        EXPECT_EQ(seen.backdropFixed, c.actors);
        EXPECT_EQ(seen.bloodMaskRebuilt, c.blood);
    }
}
