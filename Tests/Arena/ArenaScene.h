#pragma once

#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Scene.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <functional>
#include <string>
#include <vector>

class ArenaLift;
class BossManager;
class BossParent;
class DummyAttacker;
class DummyTarget;
class LimbSpawner;
class Player;
class SignalLamp;

// The stage of the combat pieces until levels load from files: a scene (test code only) that builds a
// named layout in code on entry, through a 1920x1080 game camera, and draws its colliders so they show.
// The layout comes from SKARN_ARENA_LAYOUT unless a test sets it first:
// - "combat": the floors, a fire emitter, a dummy target that bursts into the player's limbs when it
//   dies, and a dummy attacker driven by the arena keys (DummyAttacker); the camera stands still.
// - "movement": the player on a long floor between two walls, under a one-way platform, with a gap
//   down to a pit it can climb out of, and a slope up to a plateau.
// - "fight": the player, a ledge to grab, dummy targets of 25 and 100 health, an attacker that
//   swings on a timer, and a gauge that shows while the game runs slower than real time.
// - "turrets": the player between a floor turret on its left and a kamikaze drone on its right, out of
//   sight of both; further right a turret under a low ceiling, within a swing's reach, and past it
//   two on the faces of a hanging wall, too far to see a player at the ceiling turret.
// - "walkers": a red robot patrolling the far end of a floor (a wall on its right), a heavy robot
//   patrolling a shelf between its two ledges, and the player off the left of the screen, farther
//   from both than they see (800 px) until it walks in. The floor stands higher than elsewhere, over
//   the HUD's lower panels, and the camera is held on the frame, so world pixels are screen pixels.
//   The player's health does not drain: its vial drops only by what the robots take.
// - "mecha": a boss arena, a wide floor between two walls, with the player at its left end and the
//   mecha at its right, farther apart than the boss's bar shows (2500 px). The boss's manager is
//   linked as the spawner links it, and to a signal lamp in the middle (the object the fight
//   activates) and to a lift behind the boss (opened by its death). The camera follows the player
//   along the arena and is held on it vertically; the player's health does not drain.
// - "final": the final boss's arena, one screen wide between two walls, its final manager linked as
//   the spawner links it and to five anchors: two on the ground, one on each side wall and one in the
//   air. The boss starts on the right ground anchor, the player on the left; the camera is held on
//   the frame and the player's health does not drain. The boss's death ends the game: the credits
//   roll, then the menu.
// Where a layout has the player, the camera follows its camera point and KillKey takes its health.
class ArenaScene : public Scene
{
public:
    static constexpr const char* LayoutVariable = "SKARN_ARENA_LAYOUT";
    static constexpr const char* DefaultLayout = "combat";
    /// Takes the player's health; a key the player's own bindings leave free.
    static constexpr sf::Keyboard::Key KillKey = sf::Keyboard::X;

    // Where the layouts put things (world pixels, y down).
    static constexpr float FloorTop = 960.0f;
    static constexpr Vec2 MovementSpawn{500.0f, FloorTop};
    static constexpr float OneWayTop = 840.0f;  ///< the movement layout's one-way platform, over the spawn
    static constexpr float OneWayLeft = 300.0f;
    static constexpr float OneWayRight = 700.0f;
    static constexpr float GapLeft = 3400.0f;  ///< the hole in the movement layout's floor
    static constexpr float GapRight = 3700.0f;
    static constexpr float PitFloorTop = 1260.0f;
    static constexpr float SlopeLeft = 4500.0f;
    static constexpr float SlopeLength = 640.0f;  ///< along its top
    static constexpr float SlopeDegrees = 20.0f;  ///< rising to the right
    static constexpr Vec2 FightSpawn{400.0f, FloorTop};
    static constexpr float LedgeTop = 700.0f;  ///< the fight layout's ledge
    static constexpr float LedgeLeft = 1270.0f;
    static constexpr float LedgeRight = 1630.0f;
    static constexpr float SmallTargetHealth = 25.0f;
    static constexpr float BigTargetHealth = 100.0f;
    static constexpr float AttackerSwingInterval = 2.0f;  ///< seconds
    static constexpr Vec2 TurretsSpawn{1350.0f, FloorTop};
    static constexpr float FloorTurretX = 700.0f;      ///< more than a turret's sight left of the spawn
    static constexpr Vec2 DroneHome{2700.0f, 650.0f};  ///< more than a drone's sight right of the spawn
    static constexpr float CeilingTurretX = 3300.0f;   ///< under the low ceiling
    static constexpr float LowCeilingLeft = 3100.0f;
    static constexpr float LowCeilingRight = 3500.0f;
    static constexpr float LowCeilingBottom = 660.0f;  ///< the hanging turret's damage box reaches a swing
    static constexpr float HangingWallLeft = 4100.0f;  ///< turrets on both its faces
    static constexpr float HangingWallRight = 4180.0f;
    static constexpr float WalkersFloorTop = 800.0f;
    static constexpr Vec2 WalkersSpawn{-400.0f, WalkersFloorTop};  ///< off the left of the screen
    static constexpr float WalkersWallLeft = 1880.0f;              ///< the right wall's face
    static constexpr float ShelfTop = 520.0f;  ///< the heavy robot's shelf; the red one walks under it
    static constexpr float ShelfLeft = 600.0f;
    static constexpr float ShelfRight = 1000.0f;
    static constexpr float RedRobotStartX = 1760.0f;
    static constexpr float HeavyRobotStartX = 800.0f;
    static constexpr float BossFloorTop = 800.0f;  ///< the boss arenas: over the HUD's lower panels
    static constexpr float BossWallTop = 100.0f;
    static constexpr float MechaArenaRight = 3700.0f;  ///< the right wall's outer edge; the left one's is 0
    static constexpr float BossWallWidth = 80.0f;
    static constexpr Vec2 MechaSpawn{400.0f, BossFloorTop};
    static constexpr float MechaStartX = 3000.0f;  ///< farther from the spawn than the bar shows
    static constexpr float SignalLampX = 1800.0f;
    static constexpr float MechaLiftX = 3400.0f;
    static constexpr float FinalArenaLeft =
        300.0f;  ///< the left wall's outer edge, right of the HUD's vitals
    static constexpr Vec2 FinalSpawn{560.0f, BossFloorTop};
    // Anchor points: where the boss's body origin (its wheel's centre, 30 px over its feet) goes.
    static constexpr Vec2 LeftGroundAnchor{700.0f, BossFloorTop - 30.0f};
    static constexpr Vec2 RightGroundAnchor{1560.0f, BossFloorTop - 30.0f};
    static constexpr Vec2 LeftSideAnchor{470.0f, 500.0f};    ///< by the left wall, facing right
    static constexpr Vec2 RightSideAnchor{1750.0f, 500.0f};  ///< by the right wall, facing left
    static constexpr Vec2 AirAnchor{1110.0f, 260.0f};

    std::string layout;                 ///< empty: read from the environment on entry
    DummyTarget* target = nullptr;      ///< the scene's; null once it died ("fight": the small one)
    DummyTarget* bigTarget = nullptr;   ///< the scene's ("fight" only); null once it died
    DummyAttacker* attacker = nullptr;  ///< the scene's
    Player* player = nullptr;           ///< the scene's; null in layouts without one
    int deaths = 0;
    BossManager* bossManager = nullptr;  ///< the scene's; its boss field is the live boss, or null
    SignalLamp* lamp = nullptr;          ///< the scene's ("mecha")
    ArenaLift* lift = nullptr;           ///< the scene's ("mecha")
    LimbSpawner* limbSpawner = nullptr;  ///< owned while entered; the player's limbs, for death bursts
    /// Connected by whoever adds the death effects (the limb burst); runs after the arena's own part.
    std::function<void(DummyTarget&)> onTargetDied;

    explicit ArenaScene(GameData* data);

    void OnEnter() override;
    void Update(float dt) override;
    void OnExit() override;

    /// Builds a layout's actors into the entered scene; false (and nothing built) for an unknown name.
    bool BuildLayout(const std::string& name);
    /// The manager's boss while it lives; null without a manager or once the boss was removed.
    [[nodiscard]] BossParent* Boss() const;
    /// The names BuildLayout knows.
    [[nodiscard]] static std::vector<std::string> LayoutNames();

private:
    bool killHeld = false;
    /// The final layout keeps the player's health full (KillKey aside): the boss's hits would
    /// otherwise end a long test with a respawn, which takes the boss away (no spawn point makes it).
    bool keepPlayerAlive = false;

    void BuildCombatLayout();
    void BuildMovementLayout();
    void BuildFightLayout();
    void BuildTurretsLayout();
    void BuildWalkersLayout();
    void BuildMechaLayout();
    void BuildFinalLayout();
    /// Camera blockers all around the frame, so the camera stays on it whatever the player does.
    void HoldCameraOnFrame();
    /// Camera blockers all around the area (world pixels): the camera's view stays inside it.
    void HoldCameraOn(sf::FloatRect area);
    /// The boss placed as the spawner places one, its wheel on the floor at x, and linked to the
    /// manager both ways.
    void PlaceBoss(BossParent* boss, BossManager* manager, float x);
    /// Extra actors of a layout that come from other pieces (emitters and the like) go here.
    void BuildLayoutExtras(const std::string& name);
    /// The player's limbs, thrown up and out when a dummy dies.
    void BuildDeathBurst();
    void OnDummyDied(DummyTarget& dummy);
    /// The player at its spawn point, the camera on it from the start.
    void SpawnPlayer(Vec2 at);
    /// The kill key on its press, then the camera after the player's point.
    void UpdatePlayerPart();
};
