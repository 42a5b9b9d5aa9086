/*
 * Builds a widget on null game data and on data without a scene manager, expecting no scene and
 * the name ".".
 */
#include "Miscellaneous/Ui/AutoUi.h"

#include "Miscellaneous/GameData.h"

#include <gtest/gtest.h>

TEST(AutoUi, MadeWithoutACurrentSceneStaysUnregistered)
{
    GameData noManager;
    for (GameData* data : {static_cast<GameData*>(nullptr), &noManager})
    {
        SCOPED_TRACE(data ? "no scene manager" : "no game data");
        AutoUi widget(data);
        EXPECT_EQ(widget.scene, nullptr);
        EXPECT_EQ(widget.name, ".");
    }
}
