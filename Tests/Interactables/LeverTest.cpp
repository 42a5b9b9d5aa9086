#include "Interactables/InteractableStage.h"

#include "Miscellaneous/Registry/ActorRegistry.h"
#include "States/LevelEditor/Actors/Interactable/LevelLever.h"
#include "States/LevelEditor/Actors/LevelDoor.h"
#include "States/LevelEditor/Actors/LevelPlayerSpawn.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <map>
#include <string>
#include <vector>

namespace
{
// A target that counts its activations.
class CountingTarget : public Interactable
{
public:
    int calls = 0;
    CountingTarget(GameData* data, Vec2 position) : Interactable(data, position) {}
    std::string GetTypeName() override { return "CountingTarget"; }
    void Interact() override { ++calls; }
};

// A lever that counts the activations it is handed, followed through or not.
class CountingLever : public LevelLever
{
public:
    int calls = 0;
    CountingLever(GameData* data, Vec2 position) : LevelLever(data, position) {}
    void Interact() override
    {
        ++calls;
        LevelLever::Interact();
    }
};
}

class LeverTest : public InteractableStageTest
{
protected:
    /// Links the way a level load or the inspector does: the value, then the link's listener.
    static void Link(LevelLever* lever, Interactable* target)
    {
        lever->linkedObject = target;
        Changed(lever, "Linked object");
    }
    /// Whether a red pixel lies in the column x between rows y - 4 and y + 4.
    static bool RedNear(const sf::Image& picture, unsigned x, unsigned y)
    {
        for (unsigned row = y - 4; row <= y + 4; ++row)
        {
            if (IsRed(picture.getPixel(x, row)))
            {
                return true;
            }
        }
        return false;
    }
};

// An activation travels lever to lever to a player spawn, whether it starts with Interact or with an
// edit of the first lever's "Is Activated"; a lever without a link does nothing.
TEST_F(LeverTest, ActivationRelaysThroughTwoLeversToASpawn)
{
    LevelLever* first = Make<LevelLever>(Vec2{100.0f, 100.0f});
    LevelLever* second = Make<LevelLever>(Vec2{200.0f, 100.0f});
    LevelPlayerSpawn* spawn = Make<LevelPlayerSpawn>(Vec2{300.0f, 100.0f});
    Link(first, second);
    Link(second, spawn);

    first->Interact();
    EXPECT_TRUE(spawn->isActive);
    EXPECT_FALSE(first->isActivated) << "relaying leaves the lever's own state";

    spawn->isActive = false;
    first->isActivated = true;
    Changed(first, "Is Activated");
    EXPECT_TRUE(spawn->isActive);

    LevelLever* loose = Make<LevelLever>(Vec2{0.0f, 0.0f});
    loose->Interact();
    loose->isActivated = true;
    Changed(loose, "Is Activated");
    EXPECT_EQ(loose->linkedObject, nullptr);
}

// Editing "Is Activated" rebuilds the body and forwards exactly one activation, either way.
TEST_F(LeverTest, IsActivatedEditForwardsOnce)
{
    LevelLever* lever = Make<LevelLever>(Vec2{100.0f, 100.0f});
    CountingTarget* target = Make<CountingTarget>(Vec2{300.0f, 100.0f});
    Link(lever, target);
    for (const bool on : {true, false})
    {
        const int before = target->calls;
        const b2BodyId oldBody = lever->body;
        lever->isActivated = on;
        Changed(lever, "Is Activated");
        EXPECT_EQ(target->calls, before + 1);
        EXPECT_FALSE(b2Body_IsValid(oldBody)) << "the body was rebuilt";
        EXPECT_TRUE(b2Body_IsValid(lever->body));
    }
}

// An activation that comes back round to a lever still passing one on is dropped, so a lever linked
// to itself or a ring of levers ends after one pass; the next activation passes again.
TEST_F(LeverTest, SelfLinkAndRingsEndAfterOnePass)
{
    struct Case
    {
        const char* name;
        int levers;
    };
    for (const Case c : {Case{"self", 1}, Case{"A to B to A", 2}, Case{"ring of three", 3}})
    {
        SCOPED_TRACE(c.name);
        std::vector<CountingLever*> ring;
        for (int i = 0; i < c.levers; ++i)
        {
            ring.push_back(Make<CountingLever>(Vec2{100.0f * static_cast<float>(i), 0.0f}));
        }
        for (int i = 0; i < c.levers; ++i)
        {
            Link(ring[static_cast<size_t>(i)], ring[static_cast<size_t>((i + 1) % c.levers)]);
        }
        for (int pass = 1; pass <= 2; ++pass)
        {
            ring[0]->Interact();
            EXPECT_EQ(ring[0]->calls, 2 * pass) << "the first call and the one that came back";
            for (size_t i = 1; i < ring.size(); ++i)
            {
                EXPECT_EQ(ring[i]->calls, pass);
            }
            EXPECT_FALSE(ring[0]->forwarding);
        }
        for (CountingLever* lever : ring)
        {
            Delete(lever);
        }
    }
}

// Deleting the linked object empties the link and its line, and later activations do nothing;
// deleting the lever takes its listener off the target; relinking moves the listener.
TEST_F(LeverTest, LinkFollowsItsTargetsLifeAndTheLeverTakesItsListenerAlong)
{
    LevelLever* lever = Make<LevelLever>(Vec2{100.0f, 100.0f});
    CountingTarget* target = Make<CountingTarget>(Vec2{500.0f, 100.0f});
    Link(lever, target);
    EXPECT_EQ(lever->subscribedActor, target);
    EXPECT_EQ(target->linkChanged.listeners.size(), 1u);
    EXPECT_TRUE(RedNear(Drawn(lever), 400, 100)) << "the link's line";

    Delete(target);
    EXPECT_EQ(lever->linkedObject, nullptr);
    EXPECT_EQ(lever->subscribedActor, nullptr);
    EXPECT_EQ(lever->subscriptionId, -1);
    EXPECT_FALSE(RedNear(Drawn(lever), 400, 100)) << "no line without a link";
    lever->Interact();

    CountingTarget* first = Make<CountingTarget>(Vec2{500.0f, 100.0f});
    CountingTarget* second = Make<CountingTarget>(Vec2{500.0f, 300.0f});
    Link(lever, first);
    Link(lever, second);
    EXPECT_TRUE(first->linkChanged.listeners.empty()) << "the old target is let go";
    EXPECT_EQ(second->linkChanged.listeners.size(), 1u);
    Link(lever, nullptr);
    EXPECT_TRUE(second->linkChanged.listeners.empty());

    Link(lever, first);
    Delete(lever);
    EXPECT_TRUE(first->linkChanged.listeners.empty()) << "the deleted lever's listener";
    first->linkChanged.Invoke(first);  // what the target's own end does: nothing left to call
}

// A kind-3 link resolved from a file holds only an interactable: a door or a missing id leave it empty.
TEST_F(LeverTest, LinksToMissingObjectsOrDoorsStayEmpty)
{
    LevelLever* lever = Make<LevelLever>(Vec2{100.0f, 100.0f});
    LevelDoor* door = Make<LevelDoor>(Vec2{300.0f, 100.0f});
    CountingTarget* target = Make<CountingTarget>(Vec2{500.0f, 100.0f});
    const std::map<std::string, Actor*> byId = {{"obj_2", door}, {"obj_3", target}};
    Property& link = lever->properties.Get(lever->properties.count - 1);
    ASSERT_EQ(link.name, "Linked object");
    EXPECT_EQ(link.linkKind, Property::InteractableLink);

    for (const char* id : {"obj_2", "obj_9", ""})
    {
        SCOPED_TRACE(id);
        ResolveReferenceProperty(link, "obj_3", byId);
        ResolveReferenceProperty(link, id, byId);
        Changed(lever, "Linked object");
        EXPECT_EQ(lever->linkedObject, nullptr);
        EXPECT_EQ(lever->subscribedActor, nullptr);
        EXPECT_TRUE(target->linkChanged.listeners.empty());
    }
}

// The bounds are the square of "Interaction Radius" round the position, and that is all it changes:
// the body stays an ownerless 1 px circle tagged "Lever".
TEST_F(LeverTest, InteractionRadiusSetsOnlyTheBounds)
{
    LevelLever* lever = Make<LevelLever>(Vec2{1000.0f, 500.0f});
    struct Case
    {
        float radius;
        sf::FloatRect bounds;
    };
    for (const Case c :
         {Case{64.0f, {936.0f, 436.0f, 128.0f, 128.0f}}, Case{200.0f, {800.0f, 300.0f, 400.0f, 400.0f}}})
    {
        SCOPED_TRACE(c.radius);
        lever->interactionRadius = c.radius;
        Changed(lever, "Interaction Radius");
        EXPECT_EQ(lever->GetBounds(), c.bounds);
        const std::vector<b2ShapeId> shapes = ShapesOf(lever->body);
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(TagOf(shapes[0]), "Lever");
        EXPECT_NEAR(Physics::ToPixels(b2Shape_GetCircle(shapes[0]).radius), 1.0f, 1e-3f);
        EXPECT_EQ(b2Body_GetUserData(lever->body), nullptr);
        const Vec2 at = Physics::ToPixels(b2Body_GetPosition(lever->body));
        EXPECT_NEAR(at.x, 1000.0f, 1e-2f);
        EXPECT_NEAR(at.y, 500.0f, 1e-2f);
    }
    EXPECT_EQ(lever->GetSize(), Vec2(16.0f, 48.0f)) << "the default size, outside its own range, kept";
}

// The handle swings at "Rotation Speed" while drawn: a new lever from -45 to +45 degrees in a quarter
// second, stopping exactly there; activated, back to -45.
TEST_F(LeverTest, HandleSwingsAtItsSpeedAndStopsOnTheTarget)
{
    LevelLever* lever = Make<LevelLever>(Vec2{300.0f, 150.0f});
    EXPECT_EQ(lever->handleAngle, -45.0f);
    data.dt = 1.0f / 60.0f;
    struct Step
    {
        int frames;
        float angle;
    };
    float drawn = 0.0f;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    for (const Step s : {Step{6, -9.0f}, Step{9, 45.0f}, Step{30, 45.0f}})
    {
        for (int i = 0; i < s.frames; ++i)
        {
            lever->Draw(target);
        }
        drawn += static_cast<float>(s.frames);
        SCOPED_TRACE(drawn);
        EXPECT_NEAR(lever->handleAngle, s.angle, 1e-3f);
    }
    EXPECT_EQ(lever->handleAngle, 45.0f) << "exactly on the target";
    EXPECT_EQ(lever->handleSprite->sprite.getColor(), sf::Color::Red);

    lever->isActivated = true;
    for (int i = 0; i < 15; ++i)
    {
        lever->Draw(target);
    }
    EXPECT_EQ(lever->handleAngle, -45.0f);
    EXPECT_EQ(lever->handleSprite->sprite.getColor(), sf::Color::Green);
    // The pivot hangs 75 px below the position, turned and scaled with the lever.
    lever->rotation = 90.0f;
    lever->spriteSize = {2.0f, 2.0f};
    lever->Draw(target);
    EXPECT_NEAR(lever->handleSprite->sprite.getPosition().x, 150.0f, 1e-2f);
    EXPECT_NEAR(lever->handleSprite->sprite.getPosition().y, 150.0f, 1e-2f);
    EXPECT_NEAR(lever->handleSprite->sprite.getRotation(), 45.0f, 1e-3f);
}

// Made by the registry the way a level makes it: eight properties in order, the listeners each needs,
// and its log line.
TEST_F(LeverTest, RegistryMakesALeverWithItsEightProperties)
{
    testing::internal::CaptureStdout();
    Actor* made = ActorRegistry::Instance().factories.at("LevelLever")(&data, {12.0f, 34.0f});
    const std::string printed = testing::internal::GetCapturedStdout();
    actors.emplace_back(made);
    auto* lever = dynamic_cast<LevelLever*>(made);
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->GetTypeName(), "LevelLever");
    EXPECT_NE(printed.find("Created Lever at position " + Vec2(12.0f, 34.0f).ToString()), std::string::npos)
        << printed;
    const std::vector<std::string> names = {
        "Position",           "Size",         "Rotation",    "Rotation Speed",
        "Interaction Radius", "Is Activated", "Sprite Size", "Linked object"};
    EXPECT_EQ(PropertyNames(lever), names);
    const size_t listeners[] = {1, 1, 1, 1, 1, 2, 0, 1};
    for (size_t i = 0; i < lever->properties.count; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(lever->properties.Get(i).onChanged.listeners.size(), listeners[i]);
    }
    EXPECT_EQ(lever->properties.Get(7).type, Property::ActorLink);

    testing::internal::CaptureStdout();
    lever->ApplyProperties();
    EXPECT_NE(
        testing::internal::GetCapturedStdout().find("Lever updated: pos=" + Vec2(12.0f, 34.0f).ToString()),
        std::string::npos);
}
