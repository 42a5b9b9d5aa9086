#pragma once

#include "Miscellaneous/Scene.h"

#include <functional>
#include <string>
#include <vector>

class DummyAttacker;
class DummyTarget;
class LimbSpawner;

// The stage of the combat pieces until levels load from files: a scene (test code only) that builds a
// named layout in code on entry, through a 1920x1080 game camera, and draws its colliders so they show.
// The layout comes from SKARN_ARENA_LAYOUT unless a test sets it first; "combat" is the floors, a fire
// emitter, a dummy target that bursts into the player's limbs when it dies, and a dummy attacker
// driven by the arena keys (DummyAttacker).
class ArenaScene : public Scene
{
public:
    static constexpr const char* LayoutVariable = "SKARN_ARENA_LAYOUT";
    static constexpr const char* DefaultLayout = "combat";

    std::string layout;                 ///< empty: read from the environment on entry
    DummyTarget* target = nullptr;      ///< the scene's; null once it died
    DummyAttacker* attacker = nullptr;  ///< the scene's
    int deaths = 0;
    LimbSpawner* limbSpawner = nullptr;  ///< owned while entered; the player's limbs, for death bursts
    /// Connected by whoever adds the death effects (the limb burst); runs after the arena's own part.
    std::function<void(DummyTarget&)> onTargetDied;

    explicit ArenaScene(GameData* data);

    void OnEnter() override;
    void Update(float dt) override;
    void OnExit() override;

    /// Builds a layout's actors into the entered scene; false (and nothing built) for an unknown name.
    bool BuildLayout(const std::string& name);
    /// The names BuildLayout knows.
    [[nodiscard]] static std::vector<std::string> LayoutNames();

private:
    void BuildCombatLayout();
    /// Extra actors of a layout that come from other pieces (emitters and the like) go here.
    void BuildLayoutExtras(const std::string& name);
    void OnDummyDied(DummyTarget& dummy);
};
