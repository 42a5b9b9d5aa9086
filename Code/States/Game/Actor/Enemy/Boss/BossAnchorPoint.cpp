/*
 * Provides an editor-placed spot that carries a position and four flags and does nothing during
 * play. The constructor exposes these fields as properties, and Draw shows a marker while the
 * level editor is the current scene.
 */
#include "States/Game/Actor/Enemy/Boss/BossAnchorPoint.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/SceneManager.h"
#include "States/LevelEditor/LevelEditor.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

SKARN_REGISTER_ACTOR(BossAnchorPoint, "Boss Anchor Point", "Game/Boss")

namespace
{
constexpr float MarkerRadius = 10.0f;  // pixels
constexpr float MarkerOutline = 2.0f;  // pixels
constexpr int MarkerPoints = 30;

}

BossAnchorPoint::BossAnchorPoint(GameData* data, Vec2 position) : Actor(data, position)
{
    // The parameter hides the member of the same name; without this-> the property would point at
    // an argument that is gone after the constructor.
    properties.Add(Property::Declare("Position", Property::Position, &this->position));
    properties.Add(Property::Declare("Accroche Droite", Property::Bool, &right));
    properties.Add(Property::Declare("Accroche Gauche", Property::Bool, &left));
    properties.Add(Property::Declare("Accroche Sol", Property::Bool, &ground));
    properties.Add(Property::Declare("Accroche Air", Property::Bool, &air));
}

std::string BossAnchorPoint::GetTypeName() { return "Boss Anchor Point"; }

void BossAnchorPoint::Draw(sf::RenderTarget& target)
{
    if (gameData == nullptr || gameData->sceneManager == nullptr ||
        dynamic_cast<LevelEditor*>(gameData->sceneManager->current) == nullptr)
    {
        return;
    }
    sf::CircleShape marker(MarkerRadius, MarkerPoints);
    // A circle shape's origin is its top left by default; this centres it on the anchor.
    marker.setOrigin(MarkerRadius, MarkerRadius);
    marker.setPosition(position.x, position.y);
    marker.setFillColor({140, 70, 220, 90});
    marker.setOutlineColor({190, 120, 255, 220});
    marker.setOutlineThickness(MarkerOutline);
    target.draw(marker);
}

sf::FloatRect BossAnchorPoint::GetBounds()
{
    // The default 24 px box just encloses the marker: radius 10 plus outline 2 on either side.
    return {position.x - size.x * 0.5f, position.y - size.y * 0.5f, size.x, size.y};
}

bool BossAnchorPoint::CanRotate() { return false; }

bool BossAnchorPoint::CanResize() { return false; }
