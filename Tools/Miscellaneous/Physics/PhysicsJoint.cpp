// Joints of the physics interface (PhysicsApi.h).

#include "Miscellaneous/Physics/PhysicsApi.h"
#include "Miscellaneous/Physics/PhysicsInternal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace PhysicsGlue;

namespace
{

/// Both bodies valid, distinct (2.4 aborts otherwise) and in the given world, which may be changed now.
bool CanJoin(WorldRecord* world, b2BodyId a, b2BodyId b, BodyRecord** bodyA, BodyRecord** bodyB)
{
    *bodyA = GetBody(a);
    *bodyB = GetBody(b);
    // The order matters: the null tests guard the reads of world, and IsWritable comes last
    // because it dereferences the world and asserts, so a merely invalid id fails quietly. The out
    // pointers are set even when the result is false.
    return world != nullptr && *bodyA != nullptr && *bodyB != nullptr && *bodyA != *bodyB &&
           (*bodyA)->world == world && (*bodyB)->world == world && IsWritable(world);
}

// Shared last step of both create functions. The registry takes ownership of the record first,
// which fixes its address and id; raw stays usable after the move.
b2JointId AddJoint(WorldRecord* world, b2JointDef* jd, void* userData)
{
    auto record = std::make_unique<JointRecord>();
    record->userData = userData;
    JointRecord* raw = PhysicsGlue::AddJoint(std::move(record), world);
    // Must precede CreateJoint, which copies the user data out of the definition; JointOf later
    // finds the record through it. The caller's own userData lives in the record instead.
    jd->userData.pointer = reinterpret_cast<uintptr_t>(raw);
    raw->joint = world->world->CreateJoint(jd);
    return raw->id;
}

// Null for an invalid id and also for a joint of another type, so the static_cast is reached only
// when the type matches.
b2DistanceJoint* DistanceJoint(b2JointId jointId)
{
    JointRecord* joint = GetJoint(jointId);
    return joint != nullptr && joint->joint->GetType() == e_distanceJoint
               ? static_cast<b2DistanceJoint*>(joint->joint)
               : nullptr;
}

b2RevoluteJoint* RevoluteJoint(b2JointId jointId)
{
    JointRecord* joint = GetJoint(jointId);
    return joint != nullptr && joint->joint->GetType() == e_revoluteJoint
               ? static_cast<b2RevoluteJoint*>(joint->joint)
               : nullptr;
}

}

b3DistanceJointDef b2DefaultDistanceJointDef() { return b3DistanceJointDef{}; }

b3RevoluteJointDef b2DefaultRevoluteJointDef() { return b3RevoluteJointDef{}; }

b2JointId b2CreateDistanceJoint(b2WorldId worldId, const b3DistanceJointDef* def)
{
    WorldRecord* world = GetWorld(worldId);
    BodyRecord* bodyA = nullptr;
    BodyRecord* bodyB = nullptr;
    // def is tested first because the arguments of CanJoin already read from it.
    if (def == nullptr || !CanJoin(world, def->bodyIdA, def->bodyIdB, &bodyA, &bodyB))
    {
        return b2_nullJointId;
    }
    b2DistanceJointDef jd;
    jd.bodyA = bodyA->body;
    jd.bodyB = bodyB->body;
    // Each coordinate is checked by itself: (NaN, 2) becomes (0, 2).
    jd.localAnchorA = ToB2(Finite(def->localAnchorA));
    jd.localAnchorB = ToB2(Finite(def->localAnchorB));
    // A length that is not finite becomes 1, and zero or a negative one becomes b2_linearSlop.
    jd.length = std::max(Finite(def->length, 1.0f), b2_linearSlop);
    jd.collideConnected = def->collideConnected;
    if (def->enableSpring)
    {
        // The stiffness is worked out from the masses both bodies have now, so jd.bodyA and
        // jd.bodyB must be set before this, and a later mass change does not adjust it. With a
        // zero, negative or non-finite hertz, stiffness and damping keep their default of 0 and
        // only the length range acts.
        if (def->hertz > 0.0f && std::isfinite(def->hertz))
        {
            b2LinearStiffness(jd.stiffness, jd.damping, def->hertz,
                              std::max(Finite(def->dampingRatio, 0.0f), 0.0f), jd.bodyA, jd.bodyB);
        }
        // 2.4 is rigid whenever min = max: a spring without a limit needs the whole range.
        const float minLength = def->enableLimit ? std::max(Finite(def->minLength, 0.0f), 0.0f) : 0.0f;
        // A limit that is not finite counts as no upper limit. If the limits are crossed, the
        // minimum wins: 3 and 2 give 3 and 3, which makes the joint rigid.
        const float maxLength = def->enableLimit ? Finite(def->maxLength, FLT_MAX) : FLT_MAX;
        jd.minLength = minLength;
        jd.maxLength = std::max(maxLength, minLength);
    }
    else
    {
        // Without a spring the joint holds the bodies at its length.
        jd.minLength = jd.length;
        // enableLimit, minLength and maxLength of the definition have no effect on this path.
        jd.maxLength = jd.length;
    }
    return AddJoint(world, &jd, def->userData);
}

b2JointId b2CreateRevoluteJoint(b2WorldId worldId, const b3RevoluteJointDef* def)
{
    WorldRecord* world = GetWorld(worldId);
    BodyRecord* bodyA = nullptr;
    BodyRecord* bodyB = nullptr;
    if (def == nullptr || !CanJoin(world, def->bodyIdA, def->bodyIdB, &bodyA, &bodyB))
    {
        return b2_nullJointId;
    }
    b2RevoluteJointDef jd;
    jd.bodyA = bodyA->body;
    jd.bodyB = bodyB->body;
    jd.localAnchorA = ToB2(Finite(def->localAnchorA));
    jd.localAnchorB = ToB2(Finite(def->localAnchorB));
    // The angle of body B relative to body A that counts as zero; the limits below are measured
    // from it, in radians.
    jd.referenceAngle = Finite(def->referenceAngle, 0.0f);
    jd.enableLimit = def->enableLimit;
    const float lower = Finite(def->lowerAngle, 0.0f);
    const float upper = Finite(def->upperAngle, 0.0f);
    // Limits given in the wrong order are swapped: 1 and -1 become the range -1 to 1. NaN or
    // infinity has already become 0.
    jd.lowerAngle = std::min(lower, upper);
    jd.upperAngle = std::max(lower, upper);
    jd.collideConnected = def->collideConnected;
    return AddJoint(world, &jd, def->userData);
}

void b2DestroyJoint(b2JointId jointId)
{
    JointRecord* joint = GetJoint(jointId);
    // An id that is no longer valid is ignored, so destroying twice does nothing. When the world
    // is not writable the joint and its id both stay.
    if (joint == nullptr || !IsWritable(joint->world))
    {
        return;
    }
    // An explicit destroy does not reach the destruction listener.
    joint->world->world->DestroyJoint(joint->joint);
    // Comes after DestroyJoint, which still needs the pointer held in the record.
    ReleaseJoint(joint);
}

bool b2Joint_IsValid(b2JointId jointId) { return GetJoint(jointId) != nullptr; }

b2BodyId b2Joint_GetBodyA(b2JointId jointId)
{
    JointRecord* joint = GetJoint(jointId);
    // Goes from the 2.4 body back to its record through the user data, since the joint record
    // stores no body ids.
    return joint != nullptr ? BodyOf(joint->joint->GetBodyA())->id : b2_nullBodyId;
}

b2BodyId b2Joint_GetBodyB(b2JointId jointId)
{
    JointRecord* joint = GetJoint(jointId);
    return joint != nullptr ? BodyOf(joint->joint->GetBodyB())->id : b2_nullBodyId;
}

float b2DistanceJoint_GetLength(b2JointId jointId)
{
    // A revolute joint's id gives 0 here just as an invalid id does. Creation never lets a length
    // of 0 through.
    const b2DistanceJoint* joint = DistanceJoint(jointId);
    return joint != nullptr ? joint->GetLength() : 0.0f;
}

float b2DistanceJoint_GetMinLength(b2JointId jointId)
{
    const b2DistanceJoint* joint = DistanceJoint(jointId);
    return joint != nullptr ? joint->GetMinLength() : 0.0f;
}

float b2DistanceJoint_GetMaxLength(b2JointId jointId)
{
    const b2DistanceJoint* joint = DistanceJoint(jointId);
    // FLT_MAX for a spring created without a limit; for a joint created without a spring, the same
    // as its length.
    return joint != nullptr ? joint->GetMaxLength() : 0.0f;
}

float b2DistanceJoint_GetCurrentLength(b2JointId jointId)
{
    const b2DistanceJoint* joint = DistanceJoint(jointId);
    // Measured from where the two anchors are at the time of the call, whereas GetLength returns
    // the set length.
    return joint != nullptr ? joint->GetCurrentLength() : 0.0f;
}

float b2RevoluteJoint_GetLowerLimit(b2JointId jointId)
{
    const b2RevoluteJoint* joint = RevoluteJoint(jointId);
    // The stored limit is returned even if the joint was created with enableLimit false. A result
    // of 0 may be a real limit, so b2Joint_IsValid has to tell an invalid id apart.
    return joint != nullptr ? joint->GetLowerLimit() : 0.0f;
}

float b2RevoluteJoint_GetUpperLimit(b2JointId jointId)
{
    const b2RevoluteJoint* joint = RevoluteJoint(jointId);
    return joint != nullptr ? joint->GetUpperLimit() : 0.0f;
}
