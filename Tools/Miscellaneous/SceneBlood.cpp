#include "Miscellaneous/Scene.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <vector>

// The scene's side of the blood layer: making and deleting it, its two passes in the update, its
// place in the drawing and the collision mask drawn from the level's layer-0 actors.

namespace
{
sf::FloatRect Union(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

/// [start, start + length) of at most maxLength within [low, low + length], centred on centre as far
/// as that range allows.
void CutAround(float& start, float& length, float maxLength, float centre)
{
    if (length <= maxLength)
    {
        return;
    }
    const float low = start;
    start = std::clamp(centre - maxLength * 0.5f, low, low + length - maxLength);
    length = maxLength;
}
}

void Scene::CreateBloodLayer() { bloodSplash = new BloodSplashSystem(gameData); }

void Scene::ReleaseBloodLayer()
{
    delete bloodSplash;
    bloodSplash = nullptr;
}

void Scene::UpdateBloodDrops(float dt)
{
    if (bloodSplash)
    {
        bloodSplash->BeginFrame(dt);
    }
}

void Scene::SweepBloodDrops()
{
    if (bloodSplash)
    {
        bloodSplash->Update();
    }
}

void Scene::DrawBloodLayer(sf::RenderTarget& frame)
{
    if (bloodEnabled && camera && bloodSplash)
    {
        bloodSplash->Draw(frame, camera->view);
    }
}

bool Scene::IsBloodDrop(const Actor* actor) const { return dynamic_cast<const Blood*>(actor) != nullptr; }

sf::FloatRect Scene::BloodMaskArea(bool* cut, sf::FloatRect* whole)
{
    if (cut)
    {
        *cut = false;
    }
    bool found = false;
    sf::FloatRect area;
    for (size_t i = 0; actors && i < actors->count; ++i)
    {
        Actor* actor = actors->items[i];
        if (IsInBloodMask(actor, BloodMaskBoundsDepth))
        {
            area = found ? Union(area, actor->GetBounds()) : actor->GetBounds();
            found = true;
        }
    }
    if (found)
    {
        if (whole)
        {
            *whole = area;
        }
        if (area.width <= MaxBloodMaskWidth && area.height <= MaxBloodMaskHeight)
        {
            return area;
        }
        // A very wide level would need a mask of hundreds of megabytes: only the part around the
        // camera, moved along when the camera leaves it.
        const sf::Vector2f centre =
            camera ? camera->view.getCenter()
                   : sf::Vector2f(area.left + area.width * 0.5f, area.top + area.height * 0.5f);
        CutAround(area.left, area.width, MaxBloodMaskWidth, centre.x);
        CutAround(area.top, area.height, MaxBloodMaskHeight, centre.y);
        if (cut)
        {
            *cut = true;
        }
        return area;
    }
    if (camera)
    {
        const sf::Vector2f size = camera->view.getSize();
        return {camera->view.getCenter() - size * 0.5f, size};
    }
    return {0.0f, 0.0f, static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)};
}

bool Scene::IsInBloodMask(Actor* actor, float minDepth) const
{
    return bloodSplash && actor && !IsBloodDrop(actor) && std::min(actor->layer, FrontLayer) == 0 &&
           actor->depth >= minDepth && !bloodSplash->IsExcludedName(actor->GetTypeName()) &&
           !bloodSplash->IsExcludedName(actor->name);
}

bool Scene::BloodMaskLeftBehind() const
{
    if (!bloodMaskCut || !camera)
    {
        return false;
    }
    const sf::Vector2f size = camera->view.getSize();
    const sf::FloatRect view(camera->view.getCenter() - size * 0.5f, size);
    // Only the level's part of the view counts: a view reaching past the level's edge would
    // otherwise rebuild the mask on every frame.
    sf::FloatRect seen;
    if (!view.intersects(bloodMaskWhole, seen))
    {
        return false;
    }
    const sf::FloatRect& mask = bloodMaskRect;
    return seen.left < mask.left || seen.top < mask.top || seen.left + seen.width > mask.left + mask.width ||
           seen.top + seen.height > mask.top + mask.height;
}

void Scene::BuildBloodCollisionMask()
{
    if (BloodMaskLeftBehind())
    {
        bloodMaskDirty = true;
    }
    if (!bloodSplash || !bloodMaskDirty || !actors)
    {
        return;
    }
    bloodMaskRect = BloodMaskArea(&bloodMaskCut, &bloodMaskWhole);
    const std::vector<sf::IntRect> parts =
        bloodSplash->BeginMask(bloodMaskRect, BloodSplashSystem::GpuMaskSide());
    for (size_t part = 0; part < parts.size(); ++part)
    {
        if (sf::RenderTarget* target = bloodSplash->InitMaskShader(part))
        {
            for (size_t i = 0; i < actors->count; ++i)
            {
                Actor* actor = actors->items[i];
                if (IsInBloodMask(actor, BloodMaskDrawDepth))
                {
                    actor->Draw(*target);
                }
            }
        }
        bloodSplash->BuildCollisionMask(part);
    }
    bloodMaskDirty = false;
}
