/*
 * Builds the view from named layers of zoom, rotation and shake, so that several effects can run
 * at once without overwriting each other. The setters only change layers; Step advances them,
 * combines their values, moves the position towards the target and writes the result to the view.
 * Layers with nothing more to add are removed on the way.
 */
#include "Miscellaneous/Camera/GameCamera.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Motion/Ease.h"
#include "Miscellaneous/Motion/MoveTowards.h"

namespace
{
// Advances a layer's tween unless it has finished, and reads its value. True when the layer is
// finished and back at neutral, so it can go.
bool AdvanceLayer(CameraLayer& layer, float dt, float neutral)
{
    if (layer.tween.elapsed < layer.tween.duration)
    {
        layer.tween.elapsed += dt;
    }
    layer.value = layer.tween.Value();
    // A layer that finishes at any value other than neutral stays and keeps its effect, as after a
    // zoom to 1.5.
    return layer.tween.elapsed >= layer.tween.duration && layer.value == neutral;
}
}

GameCamera::GameCamera(Vec2 size, float) : gameData(GetGameData()), baseSize(size)
{
    view.reset(sf::FloatRect(0.0f, 0.0f, size.x, size.y));
    view.setSize(size.x, size.y);
}

// Runs on rawDt from the game data; without game data the step is 0, so no time passes for the
// layers.
void GameCamera::Update() { Step(gameData ? gameData->rawDt : 0.0f); }

void GameCamera::Step(float dt)
{
    zoom = 1.0f;
    for (auto it = zoomLayers.begin(); it != zoomLayers.end();)
    {
        const bool done = AdvanceLayer(it->second, dt, 1.0f);
        // Zooms multiply, so 1 is neutral: layers at 0.5 and 1.2 give 0.6. The value is used
        // before the layer is erased.
        zoom *= it->second.value;
        it = done ? zoomLayers.erase(it) : std::next(it);
    }

    rotation = 0.0f;
    for (auto it = rotationLayers.begin(); it != rotationLayers.end();)
    {
        const bool done = AdvanceLayer(it->second, dt, 0.0f);
        // Rotations add up, so 0 is neutral here.
        rotation += it->second.value;
        it = done ? rotationLayers.erase(it) : std::next(it);
    }

    // A shake still counts in the update that uses up its time and goes in the next one.
    Vec2 amplitude;
    for (auto it = shakeLayers.begin(); it != shakeLayers.end();)
    {
        if (it->second.timeLeft > 0.0f)
        {
            // Amplitudes of shakes running together are summed, and one shared shake object turns
            // the sum into an offset.
            amplitude += it->second.amplitude;
            it->second.timeLeft -= dt;
            ++it;
        }
        else
        {
            it = shakeLayers.erase(it);
        }
    }
    if (shakeLayers.empty())
    {
        // Without this the last offset would remain in the view after the final shake has gone.
        shakeOffset = {};
    }
    else
    {
        shake.amplitude = amplitude;
        shakeOffset = shake.Update(dt);
    }

    // The speed grows with the distance, so the centre closes a fixed share of the gap each second.
    const float distance = (target - position).Length();
    position = MoveTowards(position, target, FollowRate * distance, dt);

    // The zoom scales the visible area, so 0.5 shows half the width and height and things look
    // twice as large.
    view.setSize(zoom * baseSize.x, zoom * baseSize.y);
    view.setRotation(rotation);
    // The shake is added to the view's centre only, so it never disturbs the followed position.
    const Vec2 centre = position + shakeOffset;
    view.setCenter(centre.x, centre.y);
}

CameraLayer& GameCamera::ZoomLayer(const std::string& layer)
{
    // An existing layer keeps its value and tween; only a new one is set to neutral. The returned
    // reference must not be kept across a Step, which may erase the layer.
    const auto [it, added] = zoomLayers.try_emplace(layer);
    if (added)
    {
        it->second = {1.0f, Tween(1.0f, 1.0f, 0.0f, EaseKind::CubicInOut, false, 0.0f)};
    }
    return it->second;
}

CameraLayer& GameCamera::RotationLayer(const std::string& layer)
{
    const auto [it, added] = rotationLayers.try_emplace(layer);
    if (added)
    {
        it->second = {0.0f, Tween(0.0f, 0.0f, 0.0f, EaseKind::CubicInOut, false, 0.0f)};
    }
    return it->second;
}

void GameCamera::SetZoom(const std::string& layer, float value)
{
    CameraLayer& zoomLayer = ZoomLayer(layer);
    zoomLayer.tween.elapsed = zoomLayer.tween.duration;
    zoomLayer.value = value;
}

void GameCamera::ZoomTo(const std::string& layer, float to, float duration, int ease)
{
    CameraLayer& zoomLayer = ZoomLayer(layer);
    // Starts from the layer's present value, so a zoom begun in the middle of another carries on
    // without a jump.
    zoomLayer.tween = Tween(zoomLayer.value, to, duration, ease, false, 0.0f);
}

void GameCamera::ZoomAndRotate(const std::string& layer, float duration, float kickZoom, float angle)
{
    // SetZoom must come first, since ZoomTo takes the value it leaves as the start of the way back
    // to 1.
    SetZoom(layer, kickZoom);
    ZoomTo(layer, 1.0f, duration, EaseKind::CubicOut);

    CameraLayer& rotationLayer = RotationLayer(layer);
    rotationLayer.value = angle;
    rotationLayer.tween = Tween(angle, 0.0f, duration, EaseKind::CubicOut, false, 0.0f);
}

void GameCamera::Shake(const std::string& layer, Vec2 amplitude, float duration)
{
    // A shake under a name already in use replaces the old one instead of adding to it. With a
    // duration of 0 or less, the next Step drops it unused.
    shakeLayers[layer] = {duration, amplitude};
}
