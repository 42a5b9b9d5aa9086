/*
 * Keeps named rays that start at one body and casts them into the world gameData points to. Adding
 * a ray or changing its direction, length or ignore list only edits stored settings. Update and
 * Draw do the casting, both through CastOne, which writes the outcome back into the ray. GetHit
 * reads that stored outcome, so it is as old as the last Update or Draw, and a setting changed
 * since then does not show in it.
 */
#include "Miscellaneous/Physics/Raycaster.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <optional>

namespace
{

// The same bit IsDefaultCategory tests in PhysicsWorld.cpp. CastOne passes its address, so it has
// to be an object and not a bare literal.
constexpr uint64_t LevelGeometry = 0x1;

}

Raycaster::Raycaster(b2BodyId body, GameData* gameData) : body(body), gameData(gameData) {}

void Raycaster::AddRay(const std::string& name, Vec2 direction, float length, Vec2 offset)
{
    if (rays.count(name) != 0)
    {
        return;
    }
    Ray ray;
    ray.ignoreList.push_back(body);
    ray.offset = offset;
    ray.direction = direction;
    ray.length = length;
    rays.emplace(name, std::move(ray));
}

void Raycaster::RemoveRay(const std::string& name) { rays.erase(name); }

void Raycaster::SetDirection(const std::string& name, int code)
{
    auto it = rays.find(name);
    if (it != rays.end())
    {
        it->second.direction = DirectionToVector(code);
    }
}

// Only stores or overwrites the preset; the ray keeps its current length until ApplyLengthPreset
// copies the value over.
void Raycaster::SetLengthPreset(const std::string& name, const std::string& preset, float length)
{
    auto it = rays.find(name);
    if (it != rays.end())
    {
        it->second.lengthPresets[preset] = length;
    }
}

void Raycaster::ApplyLengthPreset(const std::string& name, const std::string& preset)
{
    auto it = rays.find(name);
    if (it == rays.end())
    {
        return;
    }
    // Uses find because operator[] would add a missing preset with length 0.
    auto length = it->second.lengthPresets.find(preset);
    if (length != it->second.lengthPresets.end())
    {
        it->second.length = length->second;
    }
}

// Reaches the rays present at the call; AddRay starts a later ray with only the raycaster's own
// body in its list.
void Raycaster::IgnoreBody(b2BodyId ignored)
{
    for (auto& [name, ray] : rays)
    {
        ray.ignoreList.push_back(ignored);
    }
}

void Raycaster::Update()
{
    for (auto& [name, ray] : rays)
    {
        CastOne(ray, nullptr);
    }
}

void Raycaster::Draw(sf::RenderTarget& target)
{
    if (gameData == nullptr || !gameData->debugDraw)
    {
        return;
    }
    for (auto& [name, ray] : rays)
    {
        CastOne(ray, &target);
    }
}

bool Raycaster::GetHit(const std::string& name, RayHit* out) const
{
    auto it = rays.find(name);
    if (it == rays.end())
    {
        return false;
    }
    // Filled on a miss too, so the caller must check the return value before using it.
    if (out != nullptr)
    {
        *out = it->second.lastHit;
    }
    return it->second.hit;
}

void Raycaster::CastOne(Ray& ray, sf::RenderTarget* target)
{
    // An invalid body casts from the offset alone.
    const Vec2 bodyPosition = b2Body_IsValid(body) ? Physics::ToPixels(b2Body_GetPosition(body)) : Vec2{};
    // The offset is added in screen axes and does not turn with the body. A body at (2, -1) metres
    // is at (128, 64) pixels, so an offset of (0, 10) starts the ray at (128, 74).
    const Vec2 origin = bodyPosition + ray.offset;
    const Vec2 translation = ray.direction * ray.length;
    // The list holds the body from AddRay on; a copy (one allocation per ray and update) only when not.
    std::vector<b2BodyId> extended;
    const std::vector<b2BodyId>* ignore = &ray.ignoreList;
    // body is a public member and may be reassigned after AddRay, which leaves the former id in
    // the list.
    if (std::find(ray.ignoreList.begin(), ray.ignoreList.end(), body) == ray.ignoreList.end())
    {
        extended = ray.ignoreList;
        extended.push_back(body);
        ignore = &extended;
    }
    const b2WorldId world = gameData != nullptr ? gameData->worldId : b2_nullWorldId;
    // Building the drawing record costs several times the cast itself: only the debug view pays for it.
    std::optional<RayDebug> debug;
    if (target != nullptr)
    {
        debug.emplace();
    }
    ray.hit = Physics::RayCast(world, origin, translation, &ray.lastHit, &LevelGeometry, ignore,
                               debug ? &*debug : nullptr);
    // lastHit stays in metres; hitPoint is its pixel counterpart.
    ray.hitPoint = Physics::ToPixels(ray.lastHit.point);
    // Read only on a fresh hit: an older hit's shape (and its user data) may be gone by now.
    if (ray.hit)
    {
        ray.hitActor = ray.lastHit.userData != nullptr ? ray.lastHit.userData->actor : nullptr;
    }
    // debug is set only when target is non-null, so this test covers both.
    if (debug)
    {
        target->draw(debug->line.data(), debug->line.size(), sf::Lines);
        target->draw(debug->marker);
    }
}

Vec2 DirectionToVector(int code)
{
    Vec2 v;
    switch (code)
    {
    case 0:
        v = {0.0f, -1.0f};
        break;
    case 1:
        v = {0.0f, 1.0f};
        break;
    case 2:
        v = {-1.0f, 0.0f};
        break;
    case 3:
        v = {1.0f, 0.0f};
        break;
    case 4:
        v = {-1.0f, -1.0f};
        break;
    case 5:
        v = {1.0f, -1.0f};
        break;
    case 6:
        v = {1.0f, 1.0f};
        break;
    case 7:
        v = {-1.0f, 1.0f};
        break;
    default:
        break;
    }
    // Gives diagonals the reach of straight rays: (1, -1) becomes about (0.707, -0.707), so a
    // length of 100 covers 100 pixels, not 141.
    v.Normalize();
    return v;
}
