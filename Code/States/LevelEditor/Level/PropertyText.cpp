/*
 * Moves property values between their typed storage and text, using the type code to choose the
 * cast for the untyped value pointer. PropertyValueToText and SetPropertyFromText are the two
 * directions for plain values. Links are written as an objectId but restored separately by
 * ResolveReferenceProperty, which needs a map of actors and so has to run once those actors exist.
 * Values with several parts are parsed into a local copy first, so one bad piece cannot leave the
 * destination half written.
 */
#include "States/LevelEditor/Level/PropertyText.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Core/Property.h"
#include "Miscellaneous/Core/Vec2.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"
#include "States/LevelEditor/Level/LevelTextForm.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace
{
// An empty text reads 0 for plain numbers; anything else must start with a number.
bool ParseLeadingFloat(const std::string& text, float& out)
{
    return ParseFloatField(text.empty() ? "0" : text, NumberRule::Prefix, out);
}

bool ParseVector(const std::string& text, Vec2& out)
{
    // Only the first comma splits the text: "1,2,3" gives x = 1, and y is read from the start of
    // "2,3", so 2.
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
    {
        return false;
    }
    // Parsed apart from out, so "5,abc" fails on y without having changed x.
    Vec2 parsed;
    if (!ParseFloatField(text.substr(0, comma), NumberRule::Prefix, parsed.x) ||
        !ParseFloatField(text.substr(comma + 1), NumberRule::Prefix, parsed.y))
    {
        return false;
    }
    out = parsed;
    return true;
}

// At most four pieces; the fourth ends at the fourth ",". Empty and missing pieces are 0.
bool ParseColour(const std::string& text, float* out)
{
    float parsed[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    size_t start = 0;
    // The test on start keeps substr within its limit, as a position beyond size() throws. "1,2"
    // leaves start at 4 with a size of 3 after two pieces, so the loop ends and the last two
    // numbers stay 0.
    for (int i = 0; i < 4 && start <= text.size(); ++i)
    {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
        {
            comma = text.size();
        }
        const std::string piece = text.substr(start, comma - start);
        // An empty piece is skipped and keeps its preset 0, so "1,,0.5" reads as 1, 0, 0.5, 0.
        if (!piece.empty() && !ParseFloatField(piece, NumberRule::Prefix, parsed[i]))
        {
            return false;
        }
        start = comma + 1;
    }
    // Reached only when no piece failed; out must have room for four floats.
    std::copy(parsed, parsed + 4, out);
    return true;
}

bool ParseEnumeration(const Property& property, const std::string& text, int& out)
{
    if (text.empty())
    {
        out = 0;
        return true;
    }
    // The whole text must be a number here, so a label that merely starts with digits still
    // reaches the label search. The number is not compared with the choices.
    if (ParseIntField(text, NumberRule::WholeField, out))
    {
        return true;
    }
    // The choices array has to end with an entry whose label is empty, since no length is kept; a
    // null array simply matches nothing.
    for (const PropertyChoice* choice = property.choices; choice && !choice->label.empty(); ++choice)
    {
        if (choice->label == text)
        {
            out = choice->value;
            return true;
        }
    }
    return false;
}

const Actor* LinkedActor(const Property& property)
{
    // A kind-3 link points at an Interactable* slot, every other link at an Actor* slot.
    if (property.linkKind == Property::InteractableLink)
    {
        // The slot is read with its own pointer type and then converted to Actor*. Casting the
        // slot directly would skip any address adjustment between the two types.
        return *static_cast<Interactable* const*>(property.value);
    }
    return *static_cast<Actor* const*>(property.value);
}
}

// A negative precision counts as 0. Widening the float to double is exact, so the digits come from
// the float's own value.
std::string FormatFloat(float value, int precision)
{
    // Enough for the widest float (39 integer digits) with its sign and point.
    std::vector<char> buffer(64 + static_cast<size_t>(std::max(precision, 0)));
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(value),
                      std::chars_format::fixed, std::max(precision, 0));
    // to_chars adds no terminating null, so the string is cut at result.ptr.
    return std::string(buffer.data(), result.ptr);
}

std::string PropertyValueToText(const Property& property)
{
    if (!property.value)
    {
        return "";
    }
    switch (property.type)
    {
    case Property::Float:
        return FormatFloat(*static_cast<const float*>(property.value), 6);
    case Property::Int:
    case Property::Enumeration:
        // An enumeration is written as its number, so reading it back does not depend on the
        // labels.
        return std::to_string(*static_cast<const int*>(property.value));
    case Property::Position:
    case Property::Size:
    {
        const Vec2 vector = *static_cast<const Vec2*>(property.value);
        return FormatFloat(vector.x, 6) + "," + FormatFloat(vector.y, 6);
    }
    case Property::Colour:
    {
        const float* colour = static_cast<const float*>(property.value);
        return FormatFloat(colour[0], 6) + "," + FormatFloat(colour[1], 6) + "," + FormatFloat(colour[2], 6) +
               "," + FormatFloat(colour[3], 6);
    }
    case Property::Bool:
        return *static_cast<const bool*>(property.value) ? "1" : "0";
    case Property::ActorLink:
    {
        // The value points at a slot holding a pointer, not at the actor itself. An empty slot
        // gives "", which ResolveReferenceProperty turns back into null.
        const Actor* linked = LinkedActor(property);
        return linked ? linked->objectId : "";
    }
    case Property::StringChoice:
        return *static_cast<const std::string*>(property.value);
    default:
        return "";
    }
}

void SetPropertyFromText(Property& property, const std::string& text)
{
    if (!property.value)
    {
        return;
    }
    switch (property.type)
    {
    case Property::Float:
        (void)ParseLeadingFloat(text, *static_cast<float*>(property.value));
        break;
    case Property::Int:
        (void)ParseIntField(text.empty() ? "0" : text, NumberRule::Prefix,
                            *static_cast<int*>(property.value));
        break;
    case Property::Position:
    case Property::Size:
        (void)ParseVector(text, *static_cast<Vec2*>(property.value));
        break;
    case Property::Colour:
        (void)ParseColour(text, static_cast<float*>(property.value));
        break;
    // No text is refused for a bool: whatever is not one of these three exact spellings, ""
    // included, sets false.
    case Property::Bool:
        *static_cast<bool*>(property.value) = text == "1" || text == "true" || text == "ON";
        break;
    case Property::Enumeration:
        (void)ParseEnumeration(property, text, *static_cast<int*>(property.value));
        break;
    case Property::StringChoice:
        *static_cast<std::string*>(property.value) = text;
        break;
    // ActorLink ends up here too, so the slot keeps its old pointer until it is resolved.
    default:
        break;
    }
}

const PropertySnapshot* FindPropertySnapshot(const ObjectSnapshot& object, const std::string& id)
{
    for (const PropertySnapshot& property : object.properties)
    {
        if (property.id == id)
        {
            return &property;
        }
    }
    return nullptr;
}

void ResolveReferenceProperty(Property& property, const std::string& objectId,
                              const std::map<std::string, Actor*>& actors)
{
    if (property.type != Property::ActorLink || !property.value)
    {
        return;
    }
    // Starting from null means an empty or unknown id clears the link, and the slot's earlier
    // pointer does not survive the call.
    Actor* target = nullptr;
    if (!objectId.empty())
    {
        const auto found = actors.find(objectId);
        target = found != actors.end() ? found->second : nullptr;
    }
    // The slot must be written with the type LinkedActor reads it by. dynamic_cast gives null both
    // for a null target and for an actor of another kind, so neither needs its own check.
    if (property.linkKind == Property::InteractableLink)
    {
        *static_cast<Interactable**>(property.value) = dynamic_cast<Interactable*>(target);
        return;
    }
    *static_cast<Actor**>(property.value) = target;
}
