#pragma once

#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Physics/Physics.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

class ITargetable;

/// One named damage area of a Damager: a sensor on the owner's body. The map keeps a copy.
struct DamageArea
{
    bool isBox = false;
    bool isCircle = false;     ///< a polygon area has both false
    std::vector<Vec2> points;  ///< pixels; polygon areas only, as given
    std::string name;
    Vec2 size;    ///< pixels; a circle keeps (2r, 2r)
    Vec2 offset;  ///< pixels from the body origin, y down
    Vec2 pivot;   ///< box anchor as fractions of the size
    b2ShapeId shape = b2_nullShapeId;
    uint64_t maskBits = 0;  ///< the sensor's filter mask while enabled
    bool enabled = false;
    float damage = 0.0f;  ///< kept for the owner; the Damager never reads it
    int timer = 0;        ///< Tick calls left before the area toggles; 0: none
};

// The role of what hits: named sensor areas on the owner's body, switched on and off through their
// filter mask alone (a disabled area has mask 0 and overlaps nothing), and what a hit does.
// An extra base beside Actor, reached by dynamic_cast; never deleted through this type. The areas'
// shapes go with the owner's body.
class Damager
{
public:
    static constexpr uint64_t AreaCategory = 0x20;
    static constexpr uint64_t AllBits = std::numeric_limits<uint64_t>::max();
    static constexpr int MaxPolygonPoints = 8;
    static constexpr const char* AreaTag = "DamageDetectorArea";

    /// The owner's Actor::body field (not Damager::body, which would hide it in every owner); areas go
    /// on its current body.
    b2BodyId* ownerBody = nullptr;
    std::map<std::string, DamageArea> areas;  ///< by name, walked in name order

    explicit Damager(b2BodyId* body);

    /// What a hit by this owner does to the target.
    virtual void OnHit(ITargetable* target) = 0;

    // Areas. An Add with a name in use destroys the old area's shape and replaces the entry; an
    // area whose shape could not be made leaves no entry.
    /// size x size.y pixels, axis-aligned, centred at offset + size x (0.5 - pivot); starts enabled.
    void AddBoxArea(const std::string& name, float damage, Vec2 size, Vec2 offset, Vec2 pivot, uint64_t mask);
    /// The first 8 points, each placed at -(offset + p) pixels from the body; nothing for fewer than 3
    /// points or a hull of fewer than 3 vertices. Starts with enabled false though it detects with all bits.
    void AddPolygonArea(const std::string& name, float damage, const std::vector<Vec2>& points, Vec2 offset);
    /// Centred at offset (pixels); starts with enabled false though it detects with all bits.
    void AddCircleArea(const std::string& name, float damage, float radius, Vec2 offset);
    void RemoveArea(const std::string& name);
    /// timer: Tick calls until the area toggles back (0: stays). An area whose shape went with its body
    /// leaves the map instead.
    void SetAreaEnabled(const std::string& name, bool on, int timer);
    void SetAllAreasEnabled(bool on);
    [[nodiscard]] bool IsAreaEnabled(const std::string& name) const;
    [[nodiscard]] bool HasActiveArea() const;
    /// Once per owner update: counts the timers down and toggles the areas whose timer runs out.
    void Tick();

protected:
    ~Damager() = default;

private:
    /// Category 0x20 and the given mask on a freshly made sensor, then stored under its name.
    void Store(DamageArea area, uint64_t mask);
};
