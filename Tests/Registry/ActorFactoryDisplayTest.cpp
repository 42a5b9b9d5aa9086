#include "Support/SceneDisplaySupport.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <stdexcept>

namespace
{
// A placeable class whose constructor fails after the Actor base has joined the scene.
struct BrokenProp : Actor
{
    BrokenProp(GameData* data, Vec2 position) : Actor(data, position)
    {
        throw std::runtime_error("no sprite");
    }
};
}

// What the level loader and the editor's palette rely on: a factory hands back an actor that the
// current scene already holds and will delete.
class ActorFactoryDisplay : public CurrentSceneTest
{};

TEST_F(ActorFactoryDisplay, MadeActorHasJoinedTheCurrentScene)
{
    const ActorFactory& factory = ActorRegistry::Instance().factories.at("CameraBlocker");
    Actor* made = factory(&rig->data, Vec2(640.0f, 360.0f));
    ASSERT_NE(made, nullptr);
    auto* blocker = dynamic_cast<CameraBlocker*>(made);
    ASSERT_NE(blocker, nullptr) << "the class that was asked for";
    EXPECT_EQ(blocker->position, Vec2(640.0f, 360.0f));
    EXPECT_EQ(blocker->GetTypeName(), "CameraBlocker");
    EXPECT_TRUE(blocker->active) << "its own constructor ran over the zeroed storage";

    ASSERT_EQ(scene->actors->count, 1u);
    EXPECT_EQ(scene->actors->Get(0), made);
    EXPECT_EQ(made->name, "Actor_0") << "named while only its Actor base exists";
    EXPECT_EQ(scene->GetActorsOfType<CameraBlocker>().count, 1u);

    // The scene owns it: leaving deletes it (an address sanitizer build checks the pairing of
    // the factory's allocation with that delete).
    scene->OnExit();
    EXPECT_EQ(scene->actors, nullptr);
}

TEST_F(ActorFactoryDisplay, FailingConstructorLeavesNothingInTheScene)
{
    ActorRegistry registry;
    registry.Register("BrokenProp", &MakeRegisteredActor<BrokenProp>, "Broken Prop", "Test/Broken");
    EXPECT_THROW(registry.factories.at("BrokenProp")(&rig->data, Vec2(1.0f, 2.0f)), std::runtime_error);
    EXPECT_EQ(scene->actors->count, 0u) << "the half-built actor left the scene again";

    // The scene goes on as before.
    Actor* made = ActorRegistry::Instance().factories.at("CameraBlocker")(&rig->data, Vec2());
    ASSERT_EQ(scene->actors->count, 1u);
    EXPECT_EQ(scene->actors->Get(0), made);
}
