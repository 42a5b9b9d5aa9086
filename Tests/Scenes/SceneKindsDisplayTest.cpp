#include "Support/DisplayTest.h"

#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "States/AnimationTool/Anim.h"
#include "States/AnimationTool/AnimPreview.h"
#include "States/Game/Game.h"
#include "States/Game/Gameover.h"
#include "States/LevelEditor/LevelEditor.h"
#include "States/LevelSelector/GameSelector.h"
#include "States/Menu/Menu.h"

#include <gtest/gtest.h>

// On a display: the menu's entry makes its credits roll, whose pictures and shaders need GL.
namespace
{
constexpr float Width = static_cast<float>(FrameWidth);  // pixels
constexpr float Height = static_cast<float>(FrameHeight);
constexpr float HalfWidth = Width * 0.5f;
constexpr float HalfHeight = Height * 0.5f;

// What entering one kind of scene gave it, seen from outside.
struct Entered
{
    bool world = false;          // a physics world of its own while entered
    bool cameraPushed = false;   // its camera leaves a blocker the view overlaps
    bool worldReleased = false;  // the world is gone after the exit
};

template <typename T>
Entered Enter()
{
    GameData data;
    T scene(&data);
    scene.OnEnter();
    Entered seen;
    seen.world = b2World_IsValid(data.worldId);

    GameCamera camera({Width, Height});
    GameCamera* const own = scene.camera;  // made by OnEnter, if at all; the scene deletes it
    scene.camera = &camera;
    auto* blocker = new CameraBlocker(nullptr, {Width, HalfHeight});  // over the view's right edge
    scene.AddActor(blocker);
    seen.cameraPushed = scene.ApplyCameraBlockers({HalfWidth, HalfHeight}).x < HalfWidth;
    scene.camera = own;

    const b2WorldId world = data.worldId;
    scene.OnExit();
    seen.worldReleased = !b2World_IsValid(world) && data.worldId == b2_nullWorldId;
    return seen;
}
}

// The base and the seven scenes the game registers, entered and left as the switch task does. Each
// has its own world while entered and keeps its camera (once it has one) out of the camera blockers.
TEST(SceneKinds, EverySceneEntersWithItsOwnWorldAndKeepsItsCameraOutOfBlockers)
{
    SKIP_WITHOUT_DISPLAY();
    const struct
    {
        const char* name;
        Entered (*enter)();
    } cases[] = {
        {"Scene", &Enter<Scene>},
        {"Game", &Enter<Game>},
        {"LevelEditor", &Enter<LevelEditor>},
        {"GameSelector", &Enter<GameSelector>},
        {"Menu", &Enter<Menu>},
        {"Gameover", &Enter<Gameover>},
        {"Anim", &Enter<Anim>},
        {"AnimPreview", &Enter<AnimPreview>},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Entered seen = c.enter();
        EXPECT_TRUE(seen.world);
        EXPECT_TRUE(seen.cameraPushed);
        EXPECT_TRUE(seen.worldReleased);
    }
}
