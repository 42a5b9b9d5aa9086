/*
 * Records an underwater level in a LevelBook, from the backdrop through the solid ground to the
 * fight at its right end, and returns the snapshot. Folders are created first because their ids
 * are passed to the later calls. One object refers to another: the boss manager takes the lift's
 * id, so the lift has to be added before it. The remaining positions are fixed numbers that must
 * agree with the surfaces they stand on.
 */
#include "LevelBook.h"
#include "ShippedLevels.h"

// The flooded station: a seabed mound, a reef of platforms where the drones swim, a reef block held
// by a turret, then the open hall where the mecha waits. Beating it opens the lift again.
LevelSnapshot UnderWaterLevel()
{
    const Theme theme{"Underwater"};
    constexpr float Floor = 1000.0f;  // top of the seabed

    LevelBook book;
    const std::string backdrop = book.Folder("Backdrop");
    const std::string geometry = book.Folder("Geometry");
    const std::string decor = book.Folder("Decor");
    const std::string gameplay = book.Folder("Gameplay");
    const std::string enemies = book.Folder("Enemies");
    const std::string boss = book.Folder("Boss");
    const std::string audio = book.Folder("Audio");

    AddBackdrop(book, backdrop, "Deep water", theme.Picture("Background"), -10, {1.0f, 1.0f}, {6.0f, 0.0f});
    AddBand(book, backdrop, "Far hull", theme.Picture("Wall"), -5, 1050.0f, 1100.0f, {0.5f, 0.5f});

    // One unbroken slab that also runs under both hulls, so there is no pit here and no kill zone
    // is needed.
    AddSolid(book, geometry, decor, theme, "Seabed", {-1200.0f, Floor, 8800.0f, 1600.0f});
    // The inner faces at 0 and 7600 are the same edges given to AddLevelBounds below; the 1200
    // pixels of thickness leave room for its margin of 500.
    AddSolid(book, geometry, decor, theme, "Left hull", {-1200.0f, -600.0f, 0.0f, Floor}, {}, true, false);
    AddSolid(book, geometry, decor, theme, "Right hull", {7600.0f, -600.0f, 8800.0f, Floor}, {}, true, false);
    AddSolid(book, geometry, decor, theme, "Mound", {1400.0f, 870.0f, 2100.0f, Floor}, {false, true, true},
             true);
    // The three reefs go up and down again, 860, 720, 860, with gaps of 150 pixels between them
    // (2800 to 2950 and 3400 to 3550).
    AddPlatform(book, geometry, decor, theme, "First reef", 2400.0f, 2800.0f, 860.0f);
    AddPlatform(book, geometry, decor, theme, "High reef", 2950.0f, 3400.0f, 720.0f);
    AddPlatform(book, geometry, decor, theme, "Last reef", 3550.0f, 3950.0f, 860.0f);
    AddSolid(book, geometry, decor, theme, "Reef block", {4200.0f, 870.0f, 4700.0f, Floor},
             {false, true, true}, true);
    // The two ledges mirror each other around x 6400, where the boss manager and the hall lamp are
    // placed: each starts 400 pixels away and ends 800 away.
    AddPlatform(book, geometry, decor, theme, "Hall ledge left", 5600.0f, 6000.0f, 850.0f);
    AddPlatform(book, geometry, decor, theme, "Hall ledge right", 6800.0f, 7200.0f, 850.0f);

    AddStrip(book, decor, "Ceiling pipe", theme.Picture("Pipe"), {3800.0f, 380.0f}, 7600.0f, -6.0f);
    AddProp(book, decor, "Seaweed by the lift", theme.Picture("Seaweed"), {128.0f, 256.0f}, 1050.0f, Floor);
    // The last argument is the mound's top, not the seabed, so it has to follow any change to the
    // mound's height.
    AddProp(book, decor, "Seaweed on the mound", theme.Picture("Seaweed"), {128.0f, 256.0f}, 1900.0f, 870.0f);
    AddProp(book, decor, "Seaweed under the reef", theme.Picture("Seaweed"), {128.0f, 256.0f}, 3150.0f,
            Floor);
    AddProp(book, decor, "Seaweed of the hall", theme.Picture("Seaweed"), {128.0f, 256.0f}, 5300.0f, Floor);
    AddProp(book, decor, "Seaweed by the hull", theme.Picture("Seaweed"), {128.0f, 256.0f}, 7450.0f, Floor);
    // The lamps hang in open water: floorTop is merely where the picture's bottom goes. Here that
    // is 700, so the 176-pixel picture reaches up to 524, well above the seabed at 1000.
    AddProp(book, decor, "Lamp by the lift", theme.Picture("Lamp"), {112.0f, 176.0f}, 800.0f, 700.0f, -5.0f);
    AddProp(book, decor, "Lamp of the reef", theme.Picture("Lamp"), {112.0f, 176.0f}, 4450.0f, 640.0f, -5.0f);
    AddProp(book, decor, "Lamp of the hall", theme.Picture("Lamp"), {112.0f, 176.0f}, 6400.0f, 600.0f, -5.0f);
    AddProp(book, decor, "Crate on the seabed", theme.Picture("Crate"), {128.0f, 128.0f}, 2250.0f, Floor);
    AddProp(book, decor, "Crate of the hall", theme.Picture("Crate"), {128.0f, 128.0f}, 5150.0f, Floor);

    const std::string lift = AddLift(book, gameplay, "Lift", 300.0f, Floor, true);
    AddPlayerSpawn(book, gameplay, "Start", {760.0f, Floor - 40.0f}, true, true);

    RopeLook cable;
    cable.type = 2;
    cable.length = 8;
    // Starts 10 pixels below the ceiling pipe's centre line at 380, so that it appears to hang
    // from it.
    AddRope(book, gameplay, "Cable by the lift", {620.0f, 390.0f}, cable);
    AddLevelBounds(book, gameplay, {0.0f, -600.0f, 7600.0f, 1600.0f}, ViewMargin);

    // Spawns over raised ground count from that surface: 770 is 100 pixels above the mound's top
    // at 870, and the turret on the reef block uses the same offset.
    AddEnemySpawn(book, enemies, "Robot on the mound", {1750.0f, 770.0f}, 1);
    AddEnemySpawn(book, enemies, "Drones over the reef", {2700.0f, 480.0f}, 2, 2, 200.0f);
    AddEnemySpawn(book, enemies, "Heavy under the reef", {3400.0f, Floor - 100.0f}, 0);
    AddEnemySpawn(book, enemies, "Turret on the reef block", {4450.0f, 770.0f}, 3);
    AddEnemySpawn(book, enemies, "Drone before the hall", {4900.0f, 520.0f}, 2);

    // Passes on the id that AddLift returned, which ties the fight to that lift.
    AddBossManager(book, boss, "Mecha fight", {6400.0f, 760.0f}, lift);
    AddEnemySpawn(book, boss, "Mecha", {7000.0f, Floor - 150.0f}, 4);

    // Centred between the hulls, 3800 pixels from either one, so the falloff of 5000 exceeds the
    // distance to both ends of the level.
    AddAmbience(book, audio, "Deep water music", {3800.0f, 1200.0f}, true, "AmbienceDeepWater", 60.0f,
                5000.0f);
    AddAmbience(book, audio, "Flow near the lift", {1200.0f, 1200.0f}, false, "AmbienceWaterFlow", 70.0f,
                2500.0f);
    AddAmbience(book, audio, "Flow of the hall", {6000.0f, 1200.0f}, false, "AmbienceWaterFlow", 70.0f,
                2500.0f);
    return book.Finish();
}
