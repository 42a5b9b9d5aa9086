/*
 * Fills one LevelBook with the records of a street level and returns the finished snapshot. The
 * folders come first, because each later call needs a folder id to file its object under. Objects
 * take their ids in call order, so a call inserted in the middle shifts the ids of those after it.
 * The layout is plain coordinates between the wall faces at x 0 and 7800, and many of them depend
 * on each other: roofs carry windows and spawns, the overhead pipe carries ropes, and the walls
 * set the view bounds.
 */
#include "LevelBook.h"
#include "ShippedLevels.h"

// The drowned streets: climbs over low buildings and a walkway between their roofs, then a plaza
// watched from a tower where the robots gather, across a flooded gap. The gate at the plaza's east end
// leads to the last fight.
LevelSnapshot SubmergedCityLevel()
{
    const Theme theme{"Submerged City"};
    // Since y grows downwards, higher surfaces have smaller values: a roof at 860 is 140 pixels
    // above the street and one at 720 is 280 above it.
    constexpr float Floor = 1000.0f;  // top of the street

    LevelBook book;
    const std::string backdrop = book.Folder("Backdrop");
    const std::string geometry = book.Folder("Geometry");
    const std::string decor = book.Folder("Decor");
    const std::string gameplay = book.Folder("Gameplay");
    const std::string enemies = book.Folder("Enemies");
    const std::string audio = book.Folder("Audio");

    AddBackdrop(book, backdrop, "City sky", theme.Picture("Background"), -10, {1.0f, 1.0f});

    constexpr float Bottom = 1600.0f;  // of the ground under the street
    // The street ends at Gap.left, the plaza starts at Gap.right and the kill zone spans both, so
    // the 200-pixel gap is moved or widened here alone.
    constexpr Box Gap{4950.0f, Floor, 5150.0f, Bottom};
    AddSolid(book, geometry, decor, theme, "Street", {-1200.0f, Floor, Gap.left, Bottom});
    AddSolid(book, geometry, decor, theme, "Plaza", {Gap.right, Floor, 9000.0f, Bottom});
    // Both walls reach 1200 pixels outwards from their inner faces, more than the ViewMargin of
    // 500, so the view still ends inside them. The last two arguments make them "Ground" objects
    // without a floor strip.
    AddSolid(book, geometry, decor, theme, "West wall", {-1200.0f, -600.0f, 0.0f, Floor}, {}, true, false);
    AddSolid(book, geometry, decor, theme, "East wall", {7800.0f, -600.0f, 9000.0f, Floor}, {}, true, false);
    // The three flags are traversable, cornerLeft and cornerRight; canClimbCorner keeps its
    // default of true.
    AddSolid(book, geometry, decor, theme, "Kiosk", {1300.0f, 860.0f, 1900.0f, Floor}, {false, true, true},
             true);
    // Only the left corner is set: the upper floor stands on x 2500 to 2900 and closes the right
    // side, which leaves a 200-pixel step from 2300 to 2500.
    AddSolid(book, geometry, decor, theme, "Block ground floor", {2300.0f, 860.0f, 2900.0f, Floor},
             {false, true, false}, true);
    AddSolid(book, geometry, decor, theme, "Block upper floor", {2500.0f, 720.0f, 2900.0f, 860.0f},
             {false, true, true}, true);
    // Level with the upper floor's roof at 720, with gaps of 100 pixels to the block (2900 to
    // 3000) and 150 to the shop (3500 to 3650).
    AddPlatform(book, geometry, decor, theme, "Walkway", 3000.0f, 3500.0f, 720.0f);
    AddSolid(book, geometry, decor, theme, "Shop", {3650.0f, 860.0f, 4300.0f, Floor}, {false, true, true},
             true);
    AddPlatform(book, geometry, decor, theme, "Awning", 4500.0f, 4900.0f, 860.0f);
    // Splits the 280-pixel climb to the tower's roof into two steps of 140, and ends 50 pixels
    // short of its wall.
    AddPlatform(book, geometry, decor, theme, "Tower stair", 5850.0f, 6150.0f, 860.0f);
    AddSolid(book, geometry, decor, theme, "Tower", {6200.0f, 720.0f, 6600.0f, Floor}, {false, true, true},
             true);

    // Windows set in the facades, small enough to fit a storey.
    const auto window = [&](const std::string& name, float x, float y) {
        SpriteLook look;
        look.texture = theme.Picture("Window");
        look.position = {x, y};
        look.z = -2.5f;
        look.scale = {0.6f, 0.6f};
        AddSprite(book, decor, name, look);
    };
    // Each window sits at the middle height of its storey: 930 between 860 and 1000, 790 between
    // 720 and 860. The block's lower window is centred on the part left of the upper floor, (2300
    // + 2500) / 2 = 2400. Moving a building means moving its windows too.
    window("Kiosk window", 1600.0f, 930.0f);
    window("Block window", 2400.0f, 930.0f);
    window("Upper window", 2700.0f, 790.0f);
    window("Shop window left", 3850.0f, 930.0f);
    window("Shop window right", 4100.0f, 930.0f);
    window("Tower window high", 6400.0f, 790.0f);
    window("Tower window low", 6400.0f, 930.0f);
    AddProp(book, decor, "Street lamp by the lift", theme.Picture("Lamp"), {160.0f, 320.0f}, 1000.0f, Floor);
    AddProp(book, decor, "Street lamp of the walkway", theme.Picture("Lamp"), {160.0f, 320.0f}, 3200.0f,
            Floor);
    AddProp(book, decor, "Plaza lamp", theme.Picture("Lamp"), {160.0f, 320.0f}, 5300.0f, Floor);
    AddProp(book, decor, "Plaza lamp east", theme.Picture("Lamp"), {160.0f, 320.0f}, 7300.0f, Floor);
    AddProp(book, decor, "Crate in the street", theme.Picture("Crate"), {128.0f, 128.0f}, 2100.0f, Floor);
    AddProp(book, decor, "Crate of the plaza", theme.Picture("Crate"), {128.0f, 128.0f}, 7000.0f, Floor);
    AddStrip(book, decor, "Overhead pipe", theme.Picture("Pipe"), {4000.0f, 360.0f}, 7800.0f, -6.0f);

    // The returned object id is dropped, as nothing else in this level links to the lift.
    AddLift(book, gameplay, "Lift", 300.0f, Floor, true);
    AddPlayerSpawn(book, gameplay, "Start", {760.0f, Floor - 40.0f}, true, true);

    // Covers only the lowest 200 pixels of the gap, y 1400 to 1600, so a fall goes 400 pixels
    // below the street before it kills.
    AddKillZone(book, gameplay, "Flooded gap", {Gap.left, Bottom - 200.0f, Gap.right, Bottom});
    // The gate stays shut: the trigger in front of it takes the player to the last fight.
    AddDoor(book, gameplay, "East gate", 7720.0f, Floor, false);
    TriggerOptions end;
    // The other options keep their defaults: no linked interactable and no transition position.
    end.goToLastLevel = true;
    AddTriggerBox(book, gameplay, "To the last fight", {7500.0f, 700.0f, 7640.0f, Floor}, end);

    RopeLook pipe;
    pipe.type = 3;
    pipe.length = 6;
    // The ropes of this level start at y 370, just under the overhead pipe's centre line at 360,
    // so they have to move with the pipe.
    AddRope(book, gameplay, "Broken pipe", {640.0f, 370.0f}, pipe);
    RopeLook string;
    string.type = 4;
    string.length = 30;
    AddRope(book, gameplay, "Hanging wire", {3700.0f, 370.0f}, string);
    RopeLook slack;
    slack.type = 2;
    slack.secondAnchor = true;
    slack.secondAnchorPos = {4950.0f, 370.0f};
    slack.extraLinks = 8;
    AddRope(book, gameplay, "Cable over the gap", {4600.0f, 370.0f}, slack);
    // These edges repeat the walls' inner faces and the underside of the ground; change them
    // together, or the view stops in the wrong place.
    AddLevelBounds(book, gameplay, {0.0f, -600.0f, 7800.0f, Bottom}, ViewMargin);

    AddEnemySpawn(book, enemies, "Robot of the street", {2100.0f, Floor - 100.0f}, 1);
    AddEnemySpawn(book, enemies, "Turret on the block", {2750.0f, 620.0f}, 3);
    // The circle of radius 180 around y 440 reaches down to 620, which keeps it 100 pixels above
    // the walkway at 720.
    AddEnemySpawn(book, enemies, "Drones by the walkway", {3250.0f, 440.0f}, 2, 2, 180.0f);
    AddEnemySpawn(book, enemies, "Heavy of the plaza", {5400.0f, Floor - 100.0f}, 0);
    AddEnemySpawn(book, enemies, "Drone of the plaza", {5700.0f, 520.0f}, 2);
    AddEnemySpawn(book, enemies, "Turret on the tower", {6400.0f, 620.0f}, 3);
    // The radius of 250 spans x 6750 to 7250, clear of the tower's side at 6600 and of the trigger
    // starting at 7500.
    AddEnemySpawn(book, enemies, "Robots of the plaza", {7000.0f, Floor - 100.0f}, 1, 3, 250.0f);

    // At y 1200 the source lies inside the street block, which covers it.
    AddAmbience(book, audio, "Hum of the street", {1500.0f, 1200.0f}, false, "AmbienceCityDrone", 70.0f,
                3000.0f);
    AddAmbience(book, audio, "Hum of the plaza", {6000.0f, 1200.0f}, false, "AmbienceCityDrone", 70.0f,
                3000.0f);
    return book.Finish();
}
