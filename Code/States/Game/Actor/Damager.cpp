/*
 * Keeps named damage areas on one physics body, each backed by a sensor shape. The Add methods
 * build the shape and hand it to Store, which sets its collision filter and files it under its
 * name. Switching an area off only clears the shape's mask bits; the shape stays on the body. Tick
 * counts down in calls, not seconds, and flips an area when its timer runs out.
 */
#include "States/Game/Actor/Damager.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Keeps the pointer, not the id: each Add reads the body id afresh, so the pointed-to id must
// outlive those calls.
Damager::Damager(b2BodyId* body) : ownerBody(body) {}

void Damager::AddBoxArea(const std::string& name, float damage, Vec2 size, Vec2 offset, Vec2 pivot,
                         uint64_t mask)
{
    if (!ownerBody)
    {
        return;
    }
    // The pivot is a fraction of the size, and 0.5 puts the centre on the offset. With size 40x20,
    // offset (10, 0) and pivot (0, 0) the centre is (30, 10).
    const Vec2 centre{offset.x + size.x * (0.5f - pivot.x), offset.y + size.y * (0.5f - pivot.y)};
    DamageArea area;
    area.isBox = true;
    area.name = name;
    area.size = size;
    area.offset = offset;
    area.pivot = pivot;
    area.damage = damage;
    area.enabled = true;
    area.shape = Physics::AddSensorBox(*ownerBody, {centre.x, centre.y, 0.0f, size.x, size.y}, AreaTag);
    Store(std::move(area), mask);
}

void Damager::AddPolygonArea(const std::string& name, float damage, const std::vector<Vec2>& points,
                             Vec2 offset)
{
    if (!ownerBody || points.size() < 3 || !b2Body_IsValid(*ownerBody))
    {
        return;
    }
    // Points past MaxPolygonPoints do not shape the sensor, though area.points keeps the full
    // list.
    const size_t used = std::min(points.size(), static_cast<size_t>(MaxPolygonPoints));
    Vec2 local[MaxPolygonPoints];
    for (size_t i = 0; i < used; ++i)
    {
        // Callers measure from the area toward the body, hence the minus.
        local[i] = Physics::ToMeters(Vec2{-(offset.x + points[i].x), -(offset.y + points[i].y)});
    }
    const b2Hull hull = b2ComputeHull(local, static_cast<int>(used));
    // Points that are nearly collinear or coincide give an empty hull, which b2MakePolygon must
    // not get.
    if (hull.count < 3)
    {
        return;
    }
    const b2Polygon polygon = b2MakePolygon(&hull, 0.0f);
    b2ShapeDef def = b2DefaultShapeDef();
    def.density = 1.0f;
    def.isSensor = true;
    def.enableSensorEvents = true;
    def.userData = Physics::MakeShapeUserData(*ownerBody, AreaTag);
    DamageArea area;
    area.points = points;
    area.name = name;
    area.offset = offset;
    area.damage = damage;
    area.shape = b2CreatePolygonShape(*ownerBody, &def, &polygon);
    // No shape took the user data, so it has to be freed here or it leaks.
    if (!b2Shape_IsValid(area.shape))
    {
        delete static_cast<ShapeUserData*>(def.userData);
        return;
    }
    Store(std::move(area), AllBits);
}

void Damager::AddCircleArea(const std::string& name, float damage, float radius, Vec2 offset)
{
    // Written as !(radius > 0) so that NaN is turned away along with zero and negatives.
    if (!ownerBody || !b2Body_IsValid(*ownerBody) || !(radius > 0.0f) || !std::isfinite(radius))
    {
        return;
    }
    b2ShapeDef def = b2DefaultShapeDef();
    def.density = 1.0f;
    def.isSensor = true;
    def.enableSensorEvents = true;
    def.userData = Physics::MakeShapeUserData(*ownerBody, AreaTag);
    const b2Circle circle{Physics::ToMeters(offset), Physics::ToMeters(radius)};
    DamageArea area;
    area.isCircle = true;
    area.name = name;
    // The size is the bounding square: radius 12 gives 24x24.
    area.size = {2.0f * radius, 2.0f * radius};
    area.offset = offset;
    area.damage = damage;
    area.shape = b2CreateCircleShape(*ownerBody, &def, &circle);
    if (!b2Shape_IsValid(area.shape))
    {
        delete static_cast<ShapeUserData*>(def.userData);
        return;
    }
    Store(std::move(area), AllBits);
}

void Damager::Store(DamageArea area, uint64_t mask)
{
    // Checked before the old area is removed, so a failed add leaves an existing area of that name
    // in place.
    if (!b2Shape_IsValid(area.shape))
    {
        return;
    }
    b3Filter filter = b2Shape_GetFilter(area.shape);
    filter.categoryBits = AreaCategory;
    filter.maskBits = mask;
    b2Shape_SetFilter(area.shape, filter);
    // Remembered because switching off overwrites the shape's own mask with 0.
    area.maskBits = mask;
    // The replaced area's sensor would otherwise go on hitting under no name.
    RemoveArea(area.name);
    areas[area.name] = std::move(area);
}

void Damager::RemoveArea(const std::string& name)
{
    const auto found = areas.find(name);
    if (found == areas.end())
    {
        return;
    }
    Physics::DestroyShape(found->second.shape, false);
    areas.erase(found);
}

// A positive timer makes the new state temporary: on with timer 3 goes off at the third Tick. Zero
// makes it last and cancels a running countdown.
void Damager::SetAreaEnabled(const std::string& name, bool on, int timer)
{
    const auto found = areas.find(name);
    if (found == areas.end())
    {
        return;
    }
    DamageArea& area = found->second;
    if (!b2Shape_IsValid(area.shape))
    {
        areas.erase(found);
        return;
    }
    b3Filter filter = b2Shape_GetFilter(area.shape);
    filter.maskBits = on ? area.maskBits : 0;
    b2Shape_SetFilter(area.shape, filter);
    area.enabled = on;
    area.timer = timer;
}

void Damager::SetAllAreasEnabled(bool on)
{
    // A copy of the names: an area whose body went leaves the map on the way.
    std::vector<std::string> names;
    names.reserve(areas.size());
    for (const auto& [name, area] : areas)
    {
        names.push_back(name);
    }
    for (const std::string& name : names)
    {
        SetAreaEnabled(name, on, 0);
    }
}

bool Damager::IsAreaEnabled(const std::string& name) const
{
    const auto found = areas.find(name);
    return found != areas.end() && found->second.enabled;
}

bool Damager::HasActiveArea() const
{
    return std::any_of(areas.begin(), areas.end(), [](const auto& entry) { return entry.second.enabled; });
}

void Damager::Tick()
{
    // Names are copied because SetAreaEnabled may erase an entry, which would break a loop over
    // the map itself.
    std::vector<std::string> names;
    names.reserve(areas.size());
    for (const auto& [name, area] : areas)
    {
        names.push_back(name);
    }
    for (const std::string& name : names)
    {
        const auto found = areas.find(name);
        if (found == areas.end() || found->second.timer <= 0)
        {
            continue;
        }
        if (--found->second.timer == 0)
        {
            SetAreaEnabled(name, !found->second.enabled, 0);
        }
    }
}
