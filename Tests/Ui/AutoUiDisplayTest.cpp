#include "Miscellaneous/Ui/AutoUi.h"

#include "Support/SceneDisplaySupport.h"

#include <gtest/gtest.h>

namespace
{
// Widgets of other classes still take the base's name: it is given inside the base constructor.
class Gauge : public AutoUi
{
public:
    using AutoUi::AutoUi;
    std::string GetTypeName() override { return "Gauge"; }
};

class AutoUiDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<ManagerRig>();
        scene = &rig->Add("Hud");
        // Long frames: the switch is not what is tested, so it should not take long.
        ASSERT_TRUE(rig->manager->LoadScene("Hud") && rig->RunUntil(SceneManager::Running, 600, 0.5f));
    }

    std::unique_ptr<ManagerRig> rig;
    RecordingScene* scene = nullptr;
};
}

TEST_F(AutoUiDisplayTest, RegistersWithTheCurrentSceneNumberedFromOne)
{
    AutoUi* first = new AutoUi(&rig->data);
    AutoUi* second = new Gauge(&rig->data);
    AutoUi* third = new Gauge(&rig->data);

    EXPECT_EQ(first->scene, scene);
    EXPECT_EQ(first->name, "Ui_1");
    EXPECT_EQ(second->name, "Ui_2");
    EXPECT_EQ(third->name, "Ui_3") << "the third element, whatever its class";
    ASSERT_EQ(scene->ui->count, 3u);
    EXPECT_EQ(scene->ui->Get(2), third);
}

TEST_F(AutoUiDisplayTest, DeletingOneKeepsTheOthersInOrderAndTwiceChangesNothing)
{
    AutoUi* widgets[4] = {new AutoUi(&rig->data), new AutoUi(&rig->data), new AutoUi(&rig->data),
                          new AutoUi(&rig->data)};
    delete widgets[1];
    ASSERT_EQ(scene->ui->count, 3u);
    EXPECT_EQ(scene->ui->Get(0), widgets[0]);
    EXPECT_EQ(scene->ui->Get(1), widgets[2]);
    EXPECT_EQ(scene->ui->Get(2), widgets[3]);

    // Already taken out of the list (as the scene's exit does before it deletes): nothing else moves.
    ASSERT_TRUE(scene->ui->RemoveFirst(widgets[2]));
    delete widgets[2];
    ASSERT_EQ(scene->ui->count, 2u);
    EXPECT_EQ(scene->ui->Get(0), widgets[0]);
    EXPECT_EQ(scene->ui->Get(1), widgets[3]);
}

TEST(AutoUiDisplay, MadeWhileTheManagerHasNoCurrentSceneStaysUnregistered)
{
    SKIP_WITHOUT_DISPLAY();
    // As during the set-up, when every scene is built before the first switch.
    ManagerRig rig;
    rig.Add("Hud");
    ASSERT_EQ(rig.manager->current, nullptr);
    {
        AutoUi loose(&rig.data);
        EXPECT_EQ(loose.scene, nullptr);
        EXPECT_EQ(loose.name, ".");
    }
    ASSERT_TRUE(rig.manager->LoadScene("Hud") && rig.RunUntil(SceneManager::Running, 600, 0.5f));
    EXPECT_EQ(rig.manager->current->ui->count, 0u);
}
