#pragma once

#include "Miscellaneous/Physics/Physics.h"

#include <gtest/gtest.h>

#include <vector>

// A fresh world (gravity -10, no sleeping) per test. Bodies made through Body() are destroyed with
// Physics::DestroyBody first, so their shape records are released as the game releases them.
class PhysicsTestWorld : public ::testing::Test
{
protected:
    static constexpr float TimeStep = 1.0f / 60.0f;

    void SetUp() override
    {
        b2WorldDef def = b2DefaultWorldDef();
        def.enableSleep = false;
        world = b2CreateWorld(&def);
    }

    void TearDown() override
    {
        for (b2BodyId body : bodies)
        {
            Physics::DestroyBody(body);
        }
        bodies.clear();
        b2DestroyWorld(world);
    }

    /// kind 1 dynamic, 2 kinematic, else static; pixels and degrees.
    b2BodyId Body(int kind, float x, float y, float angle = 0.0f, Actor* owner = nullptr)
    {
        const b2BodyId body = Physics::CreateBody(world, kind, {x, y, angle, 0.0f, 0.0f}, owner, false);
        bodies.push_back(body);
        return body;
    }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            b2World_Step(world, TimeStep, 3);
        }
    }

    b2WorldId world;
    std::vector<b2BodyId> bodies;
};
