#pragma once

#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Motion/Ease.h"
#include "Miscellaneous/Motion/Oscillator.h"
#include "Miscellaneous/Motion/Tween.h"

#include <SFML/Graphics/View.hpp>

#include <map>
#include <string>

struct GameData;

// One named zoom factor or rotation angle (degrees), driven by its tween.
struct CameraLayer
{
    float value = 0.0f;
    Tween tween;
};

// One named shake: its amplitude (pixels) counts while time is left (seconds).
struct ShakeLayer
{
    float timeLeft = 0.0f;
    Vec2 amplitude;
};

// The view a scene's world is drawn through. It follows target smoothly and stacks named effects
// on top: zoom layers multiply, rotation layers add, shake layers add into one random jitter. A
// zoom or rotation layer goes away once its tween has brought it back to neutral (1 or 0), so
// independent effects ("Player", "TriggerBox", ...) overlap without knowing of each other.
// Owned by its scene (made with new, deleted by it); owners read and write target, position and
// view directly.
class GameCamera
{
public:
    GameData* gameData = nullptr;  ///< borrowed; its raw frame time drives Update
    Vec2 target;                   ///< pixels: where the owner wants the centre
    Vec2 position;                 ///< pixels: the smoothed centre
    std::map<std::string, CameraLayer> zoomLayers;
    float zoom = 1.0f;  ///< product of the zoom layers at the last update
    std::map<std::string, CameraLayer> rotationLayers;
    float rotation = 0.0f;  ///< degrees, sum of the rotation layers at the last update
    std::map<std::string, ShakeLayer> shakeLayers;
    /// A wander with a 0.01 s leg: each frame a fresh random offset within the summed amplitude.
    Oscillator shake{{0.0f, 0.0f}, {3.0f, 0.0f}, 0.01f, OscillatorKind::Wander, EaseKind::Linear};
    Vec2 shakeOffset;  ///< pixels, added to the view's centre
    sf::View view;
    Vec2 baseSize;  ///< pixels; the view's size is baseSize x zoom

    /// The view covers (0, 0, size) whatever initialZoom is (kept for the callers' sake). The raw
    /// frame time comes from the game's own context until an owner points gameData elsewhere.
    explicit GameCamera(Vec2 size, float initialZoom = 1.0f);

    /// One step with the raw frame time of gameData (real time, also during slow motion).
    void Update();
    /// One step of dt seconds: layers, shake, the follow, then the view.
    void Step(float dt);

    /// Jumps the layer to value and finishes its tween; the next update returns it to the tween's
    /// end (1 for a new layer, which then goes away), so this is the start of a ZoomTo made next.
    void SetZoom(const std::string& layer, float value);
    /// Eases the layer from its current value to `to` over duration seconds with an EaseKind.
    void ZoomTo(const std::string& layer, float to, float duration, int ease);
    /// A kick that springs back: zoom and rotation (degrees) at once, easing back to neutral over
    /// duration seconds.
    void ZoomAndRotate(const std::string& layer, float duration, float kickZoom, float angle);
    /// Starts or replaces the named shake: amplitude in pixels, for duration seconds.
    void Shake(const std::string& layer, Vec2 amplitude, float duration);

    /// How fast the centre closes on the target: this times the distance, in pixels per second.
    static constexpr float FollowRate = 5.0f;

private:
    CameraLayer& ZoomLayer(const std::string& layer);
    CameraLayer& RotationLayer(const std::string& layer);
};
