/*
 * Runs the real game scene in-process on a rig that supplies its frames, keys and scene manager,
 * then checks the built level, the camera, the overlay and the audio sources. Six tests enter
 * through Play, which names the level and runs the full scene switch; the two entry tests call
 * OnEnter themselves, so they see the scene before a frame has changed it. After that a test steps
 * frames, feeds keys or events and reads the actors, or pixels from DebugPicture. The level name
 * is a global and the settings pointer sits in the rig's shared data, so TearDown resets both. The
 * audio tests must copy the sound files into the working folder before they play a level.
 */
#include "Support/Pixels.h"
#include "Support/PlayerStageRig.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Settings/Settings.h"
#include "States/Game/Actor/Audio/AudioSource.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"
#include "States/LevelEditor/Actors/LevelEnemySpawn.h"
#include "States/LevelEditor/Actors/LevelPlayerSpawn.h"
#include "States/LevelEditor/Level/LevelFiles.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// World y grows downward. The player's position is at its feet, so this is also the y a standing
// player has.
constexpr float FloorTop = 960.0f;               // pixels: the top of the fixture's long floor
// This comes to 1040, so the walk test accepts a right view edge of up to 1040.5.
constexpr float BlockerLeft = 1200.0f - 160.0f;  // pixels: the left edge of its camera blocker
const sf::Color Backdrop{20, 24, 36};

// The game scene on the player rig: a scratch folder with the player's files and the fixture
// levels in Data/Levels, a scene manager whose "Game" is the real scene, and a "Menu" to leave to.
class GameDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before the rig exists, which is why TearDown has to test rig for
        // null.
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<PlayerStageRig>("GameDisplay");
        ASSERT_TRUE(rig->hasAssets) << "run set-up first";
        // The rig's frames are never drawn, nor (with this) the switches' frames: the pictures these
        // tests look at are drawn when taken (DebugPicture).
        rig->managerRig.drawing = false;
        namespace fs = std::filesystem;
        // The path is relative to the working folder, so the rig and its scratch folder must come
        // first. Otherwise the fixtures would be copied into whatever folder the test was started
        // from.
        fs::create_directories("Data/Levels");
        fs::copy(fs::path(SKARN_GAMESCENE_FIXTURES), "Data/Levels",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        Manager().AddScene<Game>("Game");
        // The cast is unchecked. It holds because the line above registered this very name with
        // the type Game.
        game = static_cast<Game*>(Manager().scenes.at("Game"));
        rig->managerRig.Add("Menu", sf::Color(28, 30, 62));
        settings = std::make_unique<Settings>(&rig->Data());
        rig->Data().settings = settings.get();
    }
    void TearDown() override
    {
        if (rig)
        {
            // TearDown runs before the members are destroyed, and settings goes before rig.
            // Clearing the pointer here keeps the rig from being torn down with a pointer to
            // deleted settings.
            rig->Data().settings = nullptr;
        }
        // The name is global and outlives the fixture, so a leftover value would reach the next
        // test.
        SelectedLevelId.clear();
    }

    SceneManager& Manager() { return *rig->managerRig.manager; }

    /// The real switch: the stage's exit and the game's entry on the switch task.
    bool Play(const std::string& levelId)
    {
        // The name must be set before the switch starts, because the game's entry reads it to
        // choose the level.
        SelectedLevelId = levelId;
        return rig->managerRig.SwitchTo("Game");
    }

    /// The frame with the physics debug view, over an opaque backdrop.
    sf::Image DebugPicture()
    {
        // The flag is not put back, so frames drawn later in the same test show the debug view
        // too.
        rig->Data().debugDraw = true;
        Manager().DrawInto(rig->managerRig.frame);
        // A render texture's contents are ready to read only after display(), so the copy below
        // has to follow it.
        rig->managerRig.frame.display();
        const sf::Image drawn = rig->managerRig.frame.getTexture().copyToImage();
        sf::Image picture;
        picture.create(drawn.getSize().x, drawn.getSize().y, Backdrop);
        // The empty rectangle means the whole source image, and the last argument turns on alpha
        // blending. A fully transparent pixel therefore ends up as the backdrop's (20, 24, 36),
        // and the colour checks never read what a transparent pixel holds.
        picture.copy(drawn, 0, 0, {}, true);
        return picture;
    }

    /// Frames until the player's feet (its position) rest on the long floor; false after maxFrames.
    bool UntilStanding(int maxFrames = 240)
    {
        // Both conditions are needed. Height alone would also hold for a player passing the
        // floor's level at speed, and low speed alone would hold at the start of a fall.
        return rig->FramesUntil(
                   [this] {
                       return game->player && std::abs(game->player->position.y - FloorTop) < 2.0f &&
                              std::abs(game->player->velocity.y) < 1.0f;
                   },
                   maxFrames) > 0;
    }

    // Declared before settings so that it is destroyed after it: the settings object holds a
    // pointer to the rig's data.
    std::unique_ptr<PlayerStageRig> rig;
    std::unique_ptr<Settings> settings;
    Game* game = nullptr;  ///< owned by the manager
};

/// Share of pixels in the rectangle that differ clearly between two pictures.
double ChangedShare(const sf::Image& a, const sf::Image& b, sf::IntRect area)
{
    // Samples every fourth pixel in both directions, so a 400x200 area gives 100 * 50 = 5000
    // samples. The area must lie inside both pictures and be at least 4x4. With sides that are
    // multiples of 4, the divisor at the end equals the number of samples.
    int changed = 0;
    for (int y = area.top; y < area.top + area.height; y += 4)
    {
        for (int x = area.left; x < area.left + area.width; x += 4)
        {
            const sf::Color p = a.getPixel(x, y);
            const sf::Color q = b.getPixel(x, y);
            // The three channel differences are summed and must exceed 60: (20, 20, 20) does not
            // count as a change, (21, 20, 20) does.
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / ((area.width / 4) * (area.height / 4));
}
}

TEST_F(GameDisplay, EnteringBuildsTheLevelAndPutsTheCameraAboveThePlayer)
{
    // Entered directly on another thread, as the switch task enters it, to see the camera before any
    // frame moves it.
    SelectedLevelId = "Floors";
    // No switch runs here, so the test makes the game current by hand and takes that back before
    // OnExit.
    Manager().current = game;
    // Joining at once means the entry has finished before the checks start, so they need no
    // locking.
    std::thread task([this] { game->OnEnter(); });
    task.join();

    ASSERT_NE(game->player, nullptr);
    EXPECT_EQ(rig->Data().currentLevel, "Floors");
    int colliders = 0;
    int blockers = 0;
    for (Actor* actor : *game->actors)
    {
        colliders += dynamic_cast<ActorLevelFloorCollider*>(actor) ? 1 : 0;
        blockers += dynamic_cast<CameraBlocker*>(actor) ? 1 : 0;
    }
    EXPECT_EQ(colliders, 2);
    EXPECT_EQ(blockers, 1);
    EXPECT_EQ(game->actors->count, 4u)
        << "the colliders, the blocker and the player; the trigger box is skipped";

    const Vec2 start = game->player->position;
    const float lift = Game::CameraLiftInPlayerHeights * game->player->GetBounds().height;
    // With a lift of zero the checks below would also pass for a camera sitting right on the
    // player.
    EXPECT_GT(lift, 0.0f);
    EXPECT_FLOAT_EQ(game->camera->view.getCenter().x, start.x);
    EXPECT_FLOAT_EQ(game->camera->view.getCenter().y, start.y - lift);
    EXPECT_FLOAT_EQ(game->camera->target.y, start.y - lift);
    // Position and target agree from the start, so the camera has no distance to glide in the
    // first frames.
    EXPECT_FLOAT_EQ(game->camera->position.y, start.y - lift);
    EXPECT_TRUE(game->sorted);
    Manager().current = nullptr;
    game->OnExit();
}

TEST_F(GameDisplay, ThePlayerStartsAtTheActiveSpawnAndTheSpawnPointMakesItsEnemies)
{
    SelectedLevelId = "Spawns";
    Manager().current = game;
    std::thread task([this] { game->OnEnter(); });
    task.join();

    ASSERT_NE(game->player, nullptr);
    EXPECT_FLOAT_EQ(game->player->position.x, 800.0f) << "the checkpoint beats both defaults";
    EXPECT_FLOAT_EQ(game->player->position.y, FloorTop);
    EXPECT_TRUE(game->player->hasRespawnPoint);

    int playerSpawns = 0;
    int enemySpawns = 0;
    std::vector<float> enemiesAt;
    for (Actor* actor : *game->actors)
    {
        playerSpawns += dynamic_cast<LevelPlayerSpawn*>(actor) ? 1 : 0;
        enemySpawns += dynamic_cast<LevelEnemySpawn*>(actor) ? 1 : 0;
        // Enemies are found by their base class, so the count does not depend on which kind the
        // spawn point makes.
        if (auto* enemy = dynamic_cast<EnemyParent*>(actor))
        {
            EXPECT_EQ(enemy->target, game->player);
            enemiesAt.push_back(enemy->position.x);
        }
    }
    EXPECT_EQ(playerSpawns, 4);
    EXPECT_EQ(enemySpawns, 2) << "the lower-case one is built as an actor";
    // Sorted because the order of the actor list is not part of what is tested, while the vector
    // comparison below is ordered.
    std::sort(enemiesAt.begin(), enemiesAt.end());
    EXPECT_EQ(enemiesAt, (std::vector<float>{1700.0f, 1800.0f, 1900.0f})) << "but only the exact one spawns";
    Manager().current = nullptr;
    game->OnExit();
}

TEST_F(GameDisplay, OnALevelThePlayerStandsOnTheFloorAmongTheEnemies)
{
    ASSERT_TRUE(Play("Spawns"));
    ASSERT_NE(game->player, nullptr);
    ASSERT_TRUE(UntilStanding()) << game->player->position.ToString();
    // The tolerance is wide because the player has been through many live frames among enemies
    // since it started at 800.
    EXPECT_NEAR(game->player->position.x, 800.0f, 40.0f);
    rig->Frames(30);
    const sf::Image picture = DebugPicture();
    picture.saveToFile("spawns_level.png");
    // Converts the feet from world to frame pixels through the camera's own view, so the checks
    // below test where the player appears on screen.
    const sf::Vector2i feet = rig->managerRig.frame.mapCoordsToPixel(
        {game->player->position.x, game->player->position.y}, game->camera->view);
    EXPECT_NEAR(feet.x, FrameWidth / 2, 200) << "the camera is on the player";
    EXPECT_GT(feet.y, 0);
    EXPECT_LT(feet.y, static_cast<int>(FrameHeight));
}

TEST_F(GameDisplay, ThePlayerLandsOnTheFloorAndWalkingMovesTheCameraUpToTheBlocker)
{
    ASSERT_TRUE(Play("Floors"));
    ASSERT_NE(game->player, nullptr);
    ASSERT_TRUE(UntilStanding()) << game->player->position.ToString();
    Player& player = *game->player;

    const sf::Image before = DebugPicture();
    before.saveToFile("walk_1_before.png");
    const float startX = player.position.x;
    const float cameraStartX = game->camera->position.x;

    // The key is held for 90 + 150 = 240 frames, with a picture taken on the way. The 30 frames
    // after its release let the player and camera settle before the final picture.
    rig->keys.SetKey(sf::Keyboard::D, true);
    rig->Frames(90);
    const sf::Image walking = DebugPicture();
    walking.saveToFile("walk_2_walking.png");
    rig->Frames(150);
    rig->keys.SetKey(sf::Keyboard::D, false);
    rig->Frames(30);
    const sf::Image after = DebugPicture();
    after.saveToFile("walk_3_at_the_blocker.png");

    EXPECT_GT(player.position.x - startX, 300.0f) << "the walk key moved the player";
    EXPECT_GT(game->camera->position.x - cameraStartX, 50.0f) << "and the camera followed";
    // Half a frame right of the target is the view's right edge. The extra half pixel allows for
    // rounding.
    EXPECT_LE(game->camera->target.x + FrameWidth * 0.5f, BlockerLeft + 0.5f)
        << "but never let the view into the blocker";
    // The threshold is one sample in a thousand, enough to tell a moved view from an unchanged
    // one.
    EXPECT_GT(ChangedShare(before, walking, {0, 0, FrameWidth, FrameHeight}), 0.001)
        << "the floor boxes moved across the screen";
}

TEST_F(GameDisplay, EscapeShowsTheOverlayOverTheLevelAndHidesItAgain)
{
    ASSERT_TRUE(Play("Floors"));
    ASSERT_TRUE(UntilStanding());
    const sf::Image closed = DebugPicture();

    // The braces zero the event, so the modifier flags of the key press are false and not random.
    sf::Event escape{};
    escape.type = sf::Event::KeyPressed;
    escape.key.code = sf::Keyboard::Escape;
    game->HandleEvent(escape);
    // One frame runs after each key press, so the overlay's new state has been through an update
    // before it is drawn.
    rig->Frame();
    const sf::Image open = DebugPicture();
    open.saveToFile("overlay_open.png");
    game->HandleEvent(escape);
    rig->Frame();
    const sf::Image closedAgain = DebugPicture();

    // The volume sliders' fill: nothing else on this screen has that colour.
    const sf::Color sliderFill{78, 128, 225};
    const sf::IntRect screen{0, 0, FrameWidth, FrameHeight};
    const auto sliderPixels = [&](const sf::Image& picture) {
        return CountPixels(picture, screen, [&](sf::Color c) { return Near(c, sliderFill, 4); });
    };
    // A count of zero with the overlay closed shows that the level has none of this colour, so the
    // pixels counted next can only come from the overlay.
    EXPECT_EQ(sliderPixels(closed), 0);
    EXPECT_GT(sliderPixels(open), 3000) << "the overlay is drawn over the level";
    EXPECT_EQ(sliderPixels(closedAgain), 0) << "and is gone again";
}

TEST_F(GameDisplay, TheOverlaysMenuButtonLeavesTheGameWithOrWithoutALevel)
{
    // The second name has no level file. Leaving must work there too, with no level and perhaps no
    // player behind the overlay.
    for (const char* levelId : {"Floors", "No Such Level"})
    {
        SCOPED_TRACE(levelId);
        ASSERT_TRUE(Play(levelId));
        rig->Frames(5);
        game->OnKeyPressed(sf::Keyboard::Escape);
        ASSERT_TRUE(settings->open);
        const SettingsButton& menu = settings->menuButton;
        // Aims at the middle of the button. The press event below carries (0, 0), so the hit has
        // to come from this mouse position.
        rig->keys.SetMousePosition(
            {static_cast<int>(menu.x + menu.width * 0.5f), static_cast<int>(menu.y + menu.height * 0.5f)});
        game->OnMouseButtonPressed({sf::Mouse::Left, 0, 0});
        // The click only starts the switch. The current scene and the deleted level can be checked
        // once the manager is running again.
        ASSERT_TRUE(rig->managerRig.RunUntil(SceneManager::Running, 900));
        EXPECT_EQ(Manager().current, Manager().scenes.at("Menu"));
        EXPECT_EQ(game->actors, nullptr) << "the exit deleted the level and the player";
        // The settings outlive the level, so the overlay is closed here for the next pass, whose
        // Escape must open it.
        settings->Close();
    }
}

namespace
{
/// The generated sound and music databases, with the ambience loops they name, into the working folder.
void CopyGeneratedAudio()
{
    namespace fs = std::filesystem;
    const fs::path generated(SKARN_GAME_DIR);
    for (const char* path :
         {"Assets/Sounds/SoundData.json", "Assets/Sounds/Ambience", "Assets/Musics/MusicData.json",
          "Assets/Musics/Ambience", "Assets/Musics/AmbiantPianoSad.ogg"})
    {
        // fs::copy does not create missing parent folders. Each path is used both below the game
        // folder and, unchanged, below the working folder.
        fs::create_directories(fs::path(path).parent_path());
        fs::copy(generated / path, path, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }
}

/// Every property of actor as {name, text form}, in list order.
std::vector<std::pair<std::string, std::string>> PropertyTexts(Actor& actor)
{
    // List order matters to the caller, which compares whole lists and replaces the last entry by
    // position.
    std::vector<std::pair<std::string, std::string>> texts;
    for (size_t i = 0; i < actor.properties.count; ++i)
    {
        texts.emplace_back(actor.properties.Get(i).name, PropertyValueToText(actor.properties.Get(i)));
    }
    return texts;
}
}

TEST_F(GameDisplay, APlayOnStartSourceHoldsAPlayingSoundAfterTheFirstFrame)
{
    CopyGeneratedAudio();
    // The switch must come after the copy, since the sources look up their names in the copied
    // databases.
    ASSERT_TRUE(Play("Scenery"));
    AudioSource* hum = nullptr;
    AudioSource* music = nullptr;
    for (Actor* actor : *game->actors)
    {
        if (auto* source = dynamic_cast<AudioSource*>(actor))
        {
            (source->playOnStart ? hum : music) = source;
        }
    }
    // The loop sorts the two sources by playOnStart, so a level with only one kind leaves the
    // other pointer null and stops here.
    ASSERT_NE(hum, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(hum->audioName, "AmbienceUndergroundHum");
    // The stored music name is not in the music list: the list's first name stands in for it.
    EXPECT_EQ(music->audioName, "AmbiantPianoSad");
    EXPECT_TRUE(music->emitter->music);

    // The switch already updated the level once, for the picture its tiles grow in with.
    rig->Frame();
    EXPECT_FALSE(hum->firstUpdatePending);
    EXPECT_TRUE(hum->playing);
    ASSERT_NE(hum->emitter->Sound(), nullptr);
    EXPECT_EQ(hum->emitter->Sound()->getStatus(), sf::Sound::Playing);
    EXPECT_TRUE(hum->emitter->Sound()->getLoop());
    EXPECT_GT(hum->emitter->Sound()->getVolume(), 0.0f) << "the player stands well inside the falloff";
    EXPECT_FALSE(music->playing);
    // A source that has not been started has no sound object at all, not merely a stopped one.
    EXPECT_EQ(music->emitter->Sound(), nullptr);

    // Thirty frames later the sound must still play, which shows that the later updates do not
    // stop it.
    rig->Frames(30);
    ASSERT_NE(hum->emitter->Sound(), nullptr);
    EXPECT_EQ(hum->emitter->Sound()->getStatus(), sf::Sound::Playing);
}

TEST_F(GameDisplay, AnAudioSourceWrittenToALevelComesBackWithTheSameValues)
{
    CopyGeneratedAudio();
    // A live source set up as the inspector would, captured through the property text form.
    auto* live = new AudioSource(&rig->Data(), Vec2(260.0f, 880.0f));
    // Writes the text into the property of that name, then calls its change listeners so the
    // source reacts to the new value. An unknown name is passed over silently.
    const auto set = [&](const std::string& name, const std::string& text) {
        for (size_t i = 0; i < live->properties.count; ++i)
        {
            if (live->properties.Get(i).name == name)
            {
                SetPropertyFromText(live->properties.Get(i), text);
                // Iterates over a copy, so a listener that changes the list cannot break the loop.
                const auto listeners = live->properties.Get(i).onChanged.listeners;
                for (const auto& listener : listeners)
                {
                    listener.fn();
                }
            }
        }
    };
    set("Audio Type", "Music");
    set("Audio", "AmbienceDeepWater");
    set("Volume", "35");
    set("Falloff", "640");
    set("Loop", "1");
    set("Play On Start", "1");
    ObjectSnapshot object;
    object.objectId = "obj_1";
    object.typeId = "Audio Source";
    object.displayName = "Deep water";
    object.transform.position = live->position;
    // Taken before the switch, because live is deleted on the way into the game and must not be
    // read after that.
    const auto written = PropertyTexts(*live);
    for (const auto& [name, text] : written)
    {
        object.properties.push_back({name, text});
    }
    LevelSnapshot level;
    level.objects.push_back(object);
    // One past the number in "obj_1", so the next id would not repeat it.
    level.nextEditorObjectId = 2;
    ASSERT_TRUE(SaveLevelSnapshot("Round Trip", level));

    // The stage's exit deletes the live source; the game builds its own from the file.
    ASSERT_TRUE(Play("Round Trip"));
    AudioSource* loaded = nullptr;
    for (Actor* actor : *game->actors)
    {
        // Keeps the first audio source found and ignores later ones.
        loaded = loaded ? loaded : dynamic_cast<AudioSource*>(actor);
    }
    ASSERT_NE(loaded, nullptr);
    // The same values, but for "Play": the switch's first update started it, as "Play On Start" asks.
    auto expected = written;
    // "Play" is the last property, so only that entry is replaced. Every other name and value must
    // match exactly and in the same order.
    expected.back() = {"Play", "1"};
    EXPECT_EQ(PropertyTexts(*loaded), expected);
    // Compared with the snapshot because the live source no longer exists. The position travels in
    // the transform and is checked apart from the property list.
    EXPECT_EQ(loaded->position, object.transform.position);
    EXPECT_EQ(loaded->ResolveAudioPath(), "Assets/Musics/Ambience/DeepWater.ogg");
    EXPECT_TRUE(loaded->emitter->music);
    // A filled buffer shows that the resolved file was really loaded, beyond its path being right.
    EXPECT_NE(loaded->emitter->buffer, nullptr);
}
