// Worlds, the id tables, stepping, events and ray casts of the physics interface (PhysicsApi.h).

#include "Miscellaneous/Physics/PhysicsApi.h"

#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Physics/PhysicsInternal.h"

#include <cmath>
#include <limits>
#include <utility>

namespace PhysicsGlue
{
namespace
{

// A slot is {record, generation}; freed slots are reused with the next generation, 0 never being valid.
// The tables are process-wide so a stale id from an earlier world can never validate. No lock: the
// scene-switch task and the main thread never use physics at the same time.
template <typename T>
class SlotTable
{
public:
    /// Takes ownership; returns the slot and its generation.
    std::pair<int, uint16_t> Add(std::unique_ptr<T> record)
    {
        int slot = 0;
        if (!freeSlots.empty())
        {
            slot = freeSlots.back();
            freeSlots.pop_back();
        }
        else
        {
            slot = static_cast<int>(slots.size());
            slots.emplace_back();
        }
        slots[slot].record = std::move(record);
        return {slot, slots[slot].generation};
    }

    [[nodiscard]] T* Get(int64_t index1, uint16_t generation) const
    {
        if (index1 <= 0 || index1 > static_cast<int64_t>(slots.size()))
        {
            return nullptr;
        }
        const Slot& slot = slots[static_cast<size_t>(index1 - 1)];
        return slot.generation == generation ? slot.record.get() : nullptr;
    }

    void Release(int slot)
    {
        Slot& s = slots[static_cast<size_t>(slot)];
        // A slot released twice would sit twice on the free list and two objects would share it.
        SKARN_ASSERT(s.record != nullptr);
        if (s.record == nullptr)
        {
            return;
        }
        s.record.reset();
        ++s.generation;
        if (s.generation == 0)
        {
            s.generation = 1;
        }
        freeSlots.push_back(slot);
    }

    [[nodiscard]] size_t Size() const { return slots.size(); }

private:
    struct Slot
    {
        std::unique_ptr<T> record;
        uint16_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<int> freeSlots;
};

SlotTable<WorldRecord>& Worlds()
{
    static SlotTable<WorldRecord> table;
    return table;
}
SlotTable<BodyRecord>& Bodies()
{
    static SlotTable<BodyRecord> table;
    return table;
}
SlotTable<ShapeRecord>& Shapes()
{
    static SlotTable<ShapeRecord> table;
    return table;
}
SlotTable<JointRecord>& Joints()
{
    static SlotTable<JointRecord> table;
    return table;
}

uint16_t WorldSlot(const WorldRecord* world) { return static_cast<uint16_t>(world->id.index1 - 1); }

bool IsDefaultCategory(const ShapeRecord* shape) { return (shape->filter.categoryBits & 0x1) != 0; }

EventLists& ListsFor(WorldRecord* world) { return world->stepping ? world->published : world->pending; }

template <typename E>
void Append(std::vector<E>& to, std::vector<E>& from)
{
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
}

}

void EventLists::Clear()
{
    contactBegin.clear();
    contactEnd.clear();
    sensorBegin.clear();
    sensorEnd.clear();
}

WorldRecord* GetWorld(b2WorldId id)
{
    WorldRecord* world = Worlds().Get(id.index1, id.generation);
    return world != nullptr && world->world != nullptr ? world : nullptr;
}

BodyRecord* GetBody(b2BodyId id)
{
    BodyRecord* body = Bodies().Get(id.index1, id.generation);
    return body != nullptr && body->id.world0 == id.world0 ? body : nullptr;
}

ShapeRecord* GetShape(b2ShapeId id)
{
    ShapeRecord* shape = Shapes().Get(id.index1, id.generation);
    return shape != nullptr && shape->id.world0 == id.world0 ? shape : nullptr;
}

JointRecord* GetJoint(b2JointId id)
{
    JointRecord* joint = Joints().Get(id.index1, id.generation);
    return joint != nullptr && joint->id.world0 == id.world0 ? joint : nullptr;
}

BodyRecord* AddBody(std::unique_ptr<BodyRecord> record, WorldRecord* world)
{
    BodyRecord* raw = record.get();
    raw->world = world;
    const auto [slot, generation] = Bodies().Add(std::move(record));
    raw->id = {slot + 1, WorldSlot(world), generation};
    return raw;
}

ShapeRecord* AddShape(std::unique_ptr<ShapeRecord> record, BodyRecord* body)
{
    ShapeRecord* raw = record.get();
    raw->body = body;
    const auto [slot, generation] = Shapes().Add(std::move(record));
    raw->id = {slot + 1, WorldSlot(body->world), generation};
    return raw;
}

JointRecord* AddJoint(std::unique_ptr<JointRecord> record, WorldRecord* world)
{
    JointRecord* raw = record.get();
    raw->world = world;
    const auto [slot, generation] = Joints().Add(std::move(record));
    raw->id = {slot + 1, WorldSlot(world), generation};
    return raw;
}

void ReleaseBody(BodyRecord* record) { Bodies().Release(record->id.index1 - 1); }
void ReleaseShape(ShapeRecord* record) { Shapes().Release(record->id.index1 - 1); }
void ReleaseJoint(JointRecord* record) { Joints().Release(record->id.index1 - 1); }

namespace
{
// The glue's records of a contact's two shapes; for a sensor pair, the sensor first. Null shapes when a
// fixture carries no record, or when the pair's event flags keep it from being reported.
struct EventPair
{
    ShapeRecord* first = nullptr;
    ShapeRecord* second = nullptr;
    bool isSensor = false;
};

EventPair ReportedPair(b2Contact* contact)
{
    ShapeRecord* a = ShapeOf(contact->GetFixtureA());
    ShapeRecord* b = ShapeOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
    {
        return {};
    }
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
    {
        const bool aIsSensor = contact->GetFixtureA()->IsSensor();
        ShapeRecord* sensor = aIsSensor ? a : b;
        ShapeRecord* visitor = aIsSensor ? b : a;
        if (!sensor->enableSensorEvents || !visitor->enableSensorEvents)
        {
            return {};
        }
        return {sensor, visitor, true};
    }
    if (!a->enableContactEvents && !b->enableContactEvents)
    {
        return {};
    }
    return {a, b, false};
}
}

// A pair with a sensor is a sensor event (sensor shape, visitor); otherwise a contact event whose normal
// points from A to B. Contact events need either shape's flag, sensor events both shapes' flags.
void WorldListener::BeginContact(b2Contact* contact)
{
    const EventPair pair = ReportedPair(contact);
    if (pair.first == nullptr)
    {
        return;
    }
    EventLists& lists = ListsFor(world);
    if (pair.isSensor)
    {
        lists.sensorBegin.push_back({pair.first->id, pair.second->id});
        return;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    b2ContactBeginTouchEvent event{pair.first->id, pair.second->id, {}};
    event.manifold.normal = FromB2(manifold.normal);
    event.manifold.pointCount = contact->GetManifold()->pointCount;
    lists.contactBegin.push_back(event);
}

void WorldListener::EndContact(b2Contact* contact)
{
    const EventPair pair = ReportedPair(contact);
    if (pair.first == nullptr)
    {
        return;
    }
    EventLists& lists = ListsFor(world);
    if (pair.isSensor)
    {
        lists.sensorEnd.push_back({pair.first->id, pair.second->id});
        return;
    }
    lists.contactEnd.push_back({pair.first->id, pair.second->id});
}

// 2.4 reports sensor against sensor; the game wants it only for level-geometry sensors (ledge corners),
// so trigger boxes do not fire once per player sensor or damage area.
bool WorldListener::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    if (!b2ContactFilter::ShouldCollide(fixtureA, fixtureB))
    {
        return false;
    }
    if (fixtureA->IsSensor() && fixtureB->IsSensor())
    {
        const ShapeRecord* a = ShapeOf(fixtureA);
        const ShapeRecord* b = ShapeOf(fixtureB);
        return a != nullptr && b != nullptr && IsDefaultCategory(a) && IsDefaultCategory(b);
    }
    return true;
}

void WorldListener::SayGoodbye(b2Joint* joint)
{
    if (JointRecord* record = JointOf(joint))
    {
        ReleaseJoint(record);
    }
}

void WorldListener::SayGoodbye(b2Fixture* fixture)
{
    if (ShapeRecord* record = ShapeOf(fixture))
    {
        ReleaseShape(record);
    }
}

namespace
{

struct RayContext
{
    b2QueryFilter filter;
    b2CastResultFcn* fcn = nullptr;
    void* context = nullptr;
};

// Walks 2.4's broad phase directly so every shape is tested against its true outline.
class TreeRayCallback
{
public:
    explicit TreeRayCallback(RayContext* ray) : ray(ray) {}

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId)
    {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        const ShapeRecord* shape = ShapeOf(proxy->fixture);
        if (shape == nullptr)
        {
            return input.maxFraction;
        }
        const b3Filter& f = shape->filter;
        if ((f.categoryBits & ray->filter.maskBits) == 0 || (f.maskBits & ray->filter.categoryBits) == 0)
        {
            return input.maxFraction;
        }
        b2RayCastOutput output;
        if (!RayCastShape(shape, input, &output))
        {
            return input.maxFraction;
        }
        const float fraction = output.fraction;
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return ray->fcn(shape->id, FromB2(point), FromB2(output.normal), fraction, ray->context);
    }

    const b2BroadPhase* broadPhase = nullptr;

private:
    RayContext* ray = nullptr;
};

}

}

using namespace PhysicsGlue;

b2WorldDef b2DefaultWorldDef() { return b2WorldDef{}; }

b2QueryFilter b2DefaultQueryFilter() { return b2QueryFilter{}; }

b3Rot b2MakeRot(float radians) { return {std::cos(radians), std::sin(radians)}; }

float b2Rot_GetAngle(b3Rot q) { return AngleOf(q); }

b2WorldId b2CreateWorld(const b2WorldDef* def)
{
    const b2WorldDef d = def != nullptr ? *def : b2WorldDef{};
    // 2.4 would turn every dynamic body's position into NaN at the first step.
    if (!IsFinite(d.gravity))
    {
        LogLine("Physics world not created: gravity " + d.gravity.ToString() + " is not finite",
                LogLevel::Error, true);
        return b2_nullWorldId;
    }
    if (Worlds().Size() >= std::numeric_limits<uint16_t>::max())
    {
        return b2_nullWorldId;
    }
    auto record = std::make_unique<WorldRecord>();
    WorldRecord* raw = record.get();
    raw->world = std::make_unique<b2World>(ToB2(d.gravity));
    raw->listener = std::make_unique<WorldListener>(raw);
    raw->world->SetContactListener(raw->listener.get());
    raw->world->SetContactFilter(raw->listener.get());
    raw->world->SetDestructionListener(raw->listener.get());
    raw->world->SetAllowSleeping(d.enableSleep);
    raw->splitSubSteps = d.splitSubSteps;
    const auto [slot, generation] = Worlds().Add(std::move(record));
    raw->id = {static_cast<uint16_t>(slot + 1), generation};
    return raw->id;
}

void b2DestroyWorld(b2WorldId worldId)
{
    WorldRecord* world = GetWorld(worldId);
    if (world == nullptr || !IsWritable(world))
    {
        return;
    }
    // 2.4's world destructor calls no listener: release every record here, and the game's shape data of
    // bodies still alive (Physics::DestroyBody frees it otherwise).
    for (b2Joint* j = world->world->GetJointList(); j != nullptr; j = j->GetNext())
    {
        if (JointRecord* record = JointOf(j))
        {
            ReleaseJoint(record);
        }
    }
    for (b2Body* b = world->world->GetBodyList(); b != nullptr; b = b->GetNext())
    {
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
        {
            if (ShapeRecord* record = ShapeOf(f))
            {
                if (record->releaseUserData != nullptr && record->userData != nullptr)
                {
                    record->releaseUserData(record->userData);
                }
                ReleaseShape(record);
            }
        }
        if (BodyRecord* record = BodyOf(b))
        {
            ReleaseBody(record);
        }
    }
    world->world.reset();
    Worlds().Release(worldId.index1 - 1);
}

bool b2World_IsValid(b2WorldId worldId) { return GetWorld(worldId) != nullptr; }

void b2World_Step(b2WorldId worldId, float timeStep, int subStepCount)
{
    WorldRecord* world = GetWorld(worldId);
    if (world == nullptr || !IsWritable(world))
    {
        return;
    }
    world->published.Clear();
    Append(world->published.contactBegin, world->pending.contactBegin);
    Append(world->published.contactEnd, world->pending.contactEnd);
    Append(world->published.sensorBegin, world->pending.sensorBegin);
    Append(world->published.sensorEnd, world->pending.sensorEnd);

    constexpr int VelocityIterations = 8;
    constexpr int PositionIterations = 3;
    const int subSteps = subStepCount > 0 ? subStepCount : 1;
    // The contact manager is only reachable as const, but the world owns it and is not const here.
    auto& contacts = const_cast<b2ContactManager&>(world->world->GetContactManager());
    world->stepping = true;
    if (world->splitSubSteps)
    {
        for (int i = 0; i < subSteps; ++i)
        {
            contacts.FindNewContacts();
            world->world->Step(timeStep / static_cast<float>(subSteps), VelocityIterations,
                               PositionIterations);
        }
    }
    else
    {
        // Without this a shape whose filter just changed is noticed one step late.
        contacts.FindNewContacts();
        world->world->Step(timeStep, VelocityIterations, subSteps);
    }
    world->stepping = false;
}

void b2World_SetGravity(b2WorldId worldId, Vec2 gravity)
{
    WorldRecord* world = GetWorld(worldId);
    if (world != nullptr && IsFinite(gravity))
    {
        world->world->SetGravity(ToB2(gravity));
    }
}

Vec2 b2World_GetGravity(b2WorldId worldId)
{
    WorldRecord* world = GetWorld(worldId);
    return world != nullptr ? FromB2(world->world->GetGravity()) : Vec2{};
}

void b2World_EnableSleeping(b2WorldId worldId, bool flag)
{
    if (WorldRecord* world = GetWorld(worldId))
    {
        world->world->SetAllowSleeping(flag);
    }
}

b2ContactEvents b2World_GetContactEvents(b2WorldId worldId)
{
    b2ContactEvents events;
    if (WorldRecord* world = GetWorld(worldId))
    {
        events.beginEvents = world->published.contactBegin.data();
        events.beginCount = static_cast<int>(world->published.contactBegin.size());
        events.endEvents = world->published.contactEnd.data();
        events.endCount = static_cast<int>(world->published.contactEnd.size());
    }
    return events;
}

b2SensorEvents b2World_GetSensorEvents(b2WorldId worldId)
{
    b2SensorEvents events;
    if (WorldRecord* world = GetWorld(worldId))
    {
        events.beginEvents = world->published.sensorBegin.data();
        events.beginCount = static_cast<int>(world->published.sensorBegin.size());
        events.endEvents = world->published.sensorEnd.data();
        events.endCount = static_cast<int>(world->published.sensorEnd.size());
    }
    return events;
}

void b2World_CastRay(b2WorldId worldId, Vec2 origin, Vec2 translation, b2QueryFilter filter,
                     b2CastResultFcn* fcn, void* context)
{
    WorldRecord* world = GetWorld(worldId);
    if (world == nullptr || fcn == nullptr)
    {
        return;
    }
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + translation);
    input.maxFraction = 1.0f;
    // 2.4 aborts on a zero-length ray (measured after the sum, which can swallow a tiny translation);
    // NaN and infinity fail the test too.
    const float lengthSquared = (input.p2 - input.p1).LengthSquared();
    if (!(lengthSquared > 0.0f) || !std::isfinite(lengthSquared) || !input.p1.IsValid())
    {
        return;
    }
    RayContext ray{filter, fcn, context};
    TreeRayCallback callback(&ray);
    callback.broadPhase = &world->world->GetContactManager().m_broadPhase;
    ++world->rayCasts;
    callback.broadPhase->RayCast(&callback, input);
    --world->rayCasts;
}
