/*
 * Turns positions and sizes into the object records, property texts and hierarchy rows of a
 * LevelSnapshot. Every object passes through LevelBook::Add, which gives it an id, checks its name
 * and files it under a folder; the helpers work out the geometry and spell the property keys.
 * Picture helpers fill a SpriteLook and go through AddSprite, while solids and platforms pair such
 * pictures with a collider. Links are made by id, so a linked object has to be added before the
 * one that names it. Finish hands out the result.
 */
#include "LevelBook.h"

#include "Miscellaneous/Assets/DoorLeverAssetPaths.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/LevelEditor/Actors/Interactable/Lift.h"
#include "States/LevelEditor/Actors/Interactable/Rope.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <stdexcept>
#include <utility>

namespace
{
constexpr int FloorStripHeight = 64;       // pixels of the theme's floor picture
constexpr int PlatformStripHeight = 48;    // pixels of the theme's platform picture
constexpr float LiftFloorOffset = 265.0f;  // from the lift's position down to the top of its floor
constexpr float LeverFloorOffset = DoorLeverAssetPaths::BaseHeight * 0.5f;  // the base is centred on it
constexpr float DoorScale = 2.0f;  // a door as tall as the player's reach
// The door's size and its "Sprite Size" property both come from DoorScale, so the box and the
// picture grow together.
constexpr float DoorWidth = DoorLeverAssetPaths::DoorFrameWidth * DoorScale;
constexpr float DoorHeight = DoorLeverAssetPaths::DoorHeight * DoorScale;

// Uses the current number and then advances it: a counter at 7 gives "hier_7" and is left at 8.
// The counters live in the level itself, so the finished snapshot carries the next free numbers.
std::string NextId(const char* prefix, int& counter) { return prefix + std::to_string(counter++); }
}

std::string FloatText(float value) { return FormatFloat(value, 6); }

// Two numbers joined by a bare comma, with no space.
std::string VectorText(Vec2 value) { return FloatText(value.x) + "," + FloatText(value.y); }

std::string BoolText(bool value) { return value ? "1" : "0"; }

// Adds a top-level row, counted under the empty parent key, and returns its id for use as the
// folder argument of the helpers. Folder names are not entered in the set of object names, so a
// folder may share its name with an object.
std::string LevelBook::Folder(const std::string& name)
{
    HierarchyEntry entry;
    entry.id = NextId("hier_", level.nextHierarchyEntryId);
    entry.type = HierarchyEntryType::Folder;
    entry.name = name;
    entry.sortIndex = childCount[""]++;
    level.hierarchyEntries.push_back(entry);
    return entry.id;
}

// Stores one object and the hierarchy row that shows it, tied together by the object's id. The
// returned reference points into level.objects, which the next call extends, so finish changing
// the object first and keep only its id for later.
ObjectSnapshot& LevelBook::Add(const std::string& folder, const std::string& typeId, const std::string& name,
                               Vec2 position, std::vector<PropertySnapshot> properties)
{
    // Checked before anything else changes: a repeated name throws without using up an id or
    // leaving a row that has no object.
    if (!names.insert(name).second)
    {
        throw std::logic_error("two objects named " + name);
    }
    ObjectSnapshot object;
    object.objectId = NextId("obj_", level.nextEditorObjectId);
    object.typeId = typeId;
    object.displayName = name;
    object.transform.position = position;
    object.properties = std::move(properties);

    HierarchyEntry row;
    row.id = NextId("hier_", level.nextHierarchyEntryId);
    row.name = name;
    row.parentId = folder;
    row.actorObjectId = object.objectId;
    // Each folder counts its own children, so rows keep the order of the calls within their
    // folder.
    row.sortIndex = childCount[folder]++;
    level.hierarchyEntries.push_back(row);

    // Moved only now, after the row has copied the object's id.
    level.objects.push_back(std::move(object));
    return level.objects.back();
}

// Returns a copy and leaves the book as it was, so more can be added and Finish called again.
LevelSnapshot LevelBook::Finish() const { return level; }

// Both collider types share one property list, and ground only picks the type name. The box is
// stored by its centre and size.
ObjectSnapshot& AddCollider(LevelBook& book, const std::string& folder, const std::string& name,
                            const Box& box, FloorOptions options, bool ground)
{
    ObjectSnapshot& object = book.Add(folder, ground ? "Ground" : "Floor Collider", name, box.Centre(),
                                      {{"Position", VectorText(box.Centre())},
                                       {"Size", VectorText(box.Size())},
                                       {"Rotation", FloatText(0.0f)},
                                       {"Traversable", BoolText(options.traversable)},
                                       {"Corner Left Enabled", BoolText(options.cornerLeft)},
                                       {"Corner Right Enabled", BoolText(options.cornerRight)},
                                       {"Can Climb Corner", BoolText(options.canClimbCorner)}});
    // The size is kept twice, as property text and in the transform, and the two must agree.
    object.transform.size = box.Size();
    return object;
}

// The feet point is stored as it is, with no offset, so a caller who wants the player to start
// above the floor subtracts the gap first.
ObjectSnapshot& AddPlayerSpawn(LevelBook& book, const std::string& folder, const std::string& name, Vec2 feet,
                               bool isDefault, bool active)
{
    return book.Add(folder, "Player Spawn", name, feet,
                    {{"Position", VectorText(feet)},
                     {"Default Spawn", BoolText(isDefault)},
                     {"Active Spawn", BoolText(active)}});
}

// The position is not fitted to a floor: the caller supplies the height. The enemy type is written
// as a plain number and is not checked here.
ObjectSnapshot& AddEnemySpawn(LevelBook& book, const std::string& folder, const std::string& name,
                              Vec2 position, int enemyType, int count, float radius)
{
    return book.Add(folder, "Enemy Spawn", name, position,
                    {{"Position", VectorText(position)},
                     {"Spawn Radius", FloatText(radius)},
                     {"Spawn Count", std::to_string(count)},
                     {"Enemy Type", std::to_string(enemyType)}});
}

// Takes the floor's height and works back to the lift's own position: a floor at 1000 puts the
// lift at y 735. Returns the id, which AddBossManager takes as its lift.
std::string AddLift(LevelBook& book, const std::string& folder, const std::string& name, float x,
                    float floorTop, bool doorOnRight)
{
    const Vec2 position{x, floorTop - LiftFloorOffset};
    return book
        .Add(folder, "Lift", name, position,
             {{"Position", VectorText(position)},
              {"Door in rightside", BoolText(doorOnRight)},
              {"Anim Time", FloatText(Lift::DefaultAnimTime)}})
        .objectId;
}

// The source loops and plays from the start, with the separate "Play" property off. Its position
// goes only into the transform, unlike the spawns, which also write it as a property.
ObjectSnapshot& AddAmbience(LevelBook& book, const std::string& folder, const std::string& name,
                            Vec2 position, bool music, const std::string& audio, float volume, float falloff)
{
    ObjectSnapshot& object = book.Add(folder, "Audio Source", name, position,
                                      {{"Audio Type", music ? "Music" : "Sound"},
                                       {"Audio", audio},
                                       {"Volume", FloatText(volume)},
                                       {"Falloff", FloatText(falloff)},
                                       {"Loop", BoolText(true)},
                                       {"Play On Start", BoolText(true)},
                                       {"Play", BoolText(false)}});
    // Its icon shows in the game too: sources sit inside the rock, drawn behind its picture.
    object.transform.z = -4.0f;
    return object;
}

// Takes the id of a lift that is already in the book, or an empty text for a fight without one.
ObjectSnapshot& AddBossManager(LevelBook& book, const std::string& folder, const std::string& name,
                               Vec2 position, const std::string& liftId)
{
    ObjectSnapshot& object = book.Add(folder, "Boss Manager", name, position,
                                      {{"Position", VectorText(position)},
                                       {"Required Door", ""},
                                       {"Lift Required", liftId},
                                       {"Boss Dead", BoolText(false)}});
    // A link is recorded twice, in the property and in the list of referenced ids. An empty id
    // stays out of the list, which then names only real objects.
    if (!liftId.empty())
    {
        object.referencedObjectIds.push_back(liftId);
    }
    return object;
}

// Writes one numbered property for each of the AnchorCount slots, however many ids are given. With
// two ids, slots 0 and 1 are filled and the rest stay empty; ids beyond the last slot are ignored.
ObjectSnapshot& AddBossFinalManager(LevelBook& book, const std::string& folder, const std::string& name,
                                    Vec2 position, const std::vector<std::string>& anchorIds)
{
    std::vector<PropertySnapshot> properties{{"Position", VectorText(position)},
                                             {"Required Door", ""},
                                             {"Lift Required", ""},
                                             {"Boss Dead", BoolText(false)}};
    std::vector<std::string> referenced;
    for (int i = 0; i < BossFinalManager::AnchorCount; ++i)
    {
        // The size test comes before the index, so a short list is never read past its end.
        const std::string id =
            static_cast<size_t>(i) < anchorIds.size() ? anchorIds[static_cast<size_t>(i)] : "";
        // The slot number is part of the key, as in "0ancor Required", so the order of the ids
        // matters. The spelling is part of the key too.
        properties.push_back({std::to_string(i) + "ancor Required", id});
        if (!id.empty())
        {
            referenced.push_back(id);
        }
    }
    // The properties are moved into the book here and must not be used afterwards, which is why
    // every slot is filled in first.
    ObjectSnapshot& object = book.Add(folder, "Boss Final Manager", name, position, std::move(properties));
    object.referencedObjectIds = referenced;
    return object;
}

// Returns the id rather than the object, so that callers can collect the anchors in slot order for
// AddBossFinalManager.
std::string AddBossAnchor(LevelBook& book, const std::string& folder, const std::string& name, Vec2 position,
                          AnchorSides sides)
{
    return book
        .Add(folder, "Boss Anchor Point", name, position,
             {{"Position", VectorText(position)},
              {"Accroche Droite", BoolText(sides.right)},
              {"Accroche Gauche", BoolText(sides.left)},
              {"Accroche Sol", BoolText(sides.ground)},
              {"Accroche Air", BoolText(sides.air)}})
        .objectId;
}

// The common end of all the picture helpers. The origin of one half in each axis makes
// look.position the picture's centre, and the helpers that align an edge rely on that.
ObjectSnapshot& AddSprite(LevelBook& book, const std::string& folder, const std::string& name,
                          const SpriteLook& look)
{
    ObjectSnapshot& object = book.Add(folder, "Sprite", name, look.position,
                                      {{"Scale", VectorText(look.scale)},
                                       {"Origin", VectorText({0.5f, 0.5f})},
                                       {"Shadow", "0"},
                                       {"Repeat X", BoolText(look.repeatX)},
                                       {"Repeat Y", BoolText(look.repeatY)},
                                       {"Repeat X Follow Camera", BoolText(look.followX)},
                                       {"Repeat Y Follow Camera", BoolText(look.followY)},
                                       {"Repeat Size", VectorText(look.repeatSize)},
                                       {"Repeat Scroll Speed", VectorText(look.scrollSpeed)},
                                       {"Texture", look.texture},
                                       {"Shader Enabled", BoolText(false)},
                                       {"Rotation Velocity", FloatText(0.0f)}});
    // Position, layer and z travel in the transform and have no property of their own here.
    object.transform.layer = look.layer;
    object.transform.z = look.z;
    return object;
}

// Repeats and follows the camera in both axes, so it needs no position of its own. The texture's
// scale and scroll speed are the caller's choice.
ObjectSnapshot& AddBackdrop(LevelBook& book, const std::string& folder, const std::string& name,
                            const std::string& texture, int layer, Vec2 scale, Vec2 scrollSpeed)
{
    SpriteLook look;
    look.texture = texture;
    look.layer = layer;
    look.scale = scale;
    look.repeatX = true;
    look.repeatY = true;
    look.followX = true;
    look.followY = true;
    // Wider than the frame so a zoomed-out camera still sees no edge.
    look.repeatSize = {3840.0f, 2160.0f};
    look.scrollSpeed = scrollSpeed;
    return AddSprite(book, folder, name, look);
}

// Follows the camera sideways only, so the band stays at its height in the level. y is its middle:
// at y 500 with a height of 200 it covers 400 to 600.
ObjectSnapshot& AddBand(LevelBook& book, const std::string& folder, const std::string& name,
                        const std::string& texture, int layer, float y, float height, Vec2 scale)
{
    SpriteLook look;
    look.texture = texture;
    look.layer = layer;
    look.position = {0.0f, y};
    look.scale = scale;
    look.repeatX = true;
    look.repeatY = true;
    look.followX = true;
    look.repeatSize = {3840.0f, height};
    return AddSprite(book, folder, name, look);
}

// A row of pictures fixed in the level and repeated sideways only. The width is spread evenly
// around the centre, and the height is 48 pixels whatever the texture.
ObjectSnapshot& AddStrip(LevelBook& book, const std::string& folder, const std::string& name,
                         const std::string& texture, Vec2 centre, float width, float z)
{
    SpriteLook look;
    look.texture = texture;
    look.position = centre;
    look.z = z;
    look.repeatX = true;
    look.repeatSize = {width, 48.0f};
    return AddSprite(book, folder, name, look);
}

// Adds two or three objects: the fill, the optional top strip and the collider. "Hall floor" also
// takes the names "Hall floor fill" and "Hall floor top", so these must be free as well. Pictures
// go to the decor folder and the collider to geometry.
ObjectSnapshot& AddSolid(LevelBook& book, const std::string& geometry, const std::string& decor,
                         const Theme& theme, const std::string& name, const Box& box, FloorOptions options,
                         bool ground, bool strip)
{
    SpriteLook fill;
    fill.texture = theme.Picture("Wall");
    fill.position = box.Centre();
    // Behind the top strip at -2 and in front of the sound icons at -4, which the fill has to
    // cover.
    fill.z = -3.0f;
    fill.repeatX = true;
    fill.repeatY = true;
    fill.repeatSize = box.Size();
    AddSprite(book, decor, name + " fill", fill);
    if (strip)
    {
        SpriteLook top;
        top.texture = theme.Picture("Floor");
        // Half the strip's height is added because the position is a centre: a box top at 1000
        // gives 1032, and the strip covers 1000 to 1064, inside the solid.
        top.position = {box.Centre().x, box.top + FloorStripHeight * 0.5f};
        top.z = -2.0f;
        top.repeatX = true;
        top.repeatSize = {box.right - box.left, static_cast<float>(FloorStripHeight)};
        AddSprite(book, decor, name + " top", top);
    }
    // Added last, so the returned reference is to the newest object and not to one stored before
    // further additions.
    return AddCollider(book, geometry, name, box, options, ground);
}

// Builds a thin ledge from its left and right ends and the height of its top. It adds two objects,
// the strip picture and the collider that is returned.
ObjectSnapshot& AddPlatform(LevelBook& book, const std::string& geometry, const std::string& decor,
                            const Theme& theme, const std::string& name, float left, float right, float top)
{
    SpriteLook strip;
    strip.texture = theme.Picture("Platform");
    // Lines up the picture's upper edge with the collider's: a top of 850 puts the centre at 874.
    strip.position = {(left + right) * 0.5f, top + PlatformStripHeight * 0.5f};
    strip.z = -2.0f;
    strip.repeatX = true;
    strip.repeatSize = {right - left, static_cast<float>(PlatformStripHeight)};
    AddSprite(book, decor, name + " strip", strip);
    FloorOptions options;
    options.traversable = true;
    // The collider is 40 pixels deep and the picture 48, so the picture's lowest 8 pixels have no
    // collision behind them.
    return AddCollider(book, geometry, name, {left, top, right, top + 40.0f}, options);
}

// Stands a picture on a floor. pictureSize only serves to raise the centre by half the height and
// does not scale anything, so it must match the texture's real size. A lamp 320 pixels tall on a
// floor at 1000 is centred at 840.
ObjectSnapshot& AddProp(LevelBook& book, const std::string& folder, const std::string& name,
                        const std::string& texture, Vec2 pictureSize, float x, float floorTop, float z)
{
    SpriteLook look;
    look.texture = texture;
    look.position = {x, floorTop - pictureSize.y * 0.5f};
    look.z = z;
    return AddSprite(book, folder, name, look);
}

namespace
{
// Trigger boxes and kill zones share this record and differ only in their type name and options.
// The camera zoom and its duration are always written as 1.
ObjectSnapshot& AddTriggerRecord(LevelBook& book, const std::string& folder, const std::string& typeId,
                                 const std::string& name, const Box& box, const TriggerOptions& options)
{
    ObjectSnapshot& object = book.Add(folder, typeId, name, box.Centre(),
                                      {{"Position", VectorText(box.Centre())},
                                       {"Size", VectorText(box.Size())},
                                       {"Rotation", FloatText(0.0f)},
                                       {"Linked Object", options.linkedId},
                                       {"Transition", BoolText(options.transition)},
                                       {"Desired Position", VectorText(options.desiredPosition)},
                                       {"Camera Zoom", FloatText(1.0f)},
                                       {"Camera Zoom Duration", FloatText(1.0f)},
                                       {"Go to last Level", BoolText(options.goToLastLevel)}});
    object.transform.size = box.Size();
    // As with the boss manager, only a real id joins the references, while the property is written
    // either way.
    if (!options.linkedId.empty())
    {
        object.referencedObjectIds.push_back(options.linkedId);
    }
    return object;
}
}

ObjectSnapshot& AddTriggerBox(LevelBook& book, const std::string& folder, const std::string& name,
                              const Box& box, const TriggerOptions& options)
{
    return AddTriggerRecord(book, folder, "Trigger Box", name, box, options);
}

// Passes default options, so the record still has the full property list of a trigger box.
ObjectSnapshot& AddKillZone(LevelBook& book, const std::string& folder, const std::string& name,
                            const Box& box)
{
    return AddTriggerRecord(book, folder, "Kill Zone", name, box, {});
}

// Takes the floor's height and returns the lever's id. The linked object must already be in the
// book, because its id is needed here; an empty id gives a lever without a link.
std::string AddLever(LevelBook& book, const std::string& folder, const std::string& name, float x,
                     float floorTop, const std::string& linkedId)
{
    // The handle's pivot hangs below the position; the base sits on the floor under it.
    const Vec2 position{x, floorTop - LeverFloorOffset};
    const Vec2 leverSize{16.0f, 48.0f};
    ObjectSnapshot& object = book.Add(folder, "Lever", name, position,
                                      {{"Position", VectorText(position)},
                                       {"Size", VectorText(leverSize)},
                                       {"Rotation", FloatText(0.0f)},
                                       {"Rotation Speed", FloatText(360.0f)},
                                       {"Interaction Radius", FloatText(64.0f)},
                                       {"Is Activated", BoolText(false)},
                                       {"Sprite Size", VectorText({1.0f, 1.0f})},
                                       {"Linked object", linkedId}});
    object.transform.size = leverSize;
    // In front of the wall fills at -3 and the strips at -2, which would otherwise cover the
    // lever.
    object.transform.z = -1.0f;
    if (!linkedId.empty())
    {
        object.referencedObjectIds.push_back(linkedId);
    }
    // Returned by value, so the id stays usable however many objects are added later.
    return object.objectId;
}

// x is the middle of the door and floorTop the line it stands on. The open flag is stored as "Is
// Activated", and the position is the same for an open and a closed door.
ObjectSnapshot& AddDoor(LevelBook& book, const std::string& folder, const std::string& name, float x,
                        float floorTop, bool open)
{
    const Vec2 size{DoorWidth, DoorHeight};
    // Raised by half its height, so that the door's lower edge meets the floor.
    const Vec2 position{x, floorTop - size.y * 0.5f};
    ObjectSnapshot& object = book.Add(folder, "Door", name, position,
                                      {{"Position", VectorText(position)},
                                       {"Size", VectorText(size)},
                                       {"Rotation", FloatText(0.0f)},
                                       {"Move Speed", FloatText(128.0f)},
                                       {"Is Activated", BoolText(open)},
                                       {"Has Collider", BoolText(true)},
                                       {"Sprite Size", VectorText({DoorScale, DoorScale})}});
    object.transform.size = size;
    object.transform.z = -1.0f;
    return object;
}

namespace
{
// Shared by the board, the screen and the ring, whose records differ in one property: third is
// that property's key and value its number.
ObjectSnapshot& AddDecoration(LevelBook& book, const std::string& folder, const std::string& typeId,
                              const std::string& name, Vec2 position, Vec2 pictureSize, float scale,
                              const char* third, float value, float z)
{
    ObjectSnapshot& object = book.Add(folder, typeId, name, position,
                                      {{"Position", VectorText(position)},
                                       {"Scale", VectorText({scale, scale})},
                                       {third, FloatText(value)}});
    // The stored size is already scaled: a 660x440 picture at scale 0.5 gives 330x220.
    object.transform.size = pictureSize * scale;
    object.transform.z = z;
    return object;
}
}

// The point is given as a corner here and for the TV screen, but as a centre for the energy ring.
// AddDecoration stores each one unchanged, so nothing converts between the two.
ObjectSnapshot& AddDepartureBoard(LevelBook& book, const std::string& folder, const std::string& name,
                                  Vec2 corner, float scale, float z)
{
    return AddDecoration(book, folder, "LCD Panel", name, corner, {660.0f, 440.0f}, scale, "Exposure", 15.0f,
                         z);
}

ObjectSnapshot& AddTvScreen(LevelBook& book, const std::string& folder, const std::string& name, Vec2 corner,
                            float scale, float z)
{
    return AddDecoration(book, folder, "TV Screen", name, corner, {660.0f, 660.0f}, scale, "Exposure", 15.0f,
                         z);
}

ObjectSnapshot& AddEnergyRing(LevelBook& book, const std::string& folder, const std::string& name,
                              Vec2 centre, float scale, float speed, float z)
{
    return AddDecoration(book, folder, "Energy Cuve", name, centre, {1280.0f, 720.0f}, scale, "Speed", speed,
                         z);
}

// look.type is used directly as an index into Rope::Presets, so it must be a valid one. Length,
// extra links and the second anchor come from the look; the second anchor's position is written
// even when that anchor is off.
ObjectSnapshot& AddRope(LevelBook& book, const std::string& folder, const std::string& name, Vec2 top,
                        const RopeLook& look)
{
    // Each type's own link distance, flexibility and thickness, as the editor leaves them after a
    // change of type; the thickness travels in the size's height, an eighth of it.
    const Rope::Preset& preset = Rope::Presets[look.type];
    ObjectSnapshot& object = book.Add(folder, "Rope", name, top,
                                      {{"Position", VectorText(top)},
                                       {"Scale", VectorText({1.0f, 1.0f})},
                                       {"Link Distance", FloatText(preset.linkDistance)},
                                       {"Length", std::to_string(look.length)},
                                       {"Extra Links", std::to_string(look.extraLinks)},
                                       {"Type", std::to_string(look.type)},
                                       {"Second Anchor", BoolText(look.secondAnchor)},
                                       {"Second Anchor Pos", VectorText(look.secondAnchorPos)},
                                       {"Flexibility", FloatText(preset.flexibility)}});
    // A preset thickness of 16 is stored as a height of 2. The width is left at zero.
    object.transform.size = {0.0f, preset.thickness / 8.0f};
    object.transform.z = -1.0f;
    return object;
}

// blockX and blockY choose the axes on which the view is held. The box's centre goes only into the
// transform, while its size is written to the property as well.
ObjectSnapshot& AddCameraBlocker(LevelBook& book, const std::string& folder, const std::string& name,
                                 const Box& box, bool blockX, bool blockY)
{
    ObjectSnapshot& object = book.Add(folder, "Camera Blocker", name, box.Centre(),
                                      {{"Is Active", BoolText(true)},
                                       {"Block X", BoolText(blockX)},
                                       {"Block Y", BoolText(blockY)},
                                       {"Size", VectorText(box.Size())},
                                       {"Debug Draw", BoolText(false)}});
    object.transform.size = box.Size();
    return object;
}

// Puts blockers to the west, to the east and below, and none above. For an inside from 0 to 3600
// with a margin of 100, the west one covers -1600 to -100 and the east one 3700 to 5200. The
// object names are fixed, so a second call on the same book throws.
void AddLevelBounds(LevelBook& book, const std::string& folder, const Box& inside, float margin)
{
    // Deep enough that a view reaching in is pushed back, small enough that the blood mask, which
    // covers every object, keeps the whole level.
    constexpr float Side = 1500.0f;
    constexpr float Below = 800.0f;
    const float left = inside.left - margin;
    const float right = inside.right + margin;
    // The side blockers reach down to this line too, so they meet the lower one along its whole
    // depth and leave no gap at the corners.
    const float bottom = inside.bottom + Below;
    AddCameraBlocker(book, folder, "View stop west", {left - Side, inside.top, left, bottom}, true, false);
    AddCameraBlocker(book, folder, "View stop east", {right, inside.top, right + Side, bottom}, true, false);
    // Starts right at the inside's bottom, since the margin widens only the sides. It fills the
    // space between the two side blockers without overlapping them.
    AddCameraBlocker(book, folder, "View stop below", {left, inside.bottom, right, bottom}, false, true);
}
