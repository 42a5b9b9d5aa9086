#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <map>
#include <string>

class Actor;
struct Property;

// The text form of property values, as level and prefab files, the clipboard and undo store them.
// By type code: 0 float and 1 int as numbers, 2 and 4 Vec2 as "x,y", 3 four floats joined by ",",
// 5 bool as "1"/"0", 6 a link as the linked actor's objectId, 7 an enumeration as its number, 8 the
// string itself. Floats are written with six decimals. A property without a value pointer or with
// an unknown type code reads as "" and is never set. None of these fire onChanged: callers do.

/// Fixed notation with precision digits after ".", whatever the locale: (32, 6) gives "32.000000".
[[nodiscard]] std::string FormatFloat(float value, int precision);

[[nodiscard]] std::string PropertyValueToText(const Property& property);

/// Parses text into the property's value. Numbers are read from the start of the text (or of each
/// comma-separated piece); text that does not begin with a number where one is needed, a number out
/// of range, NaN or an infinity leaves the value unchanged as a whole, as does an enumeration text
/// that is neither a whole number nor a label of its choices. Links (type 6) are not set here: see
/// ResolveReferenceProperty.
void SetPropertyFromText(Property& property, const std::string& text);

/// The first stored property named id (case-sensitive), or null. Valid while object is unchanged.
[[nodiscard]] const PropertySnapshot* FindPropertySnapshot(const ObjectSnapshot& object,
                                                           const std::string& id);

/// For a link property: stores the actor that actors maps objectId to, or null when the id is empty
/// or unknown. A link of kind Property::InteractableLink stores the target only when it is an
/// Interactable. actors maps stored objectIds to the actors that now stand for them (borrowed).
void ResolveReferenceProperty(Property& property, const std::string& objectId,
                              const std::map<std::string, Actor*>& actors);
