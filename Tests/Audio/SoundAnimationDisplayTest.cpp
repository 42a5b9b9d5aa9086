#include "Support/DisplayTest.h"
#include "Support/Pixels.h"
#include "Support/SceneDisplaySupport.h"
#include "Support/ScratchFolder.h"

#include "Application.h"
#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundListener.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/Audio/SoundPlayer.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Clock.hpp>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>

namespace
{
constexpr int WalkState = 0;
constexpr float WalkFrameTime = 0.05f;  // seconds, as the generated walk sheet's frames
constexpr float Ground = 860.0f;        // pixels, y down
const sf::Color Body(96, 170, 196);     // the generated figure's near side

// The player's walk as the game will drive it: the sheet's animation on a sprite, footsteps on the
// animation's trigger frames through a sound player.
class Walker : public Actor
{
public:
    sf::Sprite sprite;
    SpriteAnimation walk;
    SoundPlayer sounds;

    explicit Walker(GameData* data)
        : Actor(data, Vec2(760.0f, Ground)), walk(data->assets), sounds(data, this)
    {
        walk.Load(&sprite, "Assets/Sprites/Entities/Player/Walk/animation", SpriteAnimation::Loop);
        sounds.AddSound(100.0f, WalkState, {"Assets/Sounds/Perso/CharacterWalk.wav"}, {8, 17}, false);
    }

    void Update(float dt) override
    {
        Actor::Update(dt);
        walk.Update(dt);
        sounds.Update(WalkState, walk.current);
    }

    void Draw(sf::RenderTarget& target) override
    {
        sprite.setPosition(position.x, position.y);
        target.draw(sprite);
    }
};

// A stage with a walker and, to its right, the listener's ear at a distance the test sets.
class WalkStage : public Scene
{
public:
    Walker* walker = nullptr;  ///< the scene's actor
    Actor* ear = nullptr;      ///< the scene's actor

    explicit WalkStage(GameData* data) : Scene(data) {}

    void OnEnter() override
    {
        Scene::OnEnter();
        walker = new Walker(gameData);
        ear = new Actor(gameData, Vec2(1060.0f, Ground));
        AddSoundListener(ear);
    }

    void OnExit() override
    {
        walker = nullptr;
        ear = nullptr;
        Scene::OnExit();
    }

    void Draw(sf::RenderTarget& target) override
    {
        target.setView(target.getDefaultView());
        target.clear(sf::Color(34, 38, 56));
        sf::RectangleShape floor(
            sf::Vector2f(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight) - Ground));
        floor.setPosition(0.0f, Ground);
        floor.setFillColor(sf::Color(58, 52, 60));
        target.draw(floor);
        if (ear)
        {
            // The listener, and the walk emitter's 1000 px range around the walker.
            sf::CircleShape range(1000.0f);
            range.setOrigin(1000.0f, 1000.0f);
            range.setPosition(walker->position.x, walker->position.y);
            range.setFillColor(sf::Color::Transparent);
            range.setOutlineColor(sf::Color(240, 200, 90, 90));
            range.setOutlineThickness(3.0f);
            target.draw(range);
            sf::CircleShape mark(18.0f);
            mark.setOrigin(18.0f, 18.0f);
            mark.setPosition(ear->position.x, ear->position.y - 18.0f);
            mark.setFillColor(sf::Color(240, 200, 90));
            target.draw(mark);
        }
        if (walker)
        {
            walker->Draw(target);
        }
    }
};

class SoundAnimationDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder.emplace("SoundAnimationDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run the asset generator on Game/ first";
        StartGame(data, {.capFrameRate = false, .buildScenes = false});
        data.sceneManager->AddScene<WalkStage>("WalkStage");
        stage = static_cast<WalkStage*>(data.sceneManager->scenes.at("WalkStage"));
        ASSERT_TRUE(data.sceneManager->LoadScene("WalkStage"));
        // The switch's transitions run on frame time: long frames get through them quickly even
        // on a loaded machine; the wait for the switch task is bounded in real time.
        sf::Clock clock;
        while ((data.sceneManager->state.load() != SceneManager::Running ||
                data.sceneManager->current != stage) &&
               clock.getElapsedTime().asSeconds() < 60.0f)
        {
            RunFrame(data, 0.1f);
        }
        ASSERT_EQ(data.sceneManager->current, stage);
        ASSERT_EQ(data.sceneManager->state.load(), SceneManager::Running);
    }
    void TearDown() override
    {
        StopGame(data);
        folder.reset();
    }

    GameData data;
    std::optional<ScratchFolder> folder;
    WalkStage* stage = nullptr;
};
}

TEST_F(SoundAnimationDisplay, FootstepsSoundOnTheirFramesAtTheListenersDistance)
{
    Walker& walker = *stage->walker;
    ASSERT_EQ(walker.walk.last, 17) << "the generated walk has 18 frames";
    SoundEntry& steps = walker.sounds.entries.at(0);

    // Distance walker -> ear in pixels and the footstep volume it gives over the 1000 px range.
    const struct
    {
        float distance;
        float volume;
    } stages[] = {{300.0f, 70.0f}, {600.0f, 40.0f}, {0.0f, 100.0f}};

    int steppedOn = 0;
    for (const auto& s : stages)
    {
        SCOPED_TRACE("listener at " + std::to_string(static_cast<int>(s.distance)) + " px");
        stage->ear->position = Vec2(walker.position.x + s.distance, Ground);
        int plays = 0;
        for (int i = 0; i < 18; ++i)  // one pass of the loop
        {
            const int before = steps.lastFrame;
            RunFrame(data, WalkFrameTime);
            const bool onTrigger = walker.walk.current == 8 || walker.walk.current == 17;
            if (steps.lastFrame != before && steps.lastFrame != -1)
            {
                ++plays;
                EXPECT_TRUE(onTrigger) << "sounded on frame " << walker.walk.current;
                ASSERT_NE(steps.emitter->Sound(), nullptr);
                EXPECT_EQ(steps.emitter->state, SoundEmitter::Playing);
                // The frame loop's emitter update has run: the volume follows the distance.
                EXPECT_NEAR(steps.emitter->Sound()->getVolume(), s.volume, 0.05f);
            }
        }
        EXPECT_EQ(plays, 2);
        steppedOn += plays;
        if (s.distance == 300.0f)
        {
            sf::Image shot = data.frame->getTexture().copyToImage();
            shot.saveToFile((folder->Path() / "WalkWithFootsteps.png").string());
            const sf::IntRect figure(static_cast<int>(walker.position.x) - 90, static_cast<int>(Ground) - 400,
                                     180, 400);
            EXPECT_GT(CountPixels(shot, figure, [](sf::Color c) { return Near(c, Body, 10); }), 2000)
                << "the walk sheet is on screen";
        }
    }
    EXPECT_EQ(steppedOn, 6);

    // Out of range: the steps go on, silently.
    stage->ear->position = Vec2(walker.position.x + 1000.0f, Ground);
    for (int i = 0; i < 10; ++i)
    {
        RunFrame(data, WalkFrameTime);
        const sf::Sound* sound = steps.emitter->Sound();
        EXPECT_TRUE(sound == nullptr || sound->getVolume() == 0.0f);
    }
    EXPECT_LE(PlayingSounds().size(), 1u);
}

TEST_F(SoundAnimationDisplay, EmittersRestWhileTheSwitchTaskMayRun)
{
    // A scene whose entry makes a listener and a sound 500 px from it, then holds the switch task
    // until the test lets it go.
    data.sceneManager->AddScene<RecordingScene>("Hold");
    auto* hold = static_cast<RecordingScene*>(data.sceneManager->scenes.at("Hold"));
    std::promise<void> made;
    // Lets the held task go however the test ends; StopGame would wait for it forever otherwise.
    struct Releaser
    {
        std::promise<void> promise;
        void Release()
        {
            try
            {
                promise.set_value();
            }
            catch (const std::future_error&)
            {}
        }
        ~Releaser() { Release(); }
    } release;
    std::shared_future<void> released = release.promise.get_future().share();
    SoundEmitter* hum = nullptr;
    sf::SoundBuffer tone;
    std::vector<sf::Int16> samples(44100, 0);
    ASSERT_TRUE(tone.loadFromSamples(samples.data(), samples.size(), 1, 44100));
    hold->enterHook = [&] {
        auto* ear = new Actor(&data, Vec2(0.0f, 0.0f));
        auto* source = new Actor(&data, Vec2(500.0f, 0.0f));
        AddSoundListener(ear);
        hum = SoundEmitter::Create({source, 100.0f, &tone, 1000.0f, false});
        hum->loop = true;
        hum->Play();  // non-spatial: full volume until an update attenuates it
        made.set_value();
        released.wait();
    };
    ASSERT_TRUE(data.sceneManager->LoadScene("Hold"));
    sf::Clock clock;
    while (data.sceneManager->state.load() != SceneManager::Loading &&
           clock.getElapsedTime().asSeconds() < 60.0f)
    {
        RunFrame(data, 0.1f);
    }
    ASSERT_EQ(made.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    for (int i = 0; i < 5; ++i)
    {
        RunFrame(data, 1.0f / 60.0f);
        ASSERT_EQ(data.sceneManager->state.load(), SceneManager::Loading);
    }
    EXPECT_FLOAT_EQ(hum->Sound()->getVolume(), 100.0f) << "an emitter was updated during the switch";

    release.Release();
    while (data.sceneManager->state.load() != SceneManager::Running &&
           clock.getElapsedTime().asSeconds() < 60.0f)
    {
        RunFrame(data, 0.1f);
    }
    ASSERT_EQ(data.sceneManager->current, hold);
    EXPECT_FLOAT_EQ(hum->Sound()->getVolume(), 50.0f);
    hold->enterHook = nullptr;
}
