/*
 * Lays out the final fight in a LevelBook and returns the finished snapshot. Folders come first
 * because their ids are the parents of all later rows, and the boss anchors come before the
 * manager that refers to them by id. Object names must differ across the whole book, since adding
 * a repeated one throws.
 */
#include "LevelBook.h"
#include "ShippedLevels.h"

#include <vector>

// One closed hall for the last fight: the boss moves between its anchors on the ground, on both
// walls and in the air; three platforms let the player reach it up there.
LevelSnapshot FinalBossLevel()
{
    const Theme theme{"Submerged City"};
    constexpr float Floor = 1000.0f;  // top of the hall's floor

    LevelBook book;
    const std::string backdrop = book.Folder("Backdrop");
    const std::string geometry = book.Folder("Geometry");
    const std::string decor = book.Folder("Decor");
    const std::string gameplay = book.Folder("Gameplay");
    const std::string boss = book.Folder("Boss");
    const std::string audio = book.Folder("Audio");

    AddBackdrop(book, backdrop, "Night sky", theme.Picture("Background"), -10, {1.0f, 1.0f});

    // Boxes read left, top, right, bottom. The floor runs on beneath both walls, leaving the hall
    // open from x 0 to 3600.
    AddSolid(book, geometry, decor, theme, "Hall floor", {-1200.0f, Floor, 4800.0f, 1600.0f});
    // The last two arguments keep the ground type but leave out the floor picture along the wall's
    // top.
    AddSolid(book, geometry, decor, theme, "West wall", {-1200.0f, -600.0f, 0.0f, Floor}, {}, true, false);
    AddSolid(book, geometry, decor, theme, "East wall", {3600.0f, -600.0f, 4800.0f, Floor}, {}, true, false);
    AddPlatform(book, geometry, decor, theme, "West platform", 700.0f, 1100.0f, 850.0f);
    AddPlatform(book, geometry, decor, theme, "Middle platform", 1550.0f, 2050.0f, 700.0f);
    AddPlatform(book, geometry, decor, theme, "East platform", 2500.0f, 2900.0f, 850.0f);

    AddProp(book, decor, "Lamp west", theme.Picture("Lamp"), {160.0f, 320.0f}, 300.0f, Floor);
    AddProp(book, decor, "Lamp east", theme.Picture("Lamp"), {160.0f, 320.0f}, 3300.0f, Floor);
    AddProp(book, decor, "Crate west", theme.Picture("Crate"), {128.0f, 128.0f}, 1300.0f, Floor);
    AddProp(book, decor, "Crate east", theme.Picture("Crate"), {128.0f, 128.0f}, 2300.0f, Floor);
    // Centred at 1800 and 3600 wide, the pipe spans the hall exactly from wall to wall.
    AddStrip(book, decor, "Roof pipe", theme.Picture("Pipe"), {1800.0f, 240.0f}, 3600.0f, -6.0f);

    AddPlayerSpawn(book, gameplay, "Start", {500.0f, Floor - 40.0f}, true, true);
    AddLevelBounds(book, gameplay, {0.0f, -600.0f, 3600.0f, 1600.0f}, ViewMargin);

    // The order here decides each anchor's slot number in the manager. Each anchor sets exactly
    // one flag, and the wall holds stand 60 pixels in from the wall faces at 0 and 3600.
    const std::vector<std::string> anchors{
        AddBossAnchor(book, boss, "Ground west", {700.0f, Floor}, {false, false, true, false}),
        AddBossAnchor(book, boss, "Ground middle", {1800.0f, Floor}, {false, false, true, false}),
        AddBossAnchor(book, boss, "Ground east", {2900.0f, Floor}, {false, false, true, false}),
        AddBossAnchor(book, boss, "West wall hold", {60.0f, 600.0f}, {false, true, false, false}),
        AddBossAnchor(book, boss, "East wall hold", {3540.0f, 600.0f}, {true, false, false, false}),
        AddBossAnchor(book, boss, "Air west", {1000.0f, 560.0f}, {false, false, false, true}),
        AddBossAnchor(book, boss, "Air middle", {1800.0f, 480.0f}, {false, false, false, true}),
        AddBossAnchor(book, boss, "Air east", {2600.0f, 560.0f}, {false, false, false, true}),
    };
    AddBossFinalManager(book, boss, "Final fight", {1800.0f, 560.0f}, anchors);
    // Starts above the "Ground east" anchor, 150 pixels over the floor.
    AddEnemySpawn(book, boss, "Final boss", {2900.0f, Floor - 150.0f}, 5);

    // At y 1200 the source lies 200 pixels below the floor's top, so the floor's fill picture
    // hides its icon.
    AddAmbience(book, audio, "Hum of the hall", {1800.0f, 1200.0f}, false, "AmbienceCityDrone", 60.0f,
                3000.0f);
    return book.Finish();
}
