#pragma once

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Core/Array.h"
#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace sf
{
class RenderTarget;
}
struct GameData;
class AutoUi;
class BloodSplashSystem;
class CameraBlocker;
class GameCamera;
class ScreenFlash;

// Base of every screen. Built once at start-up and never destroyed during the run; entered and left
// on the scene-switch task, updated, fed events and drawn on the main thread while it is current.
// It owns its actors and widgets and deletes them on exit.
class Scene
{
public:
    static constexpr int BackLayer = -11;  ///< fixed backdrop
    static constexpr int FrontLayer = 5;
    static constexpr float BloodMaskBoundsDepth = -5.0f;
    static constexpr float BloodMaskDrawDepth = -9.0f;
    /// World pixels the blood mask spans at most: every pixel costs a texture and an image copy.
    static constexpr float MaxBloodMaskWidth = 12288.0f;
    static constexpr float MaxBloodMaskHeight = 3072.0f;

    bool parallaxEnabled = true;
    bool cameraBlockersEnabled = true;
    bool bloodMaskDirty = true;
    BloodSplashSystem* bloodSplash = nullptr;         ///< owned; made on entry, deleted on exit
    ScreenFlash* screenFlash = nullptr;               ///< owned; made on entry, deleted on exit
    Array<Actor*>* actors = nullptr;                  ///< owned, with the actors; null between exit and entry
    Array<AutoUi*>* ui = nullptr;                     ///< owned, with the widgets
    Array<CameraBlocker*>* cameraBlockers = nullptr;  ///< owned cache; the blockers are the actors'
    unsigned int nameCounter = 0;                     ///< suffix of the next actor name
    GameData* gameData = nullptr;                     ///< borrowed
    GameCamera* camera = nullptr;                     ///< made and deleted by the scenes that have one
    sf::FloatRect bloodMaskRect;                      ///< world pixels the last blood mask covered
    bool bloodMaskCut = false;                        ///< the last mask was cut down to its maximum size
    sf::FloatRect bloodMaskWhole;                     ///< world pixels the last mask was cut from
    bool bloodEnabled = false;
    bool sorted = false;  ///< actors are in draw order

    // Lifetime, update, events and the actor and widget lists (Scene.cpp)
    explicit Scene(GameData* data);
    /// Runs the base exit. Virtual: the manager deletes its scenes through this base.
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// On the switch task: arrays, a fresh physics world, the scene effects; restarts the naming.
    virtual void OnEnter();
    /// dt in seconds (scaled and clamped).
    virtual void Update(float dt);
    /// Hands key, mouse-button, mouse-move and text events to the On... handlers below.
    virtual void HandleEvent(const sf::Event& event);
    /// On the switch task: deletes actors, widgets and effects, resets the post shader, stops sounds,
    /// and last destroys the world its entry made (GameData::worldId becomes the null id).
    virtual void OnExit();
    virtual void OnKeyPressed(sf::Keyboard::Key key);
    virtual void OnKeyReleased(sf::Keyboard::Key key);
    virtual void OnMouseButtonPressed(sf::Event::MouseButtonEvent button);
    virtual void OnMouseButtonReleased(sf::Event::MouseButtonEvent button);
    virtual void OnMouseMoved(sf::Event::MouseMoveEvent move);
    virtual void OnTextEntered(sf::Uint32 character);  ///< UTF-32

    /// Called by the Actor constructor: appends and names the actor "<type>_<counter>".
    void AddActor(Actor* actor);
    /// Called by the Actor destructor: drops the first occurrence, if any, and marks the order stale.
    void RemoveActor(Actor* actor);
    /// Called by the AutoUi constructor: appends and names the widget "<type>_<count>".
    void AddUi(AutoUi* widget);

    /// Every non-null actor, in order.
    [[nodiscard]] Array<Actor*> GetActors() const;

    template <typename T>
    [[nodiscard]] Array<T*> GetActorsOfType() const
    {
        Array<T*> found;
        if (!actors)
        {
            return found;
        }
        for (Actor* actor : *actors)
        {
            if (T* typed = dynamic_cast<T*>(actor))
            {
                found.Add(typed);
            }
        }
        return found;
    }

    // Physics (ScenePhysics.cpp)
    /// One fixed 1/60 s step of GameData::worldId, then its contact events and then its sensor events
    /// handed to the actors of both shapes; nothing without a valid world.
    void StepPhysics();
    /// Unit vector along the dominant axis from a's body toward b's body (ties go to x, zero to +);
    /// physics axes, y up. (0, 0) when either shape is invalid.
    [[nodiscard]] static Vec2 AxisNormal(b2ShapeId a, b2ShapeId b);

    // Drawing (SceneDraw.cpp)
    /// Actors into the frame by layer with parallax; debug view and widgets into target.
    virtual void Draw(sf::RenderTarget& target);
    /// Stable sort by layer, then depth; only when the order went stale.
    void SortActorsByLayer();
    /// Rebuilds the blood layer's collision mask from the layer-0 actors when marked dirty and a
    /// blood layer exists (SceneBlood.cpp).
    void BuildBloodCollisionMask();
    /// World pixels the blood mask covers: the union of the actors that widen it, else the camera's
    /// view, else the frame at the origin. A union beyond the maximum size is cut down to it around
    /// the camera's centre (kept inside the union); cut, when given, tells whether that happened.
    [[nodiscard]] sf::FloatRect BloodMaskArea(bool* cut = nullptr, sf::FloatRect* whole = nullptr);
    /// The last mask was cut down and the camera's view has left it: it must follow the camera.
    [[nodiscard]] bool BloodMaskLeftBehind() const;
    /// Whether the actor takes part in the blood mask: not a drop, no excluded word in its type or
    /// scene name, layer 0 and depth at least minDepth (BloodMaskBoundsDepth widens the mask,
    /// BloodMaskDrawDepth is drawn into it). False without a blood layer.
    [[nodiscard]] bool IsInBloodMask(Actor* actor, float minDepth) const;
    /// How far a layer's view follows the camera: 0 fixed, 1 with the world, above 1 faster.
    /// The layer is clamped to [BackLayer, FrontLayer] first.
    [[nodiscard]] static float ParallaxFactor(int layer);
    /// The camera view with its top-left corner scaled by the layer's factor on the flagged axes.
    [[nodiscard]] static sf::View ParallaxView(const sf::View& cameraView, int layer, bool alongX,
                                               bool alongY);

    // Camera (SceneCamera.cpp)
    /// The centre pushed out of every active camera blocker the view at that centre overlaps.
    [[nodiscard]] Vec2 ApplyCameraBlockers(Vec2 centre);

private:
    /// Empties the sound lists (emitters, listeners, playing sounds) on exit.
    void ReleaseSounds();

    void CreatePhysicsWorld();
    void DestroyPhysicsWorld();
    void DispatchContactEvents(b2WorldId world);
    void DispatchSensorEvents(b2WorldId world);
    [[nodiscard]] bool HasActor(Actor* actor) const;

    void DrawPhysicsDebug(sf::RenderTarget& target);
    // The blood layer (SceneBlood.cpp): made on entry, its drops updated before the actors and swept
    // after the widgets, drawn under the player.
    void CreateBloodLayer();
    void ReleaseBloodLayer();
    void UpdateBloodDrops(float dt);
    void SweepBloodDrops();
    void DrawBloodLayer(sf::RenderTarget& frame);
    [[nodiscard]] bool IsBloodDrop(const Actor* actor) const;

    b2WorldId physicsWorld = b2_nullWorldId;  ///< owned: made by the last entry, destroyed by the exit
};
