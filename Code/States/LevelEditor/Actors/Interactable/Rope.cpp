/*
 * Hangs a chain of physics segments from a fixed body and draws a picture between neighbouring
 * segments. Every change ends in ApplyTypePreset, which turns the editable fields into buildParams
 * and calls Rebuild to destroy the old chain and build a new one. Property listeners call it at
 * once, while Update catches fields written directly by comparing Current with lastBuild. An
 * optional second anchor holds the lower end, and the number of links then follows from the
 * distance between the anchors.
 */
#include "States/LevelEditor/Actors/Interactable/Rope.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/RopeAssetPaths.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

SKARN_REGISTER_ACTOR(Rope, "Rope", "Level/Interactables")

namespace
{
// The numbers are the ropeType values and index the tables below, so they count and not the order
// shown: String is 4 although it is listed before Pipe, 3.
const PropertyChoice TypeChoices[] = {{"Chain", 0},  {"Rope", 1}, {"Light Rope", 2},
                                      {"String", 4}, {"Pipe", 3}, {"", 0}};

/// A segment's density: k * thickness + c, held to 0.25 .. 3.5.
struct DensityRule
{
    float k;
    float c;
};
// Indexed by ropeType. A chain of thickness 12 gets 0.05 * 12 + 1.25 = 1.85; at thickness 50 the
// sum of 3.75 is held to 3.5.
constexpr DensityRule Densities[] = {
    {0.05f, 1.25f}, {0.04f, 0.85f}, {0.03f, 0.55f}, {0.07f, 1.65f}, {0.02f, 0.3f}};

struct Look
{
    const char* texture;
    sf::Color colour;
};
const Look Looks[] = {{RopeAssetPaths::Chain, {210, 210, 210, 255}},
                      {RopeAssetPaths::Rope, {232, 206, 164, 255}},
                      {RopeAssetPaths::LightRope, {245, 238, 210, 255}},
                      {RopeAssetPaths::Pipe, {175, 186, 198, 255}},
                      {RopeAssetPaths::String, {245, 245, 245, 220}}};

constexpr int TypeCount = 5;
// A type added to one table but not to the others stops the build here instead of reading past an
// end.
static_assert(std::size(Rope::Presets) == TypeCount && std::size(Densities) == TypeCount &&
              std::size(Looks) == TypeCount);

bool IsType(int value) { return value >= 0 && value < TypeCount; }

// NaN counts as equal to NaN. With a plain comparison a NaN field would differ from its own copy,
// and Update would rebuild the chain on every call.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

// The run's asset cache, or one of the ropes' own for a rope made without data (tests only).
AssetManager& AssetsFor(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}

}

bool Rope::BuildState::Same(const BuildState& o) const
{
    // The leading :: is needed because the member Same hides the free functions of that name.
    return ::Same(position, o.position) && ::Same(scale, o.scale) &&
           ::Same(secondAnchorPos, o.secondAnchorPos) && length == o.length && extraLinks == o.extraLinks &&
           ropeType == o.ropeType && hasSecondAnchor == o.hasSecondAnchor &&
           ::Same(linkDistance, o.linkDistance) && ::Same(flexibility, o.flexibility) &&
           ::Same(thickness, o.thickness);
}

Rope::Rope(GameData* data, Vec2 at) : Interactable(data, at), linkSprite(AssetsFor(data))
{
    // Set before the first build: ApplyTypePreset shifts the second anchor by the move since
    // lastBuild, and the creation of the rope must not count as a move.
    lastBuild.position = position;
    secondAnchorPos = position + Vec2{0.0f, 128.0f};
    const b2WorldId world = data != nullptr ? data->worldId : b2_nullWorldId;
    // The chain hangs from this body, so it has to exist before ApplyTypePreset builds.
    body = Physics::CreateBody(world, 0, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, false);

    ApplyTypePreset();
    ApplyTypeTexture();

    const auto declare = [this](const char* name, int type, void* value, float min = 0.0f,
                                float max = 0.0f) -> Property& {
        // The reference is taken after Add and used at once, for the listener here and for the
        // choices of Type below.
        properties.Add(Property::Declare(name, type, value, min, max));
        Property& added = properties.Get(properties.count - 1);
        added.onChanged.Add(this, &Rope::ApplyTypePreset);
        return added;
    };
    declare("Position", Property::Position, &this->position);
    declare("Scale", Property::Size, &scale, 0.1f, 10.0f);
    declare("Link Distance", Property::Float, &linkDistance, 4.0f, 128.0f);
    declare("Length", Property::Int, &length, 1.0f, 1000.0f);
    declare("Extra Links", Property::Int, &extraLinks, 0.0f, 1000.0f);
    declare("Type", Property::Enumeration, &ropeType).choices = TypeChoices;
    declare("Second Anchor", Property::Bool, &hasSecondAnchor);
    declare("Second Anchor Pos", Property::Position, &secondAnchorPos, 0.0f, 1000.0f);
    declare("Flexibility", Property::Float, &flexibility, 0.0f, 1.0f);

    LogLine("Created Rope at position " + position.ToString(), LogLevel::Info, false);
}

Rope::~Rope()
{
    // The chain goes before the body it is joined to.
    DestroyChain();
    Physics::DestroyBody(body);
    body = b2_nullBodyId;
}

std::string Rope::GetTypeName() { return "Rope"; }

void Rope::Update(float)
{
    // Catches changes that bypass the properties, such as the thickness written by SetSize.
    if (!Current().Same(lastBuild))
    {
        ApplyTypePreset();
    }
}

void Rope::Draw(sf::RenderTarget& target)
{
    // Each picture spans a pair of segments, so n segments give n - 1 pictures, and fewer than two
    // give none.
    for (size_t i = 1; i < segments.size(); ++i)
    {
        if (!b2Body_IsValid(segments[i - 1]) || !b2Body_IsValid(segments[i]))
        {
            continue;
        }
        const Vec2 upper = Physics::ToPixels(b2Body_GetPosition(segments[i - 1]));
        const Vec2 lower = Physics::ToPixels(b2Body_GetPosition(segments[i]));
        const Vec2 d = lower - upper;
        // Centres that coincide give no direction to turn the picture to.
        if (d.Length() < 0.001f)
        {
            continue;
        }
        // The picture stands upright, so it turns a quarter more than the line between the centres.
        linkSprite.SetPosition((upper + lower) * 0.5f);
        linkSprite.SetScale(scale);
        linkSprite.SetRotation(Physics::RadiansToDegrees(std::atan2(d.y, d.x)) + 90.0f);
        linkSprite.Draw(target);
    }

    sf::RectangleShape marker({scale.x, scale.y});
    marker.setOrigin(size.x * 0.5f, size.y * 0.5f);
    marker.setPosition(position.x, position.y);
    marker.setOutlineThickness(2.0f);
    target.draw(marker);
}

sf::FloatRect Rope::GetBounds()
{
    // At least a 48 pixel square, so a thin rope can still be picked; a thickness of 20 gives 80.
    const float half = std::max(2.0f * thickness, 24.0f);
    return {position.x - half, position.y - half, 2.0f * half, 2.0f * half};
}

bool Rope::CanRotate() { return false; }

Vec2 Rope::GetSize() { return size; }

void Rope::SetSize(Vec2 newSize)
{
    size = newSize;
    // A height of 1 gives a thickness of 8, and heights below 0.75 stay at 6. The chain itself
    // changes at the next Update, which sees the new thickness.
    thickness = std::max(8.0f * newSize.y, 6.0f);
}

void Rope::ApplyProperties()
{
    // The body is moved, or made if there is none, before ApplyTypePreset hangs a new chain on it.
    if (b2Body_IsValid(body))
    {
        Physics::SetTransform(body, position, 0.0f);
    }
    else
    {
        const b2WorldId world = gameData != nullptr ? gameData->worldId : b2_nullWorldId;
        body = Physics::CreateBody(world, 0, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, false);
    }
    ApplyTypePreset();
    LogLine(fmt::format("Rope updated: pos = {} size = ({:f},{:f})", position.ToString(), size.x, size.y),
            LogLevel::Info, false);
}

bool Rope::HasHandle() { return hasSecondAnchor; }

sf::FloatRect Rope::GetHandleRect()
{
    const float side = std::max(6.0f * thickness, 48.0f);
    return {secondAnchorPos.x - side * 0.5f, secondAnchorPos.y - side * 0.5f, side, side};
}

Vec2 Rope::GetHandlePoint() { return secondAnchorPos; }

void Rope::SetHandlePoint(Vec2 world)
{
    secondAnchorPos = world;
    // The build may push the anchor further out, so GetHandlePoint can afterwards return another
    // point than the one set here.
    ApplyTypePreset();
}

void Rope::Interact() {}

// Works in a fixed order: take over a changed type's preset, carry the second anchor along, fill
// buildParams, count the links, rebuild. It also writes corrected values back into ropeType,
// length and secondAnchorPos, so the properties show what was built.
void Rope::ApplyTypePreset()
{
    // The preset is applied only when the type differs from the last build; otherwise it would
    // overwrite a flexibility or thickness set by hand.
    if (ropeType != lastBuild.ropeType)
    {
        if (!IsType(ropeType))
        {
            ropeType = static_cast<int>(RopeType::Chain);
        }
        const Preset& preset = Presets[ropeType];
        linkDistance = preset.linkDistance;
        flexibility = preset.flexibility;
        thickness = preset.thickness;
    }
    // Not reached by a type that changed, but a file can hold any number with the last one.
    const int type = IsType(ropeType) ? ropeType : 0;
    // Keeps the second anchor's offset from the rope: a move of 50 pixels to the right takes the
    // anchor 50 to the right as well.
    if (hasSecondAnchor && !Same(position, lastBuild.position))
    {
        secondAnchorPos += position - lastBuild.position;
    }

    RopeBuildParams& p = buildParams;
    p.anchorA = position;
    // fmax returns the other argument when one is NaN, so the distance is at least 8 even then.
    p.linkDistance = std::fmax(linkDistance, 8.0f);
    p.hasSecondAnchor = hasSecondAnchor;
    if (hasSecondAnchor)
    {
        p.anchorB = secondAnchorPos;
    }
    p.shapeKind = type == static_cast<int>(RopeType::Chain)  ? 1
                  : type == static_cast<int>(RopeType::Pipe) ? 2
                                                             : 0;
    p.flexibility = flexibility;
    p.density = std::clamp(Densities[type].k * thickness + Densities[type].c, 0.25f, 3.5f);
    p.thickness = thickness;
    p.slack = 0.0f;
    p.collideConnected = false;

    // Counted in doubles: a far anchor or a tiny link distance from a file overflows an int.
    double wanted = 0.0;
    if (hasSecondAnchor)
    {
        Vec2 offset = p.anchorB - p.anchorA;
        float d = offset.Length();
        // The shortest span allowed between the anchors. With a link distance of 20 and a
        // thickness of 10 it is the larger of 60 and 40, so an anchor 30 pixels away is pushed out
        // to 60 along the same line.
        const float reach = std::fmax(3.0f * linkDistance, 4.0f * thickness);
        if (d < reach)
        {
            // Anchors on the same spot have no direction and would divide by zero, so the second
            // goes straight down.
            const Vec2 direction = d <= 0.001f ? Vec2{0.0f, 1.0f} : offset / d;
            p.anchorB = p.anchorA + direction * reach;
            secondAnchorPos = p.anchorB;
            d = reach;
        }
        // For anchors 200 pixels apart and links of 20, this gives 10 links. Three extra links
        // make linkCount 13 while length stays 10, and the slack is 3 * 20 = 60 pixels.
        double links = std::round(static_cast<double>(d) / std::fmax(linkDistance, 0.001f));
        // The negated test also catches NaN, which a NaN position would bring here, before it
        // reaches the casts below.
        if (!(links >= 3.0))
        {
            links = 2.0;
        }
        wanted = links + std::max(extraLinks, 0);
        // The limit is applied while the value is still a double, so the cast to int stays in
        // range. Extra links are left out of length; otherwise they would be counted as part of
        // the span.
        length = static_cast<int>(std::min(links, static_cast<double>(Physics::MaxRopeSegments)));
        p.linkCount = static_cast<int>(std::min(wanted, static_cast<double>(Physics::MaxRopeSegments)));
        // Only the extra links that are built bring their slack.
        p.slack = static_cast<float>(p.linkCount - length) * std::fmax(linkDistance, 8.0f);
    }
    else
    {
        // A free rope has at least two links; zero and negative lengths end up here too.
        if (length < 3)
        {
            length = 2;
        }
        wanted = length;
        p.linkCount = std::min(length, Physics::MaxRopeSegments);
        p.linkDistance = linkDistance;
    }
    // Compares the number asked for, before the limit, since linkCount no longer shows that links
    // were dropped.
    if (wanted > Physics::MaxRopeSegments)
    {
        LogLine(fmt::format("{} asks for {:.0f} links; only {} are built", Describe(), wanted,
                            Physics::MaxRopeSegments),
                LogLevel::Warning, true);
    }
    Rebuild();
}

void Rope::Rebuild()
{
    DestroyChain();
    BuildChain();
    // Taken after the build because BuildChain ends by setting linkDistance. A snapshot taken
    // earlier would differ from the fields, and Update would rebuild again.
    lastBuild = Current();
    if (settled)
    {
        return;
    }
    settled = true;
    // Once, so the new chain is seen hanging at rest; every body of the world moves on 1.5 s with it.
    const b2WorldId world = b2Body_GetWorld(body);
    const int subSteps = gameData != nullptr ? gameData->subSteps : 3;
    for (int i = 0; i < SettleSteps && b2World_IsValid(world); ++i)
    {
        b2World_Step(world, 1.0f / 60.0f, subSteps);
    }
}

void Rope::DestroyChain()
{
    // Destroying a segment takes its joints with it.
    for (b2JointId* joint : {&topJoint, &bottomJoint})
    {
        // A joint may already have gone with one of its bodies, so its id is checked before it is
        // destroyed.
        if (b2Joint_IsValid(*joint))
        {
            b2DestroyJoint(*joint);
        }
        *joint = b2_nullJointId;
    }
    Physics::DestroyBody(secondAnchorBody);
    secondAnchorBody = b2_nullBodyId;
    for (b2BodyId segment : segments)
    {
        Physics::DestroyBody(segment);
    }
    segments.clear();
    // Only the ids are dropped here; the joints between the segments went with their bodies.
    joints.clear();
}

void Rope::BuildChain()
{
    RopeBodies built = Physics::BuildRope(body, buildParams, this);
    segments = std::move(built.segments);
    joints = std::move(built.joints);
    for (b2BodyId segment : segments)
    {
        // Stiffer ropes are damped more: flexibility 0 gives 0.40 linear and 0.70 angular damping,
        // flexibility 1 gives 0.18 and 0.35.
        b2Body_SetLinearDamping(segment, (1.0f - flexibility) * 0.22f + 0.18f);
        b2Body_SetAngularDamping(segment, (1.0f - flexibility) * 0.35f + 0.35f);
    }

    // The end joints soften as flexibility grows: 0 gives 14 Hz with a ratio of 0.86, 1 gives 6 Hz
    // with 0.96. The limits of 2.5 and 0.98 come into play only for values above 1.
    const float hertz = std::max(14.0f - 8.0f * flexibility, 2.5f);
    const float dampingRatio = std::min(0.86f + 0.1f * flexibility, 0.98f);
    if (!segments.empty())
    {
        const b2BodyId first = segments.front();
        // Joins the fixed body to the first segment's centre where that segment was built, so the
        // joint has to come after BuildRope.
        topJoint =
            Physics::CreateDistanceJoint(body, first, position, Physics::ToPixels(b2Body_GetPosition(first)),
                                         false, hertz, dampingRatio, false, 0.0f, 0.0f, 0.0f);
        if (buildParams.hasSecondAnchor)
        {
            const b2WorldId world = b2Body_GetWorld(body);
            // Taken from buildParams, which holds the anchor after it was pushed out to the
            // shortest span.
            const Vec2 at = buildParams.anchorB;
            secondAnchorBody = Physics::CreateBody(world, 0, {at.x, at.y, 0.0f, 0.0f, 0.0f}, this, false);
            const b2BodyId last = segments.back();
            bottomJoint = Physics::CreateDistanceJoint(secondAnchorBody, last, at,
                                                       Physics::ToPixels(b2Body_GetPosition(last)), false,
                                                       hertz, dampingRatio, false, 0.0f, 0.0f, 0.0f);
        }
    }
    ApplyTypeTexture();
}

// Sets the picture, its tint and the link distance that goes with the type. A type outside the
// tables falls back to Chain, so later lookups by ropeType stay in range.
void Rope::ApplyTypeTexture()
{
    linkDistance = 20.0f;
    sf::Color colour = sf::Color::White;
    if (IsType(ropeType))
    {
        linkSprite.SetTexture(Looks[ropeType].texture);
        colour = Looks[ropeType].colour;
        if (ropeType == static_cast<int>(RopeType::Chain))
        {
            linkDistance = 43.0f;
        }
        else if (ropeType == static_cast<int>(RopeType::String))
        {
            linkDistance = 8.0f;
        }
    }
    else
    {
        ropeType = static_cast<int>(RopeType::Chain);
        linkSprite.SetTexture(RopeAssetPaths::Chain);
    }
    linkSprite.sprite.setColor(colour);
    linkSprite.SetOrigin({0.5f, 0.5f});
}

Rope::BuildState Rope::Current() const
{
    // The values must follow the order of BuildState's fields. A field that affects the chain has
    // to be added both here and to BuildState::Same, or Update will miss changes to it.
    return {position, scale,           secondAnchorPos, length,      extraLinks,
            ropeType, hasSecondAnchor, linkDistance,    flexibility, thickness};
}

std::string Rope::Describe() const
{
    // Names the rope in log messages; the id is left out when the rope has none.
    return objectId.empty() ? fmt::format("Rope \"{}\"", name)
                            : fmt::format("Rope \"{}\" ({})", name, objectId);
}
