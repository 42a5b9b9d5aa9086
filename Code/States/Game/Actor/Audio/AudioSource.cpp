#include "States/Game/Actor/Audio/AudioSource.h"

#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

SKARN_REGISTER_ACTOR(AudioSource, "Audio Source", "Game/Audio")

namespace
{
constexpr int CirclePoints = 30;
constexpr float MinRingRadius = 8.0f;  // pixels: a tiny falloff still shows a ring to grab
constexpr float DotRadius = 5.0f;
constexpr float DotOffset = 15.0f;  // pixels right of and above the position

const sf::Color IconFill(80, 130, 255, 200);
const sf::Color RingPlaying(70, 230, 150, 120);
const sf::Color RingIdle(190, 120, 255, 150);
const sf::Color DotPlaying(70, 230, 150, 240);
const sf::Color DotIdle(255, 190, 70, 230);
const sf::Color DotOutline(20, 26, 34, 210);

const char* const MusicType = "Music";

// The "Audio Type" choices; never freed, every source shares them.
const PropertyChoice AudioTypeChoices[] = {{"Sound", 0}, {"Music", 1}, {"", -1}};

bool ListHolds(const PropertyChoice* list, const std::string& name)
{
    for (; list && !list->label.empty(); ++list)
    {
        if (list->label == name)
        {
            return true;
        }
    }
    return false;
}

std::string FirstLabel(const PropertyChoice* list) { return list ? list->label : std::string(); }

std::string PathOf(const NamePathMap& map, const std::string& name)
{
    const auto found = map.find(name);
    return found != map.end() ? found->second : std::string();
}
}

AudioSource::AudioSource(GameData* data, Vec2 position)
    : Actor(data, position), icon(IconRadius, CirclePoints)
{
    icon.setOrigin(IconRadius, IconRadius);
    icon.setFillColor(IconFill);
    icon.setOutlineThickness(2.0f);
    icon.setOutlineColor(sf::Color::White);

    // Not spatial: music must start at its own volume rather than scaled by distance, and a start
    // after "Play" went off and on replaces whatever the emitter still holds. The emitter update of
    // the same frame scales a sound by its distance.
    emitter = SoundEmitter::Create({this, 100.0f, nullptr, 1000.0f, false});

    Property type = Property::Declare("Audio Type", Property::StringChoice, &audioType);
    type.choices = AudioTypeChoices;
    type.onChanged.Add(this, &AudioSource::ApplyAudioType);
    properties.Add(type);
    Property name = Property::Declare("Audio", Property::StringChoice, &audioName);
    name.onChanged.Add(this, &AudioSource::ApplyAudioType);
    name.onChanged.Add(this, &AudioSource::LoadAudio);
    properties.Add(name);
    audioPropertyIndex = static_cast<int>(properties.count) - 1;
    properties.Add(Property::Declare("Volume", Property::Float, &volume, 0.0f, 100.0f));
    properties.Add(Property::Declare("Falloff", Property::Float, &falloff, 0.0f, 5000.0f));
    properties.Add(Property::Declare("Loop", Property::Bool, &loop));
    properties.Add(Property::Declare("Play On Start", Property::Bool, &playOnStart));
    properties.Add(Property::Declare("Play", Property::Bool, &play));

    audioType = "Sound";
    audioName = FirstLabel(GetSoundChoices());
    ApplyAudioType();
}

AudioSource::~AudioSource()
{
    // After DestroyAllSounds the pointer is stale and its address may already belong to another
    // source's emitter: only an emitter of the list that names this source as its owner is ours.
    const std::vector<SoundEmitter*>& emitters = SoundEmitters();
    if (emitter && std::find(emitters.begin(), emitters.end(), emitter) != emitters.end() &&
        emitter->owner == this)
    {
        RemoveSoundEmitter(emitter);
    }
    emitter = nullptr;
}

std::string AudioSource::GetTypeName() { return "AudioSource"; }

void AudioSource::ApplyAudioType()
{
    const bool hasList =
        audioPropertyIndex >= 0 && static_cast<size_t>(audioPropertyIndex) < properties.count;
    const PropertyChoice* list = nullptr;
    if (hasList)
    {
        const bool music = audioType == MusicType;
        list = music ? GetMusicChoices() : GetSoundChoices();
        properties.Get(static_cast<size_t>(audioPropertyIndex)).choices = list;
        if (emitter)
        {
            emitter->music = music;
        }
    }
    if (!ListHolds(list, audioName))
    {
        audioName = FirstLabel(list);
    }
    LoadAudio();
}

std::string AudioSource::ResolveAudioPath() const
{
    return PathOf(audioType == MusicType ? MusicMap() : SoundMap(), audioName);
}

void AudioSource::LoadAudio()
{
    if (!emitter)
    {
        return;
    }
    const std::string path = ResolveAudioPath();
    if (path.empty())
    {
        return;
    }
    // Music too is read whole into a buffer: level ambience loops are short.
    emitter->buffer = gameData && gameData->assets ? gameData->assets->GetSoundBuffer(path) : nullptr;
    emitter->volume = volume;
}

void AudioSource::Update(float dt)
{
    Actor::Update(dt);
    if (!emitter)
    {
        return;
    }
    emitter->owner = this;
    // A file may hold "nan": an emitter fed that would hand the audio library errors every frame.
    emitter->range = std::isfinite(falloff) ? falloff : 0.0f;
    emitter->volume = std::isfinite(volume) ? volume : 0.0f;
    emitter->loop = loop;
    if (sf::Sound* sound = emitter->Sound())
    {
        sound->setLoop(loop);
    }

    if (firstUpdatePending)
    {
        firstUpdatePending = false;
        if (playOnStart)
        {
            play = true;
        }
    }

    if (play && !playing)
    {
        emitter->Play();
        playing = true;
    }
    else if (!play && playing)
    {
        emitter->Stop();
        playing = false;
    }
}

bool AudioSource::InLevelEditor() const
{
    const SceneManager* manager = gameData ? gameData->sceneManager : nullptr;
    if (!manager || !manager->current)
    {
        return false;
    }
    const auto editor = manager->scenes.find("LevelEditor");
    return editor != manager->scenes.end() && editor->second == manager->current;
}

void AudioSource::Draw(sf::RenderTarget& target)
{
    icon.setPosition(position.x, position.y);
    target.draw(icon);
    if (!InLevelEditor())
    {
        return;
    }

    const float radius = std::max(falloff, MinRingRadius);
    sf::CircleShape ring(radius, CirclePoints);
    ring.setOrigin(radius, radius);
    ring.setPosition(position.x, position.y);
    ring.setFillColor(sf::Color::Transparent);
    ring.setOutlineThickness(1.25f);
    ring.setOutlineColor(playing ? RingPlaying : RingIdle);
    target.draw(ring);

    sf::CircleShape dot(DotRadius, CirclePoints);
    dot.setOrigin(DotRadius, DotRadius);
    dot.setPosition(position.x + DotOffset, position.y - DotOffset);
    dot.setFillColor(playing ? DotPlaying : DotIdle);
    dot.setOutlineThickness(1.0f);
    dot.setOutlineColor(DotOutline);
    target.draw(dot);
}

sf::FloatRect AudioSource::GetBounds()
{
    return {position.x - IconRadius, position.y - IconRadius, IconRadius * 2.0f, IconRadius * 2.0f};
}
