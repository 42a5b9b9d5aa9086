#pragma once

#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Physics/Physics.h"

#include <map>
#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
}
class Actor;
struct GameData;

/// A named ray of a Raycaster. Pixels and screen axes (y down) unless said otherwise.
struct Ray
{
    std::vector<b2BodyId> ignoreList;  ///< bodies the ray passes through
    Vec2 offset;                       ///< from the body's position to the ray's origin
    Vec2 direction;                    ///< the length is measured along it: give unit vectors
    float length = 0.0f;
    bool hit = false;  ///< whether the last cast hit something
    // The three below keep the last hit; meaningful only while hit is true.
    Vec2 hitPoint;
    Actor* hitActor = nullptr;  ///< owner of the hit shape; null when it has no user data; not owned
    std::map<std::string, float> lengthPresets;
    RayHit lastHit;
};

/// Named rays cast from one body into its scene's world, on request. Rays see only solid shapes of
/// category 0x1 and never the body itself. A member of its owner.
class Raycaster
{
public:
    Raycaster(b2BodyId body, GameData* gameData);

    /// Keeps an existing ray of that name unchanged.
    void AddRay(const std::string& name, Vec2 direction, float length, Vec2 offset);
    void RemoveRay(const std::string& name);
    /// The direction becomes DirectionToVector(code).
    void SetDirection(const std::string& name, int code);
    void SetLengthPreset(const std::string& name, const std::string& preset, float length);
    /// Nothing unless both the ray and the preset exist.
    void ApplyLengthPreset(const std::string& name, const std::string& preset);
    /// Every ray passes through the body from now on.
    void IgnoreBody(b2BodyId ignored);

    /// Casts every ray, in name order.
    void Update();
    /// The debug view: casts every ray again and draws it; nothing while gameData's debugDraw is off.
    void Draw(sf::RenderTarget& target);

    /// False for an unknown name (out untouched); otherwise the ray's hit flag, and out gets its last hit.
    [[nodiscard]] bool GetHit(const std::string& name, RayHit* out) const;

    b2BodyId body;                 ///< rays start at its position
    GameData* gameData = nullptr;  ///< gives the world; not owned
    std::map<std::string, Ray> rays;

private:
    void CastOne(Ray& ray, sf::RenderTarget* target);
};

/// 0 up, 1 down, 2 left, 3 right, 4 up-left, 5 up-right, 6 down-right, 7 down-left (screen axes, unit
/// length); any other code (0, 0).
Vec2 DirectionToVector(int code);
