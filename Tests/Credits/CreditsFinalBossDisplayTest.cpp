/*
 * Plays the real game headless of sound from start-up to the menu, through the last level, a boss
 * kill and the credits roll. A local runUntil pumps frames until a condition holds, and the scene
 * manager's state and current scene tell when each stage has been reached. Hooks given to
 * Credits::SetPacing write what the roll does into locals, which the assertions read afterwards,
 * so they must be set before the kill and cleared before those locals go away.
 */
#include "States/Menu/Credits.h"

#include "Application.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Enemy/Boss/BossParent.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"
#include "States/Menu/Menu.h"
#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"
#include "Support/UndrawnFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

// The game's own start-up and frame loop on the shipped "FinalBoss" level: once its boss is killed,
// the final manager runs the credits roll (stepped with long fixed frames, no pause) to its end and
// the menu follows. The game's own frames are updated without being drawn but for the switches' (see
// MayGoUndrawn): the test reads states, and the roll draws its own.
TEST(CreditsFinalBoss, KillingTheLastBossRollsTheCreditsThenTheMenuFollows)
{
    SKIP_WITHOUT_DISPLAY();
    // The last argument 0 keeps a value already set in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    ScratchFolder folder("CreditsFinalBoss");
    ASSERT_TRUE(folder.BorrowGameAssets()) << "run set-up first";
    ASSERT_EQ(folder.CopyGameData(), "");
    ScriptedInputSource input;
    SetInputSource(&input);
    GameData data;
    StartGame(data, {.capFrameRate = false, .buildScenes = true});
    // The condition is tested before each frame and once more after the last, so a result reached
    // on the final frame still counts. With a condition that is never true, it simply runs that
    // many frames.
    const auto runUntil = [&](int frames, float dt, auto done) {
        for (int i = 0; i < frames; ++i)
        {
            if (done())
            {
                return true;
            }
            UpdateFrame(data, dt);
            if (MayGoUndrawn(data))
            {
                KeepDrawSideState(data);
            }
            else
            {
                PresentFrame(data);
            }
        }
        return done();
    };
    const auto running = [&] { return data.sceneManager->state.load() == SceneManager::Running; };

    std::vector<int> pagesSeen;
    int updates = 0;
    bool rollDone = false;
    Credits::SetPacing({[] { return 0.5f; },
                        [&](Credits& roll) {
                            ++updates;
                            // Only a change from the last entry is recorded, so many updates on
                            // one page give one entry, while a return to page 0 after page 5 is
                            // added again.
                            if (pagesSeen.empty() || pagesSeen.back() != roll.pageIndex)
                            {
                                pagesSeen.push_back(roll.pageIndex);
                            }
                            rollDone = roll.done;
                        }});

    ASSERT_TRUE(runUntil(600, 0.1f, running));
    SelectedLevelId = "FinalBoss";
    ASSERT_TRUE(data.sceneManager->LoadScene("Game"));
    // running() already held before the load, so the scene's type is checked as well.
    ASSERT_TRUE(
        runUntil(600, 0.1f, [&] { return running() && dynamic_cast<Game*>(data.sceneManager->current); }));
    auto* game = dynamic_cast<Game*>(data.sceneManager->current);
    BossParent* boss = nullptr;
    for (size_t i = 0; i < game->actors->count && !boss; ++i)
    {
        boss = dynamic_cast<BossParent*>(game->actors->items[i]);
    }
    ASSERT_NE(boss, nullptr) << "the level holds its boss";
    ASSERT_NE(boss->manager, nullptr);
    runUntil(30, 1.0f / 60.0f, [] { return false; });
    ASSERT_EQ(updates, 0) << "no roll while the boss lives";

    boss->ApplyDamage(boss->GetHealth() + 1000.0f, {});
    // The wait ends at the first check that sees an update, and rollDone must be true by then: the
    // whole roll has to run within a single frame of the loop.
    EXPECT_TRUE(runUntil(100, 0.1f, [&] { return updates > 0; })) << "the roll ran";
    EXPECT_TRUE(rollDone) << "to its end";
    EXPECT_EQ(pagesSeen, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_TRUE(runUntil(100, 0.1f, [&] {
        return running() && dynamic_cast<Menu*>(data.sceneManager->current) != nullptr;
    })) << "the menu follows";

    // The hooks capture this test's locals by reference.
    Credits::SetPacing({});
    StopGame(data);
    SetInputSource(nullptr);
    SelectedLevelId.clear();
}
