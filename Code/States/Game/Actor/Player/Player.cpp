/*
 * Builds the player, loads its data and assets, draws it and answers the queries of the targeting
 * code. The constructor creates the body first, then hangs shapes, rays, corner sensors and damage
 * areas on it, and enters Idle once animations, sounds and inputs are ready. One table ties each
 * state number to its folder name and play mode, and the animations and attack rows are stored
 * under the same numbers. Positions are measured from the feet with y down, so offsets up the body
 * are negative.
 */
#include "States/Game/Actor/Player/Player.h"

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundListener.h"
#include "Miscellaneous/Audio/SoundPlayer.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/Folders.h"
#include "Miscellaneous/Core/JsonFiles.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Player/CornerSensors.h"
#include "States/Game/Actor/Player/PlayerUI.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <exception>

namespace
{

struct StateInfo
{
    const char* name;
    int mode;
};

// Indexed by the PlayerState values, so the rows must keep the order of those constants. The names
// are also the folder names looked up on disk and the keys in the data file, so renaming one means
// renaming its folder and entry.
constexpr std::array<StateInfo, PlayerState::Count> States{{
    {"Idle", SpriteAnimation::Loop},
    {"Walk", SpriteAnimation::Loop},
    {"Run", SpriteAnimation::Loop},
    {"ChargeJump", SpriteAnimation::Once},
    {"Jump", SpriteAnimation::Loop},
    {"Fall", SpriteAnimation::Loop},
    {"GrabCorner", SpriteAnimation::Loop},
    {"ClimbCorner", SpriteAnimation::Once},
    {"MidClimbCorner", SpriteAnimation::Once},
    {"Dodge", SpriteAnimation::Once},
    {"DodgeBack", SpriteAnimation::Once},
    {"DodgeForeward", SpriteAnimation::Once},
    {"LightAttack1", SpriteAnimation::Once},
    {"LightAttack2", SpriteAnimation::Once},
    {"LightAttack3", SpriteAnimation::Once},
    {"LightAttack4", SpriteAnimation::Once},
    {"HeavyAttack", SpriteAnimation::Once},
    {"ChargedAttack", SpriteAnimation::Once},
    {"JumpAttack", SpriteAnimation::Once},
    {"FallAttack", SpriteAnimation::Loop},
    {"FallAttack-Impact", SpriteAnimation::Once},
    {"DashAttack", SpriteAnimation::Once},
    {"FlurryAttack", SpriteAnimation::Once},
    {"TakeDamage", SpriteAnimation::Once},
    {"Death", SpriteAnimation::Loop},
}};

/// The state a folder of the player folder animates; -1 for a folder that names none (Dodge included).
int StateOfFolder(const std::string& name)
{
    // PlayerStateFromName answers Idle for an unknown name as well, so Idle only counts when the
    // folder really is called that.
    const int state = PlayerStateFromName(name);
    return state == PlayerState::Idle && name != "Idle" ? -1 : state;
}

Json::Value DefaultEntry()
{
    // CutAnimFrame is left out on purpose of the default: ReadRow treats it as optional and keeps
    // the row's own value without a warning.
    Json::Value entry(Json::objectValue);
    entry["DamageAmount"] = 0;
    entry["DamageFrame"] = 0;
    entry["DamageFrameCount"] = 1;
    return entry;
}

void WarnBadMember(const std::string& state, const char* key)
{
    LogLine(std::string("PlayerData.json: \"") + key + "\" of " + state +
                " is not a number; using its default",
            LogLevel::Warning, true);
}

/// A row from an entry as read; members that are not numbers keep the row's defaults, with a warning.
PlayerAttackData ReadRow(const std::string& state, const Json::Value& entry)
{
    PlayerAttackData row;
    if (!entry.isObject())
    {
        LogLine("PlayerData.json: the entry of " + state + " is not an object; using the default row",
                LogLevel::Warning, true);
        return row;
    }
    // Warns about a wrong type, then leaves the choice of value to ReadFloat and the fallback.
    const auto readFloat = [&](const char* key, float fallback) {
        if (entry.isMember(key) && !entry[key].isNumeric())
        {
            WarnBadMember(state, key);
        }
        return ReadFloat(entry, key, fallback);
    };
    // Both tests are needed before asInt, which throws on a number outside the int range:
    // 3000000000 is numeric but does not fit, while null converts to int but is not numeric.
    // Either one gives the fallback and a warning; a missing member gives the fallback silently.
    const auto readInt = [&](const char* key, int fallback) {
        if (entry.isMember(key) && !(entry[key].isNumeric() && entry[key].isConvertibleTo(Json::intValue)))
        {
            WarnBadMember(state, key);
            return fallback;
        }
        return entry.isMember(key) ? entry[key].asInt() : fallback;
    };
    row.damageAmount = readFloat("DamageAmount", row.damageAmount);
    row.damageFrame = readInt("DamageFrame", row.damageFrame);
    row.damageFrameCount = readInt("DamageFrameCount", row.damageFrameCount);
    if (entry.isMember("CutAnimFrame"))
    {
        const Json::Value& cut = entry["CutAnimFrame"];
        if (cut.isNumeric() && cut.isConvertibleTo(Json::intValue))
        {
            row.cutAnimFrame = cut.asInt();
        }
        else
        {
            WarnBadMember(state, "CutAnimFrame");
        }
    }
    return row;
}

}  // namespace

const char* PlayerStateName(int state)
{
    // Any number outside the table gives an empty name instead of reading past the array.
    return state >= 0 && state < PlayerState::Count ? States[static_cast<size_t>(state)].name : "";
}

int PlayerStateMode(int state)
{
    return state >= 0 && state < PlayerState::Count ? States[static_cast<size_t>(state)].mode
                                                    : SpriteAnimation::Loop;
}

int PlayerStateFromName(const std::string& name)
{
    for (int state = 0; state < PlayerState::Count; ++state)
    {
        // Dodge is passed over, so the name "Dodge" falls through to Idle like an unknown one.
        if (state != PlayerState::Dodge && name == States[static_cast<size_t>(state)].name)
        {
            return state;
        }
    }
    return PlayerState::Idle;
}

// Damager gets the address of body, not its value, because the body is only created further down.
Player::Player(GameData* data)
    : Actor(data), ITargetable(data, "Player_Damage_Zone", false), Damager(&body), sprite(*data->assets)
{
    // Each animation needs the asset manager before LoadAnimations loads a sheet into it.
    for (SpriteAnimation& animation : animations)
    {
        animation.assets = data->assets;
    }
    LoadPlayerData();
    name = "Player";
    layer = 0;
    depth = 0.0f;

    body = Physics::CreateBody(data->worldId, 1, {}, this, false);
    // No gravity and no turning from the physics world, since the player computes its own motion
    // and would otherwise be moved twice.
    b2Body_SetGravityScale(body, 0.0f);
    b2Body_SetFixedRotation(body, true);
    BuildShapes();

    // The origin at the bottom centre puts the sprite's feet on position. The negative horizontal
    // scale means the player starts facing left.
    sprite.SetOrigin({0.5f, 1.0f});
    sprite.SetScale({-0.5f, 0.5f});
    LoadAnimations();
    BuildRays();

    // With bodyHeight 180 the upper boxes have their tops at -180, level with the head, and the
    // lower ones at -90, half way up.
    upperCorner = new CornerSensors();
    upperCorner->Create("up", body, {0.0f, -bodyHeight}, bodyWidth, {20.0f, 10.0f});
    lowerCorner = new CornerSensors();
    lowerCorner->Create("down", body, {0.0f, -bodyHeight / 2.0f}, bodyWidth, {20.0f, 10.0f});

    AddBoxArea("FrontAttackRight", 0.0f, {200.0f, 200.0f}, {}, {0.25f, 1.0f}, AllBits);
    AddBoxArea("FrontAttackLeft", 0.0f, {200.0f, 200.0f}, {}, {0.75f, 1.0f}, AllBits);
    AddBoxArea("ZoneAttack", 0.0f, {300.0f, 200.0f}, {}, {0.5f, 1.0f}, AllBits);
    // Areas start switched off, so none is live before an attack reaches its damage frames.
    SetAllAreasEnabled(false);

    listener = AddSoundListener(this);
    soundPlayer = new SoundPlayer(data, this);
    // Has to follow the creation of soundPlayer, because LoadSounds returns without loading when
    // that is null.
    LoadSounds();
    BindInputs();
    hud = new PlayerUI(data, this);
    LoadLimbs();

    // Without a current scene the camera stays null, so code using it has to check first, as the
    // zoom below does.
    if (data->sceneManager && data->sceneManager->current)
    {
        camera = data->sceneManager->current->camera;
    }
    if (camera)
    {
        camera->SetZoom("Player", 1.0f);
    }

    dodgeTrail.randomColours = true;
    dodgeTrail.startAlpha = 100;
    rageTrail.tint = sf::Color::Red;
    rageTrail.randomColours = false;
    rageTrail.startAlpha = 100;
    // A negative y lifts the red ghosts 20 pixels per second while they are shown.
    rageTrail.drift = {0.0f, -20.0f};

    // The state field starts as Fall, so this is a real change of state.
    ChangeState(PlayerState::Idle);

    hitColour = sf::Color(255, 255, 255, 255);
    flashSprite = &sprite;
    // Slower than the base's 5 per second: a full flash takes a third of a second to fade.
    flashDecay = 3.0f;
    sprite.SetShader(HitShaderPath);
    // This entry is the one UpdateFlash writes to through flashSprite on each call.
    sprite.uniforms["ColorIntensity"] = UniformValue{};
    UniformValue white;
    white.kind = UniformValue::Vector4;
    for (float& channel : white.vec4Value)
    {
        channel = 1.0f;
    }
    sprite.uniforms["Color"] = white;

    if (sf::SoundBuffer* buffer =
            data->assets->GetSoundBuffer("Assets/Sounds/Player/RageCooldownFinished.wav"))
    {
        rageReadySound.setBuffer(*buffer);
    }
    if (sf::SoundBuffer* buffer = data->assets->GetSoundBuffer("Assets/Sounds/Player/RageActivation.wav"))
    {
        rageStartSound.setBuffer(*buffer);
    }
}

Player::~Player()
{
    // Leaving the scene mid-dash must not leave the next scene frozen.
    if (gameData && state == PlayerState::DashAttack && gameData->timeScalePercent == 0)
    {
        gameData->timeScalePercent = 100;
        gameData->slowMotionRemaining = 0.0f;
    }
    // The HUD was handed this player, so it goes while the player's members are still whole.
    delete hud;
    RemoveSoundListener(listener);
    // Must come before soundPlayer is deleted, since it walks that object's entries to remove
    // their emitters.
    ReleaseSounds();
    rageReadySound.stop();
    rageStartSound.stop();
    delete soundPlayer;
    delete limbSpawner;
    delete raycaster;
    delete upperCorner;
    delete lowerCorner;
}

std::string Player::GetTypeName() { return "Player"; }

void Player::BuildShapes()
{
    // Centred at half the height, the sensor covers the body from the feet to the head. Its mask
    // holds only 0x8, while the box below drops that same bit, so a shape whose sole category is
    // 0x8 meets the sensor and not the box.
    const b2ShapeId sensor =
        Physics::AddSensorBox(body, {0.0f, -bodyHeight / 2.0f, 0.0f, bodyWidth, bodyHeight}, "PlayerSensor");
    Physics::SetCategoryBits(sensor, 0x4);
    Physics::SetMaskBits(sensor, 0x8);

    // Dividing by 1.5 centres the box at -120 for a height of 180, so it spans -210 to -30 and
    // ends 30 pixels above the feet. Finding the ground is left to the rays. Its tag is the one
    // the constructor gives ITargetable, which makes this the shape that takes damage.
    const b2ShapeId box =
        Physics::AddBox(body, {0.0f, -bodyHeight / 1.5f, 0.0f, bodyWidth, bodyHeight}, "Player_Damage_Zone");
    Physics::SetCategoryBits(box, 0x4);
    Physics::ClearMaskBits(box, 0x8);
}

void Player::BuildRays()
{
    raycaster = new Raycaster(body, gameData);
    const float sideOffset = bodyWidth / 2.0f;
    // The ground rays start at -90, half way up a body of 180. A probe of 90 + 64 = 154 therefore
    // reaches 64 pixels below the feet, while 0.51 x 180 = 91.8 reaches only 1.8 below.
    const float probe = bodyHeight / 2.0f + groundProbeExtra;
    constexpr int Down = 1;
    constexpr int Left = 2;
    constexpr int Right = 3;
    raycaster->AddRay("Ground", DirectionToVector(Down), 0.51f * bodyHeight, {0.0f, -90.0f});
    raycaster->AddRay("GroundLeft", DirectionToVector(Down), probe, {-sideOffset, -90.0f});
    raycaster->AddRay("GroundRight", DirectionToVector(Down), probe, {sideOffset, -90.0f});
    // The wall rays start on the body's sides, a quarter and three quarters of the way up a height
    // of 180. These heights are fixed numbers, so a change of bodyHeight needs new ones here.
    raycaster->AddRay("LeftWallDown", DirectionToVector(Left), wallRayLength, {-sideOffset, -45.0f});
    raycaster->AddRay("RightWallDown", DirectionToVector(Right), wallRayLength, {sideOffset, -45.0f});
    raycaster->AddRay("LeftWallUp", DirectionToVector(Left), wallRayLength, {-sideOffset, -135.0f});
    raycaster->AddRay("RightWallUp", DirectionToVector(Right), wallRayLength, {sideOffset, -135.0f});
    // The middle ray alone has two lengths: the short one suits the air, where only ground right
    // under the feet counts, and the long one keeps hold of ground that falls away. The short
    // preset matches the initial airborne value of 1.
    raycaster->SetLengthPreset("Ground", "Minim", 0.51f * bodyHeight);
    raycaster->SetLengthPreset("Ground", "Maxi", probe);
    raycaster->ApplyLengthPreset("Ground", "Minim");
}

void Player::LoadAnimations()
{
    for (const std::string& folder : ListFolders(Folder))
    {
        // Folders that name no state are skipped, and a folder without a sheet leaves its
        // animation unloaded.
        const int state = StateOfFolder(FileStem(FileName(folder)));
        if (state < 0)
        {
            continue;
        }
        const std::vector<std::string> sheets = ListFiles(folder, ".png");
        if (sheets.empty())
        {
            continue;
        }
        // Only the first sheet listed is used, passed without its extension.
        animations[static_cast<size_t>(state)].Load(&sprite.sprite, folder + "/" + FileStem(sheets.front()),
                                                    PlayerStateMode(state));
    }
}

void Player::BindInputs()
{
    // The input map gets its game data before the bindings. Z, Q, S and D are the movement cluster
    // of an AZERTY keyboard.
    input.gameData = gameData;
    input.BindKey("WalkRight", sf::Keyboard::D, false, 0.0f);
    input.BindKey("WalkLeft", sf::Keyboard::Q, false, 0.0f);
    input.BindKey("WalkUp", sf::Keyboard::Z, false, 0.0f);
    input.BindKey("WalkDown", sf::Keyboard::S, false, 0.0f);
    input.BindKey("Jump", sf::Keyboard::Space, false, 0.0f);
    input.BindKey("Run", sf::Keyboard::LShift, false, 0.0f);
    input.BindMouseButton("LightAttack", sf::Mouse::Left);
    input.BindMouseButton("HeavyAttack", sf::Mouse::Right);
    input.BindKey("Dodge", sf::Keyboard::LAlt, false, 0.0f);
    input.BindKey("StartRage", sf::Keyboard::E, false, 0.0f);
}

void Player::LoadLimbs()
{
    limbSpawner = new LimbSpawner(gameData);
    limbSpawner->minAngle = 0.0f;
    limbSpawner->maxAngle = 360.0f;
    limbSpawner->minSpeed = 500.0f;
    limbSpawner->maxSpeed = 1000.0f;
    const std::vector<std::string> files = ListFiles(LimbFolder, ".png");
    for (size_t i = 0; i < files.size(); ++i)
    {
        // Each limb is registered under its index as text, so with three files the names are "0",
        // "1" and "2", and limbCount alone is enough to pick a valid one.
        limbSpawner->RegisterPrefabWithParams(std::to_string(i), files[i], {0.25f, 0.25f}, {0.5f, 0.5f},
                                              1.0f);
    }
    limbCount = static_cast<int>(files.size());
}

void Player::LoadPlayerData()
{
    // Stays null when the folder holds no JSON file. Each state folder then gets the default
    // entry, and the save at the end creates the file.
    Json::Value data;
    const std::vector<std::string> files = ListFiles(Folder, ".json");
    if (!files.empty())
    {
        try
        {
            data = LoadJsonFile(files.front());
        }
        catch (const std::exception& error)
        {
            LogLine("PlayerData.json cannot be read (" + std::string(error.what()) +
                        "); every state takes the default row and the file is left as it is",
                    LogLevel::Warning, true);
            // Returning before the save is what keeps a broken file from being overwritten with
            // defaults; the same goes for the return below.
            return;
        }
        // A file that reads as null (the text "null", or one that cannot be opened) is no object either.
        if (!data.isObject())
        {
            LogLine("PlayerData.json is not an object; every state takes the default row and the file is "
                    "left as it is",
                    LogLevel::Warning, true);
            return;
        }
    }

    // Built afresh from the folders found, so an entry whose folder is gone is not carried over
    // into the saved file.
    Json::Value out(Json::objectValue);
    out["__comment"] = DataComment;
    for (const std::string& folder : ListFolders(Folder))
    {
        const std::string stateName = FileStem(FileName(folder));
        if (!data.isMember(stateName))
        {
            data[stateName] = DefaultEntry();
        }
        // The entry is copied as it was read, before ReadRow checks it, so a member of the wrong
        // type stays in the file while the game uses its default.
        out[stateName] = data[stateName];
        // A folder that names no state keeps its entry in the file but animates nothing.
        const int state = StateOfFolder(stateName);
        if (state >= 0)
        {
            attackData[static_cast<size_t>(state)] = ReadRow(stateName, data[stateName]);
        }
    }

    try
    {
        // A failed save costs only the file: the rows are already in attackData, so the game goes
        // on with them.
        SaveJsonFileAtomic(Folder, DataFileName, out);
    }
    catch (const std::exception& error)
    {
        LogLine("PlayerData.json could not be written: " + std::string(error.what()), LogLevel::Error, true);
    }
}

void Player::ReleaseSounds()
{
    // May run more than once, as both LoadSounds and the destructor call it. Clearing the entries
    // and nulling the three fields keeps a later call from removing the same emitter twice.
    if (soundPlayer)
    {
        for (SoundEntry& entry : soundPlayer->entries)
        {
            RemoveSoundEmitter(entry.emitter);
        }
        soundPlayer->entries.clear();
    }
    // Pointers to the fields, so that the loop can null the fields themselves and not copies.
    for (SoundEmitter** emitter : {&hurtSound, &hurtSound2, &heartbeatSound})
    {
        RemoveSoundEmitter(*emitter);
        *emitter = nullptr;
    }
}

void Player::LoadSounds()
{
    // A respawn loads them again: the earlier set goes first, so each sound plays once.
    ReleaseSounds();
    if (!soundPlayer)
    {
        return;
    }
    using namespace PlayerState;
    soundPlayer->AddSound(20.0f, Walk, {"Assets/Sounds/Player/Walk.wav"}, {8, 17}, false);
    soundPlayer->AddSound(20.0f, Run, {"Assets/Sounds/Player/Run2.wav"}, {2, 7}, false);
    struct FrameSound
    {
        const char* file;
        float volume;
        int state;
        int frame;
        bool loop;
    };
    // A state may have several rows: DashAttack has one sound on frame 0 and another on frame 1.
    // The two dodges share a file, and the flurry's sound is the only one that loops.
    const FrameSound frameSounds[] = {
        {"Assets/Sounds/Player/Combos/Light1.wav", 100.0f, LightAttack1, 0, false},
        {"Assets/Sounds/Player/Combos/Light2.wav", 100.0f, LightAttack2, 0, false},
        {"Assets/Sounds/Player/Combos/Light3.wav", 100.0f, LightAttack3, 3, false},
        {"Assets/Sounds/Player/Combos/Light4.wav", 100.0f, LightAttack4, 2, false},
        {"Assets/Sounds/Player/Combos/HeavyAttack.wav", 70.0f, HeavyAttack, 5, false},
        {"Assets/Sounds/Player/Combos/ChargedAttack.wav", 70.0f, ChargedAttack, 3, false},
        {"Assets/Sounds/Player/Combos/JumpAttack.wav", 70.0f, JumpAttack, 7, false},
        {"Assets/Sounds/Player/Combos/DashAttack.wav", 70.0f, DashAttack, 0, false},
        {"Assets/Sounds/Player/Combos/FlurryAttack.wav", 10.0f, FlurryAttack, 0, true},
        {"Assets/Sounds/Player/Combos/FallAttack.wav", 30.0f, FallAttackImpact, 0, false},
        {"Assets/Sounds/Player/DashAttack.wav", 100.0f, DashAttack, 1, false},
        {"Assets/Sounds/Player/Dodge.wav", 5.0f, DodgeBack, 0, false},
        {"Assets/Sounds/Player/Dodge.wav", 5.0f, DodgeForeward, 0, false},
    };
    for (const FrameSound& sound : frameSounds)
    {
        soundPlayer->AddSoundAtFrame(sound.volume, sound.state, {sound.file}, sound.frame, sound.loop);
    }

    const auto makeEmitter = [this](const char* file, float volume) {
        SoundEmitter* emitter =
            SoundEmitter::Create({this, volume, gameData->assets->GetSoundBuffer(file), 1000.0f, false});
        // Spatial: a playing one is not restarted, so the heartbeat asked for on every update beats
        // to its end before the next one starts.
        emitter->spatial = true;
        return emitter;
    };
    // These three are kept outside soundPlayer's entries, which is why ReleaseSounds handles them
    // separately.
    hurtSound = makeEmitter("Assets/Sounds/Player/Hurt.wav", 50.0f);
    hurtSound2 = makeEmitter("Assets/Sounds/Player/Hurt2.wav", 50.0f);
    heartbeatSound = makeEmitter("Assets/Sounds/Player/HeartBeat.wav", 100.0f);
}

void Player::SyncBodyTransform()
{
    // The sprite can be detached from position, for example to be placed by other code, but the
    // body follows position regardless and takes its angle from the sprite.
    if (spriteFollowsPosition)
    {
        sprite.SetPosition(position);
    }
    Physics::SetTransform(body, position, sprite.rotation);
}

void Player::Draw(sf::RenderTarget& target)
{
    // Ghosts drift inside the trails' Draw, so a hidden player's ghosts also stop drifting until
    // it is shown again.
    if (!visible)
    {
        return;
    }
    // Both trails come before the sprite so the ghosts lie behind it.
    dodgeTrail.Draw(target, sf::BlendAlpha);
    rageTrail.Draw(target, sf::BlendAlpha);
    // Sets the size back to one half on both axes and keeps only the facing, so a scale set
    // earlier does not last past this point.
    sprite.SetScale({0.5f * static_cast<float>(Facing()), 0.5f});
    sprite.Draw(target);
}

// The middle of the body, 90 pixels above the feet at a height of 180; blood starts here.
Vec2 Player::GetAimPoint() { return {position.x, position.y - bodyHeight / 2.0f}; }

Vec2 Player::GetVelocity() { return velocity; }

float Player::GetHealth() { return health; }

float Player::GetMaxHealth() { return MaxHealth; }

bool Player::CanBeHit()
{
    // Both directional dodges and death shrug off blows. OnDamageTrigger then calls OnHitIgnored
    // and the attacker's OnHit is not reached.
    return state != PlayerState::DodgeBack && state != PlayerState::DodgeForeward &&
           state != PlayerState::Death;
}
