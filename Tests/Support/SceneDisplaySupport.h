#pragma once

#include "Support/DisplayTest.h"
#include "Support/UndrawnFrame.h"

#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What scenes did, in order, across the main thread and the switch task.
class Journal
{
public:
    void Record(const std::string& entry)
    {
        const std::lock_guard lock(mutex);
        entries.push_back(entry);
    }
    std::vector<std::string> Entries()
    {
        const std::lock_guard lock(mutex);
        return entries;
    }
    void Clear()
    {
        const std::lock_guard lock(mutex);
        entries.clear();
    }

private:
    std::mutex mutex;
    std::vector<std::string> entries;
};

// A scene that writes its entries, exits and events to a journal and can run extra work (on the
// switch task) when entered or left. It paints itself in one flat colour.
class RecordingScene : public Scene
{
public:
    std::string key;
    Journal* journal = nullptr;
    std::function<void()> enterHook;
    std::function<void()> exitHook;
    sf::Color colour = sf::Color::Magenta;
    std::vector<float> updates;  ///< dt of every update, main thread only

    explicit RecordingScene(GameData* data) : Scene(data) {}

    void OnEnter() override
    {
        Scene::OnEnter();
        Note("enter");
        if (enterHook)
        {
            enterHook();
        }
    }
    void OnExit() override
    {
        Note("exit");
        if (exitHook)
        {
            exitHook();
        }
        Scene::OnExit();
    }
    void Update(float dt) override
    {
        Scene::Update(dt);
        updates.push_back(dt);
    }
    void HandleEvent(const sf::Event& event) override
    {
        Note("event");
        Scene::HandleEvent(event);
    }
    void Draw(sf::RenderTarget& target) override
    {
        Scene::Draw(target);
        target.setView(target.getDefaultView());
        target.clear(colour);
    }

private:
    void Note(const std::string& what)
    {
        if (journal)
        {
            journal->Record(key + "." + what);
        }
    }
};

// A scene manager with its own frame texture and GameData, driven the way the main loop drives it.
// Needs a display; audio runs on OpenAL's null device.
class ManagerRig
{
public:
    ManagerRig()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        DesaturateShader::SetMainThread();
        frame.create(FrameWidth, FrameHeight);
        data.frame = &frame;
        manager = std::make_unique<SceneManager>(&data);
        data.sceneManager = manager.get();
    }
    /// The manager exits the current scene and deletes every scene; the hooks may point into a test
    /// that has already returned, so they go first.
    ~ManagerRig()
    {
        for (const auto& [key, scene] : manager->scenes)
        {
            if (auto* recording = dynamic_cast<RecordingScene*>(scene))
            {
                recording->enterHook = nullptr;
                recording->exitHook = nullptr;
            }
        }
        manager.reset();
        DesaturateShader::SetMainThread(std::thread::id());
    }
    ManagerRig(const ManagerRig&) = delete;
    ManagerRig& operator=(const ManagerRig&) = delete;

    RecordingScene& Add(const std::string& key, sf::Color colour = sf::Color::Magenta)
    {
        manager->AddScene<RecordingScene>(key);
        auto& scene = *static_cast<RecordingScene*>(manager->scenes.at(key));
        scene.key = key;
        scene.journal = &journal;
        scene.colour = colour;
        return scene;
    }

    /// One frame: the manager's update, then its part of the drawing, into the frame (unless drawing
    /// is off: then only what a draw changes besides the picture, KeepDrawSideState).
    void Frame(float dt = 1.0f / 60.0f)
    {
        manager->Update(dt);
        if (!drawing)
        {
            KeepDrawSideState(*manager);
            return;
        }
        frame.clear(sf::Color::Black);
        manager->DrawInto(frame);
        frame.display();
    }

    /// Frames until the manager is in state; false when maxFrames pass first.
    bool RunUntil(int state, int maxFrames = 600, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (manager->state.load() == state)
            {
                return true;
            }
            Frame(dt);
        }
        return manager->state.load() == state;
    }

    /// Switches to key and runs until the new scene runs live.
    bool SwitchTo(const std::string& key)
    {
        return manager->LoadScene(key) && RunUntil(SceneManager::Running);
    }

    /// The frame as last drawn.
    sf::Image Picture() const { return frame.getTexture().copyToImage(); }

    Journal journal;
    /// Frames drawn: a test that looks only at states and the journal turns it off, and its frames
    /// (a switch's loading screen at full size, most of all) cost updates only.
    bool drawing = true;
    GameData data;
    sf::RenderTexture frame;
    std::unique_ptr<SceneManager> manager;
};

// A fixture whose entered "Stage" scene is current, so actors made in a test join it.
class CurrentSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        rig = std::make_unique<ManagerRig>();
        scene = &rig->Add("Stage");
        scene->OnEnter();
        rig->manager->current = scene;
    }
    void TearDown() override
    {
        if (rig)
        {
            rig->manager->current = nullptr;
        }
    }

    std::unique_ptr<ManagerRig> rig;
    RecordingScene* scene = nullptr;
};
