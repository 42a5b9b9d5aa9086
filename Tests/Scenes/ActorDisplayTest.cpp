/*
 * Creates actors against real scene data and checks the scene's list from both ends: each
 * constructor adds the new actor and renames it from a running counter, and deletion removes it,
 * notifies its links and leaves the list marked unsorted.
 */
#include "Support/SceneDisplaySupport.h"

#include "Miscellaneous/Actor.h"

// Actors join and leave the scene that is current, which needs a real scene manager.
class ActorDisplay : public CurrentSceneTest
{};

TEST_F(ActorDisplay, EveryConstructorJoinsTheCurrentSceneUnderACounterName)
{
    auto* plain = new Actor(&rig->data);
    auto* placed = new Actor(&rig->data, Vec2(40.0f, -8.0f));
    auto* named = new Actor(&rig->data, std::string("Crate"));
    EXPECT_EQ(plain->name, "Actor_0");
    EXPECT_EQ(placed->name, "Actor_1");
    EXPECT_EQ(named->name, "Actor_2") << "joining a scene renames the actor";
    EXPECT_EQ(placed->position, Vec2(40.0f, -8.0f));
    ASSERT_EQ(scene->actors->count, 3u);
    EXPECT_EQ(scene->actors->Get(1), placed);
    EXPECT_FALSE(scene->sorted);
}

TEST_F(ActorDisplay, DeletingAnActorTakesItOutAndTellsItsLinks)
{
    auto* first = new Actor(&rig->data);
    auto* second = new Actor(&rig->data);
    // Joining leaves the list unsorted, so without this sort the last check would pass even if
    // deletion never reset the flag.
    scene->SortActorsByLayer();
    ASSERT_TRUE(scene->sorted);

    std::vector<Actor*> told;
    second->linkChanged.Add([&](Actor* gone) { told.push_back(gone); });
    delete second;
    EXPECT_EQ(told, std::vector<Actor*>{second});
    ASSERT_EQ(scene->actors->count, 1u);
    EXPECT_EQ(scene->actors->Get(0), first);
    EXPECT_FALSE(scene->sorted);
}
