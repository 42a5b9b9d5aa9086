#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Builds one level's records the way the editor captures them: "obj_<n>" and "hier_<n>" ids from
// counters starting at 1, every object in a top-level folder of the hierarchy, type ids that are the
// palette's display names, and the placed objects' properties in their declaration order.

/// A rectangle in level pixels, y down.
struct Box
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    [[nodiscard]] Vec2 Centre() const { return {(left + right) * 0.5f, (top + bottom) * 0.5f}; }
    [[nodiscard]] Vec2 Size() const { return {right - left, bottom - top}; }
};

/// The level sprite names of one theme: "<prefix> Floor", "<prefix> Wall" and so on.
struct Theme
{
    std::string prefix;

    [[nodiscard]] std::string Picture(const std::string& kind) const { return prefix + " " + kind; }
};

class LevelBook
{
public:
    /// A top-level folder row; returns its entry id.
    std::string Folder(const std::string& name);

    /// A new object with the next id, listed under folder. Display names must be unique in a level.
    ObjectSnapshot& Add(const std::string& folder, const std::string& typeId, const std::string& name,
                        Vec2 position, std::vector<PropertySnapshot> properties);

    /// The level with both counters just above the ids handed out.
    [[nodiscard]] LevelSnapshot Finish() const;

private:
    LevelSnapshot level;
    std::map<std::string, int> childCount;  ///< rows under each parent so far
    std::set<std::string> names;
};

// Property texts as the editor writes them.
[[nodiscard]] std::string FloatText(float value);
[[nodiscard]] std::string VectorText(Vec2 value);
[[nodiscard]] std::string BoolText(bool value);

// ---- Level objects ----

struct FloorOptions
{
    bool traversable = false;  ///< a one-way platform the player can drop through
    bool cornerLeft = false;
    bool cornerRight = false;
    bool canClimbCorner = true;
};

/// A "Floor Collider" (or a "Ground" when ground is set) filling box.
ObjectSnapshot& AddCollider(LevelBook& book, const std::string& folder, const std::string& name,
                            const Box& box, FloorOptions options = {}, bool ground = false);

/// A "Player Spawn" whose feet stand at feet.
ObjectSnapshot& AddPlayerSpawn(LevelBook& book, const std::string& folder, const std::string& name, Vec2 feet,
                               bool isDefault, bool active);

/// An "Enemy Spawn" of the given kind.
ObjectSnapshot& AddEnemySpawn(LevelBook& book, const std::string& folder, const std::string& name,
                              Vec2 position, int enemyType, int count = 1, float radius = 32.0f);

/// A "Lift" standing on a floor whose top is floorTop, centred on x; returns its object id.
std::string AddLift(LevelBook& book, const std::string& folder, const std::string& name, float x,
                    float floorTop, bool doorOnRight);

/// A looping "Audio Source" that starts with the level, drawn behind the level's solid blocks.
ObjectSnapshot& AddAmbience(LevelBook& book, const std::string& folder, const std::string& name,
                            Vec2 position, bool music, const std::string& audio, float volume, float falloff);

ObjectSnapshot& AddBossManager(LevelBook& book, const std::string& folder, const std::string& name,
                               Vec2 position, const std::string& liftId);
ObjectSnapshot& AddBossFinalManager(LevelBook& book, const std::string& folder, const std::string& name,
                                    Vec2 position, const std::vector<std::string>& anchorIds);

struct AnchorSides
{
    bool right = false;
    bool left = false;
    bool ground = false;
    bool air = false;
};
std::string AddBossAnchor(LevelBook& book, const std::string& folder, const std::string& name, Vec2 position,
                          AnchorSides sides);

// ---- Sprites ----

struct SpriteLook
{
    std::string texture;
    Vec2 position;
    int layer = 0;
    float z = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    bool repeatX = false;
    bool repeatY = false;
    bool followX = false;  ///< the tiling follows the camera along x
    bool followY = false;
    Vec2 repeatSize{1920.0f, 1080.0f};
    Vec2 scrollSpeed;
};

ObjectSnapshot& AddSprite(LevelBook& book, const std::string& folder, const std::string& name,
                          const SpriteLook& look);

/// A far backdrop tiling the whole view on a back layer, following the camera.
ObjectSnapshot& AddBackdrop(LevelBook& book, const std::string& folder, const std::string& name,
                            const std::string& texture, int layer, Vec2 scale, Vec2 scrollSpeed = {});

/// A band tiled along x that follows the camera sideways at a fixed height on a parallax layer.
ObjectSnapshot& AddBand(LevelBook& book, const std::string& folder, const std::string& name,
                        const std::string& texture, int layer, float y, float height, Vec2 scale);

/// A picture tiled along x over width, centred on centre (pipes, rails).
ObjectSnapshot& AddStrip(LevelBook& book, const std::string& folder, const std::string& name,
                         const std::string& texture, Vec2 centre, float width, float z);

/// A solid block drawn in the theme: wall picture tiled over the box, the floor strip along its top.
ObjectSnapshot& AddSolid(LevelBook& book, const std::string& geometry, const std::string& decor,
                         const Theme& theme, const std::string& name, const Box& box,
                         FloorOptions options = {}, bool ground = false, bool strip = true);

/// A thin one-way platform drawn with the theme's platform strip.
ObjectSnapshot& AddPlatform(LevelBook& book, const std::string& geometry, const std::string& decor,
                            const Theme& theme, const std::string& name, float left, float right, float top);

/// A prop picture standing on a floor (its bottom at floorTop), drawn behind the fighters.
ObjectSnapshot& AddProp(LevelBook& book, const std::string& folder, const std::string& name,
                        const std::string& texture, Vec2 pictureSize, float x, float floorTop,
                        float z = -4.0f);

// ---- Level objects that act ----

struct TriggerOptions
{
    std::string linkedId;  ///< an interactable the trigger activates
    bool transition = false;
    Vec2 desiredPosition;  ///< where the transition puts the player
    bool goToLastLevel = false;
};

/// An invisible "Trigger Box" filling box.
ObjectSnapshot& AddTriggerBox(LevelBook& book, const std::string& folder, const std::string& name,
                              const Box& box, const TriggerOptions& options);

/// A "Kill Zone" filling box: whatever falls into it dies.
ObjectSnapshot& AddKillZone(LevelBook& book, const std::string& folder, const std::string& name,
                            const Box& box);

/// A "Lever" whose base stands on a floor whose top is floorTop, centred on x; returns its object id.
std::string AddLever(LevelBook& book, const std::string& folder, const std::string& name, float x,
                     float floorTop, const std::string& linkedId);

/// A "Door" standing on a floor whose top is floorTop, centred on x.
ObjectSnapshot& AddDoor(LevelBook& book, const std::string& folder, const std::string& name, float x,
                        float floorTop, bool open);

struct RopeLook
{
    int type = 0;  ///< a rope type value, 0 .. 4
    int length = 8;
    int extraLinks = 0;
    bool secondAnchor = false;
    Vec2 secondAnchorPos;
};

/// A "Rope" hanging from top (and strung to the second anchor when it has one).
ObjectSnapshot& AddRope(LevelBook& book, const std::string& folder, const std::string& name, Vec2 top,
                        const RopeLook& look);

// ---- Decorations ----

/// A "LCD Panel" departure board whose top-left corner is at corner, its 660 x 440 picture scaled.
ObjectSnapshot& AddDepartureBoard(LevelBook& book, const std::string& folder, const std::string& name,
                                  Vec2 corner, float scale, float z = -4.0f);

/// A "TV Screen" whose top-left corner is at corner, its 660 x 660 picture scaled.
ObjectSnapshot& AddTvScreen(LevelBook& book, const std::string& folder, const std::string& name, Vec2 corner,
                            float scale, float z = -4.0f);

/// An "Energy Cuve": the lab wall with its ring running along the circuit, centred on centre.
ObjectSnapshot& AddEnergyRing(LevelBook& book, const std::string& folder, const std::string& name,
                              Vec2 centre, float scale, float speed, float z = -4.0f);

/// A "Camera Blocker" filling box, pushing the view out along x, y or both.
ObjectSnapshot& AddCameraBlocker(LevelBook& book, const std::string& folder, const std::string& name,
                                 const Box& box, bool blockX, bool blockY);

/// How much of the outer rock the view may show at a level's ends, in pixels.
inline constexpr float ViewMargin = 500.0f;

/// Blockers on both sides of the level and under it, so the view never shows past the rock that
/// closes it: the view keeps at most margin pixels beyond the sides of inside (the walls' inner faces
/// and the top of the rock's reach) and nothing below its bottom.
void AddLevelBounds(LevelBook& book, const std::string& folder, const Box& inside, float margin);
