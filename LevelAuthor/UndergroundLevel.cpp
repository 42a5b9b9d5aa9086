#include "LevelBook.h"
#include "ShippedLevels.h"

// A cave tunnel walked left to right: a step, rock shelves to hop along, a climb onto a ledge held
// by a turret, then a long gallery where the robots patrol, closed by the rock face. A pit before the
// shelves kills; the checkpoint just before it brings the player back there, and a passage at the
// gallery's end leads back to the lift.
LevelSnapshot UndergroundLevel()
{
    const Theme theme{"Underground"};
    constexpr float Floor = 1000.0f;  // top of the cave floor

    LevelBook book;
    const std::string backdrop = book.Folder("Backdrop");
    const std::string geometry = book.Folder("Geometry");
    const std::string decor = book.Folder("Decor");
    const std::string gameplay = book.Folder("Gameplay");
    const std::string enemies = book.Folder("Enemies");
    const std::string audio = book.Folder("Audio");

    AddBackdrop(book, backdrop, "Cave depths", theme.Picture("Background"), -10, {1.0f, 1.0f});
    AddBand(book, backdrop, "Far cave wall", theme.Picture("Wall"), -5, 1050.0f, 1100.0f, {0.5f, 0.5f});

    constexpr float Bottom = 1600.0f;  // of the rock under the floor
    constexpr Box Pit{2050.0f, Floor, 2250.0f, Bottom};
    AddSolid(book, geometry, decor, theme, "Cave floor", {-1200.0f, Floor, Pit.left, Bottom});
    AddSolid(book, geometry, decor, theme, "Cave floor east", {Pit.right, Floor, 7200.0f, Bottom});
    AddSolid(book, geometry, decor, theme, "Left rock face", {-1200.0f, -600.0f, 0.0f, Floor}, {}, true,
             false);
    AddSolid(book, geometry, decor, theme, "Right rock face", {6000.0f, -600.0f, 7200.0f, Floor}, {}, true,
             false);
    AddSolid(book, geometry, decor, theme, "Step", {1500.0f, 880.0f, 2000.0f, Floor}, {false, true, true},
             true);
    AddPlatform(book, geometry, decor, theme, "Low shelf", 2250.0f, 2650.0f, 850.0f);
    AddPlatform(book, geometry, decor, theme, "High shelf", 2850.0f, 3350.0f, 700.0f);
    AddSolid(book, geometry, decor, theme, "Lower ledge", {3600.0f, 860.0f, 4400.0f, Floor},
             {false, true, false}, true);
    AddSolid(book, geometry, decor, theme, "Upper ledge", {3950.0f, 720.0f, 4400.0f, 860.0f},
             {false, true, true}, true);
    AddPlatform(book, geometry, decor, theme, "Gallery shelf", 4900.0f, 5400.0f, 850.0f);
    AddPlatform(book, geometry, decor, theme, "Return step", 4450.0f, 4650.0f, 870.0f);

    AddStrip(book, decor, "Pipe run", theme.Picture("Pipe"), {2600.0f, 420.0f}, 2400.0f, -6.0f);
    AddStrip(book, decor, "Gallery pipe", theme.Picture("Pipe"), {5300.0f, 380.0f}, 1400.0f, -6.0f);
    AddProp(book, decor, "Lamp over the step", theme.Picture("Lamp"), {96.0f, 160.0f}, 1750.0f, 640.0f,
            -5.0f);
    AddProp(book, decor, "Lamp of the ledge", theme.Picture("Lamp"), {96.0f, 160.0f}, 4150.0f, 500.0f, -5.0f);
    AddProp(book, decor, "Lamp of the gallery", theme.Picture("Lamp"), {96.0f, 160.0f}, 5150.0f, 640.0f,
            -5.0f);
    AddProp(book, decor, "Crate by the lift", theme.Picture("Crate"), {128.0f, 128.0f}, 1150.0f, Floor);
    AddProp(book, decor, "Crate under the shelf", theme.Picture("Crate"), {128.0f, 128.0f}, 2700.0f, Floor);
    AddProp(book, decor, "Rock on the ledge", theme.Picture("Rock"), {160.0f, 112.0f}, 3750.0f, 860.0f);
    AddProp(book, decor, "Rock of the gallery", theme.Picture("Rock"), {160.0f, 112.0f}, 5650.0f, Floor);

    // The station by the lift, on the first screen: a lab wall whose ring runs along its circuit,
    // the departure board and a TV over the wall.
    AddEnergyRing(book, decor, "Lab wall", {780.0f, 410.0f}, 1.0f, 0.5f);
    AddDepartureBoard(book, decor, "Departure board", {1040.0f, 575.0f}, 0.5f);
    AddTvScreen(book, decor, "TV by the board", {1400.0f, 570.0f}, 0.35f);

    AddLift(book, gameplay, "Lift", 300.0f, Floor, true);
    AddPlayerSpawn(book, gameplay, "Start", {760.0f, Floor - 40.0f}, true, true);

    // Walking past the step's foot makes the spawn before the pit the active one.
    const std::string checkpoint =
        AddPlayerSpawn(book, gameplay, "Checkpoint before the pit", {1300.0f, Floor - 40.0f}, false, false)
            .objectId;
    const std::string lever = AddLever(book, gameplay, "Checkpoint lever", 1220.0f, Floor, checkpoint);
    TriggerOptions reached;
    reached.linkedId = lever;
    AddTriggerBox(book, gameplay, "Checkpoint trigger", {1400.0f, 700.0f, 1480.0f, Floor}, reached);
    AddKillZone(book, gameplay, "Pit", {Pit.left, Bottom - 200.0f, Pit.right, Bottom});

    // The passage at the gallery's end: through the open door and back beside the lift.
    AddDoor(book, gameplay, "Passage door", 5900.0f, Floor, true);
    TriggerOptions passage;
    passage.transition = true;
    passage.desiredPosition = {1000.0f, Floor - 40.0f};
    AddTriggerBox(book, gameplay, "Passage to the lift", {5870.0f, 760.0f, 5930.0f, Floor}, passage);

    RopeLook chain;
    chain.type = 0;
    chain.length = 10;
    AddRope(book, gameplay, "Chain over the step", {1950.0f, 430.0f}, chain);
    RopeLook lightRope;
    lightRope.type = 2;
    lightRope.length = 14;
    AddRope(book, gameplay, "Cord over the pit", {2150.0f, 430.0f}, lightRope);
    RopeLook slack;
    slack.type = 1;
    slack.secondAnchor = true;
    slack.secondAnchorPos = {5000.0f, 390.0f};
    slack.extraLinks = 6;
    AddRope(book, gameplay, "Rope under the gallery pipe", {4700.0f, 390.0f}, slack);
    AddLevelBounds(book, gameplay, {0.0f, -600.0f, 6000.0f, Bottom}, ViewMargin);

    AddEnemySpawn(book, enemies, "Robot under the shelves", {2500.0f, Floor - 100.0f}, 1);
    AddEnemySpawn(book, enemies, "Drone over the shelves", {3100.0f, 420.0f}, 2);
    AddEnemySpawn(book, enemies, "Turret on the ledge", {4250.0f, 620.0f}, 3);
    AddEnemySpawn(book, enemies, "Heavy of the gallery", {4950.0f, Floor - 100.0f}, 0);
    AddEnemySpawn(book, enemies, "Robots of the gallery", {5500.0f, Floor - 100.0f}, 1, 2, 200.0f);
    AddEnemySpawn(book, enemies, "Drone of the gallery", {5200.0f, 560.0f}, 2);

    AddAmbience(book, audio, "Hum near the lift", {900.0f, 1200.0f}, false, "AmbienceUndergroundHum", 70.0f,
                2500.0f);
    AddAmbience(book, audio, "Hum of the gallery", {5000.0f, 1200.0f}, false, "AmbienceUndergroundHum", 70.0f,
                2500.0f);
    return book.Finish();
}
