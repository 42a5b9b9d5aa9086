/*
 * Runs a Scene without a window and checks its bookkeeping: naming, deleting and sorting actors,
 * numbering widgets, the parallax view, the camera push-out and the routing of input events. The
 * SceneTest fixture enters the scene before each test, because the lists that tests add to are
 * null after an exit and are rebuilt by an entry. Actors are made on the heap and handed over, and
 * leaving the scene deletes them. A test that takes a live actor off the list therefore has to
 * delete it itself. The parallax tests call static functions and the event test builds its own
 * scenes, so these need no fixture.
 */
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Screens/ScreenFlash.h"
#include "Miscellaneous/Ui/AutoUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float Width = static_cast<float>(FrameWidth);  // pixels
constexpr float Height = static_cast<float>(FrameHeight);
// Half the frame is the centre of a view whose corner lies at the origin, so the parallax
// expectations read as this value plus a scroll distance.
constexpr float HalfWidth = Width * 0.5f;
constexpr float HalfHeight = Height * 0.5f;

// An actor made outside any scene (null context) and handed to the scene by hand, with a label
// that survives renaming and a flag raised by its destructor.
struct Marked : Actor
{
    std::string label;
    bool* deleted = nullptr;

    // The parameters share the members' names. The initialiser list moves from the parameter,
    // while layer and depth belong to the base class and can only be assigned in the body, through
    // this.
    Marked(std::string label, int layer, float depth, bool* deleted = nullptr)
        : Actor(nullptr), label(std::move(label)), deleted(deleted)
    {
        this->layer = layer;
        this->depth = depth;
    }
    // The scene deletes through Actor pointers, and the override guarantees that such a delete
    // reaches this destructor and raises the flag.
    ~Marked() override
    {
        if (deleted)
        {
            *deleted = true;
        }
    }
};

// Gives the labels in list order, which is how the tests see sorting and removal. The cast is
// unchecked, so every slot must hold a Marked: do not call this on a scene with a CameraBlocker or
// an empty slot.
std::vector<std::string> Labels(const Scene& scene)
{
    std::vector<std::string> labels;
    for (Actor* actor : *scene.actors)
    {
        labels.push_back(static_cast<Marked*>(actor)->label);
    }
    return labels;
}
}

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override { scene.OnEnter(); }

    // The scene takes ownership, and the returned pointer is only for the test to look through. A
    // flag passed in must outlive the actor, whose destructor writes to it.
    Marked* Add(std::string label, int layer = 0, float depth = 0.0f, bool* deleted = nullptr)
    {
        auto* actor = new Marked(std::move(label), layer, depth, deleted);
        scene.AddActor(actor);
        return actor;
    }

    // Must stay declared before the scene, which is built with its address: members are
    // constructed in this order and destroyed in reverse.
    GameData data;
    Scene scene{&data};
};

TEST_F(SceneTest, ActorsAreNamedByACounterThatRestartsOnEveryEntry)
{
    EXPECT_EQ(Add("a")->name, "Actor_0");
    EXPECT_EQ(Add("b")->name, "Actor_1");
    EXPECT_EQ(scene.nameCounter, 2u);

    scene.OnExit();
    scene.OnEnter();
    EXPECT_EQ(Add("c")->name, "Actor_0");
}

TEST_F(SceneTest, ExitDeletesEveryActorAndWidgetAndEntryRebuildsTheLists)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    Add("a", 0, 0.0f, &firstDeleted);
    Marked* second = Add("b", 0, 0.0f, &secondDeleted);
    Actor* linked = nullptr;
    // The listener runs while the actor is being deleted inside OnExit. Afterwards both pointers
    // are compared by address only, since the actor behind them is gone.
    second->linkChanged.Add([&](Actor* gone) { linked = gone; });
    scene.AddUi(new AutoUi(nullptr));

    scene.OnExit();
    EXPECT_TRUE(firstDeleted);
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(linked, second) << "a dying actor tells its link listeners who goes";
    EXPECT_EQ(scene.actors, nullptr);
    EXPECT_EQ(scene.ui, nullptr);
    EXPECT_EQ(scene.cameraBlockers, nullptr);
    EXPECT_EQ(scene.screenFlash, nullptr);
    EXPECT_TRUE(scene.bloodMaskDirty);

    scene.OnExit();  // an empty scene leaves just as well
    scene.OnEnter();
    ASSERT_NE(scene.actors, nullptr);
    EXPECT_EQ(scene.actors->count, 0u);
    EXPECT_NE(scene.ui, nullptr);
    EXPECT_NE(scene.cameraBlockers, nullptr);
    EXPECT_NE(scene.screenFlash, nullptr);
    EXPECT_FALSE(scene.screenFlash->active) << "nothing starts a flash";
}

TEST_F(SceneTest, RemoveActorDropsTheFirstOccurrenceAndMarksTheOrderStale)
{
    Marked* a = Add("a");
    Add("b");
    // Lists the same actor twice, giving a, b, a. All three share layer 0 and depth 0, so the sort
    // keeps that order, and dropping the first occurrence leaves b, a.
    scene.actors->Add(a);
    scene.SortActorsByLayer();
    ASSERT_TRUE(scene.sorted);

    scene.RemoveActor(a);
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(scene.sorted);

    // Lives on the stack and is never added, so the scene has no claim to delete it.
    Marked stranger("x", 0, 0.0f);
    // Set by hand, because the removal above already cleared it. Otherwise the check below would
    // pass whatever this call did.
    scene.sorted = true;
    scene.RemoveActor(&stranger);
    EXPECT_EQ(scene.actors->count, 2u);
    EXPECT_FALSE(scene.sorted) << "stale even when the actor was not there";
    scene.RemoveActor(a);
    delete a;  // no longer listed, so the scene will not delete it
}

TEST_F(SceneTest, QueriesSkipEmptySlotsAndFilterByType)
{
    Add("a");
    // The slots are now an actor, an empty one and a blocker, so the list's own count is 3 while
    // GetActors returns 2.
    scene.actors->Add(nullptr);
    auto* blocker = new CameraBlocker(nullptr, {0.0f, 0.0f});
    scene.AddActor(blocker);

    const Array<Actor*> all = scene.GetActors();
    EXPECT_EQ(all.count, 2u);
    const Array<CameraBlocker*> blockers = scene.GetActorsOfType<CameraBlocker>();
    ASSERT_EQ(blockers.count, 1u);
    EXPECT_EQ(blockers.Get(0), blocker);
    // Takes the empty slot out by index, so the list holds only real actors when the test ends.
    scene.actors->Remove(1);
}

TEST_F(SceneTest, SortIsStableByLayerThenDepthAndOnlyWhenStale)
{
    Add("front", 5, 0.0f);
    Add("far", -11, 0.0f);
    Add("mid1", 0, 1.0f);
    Add("mid0", 0, -1.0f);
    Add("tieA", 0, 1.0f);
    Add("beyond", 9, -100.0f);  // drawn as layer 5, sorted after every layer-5 actor
    Add("tieB", 0, 1.0f);
    Add("front2", 5, 3.0f);

    scene.SortActorsByLayer();
    // Layer is compared before depth: "beyond" has the lowest depth, -100, yet comes last because
    // of its layer 9. The actors mid1, tieA and tieB share layer 0 and depth 1, so they stay in
    // the order they were added.
    const std::vector<std::string> expected = {"far",  "mid0",  "mid1",   "tieA",
                                               "tieB", "front", "front2", "beyond"};
    EXPECT_EQ(Labels(scene), expected);
    EXPECT_TRUE(scene.sorted);

    // A change the scene was not told about does not reorder anything...
    scene.actors->Get(0)->layer = 99;
    // The sorted flag is still true, so the call leaves the list alone even though its first actor
    // now claims layer 99.
    scene.SortActorsByLayer();
    EXPECT_EQ(Labels(scene), expected);

    // ...an addition does, and equal keys keep their order through adds and removals.
    scene.actors->Get(0)->layer = -11;
    // Index 1 is mid0. It is freed and its slot removed directly on the list, without RemoveActor,
    // so it is the additions below that mark the order stale. They go to the end of the list, and
    // the sort then moves back (layer -3) to second place and tieC behind tieB.
    delete scene.actors->Get(1);
    scene.actors->Remove(1);
    Add("tieC", 0, 1.0f);
    Add("back", -3, 0.0f);
    scene.SortActorsByLayer();
    EXPECT_EQ(Labels(scene), (std::vector<std::string>{"far", "back", "mid1", "tieA", "tieB", "tieC", "front",
                                                       "front2", "beyond"}));
}

TEST(SceneParallax, FactorPerLayerWithClamping)
{
    // The factor rises by 0.095 a layer from -9 to -1 and by 0.1 from 0 to 5. The steps between
    // are uneven, 0.145 from -10 to -9 and 0.085 from -1 to 0, so no single straight line gives
    // the whole table. Layers below -10 give 0 and those above 5 give 1.5.
    const std::pair<int, float> table[] = {
        {-20, 0.0f},  {-11, 0.0f}, {-10, 0.01f}, {-9, 0.155f}, {-8, 0.25f},  {-7, 0.345f}, {-6, 0.44f},
        {-5, 0.535f}, {-4, 0.63f}, {-3, 0.725f}, {-2, 0.82f},  {-1, 0.915f}, {0, 1.0f},    {1, 1.1f},
        {2, 1.2f},    {3, 1.3f},   {4, 1.4f},    {5, 1.5f},    {9, 1.5f},
    };
    for (const auto& [layer, factor] : table)
    {
        SCOPED_TRACE(layer);
        EXPECT_NEAR(Scene::ParallaxFactor(layer), factor, 1e-5f);
    }
}

TEST(SceneParallax, ViewScalesTheCameraCornerOnTheFlaggedAxesOnly)
{
    // The camera has moved 1000 px right and 500 px down from the origin view.
    sf::View camera(sf::FloatRect(0.0f, 0.0f, Width, Height));
    camera.setCenter(HalfWidth + 1000.0f, HalfHeight + 500.0f);

    struct Case
    {
        int layer;
        bool alongX, alongY;
        sf::Vector2f centre;
    };
    // The camera's corner is at (1000, 500). A flagged axis multiplies it by the layer's factor
    // and adds half the frame back, so layer -1 with 0.915 gives 915 across or 457.5 down. An axis
    // that is not flagged keeps its full 1000 or 500.
    const Case cases[] = {
        {-11, true, true, {HalfWidth, HalfHeight}},                    // a fixed backdrop
        {5, true, true, {HalfWidth + 1500.0f, HalfHeight + 750.0f}},   // 1.5 times as fast as the world
        {-1, true, false, {HalfWidth + 915.0f, HalfHeight + 500.0f}},  // y scrolls normally
        {-1, false, true, {HalfWidth + 1000.0f, HalfHeight + 457.5f}},
        {12, true, true, {HalfWidth + 1500.0f, HalfHeight + 750.0f}},  // clamped to 5
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layer);
        const sf::View view = Scene::ParallaxView(camera, c.layer, c.alongX, c.alongY);
        EXPECT_NEAR(view.getCenter().x, c.centre.x, 1e-2f);
        EXPECT_NEAR(view.getCenter().y, c.centre.y, 1e-2f);
        EXPECT_EQ(view.getSize(), camera.getSize());
    }
}

class SceneCameraBlockers : public SceneTest
{
protected:
    void SetUp() override
    {
        // The base fixture enters the scene, which has to happen before blockers can be added.
        SceneTest::SetUp();
        scene.camera = &camera;  // a frame-sized view; the centre under test is passed in
    }
    // The camera is a member of this derived fixture and is destroyed before the scene in the
    // base, so the scene must not keep pointing at it.
    void TearDown() override { scene.camera = nullptr; }

    // Takes a rectangle by its top-left corner, while the blocker is built from its centre: {1420,
    // -500, 1000, 3000} becomes a centre of (1920, 1000).
    CameraBlocker* Block(sf::FloatRect rect, bool x, bool y, bool active = true)
    {
        auto* blocker =
            new CameraBlocker(nullptr, {rect.left + rect.width * 0.5f, rect.top + rect.height * 0.5f});
        blocker->size = {rect.width, rect.height};
        blocker->blockX = x;
        blocker->blockY = y;
        blocker->active = active;
        scene.AddActor(blocker);
        return blocker;
    }

    GameCamera camera{{Width, Height}};
};

// The push-out itself is tested on plain data (PushOutOfBlockersTest.cpp); here, what the scene
// hands it: every blocker among its actors, in order, with the camera's view size.
TEST_F(SceneCameraBlockers, TheSceneHandsItsBlockersAndTheViewSizeToThePushOut)
{
    camera.view.setSize(960.0f, 540.0f);  // spans (480, 270) .. (1440, 810) around (960, 540)
    Add("plain");
    Block({1420, -500, 1000, 3000}, true, false);     // 20 px into the right part: left
    Block({1420, 0, 1000, 3000}, true, true, false);  // inactive
    Add("another");
    // Its right edge is at -530 + 1000 = 470, short of the unmoved view's left edge at 480. The
    // first blocker's push moves that edge to 460, which makes the 10 px overlap, so the order of
    // the blockers matters. At 950 the view again reaches 10 px into the first blocker, and the
    // expected result shows that it is not pushed a second time.
    Block({-530, 0, 1000, 300}, true, false);  // 10 px into the left part, once moved
    const Vec2 centre = scene.ApplyCameraBlockers({960.0f, 540.0f});
    EXPECT_NEAR(centre.x, 950.0f, 1e-3f) << "20 px left, then 10 px back right";
    EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
    EXPECT_EQ(scene.cameraBlockers->count, 3u) << "the cache lists every blocker, active or not";

    // A blocker taken out of the scene no longer pushes.
    CameraBlocker* last = scene.GetActorsOfType<CameraBlocker>().Get(2);
    // Taken off the list before it is deleted, so that the scene never holds a dangling pointer.
    scene.RemoveActor(last);
    delete last;
    // Only the first blocker's push remains, 960 - 20 = 940. This call also brings the cache up to
    // date, so the count is read after it.
    EXPECT_NEAR(scene.ApplyCameraBlockers({960.0f, 540.0f}).x, 940.0f, 1e-3f);
    EXPECT_EQ(scene.cameraBlockers->count, 2u);
}

TEST_F(SceneCameraBlockers, NothingMovesWithoutCameraOrWhenSwitchedOff)
{
    Block({1890, -500, 1000, 3000}, true, false);
    scene.cameraBlockersEnabled = false;
    // The centre has to come back exactly, with no tolerance. The switch and the missing camera
    // are tried one at a time, so each is shown to be enough alone.
    EXPECT_EQ(scene.ApplyCameraBlockers({960.0f, 540.0f}), Vec2(960.0f, 540.0f));
    scene.cameraBlockersEnabled = true;
    scene.camera = nullptr;
    EXPECT_EQ(scene.ApplyCameraBlockers({960.0f, 540.0f}), Vec2(960.0f, 540.0f));
}

TEST_F(SceneTest, WidgetsAreNumberedFromOneAndLeaveTheListWhenDeleted)
{
    AutoUi* widgets[3] = {new AutoUi(nullptr), new AutoUi(nullptr), new AutoUi(nullptr)};
    for (AutoUi* widget : widgets)
    {
        scene.AddUi(widget);
        // The widgets were built with a null argument, so the link to the scene is set by hand
        // before the deletion below, which expects the scene's list to shrink.
        widget->scene = &scene;
    }
    // Widget numbers start at 1, whereas the first actor is Actor_0.
    EXPECT_EQ(widgets[0]->name, "Ui_1");
    EXPECT_EQ(widgets[2]->name, "Ui_3");

    delete widgets[1];
    ASSERT_EQ(scene.ui->count, 2u);
    EXPECT_EQ(scene.ui->Get(0), widgets[0]);
    EXPECT_EQ(scene.ui->Get(1), widgets[2]);
}

namespace
{
// Notes which handler the base HandleEvent called, and with what.
struct Listening : Scene
{
    // Calls are appended in order, so a second or wrong handler shows up as well as a missing one.
    std::vector<std::string> heard;

    using Scene::Scene;

    void OnKeyPressed(sf::Keyboard::Key key) override { heard.push_back("key down " + std::to_string(key)); }
    void OnKeyReleased(sf::Keyboard::Key key) override { heard.push_back("key up " + std::to_string(key)); }
    void OnMouseButtonPressed(sf::Event::MouseButtonEvent b) override
    {
        heard.push_back("button down " + Button(b));
    }
    void OnMouseButtonReleased(sf::Event::MouseButtonEvent b) override
    {
        heard.push_back("button up " + Button(b));
    }
    void OnMouseMoved(sf::Event::MouseMoveEvent move) override
    {
        heard.push_back("moved " + std::to_string(move.x) + "," + std::to_string(move.y));
    }
    void OnTextEntered(sf::Uint32 character) override
    {
        heard.push_back("text " + std::to_string(character));
    }

    // Writes the button's numeric value and position, such as "1 at 10,20" for the right button.
    static std::string Button(sf::Event::MouseButtonEvent b)
    {
        return std::to_string(b.button) + " at " + std::to_string(b.x) + "," + std::to_string(b.y);
    }
};

// An SFML event is a type plus a union, and only the union member that belongs to the type may be
// read. The caller must therefore pass a key event type here.
sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code)
{
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    return event;
}

sf::Event MouseButton(sf::Event::EventType type, sf::Mouse::Button button, int x, int y)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton = {button, x, y};
    return event;
}
}

TEST(SceneEvents, HandleEventCallsTheOneHandlerOfEachInputEvent)
{
    sf::Event moved{};
    moved.type = sf::Event::MouseMoved;
    // The negative y checks that a position outside the window keeps its sign.
    moved.mouseMove = {640, -3};
    sf::Event text{};
    text.type = sf::Event::TextEntered;
    text.text.unicode = 0x263A;  // beyond ASCII: the UTF-32 value arrives whole
    sf::Event resized{};
    resized.type = sf::Event::Resized;
    resized.size = {800, 600};
    sf::Event wheel{};
    wheel.type = sf::Event::MouseWheelScrolled;
    sf::Event focus{};
    focus.type = sf::Event::LostFocus;

    // An empty list of expected calls means that the event must reach none of the handlers. The
    // character 0x263A is 9786 in decimal, as the text case expects.
    const struct
    {
        const char* what;
        sf::Event event;
        std::vector<std::string> heard;
    } cases[] = {
        {"key pressed",
         Key(sf::Event::KeyPressed, sf::Keyboard::W),
         {"key down " + std::to_string(sf::Keyboard::W)}},
        {"key released",
         Key(sf::Event::KeyReleased, sf::Keyboard::Escape),
         {"key up " + std::to_string(sf::Keyboard::Escape)}},
        {"button pressed",
         MouseButton(sf::Event::MouseButtonPressed, sf::Mouse::Right, 10, 20),
         {"button down " + std::to_string(sf::Mouse::Right) + " at 10,20"}},
        {"button released",
         MouseButton(sf::Event::MouseButtonReleased, sf::Mouse::Left, 30, 40),
         {"button up " + std::to_string(sf::Mouse::Left) + " at 30,40"}},
        {"mouse moved", moved, {"moved 640,-3"}},
        {"text entered", text, {"text 9786"}},
        {"resized", resized, {}},
        {"wheel", wheel, {}},
        {"focus lost", focus, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new scene, so what it heard comes from one event alone.
        GameData data;
        Listening scene(&data);
        scene.HandleEvent(c.event);
        EXPECT_EQ(scene.heard, c.heard);
    }
}
