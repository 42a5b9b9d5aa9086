/*
 * Describes a camera blocker to the editor: its properties, its centred rectangle and its
 * resizing. The rectangle shape is only a drawing aid, rebuilt from size and position at each
 * draw, while GetBounds computes the same area directly from those two values.
 */
#include "Miscellaneous/Camera/CameraBlocker.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

SKARN_REGISTER_ACTOR(CameraBlocker, "Camera Blocker", "Game/Camera")

namespace
{
constexpr float MaxSize = 100000.0f;  // pixels

// Takes the property by value and returns it with its group and sort order set, so a declaration
// can be passed straight on to Add.
Property Grouped(Property property, const char* category, int categoryOrder, int order)
{
    property.category = category;
    property.categoryOrder = categoryOrder;
    property.order = order;
    return property;
}

/// Only the editor shows blockers; the game never does, whatever "Debug Draw" says.
bool InEditor(GameData* data)
{
    const SceneManager* manager = data ? data->sceneManager : nullptr;
    if (!manager || !manager->current)
    {
        return false;
    }
    const auto editor = manager->scenes.find("LevelEditor");
    // The editor is recognised by comparing the scene registered under this key with the current
    // one; without such a scene the answer is false.
    return editor != manager->scenes.end() && editor->second == manager->current;
}
}

CameraBlocker::CameraBlocker(GameData* data, Vec2 position) : Actor(data, position)
{
    parallaxX = false;
    parallaxY = false;
    rectangle.setFillColor({255, 80, 80, 30});
    rectangle.setOutlineThickness(1.0f);
    rectangle.setOutlineColor({255, 140, 140, 190});

    properties.Add(Grouped(Property::Declare("Is Active", Property::Bool, &active), "Camera", 10, 10));
    properties.Add(Grouped(Property::Declare("Block X", Property::Bool, &blockX), "Camera", 10, 20));
    properties.Add(Grouped(Property::Declare("Block Y", Property::Bool, &blockY), "Camera", 10, 30));
    // The property is declared with sides from 1 to MaxSize, whereas SetSize applies only the
    // lower limit.
    properties.Add(
        Grouped(Property::Declare("Size", Property::Position, &size, 1.0f, MaxSize), "Shape", 20, 10));
    properties.Add(Grouped(Property::Declare("Debug Draw", Property::Bool, &showDebug), "Debug", 30, 10));
}

std::string CameraBlocker::GetTypeName() { return "CameraBlocker"; }

void CameraBlocker::Draw(sf::RenderTarget& target)
{
    if (!gameData || !gameData->debugDraw || !InEditor(gameData))
    {
        return;
    }
    rectangle.setSize({size.x, size.y});
    // The origin is the middle of the shape, so setPosition centres it on the actor, in line with
    // GetBounds.
    rectangle.setOrigin(size.x * 0.5f, size.y * 0.5f);
    rectangle.setPosition(position.x, position.y);
    target.draw(rectangle);
}

sf::FloatRect CameraBlocker::GetBounds()
{
    // A 320 x 180 blocker at (400, 300) has its top left corner at (240, 210).
    return {position.x - size.x * 0.5f, position.y - size.y * 0.5f, size.x, size.y};
}

bool CameraBlocker::CanRotate() { return true; }

float CameraBlocker::GetRotation() { return 0.0f; }

void CameraBlocker::SetRotation(float) {}

Vec2 CameraBlocker::GetSize() { return size; }

// Each side is limited on its own: (0, 50) becomes (1, 50).
void CameraBlocker::SetSize(Vec2 newSize) { size = {std::max(newSize.x, 1.0f), std::max(newSize.y, 1.0f)}; }
