/*
 * Checks how stored object records become live actors in the game. CreateActorFromSnapshot handles
 * one record at a time: it finds the class, builds the actor, copies identity and transform, sets
 * the stored values and applies them. ResolveSnapshotReferences must run afterwards with a map
 * from object id to actor, because a link may name an object that is built later. The registered
 * Probe class records the calls it receives, so the tests can check their order and number as well
 * as the final values.
 */
#include "States/Game/SnapshotActors.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265f;

// A level object that notes, in order, what the loader did to it. Its "Count" listener rebuilds the
// whole property list, as a sprite does when its shader changes; its ApplyProperties builds a body
// at the origin turned by 45 degrees, which the loader must move without turning.
class Probe : public Actor
{
public:
    static constexpr float BodyDegrees = 45.0f;

    // These starting values differ from the ones the tests store, so a value that was never set
    // shows up: Speed goes from 1 to 2.5, Count from 0 to 7.
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    Actor* target = nullptr;
    Vec2 size{32.0f, 32.0f};
    float rotation = 0.0f;
    // Holds the order across all kinds of call, whereas heard only counts listener calls per
    // property.
    std::vector<std::string> journal;
    std::map<std::string, int> heard;  ///< listener calls by property name

    Probe(GameData* data, Vec2 position) : Actor(data, position) { DeclareProperties(); }

    // Differs from both the class name "Probe" and the display name "Probe Box", so the name test
    // can show that a reported name is not accepted as a stored type.
    std::string GetTypeName() override { return "ProbeReported"; }
    void SetRotation(float degrees) override
    {
        rotation = degrees;
        journal.push_back("rotation");
    }
    void SetSize(Vec2 newSize) override
    {
        size = newSize;
        journal.push_back("size");
    }
    void ApplyProperties() override
    {
        journal.push_back("apply");
        if (gameData && b2World_IsValid(gameData->worldId))
        {
            // The body is built at the origin and not at the actor's position, so a correct
            // position afterwards can only come from the loader moving it.
            body =
                Physics::CreateBody(gameData->worldId, 1, {0.0f, 0.0f, BodyDegrees, 0.0f, 0.0f}, this, false);
            Physics::AddBox(body, {0.0f, 0.0f, 0.0f, 16.0f, 16.0f}, "Probe");
        }
    }

    void DeclareProperties()
    {
        // Clearing first keeps each name single when the "Count" listener runs this again. That
        // happens while the loader is still setting values, so a loader that held on to an old
        // list entry would be left with a removed one.
        properties.Clear();
        Declare("Speed", Property::Float, &speed);
        // Declare has already attached the recording listener when this one is added, so the
        // rebuild comes second in the listener list.
        Declare("Count", Property::Int, &count).onChanged.Add([this] { DeclareProperties(); });
        Declare("Flag", Property::Bool, &flag);
        Declare("Target", Property::ActorLink, &target);
        // Has a name but no storage behind it: a stored value for it must be passed over without
        // notifying anyone.
        Declare("Empty", Property::Float, nullptr);
    }

private:
    Property& Declare(const std::string& name, int type, void* value)
    {
        Property property;
        property.name = name;
        property.type = type;
        property.value = value;
        properties.Add(property);
        // The listener goes on the entry inside the list, not on the local variable. Use the
        // returned reference at once, before the list changes again.
        Property& added = properties.Get(properties.count - 1);
        // The name is captured by copy because the parameter refers to a temporary string that is
        // gone when the listener runs.
        added.onChanged.Add([this, name] {
            ++heard[name];
            journal.push_back("changed " + name);
        });
        return added;
    }
};

SKARN_REGISTER_ACTOR(Probe, "Probe Box", "Tests/Probes")

// A level object whose construction fails.
class Thrower : public Actor
{
public:
    Thrower(GameData* data, Vec2 position) : Actor(data, position)
    {
        // The base part is already built here, so unwinding destroys it and the caller never
        // receives a pointer.
        throw std::runtime_error("no memory left");
    }
};

SKARN_REGISTER_ACTOR(Thrower, "Thrower", "Tests/Probes")

ObjectSnapshot ProbeRecord(const std::string& objectId, std::vector<PropertySnapshot> properties = {})
{
    ObjectSnapshot record;
    record.objectId = objectId;
    record.typeId = "Probe Box";
    record.displayName = "Probe " + objectId;
    record.properties = std::move(properties);
    return record;
}

// A physics world of its own in a context with no scene: the actors made here belong to the test.
class SnapshotActorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const b2WorldDef def = b2DefaultWorldDef();
        data.worldId = b2CreateWorld(&def);
    }
    void TearDown() override
    {
        // The actors go before the world, while the bodies they refer to still exist.
        made.clear();
        b2DestroyWorld(data.worldId);
    }

    Actor* Create(const ObjectSnapshot& record)
    {
        // The fixture takes ownership of what is built, so tests use the returned pointer freely
        // but must not delete it. A null result is handed back and not stored.
        Actor* actor = CreateActorFromSnapshot(&data, record);
        if (actor)
        {
            made.emplace_back(actor);
        }
        return actor;
    }

    GameData data;
    std::vector<std::unique_ptr<Actor>> made;
};
}

TEST(ResolveActorTypeName, ClassNamesExactlyAndDisplayNamesInAnyCase)
{
    // An empty expected name means that nothing matched.
    const struct
    {
        const char* typeId;
        const char* expected;
    } cases[] = {
        {"ActorLevelFloorCollider", "ActorLevelFloorCollider"},
        {"Floor Collider", "ActorLevelFloorCollider"},
        {"floor collider", "ActorLevelFloorCollider"},
        {"FLOOR COLLIDER", "ActorLevelFloorCollider"},
        {"gRoUnD", "LevelBoxCollider"},
        {"Probe", "Probe"},
        {"probe box", "Probe"},
        {"Particle", "LevelParticle"},
        // Reported type names that are neither a class nor a display name.
        {"LevelFloorCollider", ""},
        {"TriggerBox", ""},
        {"Actor", ""},
        {"ProbeReported", ""},
        // Class names do not bend to case, and a blank is a byte like any other.
        {"actorlevelfloorcollider", ""},
        {"Floor Collider ", ""},
        {" Ground", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typeId);
        EXPECT_EQ(ResolveActorTypeName(c.typeId), c.expected);
    }
}

TEST_F(SnapshotActorsTest, CopiesIdentityAndTransformAndSetsRotationBeforeSize)
{
    ObjectSnapshot record = ProbeRecord("obj_7");
    // Upper case still finds the class through its display name, which is matched without regard
    // to case.
    record.typeId = "PROBE BOX";
    record.transform.position = {128.0f, -64.0f};
    record.transform.z = 2.5f;
    record.transform.layer = -3;
    record.transform.rotation = 30.0f;
    record.transform.size = {200.0f, 40.0f};

    auto* probe = dynamic_cast<Probe*>(Create(record));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->name, "Probe obj_7");
    EXPECT_EQ(probe->objectId, "obj_7");
    EXPECT_EQ(probe->typeId, "PROBE BOX") << "as stored, not the class it resolved to";
    EXPECT_FLOAT_EQ(probe->position.x, 128.0f);
    EXPECT_FLOAT_EQ(probe->position.y, -64.0f);
    EXPECT_FLOAT_EQ(probe->depth, 2.5f);
    EXPECT_EQ(probe->layer, -3);
    EXPECT_FLOAT_EQ(probe->rotation, 30.0f);
    EXPECT_FLOAT_EQ(probe->size.x, 200.0f);
    EXPECT_FLOAT_EQ(probe->size.y, 40.0f);
    // No "changed" entries appear because the record stores no properties, and "apply" comes last,
    // once rotation and size are in place.
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"rotation", "size", "apply"}));
}

TEST_F(SnapshotActorsTest, ClampsTheLayerToTheSceneBands)
{
    const struct
    {
        int stored;
        // Layers are held within -11 to 5, so 9 becomes 5 and -40 becomes -11. The two extreme
        // integers would expose arithmetic that overflows before the clamp.
        int expected;
    } cases[] = {{9, 5}, {-40, -11}, {5, 5}, {-11, -11}, {0, 0}, {INT_MAX, 5}, {INT_MIN, -11}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        ObjectSnapshot record = ProbeRecord("obj_1");
        record.transform.layer = c.stored;
        Actor* actor = Create(record);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->layer, c.expected);
    }
}

TEST_F(SnapshotActorsTest, SetsStoredValuesAndFiresEachListenerOnceEvenWhenOneRebuildsTheList)
{
    // The stored order differs from the declared one on purpose: Flag comes first here but last in
    // the journal. "Unknown" matches no declared property and must be ignored.
    const ObjectSnapshot record = ProbeRecord("obj_1", {{"Flag", "1"},
                                                        {"Speed", "2.5"},
                                                        {"Count", "7"},
                                                        {"Target", "obj_1"},
                                                        {"Empty", "3"},
                                                        {"Unknown", "9"}});
    auto* probe = dynamic_cast<Probe*>(Create(record));
    ASSERT_NE(probe, nullptr);

    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->count, 7);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->target, nullptr) << "links wait for the second pass";
    // In declaration order, each once; "Count" replaced the list under the walk.
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"rotation", "size", "changed Speed", "changed Count",
                                                        "changed Flag", "apply"}));
    // Comparing the whole map also proves that Target, Empty and Unknown notified nobody.
    EXPECT_EQ(probe->heard, (std::map<std::string, int>{{"Speed", 1}, {"Count", 1}, {"Flag", 1}}));
}

TEST_F(SnapshotActorsTest, AValueThatDoesNotParseKeepsTheOldOneAndStillNotifies)
{
    // 99999999999 is a number but does not fit a 32-bit int, so it counts as unparsable just like
    // "fast".
    auto* probe =
        dynamic_cast<Probe*>(Create(ProbeRecord("obj_1", {{"Speed", "fast"}, {"Count", "99999999999"}})));
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 1.0f);
    EXPECT_EQ(probe->count, 0);
    EXPECT_EQ(probe->heard, (std::map<std::string, int>{{"Speed", 1}, {"Count", 1}}));
}

TEST_F(SnapshotActorsTest, MovesTheBodyToTheStoredPositionKeepingItsRotation)
{
    ObjectSnapshot record = ProbeRecord("obj_1");
    record.transform.position = {640.0f, 320.0f};
    Actor* actor = Create(record);
    ASSERT_NE(actor, nullptr);
    ASSERT_TRUE(b2Body_IsValid(actor->body));

    // One metre is 64 pixels and the y axis is flipped: 640 / 64 gives 10, and 320 gives -5.
    const Vec2 metres = b2Body_GetPosition(actor->body);
    EXPECT_NEAR(metres.x, 10.0f, 1e-4f);
    EXPECT_NEAR(metres.y, -5.0f, 1e-4f);
    const float radians = b2Rot_GetAngle(b2Body_GetRotation(actor->body));
    // The flipped axis also reverses the sense of rotation, so 45 degrees reads back as about
    // -0.785 radians.
    EXPECT_NEAR(radians, -Probe::BodyDegrees * Pi / 180.0f, 1e-4f);
}

TEST_F(SnapshotActorsTest, ColliderSizesTheGlueCannotUseStillBuildABodyAndStayAsStored)
{
    // Covers zero, negative and huge sizes, and one with a single bad side.
    const Vec2 sizes[] = {{0.0f, 0.0f}, {-50.0f, 20.0f}, {1e9f, 1e9f}, {64.0f, -1.0f}};
    for (const Vec2 size : sizes)
    {
        SCOPED_TRACE(size.ToString());
        ObjectSnapshot record;
        record.objectId = "obj_1";
        record.typeId = "Floor Collider";
        record.transform.position = {100.0f, 200.0f};
        record.transform.size = size;
        Actor* actor = Create(record);
        ASSERT_NE(actor, nullptr);
        EXPECT_TRUE(b2Body_IsValid(actor->body));
        // Compared exactly, since the stored size must come back untouched whatever size the body
        // was built with.
        EXPECT_EQ(actor->GetSize().x, size.x);
        EXPECT_EQ(actor->GetSize().y, size.y);
        const Vec2 metres = b2Body_GetPosition(actor->body);
        EXPECT_NEAR(metres.x, 100.0f / 64.0f, 1e-4f);
        EXPECT_NEAR(metres.y, -200.0f / 64.0f, 1e-4f);
    }
}

TEST_F(SnapshotActorsTest, AnUnknownTypeCreatesNothingAndWarnsWithTheStoredId)
{
    for (const char* typeId : {"TriggerBox", "LevelFloorCollider", "Actor", "No Such Thing"})
    {
        SCOPED_TRACE(typeId);
        ObjectSnapshot record = ProbeRecord("obj_1");
        record.typeId = typeId;
        testing::internal::CaptureStdout();
        Actor* actor = Create(record);
        // Capture ends before the checks, so a failure message still reaches the real output.
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(actor, nullptr);
        EXPECT_NE(printed.find(std::string("[WARNING] Unknown snapshot type in Game load: ") + typeId),
                  std::string::npos)
            << printed;
    }
}

TEST_F(SnapshotActorsTest, LinksFindTheirTargetWhateverTheRecordOrder)
{
    // first links to second, second to first and to an id that stands for nothing.
    for (const bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "target stored first" : "target stored last");
        std::vector<ObjectSnapshot> records = {ProbeRecord("obj_1", {{"Target", "obj_2"}}),
                                               ProbeRecord("obj_2", {{"Target", "obj_9"}})};
        if (reversed)
        {
            std::swap(records[0], records[1]);
        }
        // A fresh map for each round keeps the second round's links from finding the first round's
        // actors, which share the same ids and live until tear-down.
        std::map<std::string, Actor*> built;
        for (const ObjectSnapshot& record : records)
        {
            built[record.objectId] = Create(record);
        }
        auto* first = dynamic_cast<Probe*>(built.at("obj_1"));
        auto* second = dynamic_cast<Probe*>(built.at("obj_2"));
        ASSERT_TRUE(first && second);
        second->target = first;  // stale: the stored link names an unknown id

        // The map has obj_2 but not obj_9, so first is linked to second while second's stale
        // pointer is replaced by null.
        ResolveSnapshotReferences(records, built);
        EXPECT_EQ(first->target, second);
        EXPECT_EQ(second->target, nullptr);
        // A count of exactly one also shows that creation did not notify for the link; otherwise
        // it would be two.
        EXPECT_EQ(first->heard["Target"], 1);
        EXPECT_EQ(second->heard["Target"], 1);
        EXPECT_EQ(first->heard["Speed"], 0) << "only links are touched in the second pass";
    }
}

TEST_F(SnapshotActorsTest, RecordsWithoutAnActorOrAStoredLinkAreLeftAlone)
{
    Actor* built = Create(ProbeRecord("obj_1"));
    auto* probe = dynamic_cast<Probe*>(built);
    ASSERT_NE(probe, nullptr);
    probe->target = probe;
    // The first record has an actor but no stored link, the second a link but no actor in the map.
    // The call must pass over both.
    const std::vector<ObjectSnapshot> records = {ProbeRecord("obj_1"),
                                                 ProbeRecord("obj_2", {{"Target", "obj_1"}})};

    ResolveSnapshotReferences(records, {{"obj_1", built}});
    EXPECT_EQ(probe->target, probe) << "no stored link: the value stays and nobody is told";
    EXPECT_EQ(probe->heard["Target"], 0);
}

TEST_F(SnapshotActorsTest, AnObjectWhoseConstructionThrowsIsSkippedWithAnError)
{
    ObjectSnapshot record = ProbeRecord("obj_3");
    record.typeId = "Thrower";
    testing::internal::CaptureStdout();
    // The exception must stop inside the loader and turn into a null result, so that one bad
    // object does not end the whole load.
    Actor* actor = Create(record);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(actor, nullptr);
    EXPECT_NE(printed.find("[ERROR] Cannot build Thrower for obj_3: no memory left"), std::string::npos)
        << printed;
}
