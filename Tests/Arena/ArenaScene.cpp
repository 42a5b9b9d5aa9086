#include "Arena/ArenaScene.h"

#include "Arena/ArenaLift.h"
#include "Arena/ArenaSky.h"
#include "Arena/ColliderPainter.h"
#include "Arena/DummyAttacker.h"
#include "Arena/DummyTarget.h"
#include "Arena/SignalLamp.h"
#include "Arena/TimeScaleGauge.h"
#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/Folders.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/PhysicsUnits.h"
#include "States/Game/Actor/Effects/LevelParticle.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Enemy/Boss/BossAnchorPoint.h"
#include "States/Game/Actor/Enemy/Boss/BossFinal.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/Boss/BossMechaV2.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"
#include "States/Game/Actor/Enemy/StaticEnemies/ClassicTurret.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/PlayerSpawning.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"
#include "States/LevelEditor/Actors/LevelBoxCollider.h"

#include <cmath>
#include <cstdlib>

namespace
{
/// A walking enemy as the spawner places one: the centre of its wheel (the body origin) resting on the
/// surface whose top is at surfaceTop.
void PlaceWalker(GroundEnemyParent* enemy, float x, float surfaceTop)
{
    const Vec2 origin{x, surfaceTop - (enemy->size.x * 0.5f + 5.0f)};
    Physics::SetTransform(enemy->body, origin, 0.0f);
    enemy->position = origin;
}

/// A floor collider covering the rectangle (world pixels, y down).
ActorLevelFloorCollider* Block(GameData* data, float left, float top, float right, float bottom)
{
    auto* block = new ActorLevelFloorCollider(data, {(left + right) * 0.5f, (top + bottom) * 0.5f});
    block->size = {right - left, bottom - top};
    block->ApplyProperties();
    return block;
}
}

ArenaScene::ArenaScene(GameData* data) : Scene(data) {}

void ArenaScene::OnEnter()
{
    Scene::OnEnter();
    bloodEnabled = true;
    killHeld = false;
    keepPlayerAlive = false;
    camera = new GameCamera({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
    camera->gameData = gameData;
    const Vec2 centre{FrameWidth * 0.5f, FrameHeight * 0.5f};
    camera->target = centre;
    camera->position = centre;
    camera->view.setCenter(centre.x, centre.y);

    if (layout.empty())
    {
        const char* chosen = std::getenv(LayoutVariable);
        layout = chosen && *chosen ? chosen : DefaultLayout;
    }
    if (!BuildLayout(layout))
    {
        LogLine("Arena: unknown layout '" + layout + "'", LogLevel::Warning, false);
    }
}

void ArenaScene::Update(float dt)
{
    Scene::Update(dt);
    UpdatePlayerPart();
    if (camera)
    {
        camera->Update();
    }
}

void ArenaScene::OnExit()
{
    target = nullptr;
    bigTarget = nullptr;
    attacker = nullptr;
    player = nullptr;
    bossManager = nullptr;
    lamp = nullptr;
    lift = nullptr;
    delete limbSpawner;
    limbSpawner = nullptr;
    Scene::OnExit();
    delete camera;
    camera = nullptr;
}

std::vector<std::string> ArenaScene::LayoutNames()
{
    return {"combat", "movement", "fight", "turrets", "walkers", "mecha", "final"};
}

bool ArenaScene::BuildLayout(const std::string& name)
{
    if (name == "combat")
    {
        BuildCombatLayout();
    }
    else if (name == "movement")
    {
        BuildMovementLayout();
    }
    else if (name == "fight")
    {
        BuildFightLayout();
    }
    else if (name == "turrets")
    {
        BuildTurretsLayout();
    }
    else if (name == "walkers")
    {
        BuildWalkersLayout();
    }
    else if (name == "mecha")
    {
        BuildMechaLayout();
    }
    else if (name == "final")
    {
        BuildFinalLayout();
    }
    else
    {
        return false;
    }
    BuildLayoutExtras(name);
    return true;
}

void ArenaScene::BuildCombatLayout()
{
    new ColliderPainter(gameData);
    // The floor's top is at y 960; walls keep the dummy on the stage.
    auto* floor = new ActorLevelFloorCollider(gameData, {960.0f, 1000.0f});
    floor->size = {1800.0f, 80.0f};
    floor->ApplyProperties();
    for (const float x : {40.0f, 1880.0f})
    {
        auto* wall = new ActorLevelFloorCollider(gameData, {x, 600.0f});
        wall->size = {80.0f, 720.0f};
        wall->ApplyProperties();
    }
    auto* ledge = new LevelBoxCollider(gameData, {1450.0f, 700.0f});
    ledge->size = {360.0f, 32.0f};
    ledge->cornerLeftEnabled = true;
    ledge->cornerRightEnabled = true;
    ledge->ApplyProperties();

    attacker = new DummyAttacker(gameData, {860.0f, 960.0f - DummyAttacker::Height * 0.5f});
    target = new DummyTarget(gameData, {1080.0f, 960.0f - DummyTarget::Height * 0.5f});
    target->onDeath = [this](DummyTarget& dummy) { OnDummyDied(dummy); };
}

void ArenaScene::BuildMovementLayout()
{
    new ArenaSky(gameData);
    new ColliderPainter(gameData);
    // Deep floor blocks, so the gap between them is a hole with sides rather than a slot.
    constexpr float Deep = 1400.0f;
    constexpr float WallTop = 160.0f;
    Block(gameData, 0.0f, WallTop, 80.0f, FloorTop);
    Block(gameData, 0.0f, FloorTop, GapLeft, Deep);

    // Thin, over the spawn: a held jump (about 180 px) rises through it and lands on top.
    auto* oneWay = Block(gameData, OneWayLeft, OneWayTop, OneWayRight, OneWayTop + 24.0f);
    oneWay->traversable = true;
    oneWay->ApplyProperties();

    // The pit under the gap is deeper than a jump; a step inside it is the way back up.
    Block(gameData, GapLeft, PitFloorTop, GapRight, Deep);
    Block(gameData, GapRight - 120.0f, PitFloorTop - 140.0f, GapRight, PitFloorTop);

    // Past the gap the floor runs on to a slope, which climbs to a plateau ended by a wall.
    constexpr float Thickness = 40.0f;
    Block(gameData, GapRight, FloorTop, SlopeLeft + 40.0f, Deep);
    const float radians = Physics::DegreesToRadians(SlopeDegrees);
    const Vec2 along{std::cos(radians), -std::sin(radians)};
    const Vec2 down{std::sin(radians), std::cos(radians)};  // into the slope from its top face
    const Vec2 top{SlopeLeft, FloorTop};
    const Vec2 topEnd = top + along * SlopeLength;
    auto* slope =
        new ActorLevelFloorCollider(gameData, top + along * (SlopeLength * 0.5f) + down * (Thickness * 0.5f));
    slope->size = {SlopeLength, Thickness};
    slope->rotation = 360.0f - SlopeDegrees;  // clockwise on screen, so this turns it up to the right
    slope->ApplyProperties();
    const float plateauEnd = topEnd.x + 700.0f;
    Block(gameData, topEnd.x, topEnd.y, plateauEnd, Deep);
    Block(gameData, plateauEnd, topEnd.y - 400.0f, plateauEnd + 80.0f, topEnd.y);

    SpawnPlayer(MovementSpawn);
}

void ArenaScene::BuildFightLayout()
{
    new ArenaSky(gameData);
    new ColliderPainter(gameData);
    Block(gameData, 0.0f, 160.0f, 80.0f, FloorTop);
    Block(gameData, 0.0f, FloorTop, 3000.0f, FloorTop + 80.0f);
    Block(gameData, 2920.0f, 160.0f, 3000.0f, FloorTop);

    // A raised block whose top a held jump reaches with the head: walking into its side stops the
    // player right under the corner, which catches its hands.
    auto* ledge =
        new LevelBoxCollider(gameData, {(LedgeLeft + LedgeRight) * 0.5f, (LedgeTop + FloorTop) * 0.5f});
    ledge->size = {LedgeRight - LedgeLeft, FloorTop - LedgeTop};
    ledge->cornerLeftEnabled = true;
    ledge->cornerRightEnabled = true;
    ledge->canClimbCorner = true;
    ledge->ApplyProperties();

    const float targetY = FloorTop - DummyTarget::Height * 0.5f;
    target = new DummyTarget(gameData, {700.0f, targetY}, SmallTargetHealth);
    target->onDeath = [this](DummyTarget& dummy) { OnDummyDied(dummy); };
    bigTarget = new DummyTarget(gameData, {950.0f, targetY}, BigTargetHealth);
    bigTarget->onDeath = [this](DummyTarget& dummy) { OnDummyDied(dummy); };

    // Far from the targets, turned toward the player's side of the stage. Each swing stays out for
    // 1.5 s of the 2, long enough to see it and dodge through it.
    constexpr int SwingUpdates = 90;
    attacker = new DummyAttacker(gameData, {2300.0f, FloorTop - DummyAttacker::Height * 0.5f});
    attacker->swingInterval = AttackerSwingInterval;
    attacker->swingTicks = SwingUpdates;
    attacker->Face(-1);

    SpawnPlayer(FightSpawn);
    // Over the player's HUD: a perfect dodge's slow motion and a dash's stop show on it.
    new TimeScaleGauge(gameData);
}

void ArenaScene::BuildTurretsLayout()
{
    new ArenaSky(gameData);
    new ColliderPainter(gameData);
    constexpr float Right = 4800.0f;
    Block(gameData, 0.0f, 160.0f, 80.0f, FloorTop);
    Block(gameData, 0.0f, FloorTop, Right, FloorTop + 80.0f);
    Block(gameData, Right - 80.0f, 160.0f, Right, FloorTop);
    Block(gameData, LowCeilingLeft, LowCeilingBottom - 40.0f, LowCeilingRight, LowCeilingBottom);
    // It hangs clear of the floor, so each face takes a turret with nothing else in its mount rays.
    constexpr float WallTop = 260.0f;
    constexpr float WallBottom = 760.0f;
    Block(gameData, HangingWallLeft, WallTop, HangingWallRight, WallBottom);

    // The enemies need their target when they are made.
    SpawnPlayer(TurretsSpawn);
    if (!player)
    {
        return;
    }
    // Each turret is placed as the level's spawner places it, 30 px off its surface (more than 200 px
    // from any other, so its mount rays settle on that one); its first update mounts it.
    const auto turret = [this](Vec2 at) {
        auto* made = new ClassicTurret(gameData, player);
        Physics::SetTransform(made->body, at, 0.0f);
        made->position = at;
    };
    turret({FloorTurretX, FloorTop - 30.0f});
    turret({CeilingTurretX, LowCeilingBottom + 30.0f});
    const float wallMiddle = (WallTop + WallBottom) * 0.5f + 50.0f;
    turret({HangingWallLeft - 30.0f, wallMiddle});
    turret({HangingWallRight + 30.0f, wallMiddle});

    auto* drone = new BasicDroneEnemy(gameData, player);
    Physics::SetTransform(drone->body, DroneHome, 0.0f);
    drone->position = DroneHome;
}

void ArenaScene::BuildWalkersLayout()
{
    new ArenaSky(gameData);
    new ColliderPainter(gameData);
    HoldCameraOnFrame();
    const float right = static_cast<float>(FrameWidth);
    const float stageLeft = WalkersSpawn.x - 900.0f;
    constexpr float WallTop = 160.0f;
    Block(gameData, stageLeft, WallTop, stageLeft + 80.0f, WalkersFloorTop);
    Block(gameData, stageLeft, WalkersFloorTop, right, static_cast<float>(FrameHeight));
    Block(gameData, WalkersWallLeft, WallTop, right, WalkersFloorTop);
    // High enough for the red robot's body (225 px from the wheel to the top of its box) to pass
    // under it, low enough to keep the heavy robot's head off the HUD's top panels.
    Block(gameData, ShelfLeft, ShelfTop, ShelfRight, ShelfTop + 24.0f);

    SpawnPlayer(WalkersSpawn);
    if (player)
    {
        player->healthDrain = 0.0f;
    }
    // Each patrols up to 500 px either side of where it stands first, so neither comes within its
    // sight of the spawn.
    PlaceWalker(new RedRobot(gameData, player), RedRobotStartX, WalkersFloorTop);
    PlaceWalker(new HeavyMeleeEnemy(gameData, player), HeavyRobotStartX, ShelfTop);
}

void ArenaScene::BuildMechaLayout()
{
    new ArenaSky(gameData);
    new ColliderPainter(gameData);
    const float right = MechaArenaRight;
    const float bottom = static_cast<float>(FrameHeight);
    HoldCameraOn({0.0f, 0.0f, right, bottom});
    Block(gameData, 0.0f, BossWallTop, BossWallWidth, BossFloorTop);
    Block(gameData, 0.0f, BossFloorTop, right, bottom);
    Block(gameData, right - BossWallWidth, BossWallTop, right, BossFloorTop);

    lamp = new SignalLamp(gameData, {SignalLampX, BossFloorTop});
    lift = new ArenaLift(gameData, {MechaLiftX, BossFloorTop});
    bossManager = new BossManager(gameData, {MechaStartX, BossFloorTop});
    bossManager->requiredDoor = lamp;
    bossManager->liftRequired = lift;

    // The boss needs its target when it is made.
    SpawnPlayer(MechaSpawn);
    if (player)
    {
        player->healthDrain = 0.0f;
    }
    PlaceBoss(new BossMechaV2(gameData, player), bossManager, MechaStartX);
}

void ArenaScene::BuildFinalLayout()
{
    new ArenaSky(gameData);
    new ColliderPainter(gameData);
    HoldCameraOnFrame();
    const float right = static_cast<float>(FrameWidth);
    const float bottom = static_cast<float>(FrameHeight);
    Block(gameData, FinalArenaLeft, BossWallTop, FinalArenaLeft + BossWallWidth, BossFloorTop);
    Block(gameData, FinalArenaLeft, BossFloorTop, right, bottom);
    Block(gameData, right - BossWallWidth, BossWallTop, right, BossFloorTop);

    auto* manager = new BossFinalManager(gameData, RightGroundAnchor);
    bossManager = manager;
    const auto anchor = [this](Vec2 at, bool left, bool right, bool ground, bool air) {
        auto* made = new BossAnchorPoint(gameData, at);
        made->left = left;
        made->right = right;
        made->ground = ground;
        made->air = air;
        return made;
    };
    manager->anchors[0] = anchor(LeftGroundAnchor, false, false, true, false);
    manager->anchors[1] = anchor(RightGroundAnchor, false, false, true, false);
    manager->anchors[2] = anchor(LeftSideAnchor, true, false, false, false);
    manager->anchors[3] = anchor(RightSideAnchor, false, true, false, false);
    manager->anchors[4] = anchor(AirAnchor, false, false, false, true);

    SpawnPlayer(FinalSpawn);
    if (player)
    {
        player->healthDrain = 0.0f;
    }
    keepPlayerAlive = true;
    PlaceBoss(new BossFinal(gameData, player), manager, RightGroundAnchor.x);
}

void ArenaScene::PlaceBoss(BossParent* boss, BossManager* manager, float x)
{
    // The body's origin is the centre of its wheel, which is half the body's width plus 5 px round.
    const Vec2 origin{x, BossFloorTop - (boss->size.x * 0.5f + 5.0f)};
    Physics::SetTransform(boss->body, origin, 0.0f);
    boss->position = origin;
    // Turned toward the player, as its first idle would have turned it had it been made where it stands.
    if (player)
    {
        boss->SetFacing(player->position.x > x);
    }
    boss->manager = manager;
    manager->boss = boss;
    manager->position = origin;
}

BossParent* ArenaScene::Boss() const
{
    return bossManager ? dynamic_cast<BossParent*>(bossManager->boss) : nullptr;
}

void ArenaScene::HoldCameraOnFrame()
{
    HoldCameraOn({0.0f, 0.0f, static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)});
}

void ArenaScene::HoldCameraOn(sf::FloatRect area)
{
    constexpr float Far = 20000.0f;  // pixels: more than any layout spans
    const float right = area.left + area.width;
    const float bottom = area.top + area.height;
    const auto blocker = [this](sf::FloatRect box, bool blockX) {
        auto* made = new CameraBlocker(gameData, {box.left + box.width * 0.5f, box.top + box.height * 0.5f});
        made->size = {box.width, box.height};
        // Deeper than the blood mask reaches: its bounds would otherwise stretch the mask over the
        // blockers' whole span, gigabytes of render textures.
        made->depth = -10.0f;
        made->blockX = blockX;
        made->blockY = !blockX;
    };
    blocker({area.left - Far, -Far, Far, 3.0f * Far}, true);
    blocker({right, -Far, Far, 3.0f * Far}, true);
    blocker({-Far, area.top - Far, 3.0f * Far, Far}, false);
    blocker({-Far, bottom, 3.0f * Far, Far}, false);
}

void ArenaScene::BuildLayoutExtras(const std::string& name)
{
    if (name == "combat")
    {
        // A fire standing on the floor, left of the fight.
        auto* fire = new LevelParticle(gameData, {300.0f, 920.0f});
        fire->type = LevelParticle::Fire;
        fire->rotation = -90;  // rising
        fire->speed = 120.0f;
        fire->dispersion = {30.0f, 6.0f};
        fire->ApplyParticleType();
    }
    if (name == "combat" || name == "fight")
    {
        BuildDeathBurst();
    }
}

void ArenaScene::BuildDeathBurst()
{
    // The dummy bursts into the player's limbs, thrown up and out so they tumble onto the floor.
    delete limbSpawner;
    limbSpawner = new LimbSpawner(gameData);
    const std::vector<std::string> files = ListFiles(GoreAssetPaths::PlayerLimbsFolder, ".png");
    for (size_t i = 0; i < files.size(); ++i)
    {
        limbSpawner->RegisterPrefabWithParams(std::to_string(i), files[i], {0.25f, 0.25f}, {0.5f, 0.5f},
                                              1.0f);
    }
    limbSpawner->minAngle = 200.0f;
    limbSpawner->maxAngle = 340.0f;
    limbSpawner->minSpeed = 300.0f;
    limbSpawner->maxSpeed = 600.0f;
}

void ArenaScene::OnDummyDied(DummyTarget& dummy)
{
    ++deaths;
    if (target == &dummy)
    {
        target = nullptr;
    }
    if (bigTarget == &dummy)
    {
        bigTarget = nullptr;
    }
    if (limbSpawner && !limbSpawner->prefabs.empty())
    {
        limbSpawner->SpawnBurst(dummy.position, static_cast<int>(limbSpawner->prefabs.size()));
    }
    if (onTargetDied)
    {
        onTargetDied(dummy);
    }
}

void ArenaScene::SpawnPlayer(Vec2 at)
{
    player = SpawnPlayerAt(gameData, at);
    if (!player)
    {
        return;
    }
    // Where the player's first update will put its camera point (200 px over the feet), so the
    // camera starts on it rather than sweeping in.
    camera->target = ApplyCameraBlockers({at.x, at.y - 200.0f});
    camera->position = camera->target;
    camera->view.setCenter(camera->position.x, camera->position.y);
}

void ArenaScene::UpdatePlayerPart()
{
    const bool killDown = GetInputSource().IsKeyPressed(KillKey);
    if (player && killDown && !killHeld)
    {
        player->health = 0.0f;
    }
    else if (player && keepPlayerAlive && player->health > 0.0f)
    {
        player->health = Player::MaxHealth;
    }
    killHeld = killDown;
    if (player && camera)
    {
        camera->target = ApplyCameraBlockers(player->cameraPoint);
    }
}
