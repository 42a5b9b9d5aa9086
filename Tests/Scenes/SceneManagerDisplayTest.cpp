/*
 * Drives the scene manager frame by frame through whole scene switches: tiles going out, the
 * loading screen while a task runs the old scene's exit and the new one's entry, tiles coming in,
 * then running. A test registers scenes on the rig, requests a switch, steps frames until the
 * manager reaches a state, and compares the journal of scene calls in order. Scene hooks run on
 * the task during a switch, so a hook waiting for a promise holds the manager in Loading until the
 * test releases it. The first and last tests also check which thread does what.
 */
#include "Support/SceneDisplaySupport.h"

#include "Application.h"
#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Screens/LoadingScreen.h"
#include "Miscellaneous/Screens/PerfOverlay.h"
#include "Miscellaneous/Screens/TileTransition.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace
{
using Entries = std::vector<std::string>;

// Counts the scenes of its kind ever built and still alive.
struct CountedScene final : Scene
{
    // Both counters run for the whole process and nothing resets them, so the exact totals
    // expected below rely on a single test building this type.
    static inline int built = 0;
    static inline int alive = 0;

    explicit CountedScene(GameData* data) : Scene(data)
    {
        ++built;
        ++alive;
    }
    ~CountedScene() { --alive; }
};

// Gives an empty string when the file cannot be opened, so a search in the result fails just as
// for a missing line. The callers therefore assert HasFile() first, to tell a missing log from a
// missing message.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}

// Each test gets its own rig, and with it a manager without scenes, so names such as "A" can be
// registered anew.
class SceneManagerDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to stay ahead of the rig: a test skipped in SetUp never runs its body, so the null
        // rig is not dereferenced.
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<ManagerRig>();
        // These tests read the manager's states, the journal and the noise: a switch's frames are
        // updated without being drawn. Those that look at a picture, or at drawing beside the task,
        // draw every frame.
        rig->drawing = false;
    }

    /// Registers A, B and C and makes A the running scene.
    void StartWithA()
    {
        rig->Add("A", sf::Color(200, 0, 0));
        rig->Add("B", sf::Color(0, 200, 0));
        rig->Add("C", sf::Color(0, 0, 200));
        // ASSERT_TRUE needs a void function and returns from this helper alone, not from the test
        // that called it.
        ASSERT_TRUE(rig->SwitchTo("A"));
        rig->Frame();  // A's first live frame
        // Drops the "A.enter" of the set-up, so the journals compared later begin with what the
        // test itself caused.
        rig->journal.Clear();
    }

    SceneManager& Manager() { return *rig->manager; }

    std::unique_ptr<ManagerRig> rig;
};

TEST_F(SceneManagerDisplay, FirstSwitchShowsNoOutTransitionAndEntersOnTheTask)
{
    RecordingScene& a = rig->Add("A");
    std::thread::id enteredOn;
    // Written on the task and read only after InTransition is reached, when the entry has
    // returned.
    a.enterHook = [&] { enteredOn = std::this_thread::get_id(); };

    ASSERT_TRUE(Manager().LoadScene("A"));
    EXPECT_EQ(Manager().state.load(), SceneManager::OutTransition);
    EXPECT_TRUE(Manager().transition->IsFinished()) << "no current scene: nothing to break up";
    EXPECT_EQ(Manager().next, &a);

    // One frame is enough to leave OutTransition here because the transition already counts as
    // finished.
    rig->Frame();
    EXPECT_EQ(Manager().state.load(), SceneManager::Loading) << "the task starts in the next update";

    ASSERT_TRUE(rig->RunUntil(SceneManager::InTransition));
    EXPECT_EQ(Manager().current, &a);
    EXPECT_EQ(Manager().next, nullptr);
    EXPECT_NE(enteredOn, std::this_thread::get_id());
    ASSERT_EQ(a.updates.size(), 1u) << "laid out once before its first picture";
    // The layout update passes no time, so the scene's clocks and movement stay at their start
    // while the tiles cover it.
    EXPECT_EQ(a.updates[0], 0.0f);

    int inFrames = 0;
    // The cap of 600 frames turns a transition that never ends into a failed check instead of a
    // hang. The expected 66 frames are 1.1 s at 1/60 s each, with two frames of slack for
    // rounding.
    while (Manager().state.load() == SceneManager::InTransition && inFrames < 600)
    {
        rig->Frame();
        ++inFrames;
    }
    EXPECT_EQ(Manager().state.load(), SceneManager::Running);
    EXPECT_NEAR(inFrames, 66, 2) << "the tiles grow in for about 1.1 s";
    EXPECT_EQ(a.updates.size(), 1u) << "no live update before the tiles are in";

    rig->Frame();
    EXPECT_EQ(a.updates.size(), 2u);
    // There is no exit in the journal, since no scene was current before A.
    EXPECT_EQ(rig->journal.Entries(), (Entries{"A.enter"}));
}

TEST_F(SceneManagerDisplay, UnknownSceneIsRefusedLoggedAndTheSceneKeepsRunning)
{
    StartWithA();
    EXPECT_FALSE(Manager().LoadScene("Nowhere"));
    EXPECT_EQ(Manager().state.load(), SceneManager::Running);
    // The map still holds A under its name, and comparing pointers shows that the refused request
    // left the current scene alone.
    EXPECT_EQ(Manager().current, Manager().scenes.at("A"));
    ASSERT_TRUE(Logger::Get().HasFile()) << "without its file the log cannot be checked";
    // Opens the log a second time while the logger may still hold it, so the line must already
    // have been written out by the time LoadScene returns.
    const std::string log = ReadFile(Logger::Get().FilePath());
    EXPECT_NE(log.find("[ERROR] LoadScene: Scene 'Nowhere' not found"), std::string::npos);
}

TEST_F(SceneManagerDisplay, SwitchRunsTheOldExitThenTheNewEntryAndSameSceneReenters)
{
    StartWithA();
    ASSERT_TRUE(rig->SwitchTo("B"));
    EXPECT_EQ(rig->journal.Entries(), (Entries{"A.exit", "B.enter"}));

    rig->journal.Clear();
    // A request for the scene already running is a full switch and no shortcut: B leaves and
    // enters again, on the same object.
    ASSERT_TRUE(rig->SwitchTo("B"));
    EXPECT_EQ(rig->journal.Entries(), (Entries{"B.exit", "B.enter"}));
    EXPECT_EQ(Manager().current, Manager().scenes.at("B"));
}

TEST_F(SceneManagerDisplay, RequestDuringTheOutTransitionRetargetsFromTheSceneStillCurrent)
{
    StartWithA();
    ASSERT_TRUE(Manager().LoadScene("B"));
    // Twenty frames of 1/60 s make about 0.33 s: past the 0.3 s checked below, yet short of the
    // end of the out-transition.
    for (int i = 0; i < 20; ++i)
    {
        rig->Frame();
    }
    ASSERT_EQ(Manager().state.load(), SceneManager::OutTransition);
    ASSERT_GT(Manager().transition->time, 0.3f);

    ASSERT_TRUE(Manager().LoadScene("C"));
    EXPECT_EQ(Manager().state.load(), SceneManager::OutTransition);
    EXPECT_EQ(Manager().next, Manager().scenes.at("C"));
    EXPECT_EQ(Manager().transition->time, 0.0f) << "the out-transition starts over";
    // A tile part way through shrinking would have a scale below 1, so exact equality shows that
    // all of them were set up again.
    for (const TileRecord& tile : Manager().transition->tiles)
    {
        ASSERT_EQ(tile.scale, 1.0f) << "from a fresh picture of the scene still current";
    }

    ASSERT_TRUE(rig->RunUntil(SceneManager::Running));
    EXPECT_EQ(Manager().current, Manager().scenes.at("C"));
    // B appears nowhere: neither its entry nor its exit runs when it is replaced before the task
    // starts.
    EXPECT_EQ(rig->journal.Entries(), (Entries{"A.exit", "C.enter"}));
}

TEST_F(SceneManagerDisplay, RequestWhileTheTaskMayRunIsRefusedAndFramesKeepComing)
{
    StartWithA();
    // Released only after the loop below, so a main thread that waited for the task would block
    // forever. If an assertion returns early, destroying the promise makes the future ready as
    // well, and the task can still end.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The shared future is captured by value, so the hook keeps its own copy. The cast holds
    // because the rig registered B as a RecordingScene, while the manager's map stores plain
    // scenes.
    static_cast<RecordingScene*>(Manager().scenes.at("B"))->enterHook = [released] { released.wait(); };

    ASSERT_TRUE(Manager().LoadScene("B"));
    ASSERT_TRUE(rig->RunUntil(SceneManager::Loading));
    const float scanBefore = Manager().loadingScreen->scanTimer;
    // The loading screen drawn while the task holds the switch.
    rig->drawing = true;
    for (int i = 0; i < 90; ++i)
    {
        rig->Frame();
        ASSERT_EQ(Manager().state.load(), SceneManager::Loading)
            << "the main thread never waits for the task";
        // Repeated on every frame, so the refusal holds for the whole time in Loading and not just
        // at its start.
        EXPECT_FALSE(Manager().LoadScene("C"));
    }
    EXPECT_NE(Manager().loadingScreen->scanTimer, scanBefore) << "the loading screen keeps animating";
    EXPECT_FALSE(Manager().loadingScreen->lines.empty()) << "and types its lines";

    rig->drawing = false;
    release.set_value();
    ASSERT_TRUE(rig->RunUntil(SceneManager::Running));
    EXPECT_EQ(Manager().current, Manager().scenes.at("B")) << "the refused request changed nothing";
    EXPECT_EQ(rig->journal.Entries(), (Entries{"A.exit", "B.enter"}));
}

TEST_F(SceneManagerDisplay, ExceptionsOnTheTaskAreLoggedAndTheSwitchStillCompletes)
{
    StartWithA();
    auto& b = *static_cast<RecordingScene*>(Manager().scenes.at("B"));
    // The hook holds references to this test's locals; that is fine as long as B enters only while
    // the test is running.
    b.enterHook = [&] {
        new Actor(&rig->data);  // built before the failure: the scene keeps it
        throw std::runtime_error("malformed level");
    };
    ASSERT_TRUE(Manager().LoadScene("B"));
    // The limit of 400 frames bounds the wait should the exception keep the task from ever
    // reporting that it is done.
    ASSERT_TRUE(rig->RunUntil(SceneManager::Running, 400)) << "a failing entry must not hang the switch";
    EXPECT_EQ(Manager().current, &b);
    ASSERT_NE(b.actors, nullptr);
    EXPECT_EQ(b.actors->count, 1u);
    ASSERT_TRUE(Logger::Get().HasFile()) << "without its file the log cannot be checked";
    const std::string log = ReadFile(Logger::Get().FilePath());
    EXPECT_NE(log.find("[ERROR] Scene switch: OnEnter of 'B' failed: malformed level"), std::string::npos);

    // An int is no std::exception, so only a catch-all handler stops it. An exception that escapes
    // a thread's function would end the whole process.
    b.exitHook = [] { throw 42; };
    ASSERT_TRUE(rig->SwitchTo("C")) << "a failing exit must not hang the switch either";
    EXPECT_EQ(Manager().current, Manager().scenes.at("C"));
    // "B.enter" and "B.exit" are both listed although their hooks threw: a failing scene still
    // takes its full place in the sequence.
    EXPECT_EQ(rig->journal.Entries(), (Entries{"A.exit", "B.enter", "B.exit", "C.enter"}));
}

TEST_F(SceneManagerDisplay, NoiseFadesInWhileSwitchingAndOutAsTheSceneComesIn)
{
    StartWithA();
    EXPECT_EQ(Manager().noiseSound.getVolume(), 0.0f);
    ASSERT_TRUE(Manager().LoadScene("B"));
    // The volume moves by 5 % of the remaining gap per step here: 50 * 0.05 = 2.5, then 47.5 *
    // 0.05 = 2.375 more.
    Manager().Update(0.05f);
    // Two steps toward 50 in one frame of the out-transition: 0 -> 2.5 -> 4.875.
    EXPECT_NEAR(Manager().noiseSound.getVolume(), 4.875f, 1e-3f);

    ASSERT_TRUE(rig->RunUntil(SceneManager::InTransition));
    const float loudest = Manager().noiseSound.getVolume();
    EXPECT_GT(loudest, 40.0f) << "close to 50 after a second of fading in";
    // Thirty frames are about half of the 1.1 s in-transition, so the noise is caught while it is
    // still falling.
    for (int i = 0; i < 30; ++i)
    {
        rig->Frame();
    }
    EXPECT_LT(Manager().noiseSound.getVolume(), loudest);
    ASSERT_TRUE(rig->RunUntil(SceneManager::Running));
    // The volume is checked one frame after Running is reached, and it must be exactly zero rather
    // than merely close to it.
    rig->Frame();
    EXPECT_EQ(Manager().noiseSound.getVolume(), 0.0f);
}

TEST_F(SceneManagerDisplay, NoiseIsScaledByTheEffectsVolume)
{
    StartWithA();
    // The volumes are shared by the whole program, so they go back to 100 right after the one
    // update that needs them. The noise keeps the value computed in that update: 4.875 * 0.4 =
    // 1.95.
    AudioVolumes::Set(100.0f, 100.0f, 40.0f);
    ASSERT_TRUE(Manager().LoadScene("B"));
    Manager().Update(0.05f);
    AudioVolumes::Set(100.0f, 100.0f, 100.0f);
    // The unscaled first frame reaches 4.875 (see above); 40 % of it here.
    EXPECT_NEAR(Manager().noiseSound.getVolume(), 1.95f, 1e-3f);
}

TEST_F(SceneManagerDisplay, EventsReachOnlyARunningScene)
{
    StartWithA();
    sf::Event key{};
    // The event is a union: the type has to match the member that is filled in, here the key.
    key.type = sf::Event::KeyPressed;
    key.key.code = sf::Keyboard::A;

    HandleWindowEvent(rig->data, key);
    EXPECT_EQ(rig->journal.Entries(), (Entries{"A.event"}));

    ASSERT_TRUE(Manager().LoadScene("B"));
    rig->journal.Clear();
    // The event goes out before each frame. The frame that makes B the running scene also ends the
    // loop, so B never gets one, and an "A.event" or "B.event" in the journal would mean that it
    // slipped through during the switch.
    while (Manager().state.load() != SceneManager::Running)
    {
        HandleWindowEvent(rig->data, key);
        rig->Frame();
    }
    EXPECT_EQ(rig->journal.Entries(), (Entries{"A.exit", "B.enter"})) << "no event during a switch";
}

TEST_F(SceneManagerDisplay, OverlayTransitionShowsTheLoadingScreenThroughTheRunningScene)
{
    StartWithA();
    rig->drawing = true;
    Manager().overlayTransition = true;
    rig->Frame();
    // The tiles still cover everything and show the scene just drawn.
    EXPECT_EQ(rig->Picture().getPixel(960, 540), sf::Color(200, 0, 0));

    // Passing false takes the tiles away and uncovers the loading screen, passing true brings them
    // back. The test steps the transition itself, as no switch is under way.
    Manager().transition->Start(0.5f, false);
    while (!Manager().transition->IsFinished())
    {
        Manager().transition->Update(1.0f / 60.0f);
        rig->Frame();
    }
    const sf::Image revealed = rig->Picture();
    EXPECT_NE(revealed.getPixel(960, 540), sf::Color(200, 0, 0)) << "the loading screen shows through";

    Manager().transition->Start(0.5f, true);
    while (!Manager().transition->IsFinished())
    {
        Manager().transition->Update(1.0f / 60.0f);
        rig->Frame();
    }
    // Turned off only once the tiles are closed again; the next frame then shows the scene drawn
    // directly.
    Manager().overlayTransition = false;
    rig->Frame();
    EXPECT_EQ(rig->Picture().getPixel(960, 540), sf::Color(200, 0, 0));
}

TEST_F(SceneManagerDisplay, ASecondSceneUnderATakenNameIsRefusedAndNeverBuilt)
{
    ASSERT_TRUE(Manager().AddScene<CountedScene>("Menu"));
    auto* first = static_cast<CountedScene*>(Manager().scenes.at("Menu"));

    // A refusal must come before the scene is constructed, since the test counts constructions and
    // not just the entries of the map.
    EXPECT_FALSE(Manager().AddScene<CountedScene>("Menu"));
    EXPECT_FALSE(Manager().AddScene<RecordingScene>("Menu")) << "whatever its type";
    EXPECT_EQ(CountedScene::built, 1) << "nothing built, so nothing to leak";
    EXPECT_EQ(Manager().scenes.size(), 1u);
    EXPECT_EQ(Manager().scenes.at("Menu"), first) << "the first keeps the name";
    ASSERT_TRUE(Manager().LoadScene("Menu"));
    EXPECT_EQ(Manager().next, first);

    // The manager keeps its scenes for the run; this one is the test's to release.
    Manager().next = nullptr;
    // Both next and the map have to let go of the scene before it is deleted, or the manager would
    // hold a dangling pointer.
    Manager().scenes.clear();
    delete first;
    EXPECT_EQ(CountedScene::alive, 0);
}

// The frame-rate panel's detailed mode is the switch for the physics debug view: the scene manager
// copies it into GameData::debugDraw every update, before the frame is drawn.
TEST_F(SceneManagerDisplay, TheDetailedPerfPanelTurnsThePhysicsDebugViewOnAndOff)
{
    rig->drawing = true;
    Scene plain(&rig->data);  // draws no picture of its own: only the debug view can show
    // Made current by hand, without a switch, so the test calls OnEnter itself. That call also
    // creates the physics world, which the body below needs.
    Manager().current = &plain;
    plain.OnEnter();
    const b2BodyId box =
        Physics::CreateBody(rig->data.worldId, 0, {300.0f, 200.0f, 0.0f, 0.0f, 0.0f}, nullptr, false);
    // Centred on the body, the box covers x from 200 to 400 and y from 150 to 250, so the pixel
    // read at (300, 200) lies in its middle.
    Physics::AddBox(box, {0.0f, 0.0f, 0.0f, 200.0f, 100.0f}, "Platform");
    PerfOverlay panel;
    rig->data.perfOverlay = &panel;
    ASSERT_TRUE(rig->data.debugDraw) << "on until the first frame";

    // The first frame, then one K press per row.
    const struct
    {
        const char* what;
        bool debugView;
    } frames[] = {
        {"hidden", false},
        {"compact", false},
        {"detailed", true},
        {"hidden again", false},
    };
    bool first = true;
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.what);
        if (!first)
        {
            panel.CycleMode();
        }
        first = false;
        rig->Frame();
        EXPECT_EQ(rig->data.debugDraw, frame.debugView);
        // Compares two booleans: the pixel must be painted in the detailed row and must be
        // transparent in the other three.
        EXPECT_EQ(rig->Picture().getPixel(300, 200) != sf::Color::Transparent, frame.debugView)
            << "the box shows in this very frame";
    }

    // The panel and the scene are locals, so the pointers to them are cleared before they go. The
    // body is destroyed before OnExit takes the world away.
    rig->data.perfOverlay = nullptr;
    Physics::DestroyBody(box);
    plain.OnExit();
    Manager().current = nullptr;
}

// A scene left on the switch task resets the post shader, which only the main (GL) thread may
// touch: the task queues the reset, and the main thread applies it as it draws its next frame.
TEST_F(SceneManagerDisplay, ThePostShaderResetOfAnExitOnTheTaskWaitsForTheMainThreadsNextDraw)
{
    rig->drawing = true;
    RecordingScene& a = rig->Add("A");
    RecordingScene& b = rig->Add("B");
    Manager().current = &a;  // running, as a finished switch leaves it
    a.OnEnter();
    rig->journal.Clear();
    DesaturateShader::ApplyPending();  // nothing left over from earlier switches
    // Any value other than 1 would do: the reset goes to 1, so 0.25 still being the target proves
    // that the reset has not been applied.
    DesaturateShader::SetPercent(0.25f);
    ASSERT_EQ(DesaturateShader::TargetPercent(), 0.25f) << "on the main thread it applies at once";

    // B's entry runs on the task right after A's exit; it holds the task there.
    std::promise<float> seenOnTask;
    std::future<float> seen = seenOnTask.get_future();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The result promise is captured by reference and can be set only once, so B may enter a
    // single time and the task must be finished before this test returns.
    b.enterHook = [&seenOnTask, released] {
        seenOnTask.set_value(DesaturateShader::TargetPercent());
        released.wait();
    };
    ASSERT_TRUE(Manager().LoadScene("B"));
    ASSERT_TRUE(rig->RunUntil(SceneManager::Loading, 60, 0.25f));
    // The wait is bounded, so a task that never gets to B's entry fails the test instead of
    // blocking it.
    ASSERT_EQ(seen.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(seen.get(), 0.25f) << "A's exit only queued the reset";
    rig->Frame();
    EXPECT_EQ(DesaturateShader::TargetPercent(), 0.25f) << "updates and the scene's drawing leave it queued";

    // DrawFrame needs a real window, which the earlier frames did without. The pointer is cleared
    // again before this local window is destroyed.
    sf::RenderWindow window(sf::VideoMode(320, 180), "SceneManagerDisplay", sf::Style::None);
    rig->data.window = &window;
    rig->data.DrawFrame();
    EXPECT_EQ(DesaturateShader::TargetPercent(), 1.0f) << "applied by the main thread's draw";
    EXPECT_EQ(DesaturateShader::CurrentPercent(), 1.0f) << "at once, not eased";
    rig->data.window = nullptr;

    // The order matters: waiting for the task before releasing it would deadlock, because B's
    // entry is still blocked on the future.
    release.set_value();
    Manager().WaitForSwitchTask();
    EXPECT_EQ(Manager().current, &b);
    EXPECT_EQ(rig->journal.Entries(), (Entries{"A.exit", "B.enter"}));
}
