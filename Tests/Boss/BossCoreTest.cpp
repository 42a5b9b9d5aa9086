#include "Boss/BossRig.h"

#include "Support/Pixels.h"

#include "States/LevelEditor/Actors/Interactable/Lift.h"

#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace
{
/// Pixels of the bar band: both bars' top is at y 896.4, 24 x 0.33 px high, 198 px wide around x 960.
const sf::IntRect BarBand{840, 890, 240, 20};
/// Pixels of the intro: 96 x 48 frames at 0.33, bottom centre at (960, 938.4).
const sf::IntRect IntroBand{900, 915, 120, 30};

int ColourPixels(const sf::Image& picture, sf::IntRect area, sf::Color colour)
{
    return CountPixels(picture, area, [colour](sf::Color c) { return Near(c, colour, 30); });
}

bool ShowsBars(const sf::Image& picture)
{
    return ColourPixels(picture, BarBand, BossBarArt::Full) +
               ColourPixels(picture, BarBand, BossBarArt::Empty) >
           0;
}

bool ShowsIntro(const sf::Image& picture) { return ColourPixels(picture, IntroBand, BossBarArt::Intro) > 0; }

class BossUITest : public BossRigTest
{
protected:
    sf::Image DrawBar(BossParent* boss)
    {
        return Picture([boss](sf::RenderTarget& target) { boss->bossUI->Draw(target); });
    }
};

struct CropCase
{
    const char* name;
    float health;
    float maxHealth;
    int width;  ///< pixels of the full-bar texture kept
    int slack;  ///< pixels either way, where the 0.001 floor makes the sum inexact
};

// The full bar keeps the health fraction of its 600 px texture, whole pixels, never less than none.
TEST_F(BossUITest, FullBarIsCroppedToTheHealthFraction)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    ASSERT_NE(boss->bossUI, nullptr);
    ASSERT_EQ(boss->bossUI->fullWidth, static_cast<int>(BossBarArt::BarWidth));
    const CropCase cases[] = {
        {"half", 50.0f, 100.0f, 300, 0},
        {"full", 100.0f, 100.0f, 600, 0},
        {"more than the maximum", 150.0f, 100.0f, 600, 0},
        {"a third, truncated", 33.333f, 100.0f, 199, 0},
        {"none", 0.0f, 100.0f, 0, 0},
        {"below zero", -20.0f, 100.0f, 0, 0},
        {"maximum 0 and none left", 0.0f, 0.0f, 0, 0},
        {"maximum 0 counts as 0.001", 0.0005f, 0.0f, 300, 1},
        {"maximum 0 caps the health at 0.001", 1.0f, 0.0f, 600, 1},
    };
    for (const CropCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        boss->maxHealth = c.maxHealth;
        boss->health = c.health;
        boss->bossUI->Update(Dt);
        const sf::IntRect crop = boss->bossUI->fullBar.sprite.getTextureRect();
        EXPECT_NEAR(crop.width, c.width, c.slack);
        EXPECT_EQ(crop.left, 0);
        EXPECT_EQ(crop.top, 0);
        EXPECT_EQ(crop.height, static_cast<int>(BossBarArt::BarHeight));
    }
}

// The crop keeps the bar's left end where the full bar has it: the red part ends at the middle and the
// empty bar shows to its right.
TEST_F(BossUITest, HalfBarShrinksTowardItsLeftEnd)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    boss->bossUI->introDone = true;
    boss->health = 50.0f;
    boss->bossUI->Update(Dt);
    const sf::Image picture = DrawBar(boss);
    const auto at = [&picture](unsigned x) { return picture.getPixel(x, 900); };
    EXPECT_TRUE(Near(at(864), BossBarArt::Full, 30)) << "the left end, 960 - 99";
    EXPECT_TRUE(Near(at(956), BossBarArt::Full, 30));
    EXPECT_TRUE(Near(at(964), BossBarArt::Empty, 30));
    EXPECT_TRUE(Near(at(1055), BossBarArt::Empty, 30));
    EXPECT_TRUE(Near(at(855), sf::Color::Black, 6));
    EXPECT_TRUE(Near(at(1065), sf::Color::Black, 6));
    picture.saveToFile("half-bar.png");
}

struct RangeCase
{
    const char* name;
    Vec2 offset;  ///< pixels from the boss to the player
    bool introDone;
    bool intro;  ///< the intro sprite shows
    bool bars;   ///< the bars show
};

// Within 2500 px the intro or the bars show, beyond it nothing; the intro until it is done, the bars after.
TEST_F(BossUITest, ShownWithin2500PixelsOnly)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    const RangeCase cases[] = {
        {"on the boss, intro playing", {0.0f, 0.0f}, false, true, false},
        {"at 2500 along x, intro playing", {2500.0f, 0.0f}, false, true, false},
        {"at 2500.1 along x, intro playing", {2500.1f, 0.0f}, false, false, false},
        {"on the boss, intro done", {0.0f, 0.0f}, true, false, true},
        {"at 2500 along x, intro done", {2500.0f, 0.0f}, true, false, true},
        {"at 2500.1 along x, intro done", {2500.1f, 0.0f}, true, false, false},
        {"at 2500 on a slant", {-1500.0f, 2000.0f}, true, false, true},
        {"just past 2500 on a slant", {-1500.0f, 2000.1f}, true, false, false},
    };
    for (const RangeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        player->position = boss->position + c.offset;
        boss->bossUI->introDone = c.introDone;
        const sf::Image picture = DrawBar(boss);
        EXPECT_EQ(ShowsIntro(picture), c.intro);
        EXPECT_EQ(ShowsBars(picture), c.bars);
    }
}

struct IntroStep
{
    bool far;       ///< the boss 3600 px from the player, else about 650
    float seconds;  ///< played in 1/60 s frames
    int frame;      ///< the intro's frame afterwards
    bool latched;
    bool introDone;
};

struct IntroScript
{
    const char* name;
    std::vector<IntroStep> steps;
};

// The first absence restarts the intro once (at the very first update when the boss starts far away);
// later absences change nothing, and once the intro is done the bars show whenever the player is near.
TEST_F(BossUITest, IntroRestartsOnlyForTheFirstAbsence)
{
    const Vec2 near{1000.0f, 700.0f};
    const Vec2 far{4000.0f, 700.0f};
    const IntroScript scripts[] = {
        {"met near first",
         {{false, 0.25f, 2, false, false},
          {true, Dt, 0, true, false},
          {false, 0.25f, 2, true, false},
          {true, 6.0f, 2, true, false},
          {false, 0.5f, 3, true, true},
          {true, 6.0f, 3, true, true},
          {false, Dt, 3, true, true}}},
        {"far at the start",
         {{true, Dt, 0, true, false},
          {false, 0.25f, 2, true, false},
          {true, 6.0f, 2, true, false},
          {false, 0.5f, 3, true, true},
          {true, 6.0f, 3, true, true},
          {false, Dt, 3, true, true}}},
    };
    for (const IntroScript& script : scripts)
    {
        SCOPED_TRACE(script.name);
        StandInBoss* boss = Boss(script.steps.front().far ? far : near);
        BossUI* bar = boss->bossUI;
        int index = 0;
        for (const IntroStep& step : script.steps)
        {
            SCOPED_TRACE("step " + std::to_string(index++));
            Move(boss, step.far ? far : near);
            rig->Frames(static_cast<int>(std::lround(step.seconds / Dt)));
            EXPECT_EQ(bar->introAnimation.current, step.frame);
            EXPECT_EQ(bar->farLatched, step.latched);
            EXPECT_EQ(bar->introDone, step.introDone);
            const sf::Image picture = DrawBar(boss);
            EXPECT_EQ(ShowsIntro(picture), !step.far && !step.introDone);
            EXPECT_EQ(ShowsBars(picture), !step.far && step.introDone);
        }
        delete boss;
    }
}

// The latch holds five seconds from the first absence.
TEST_F(BossUITest, FarLatchStartsAtFiveSeconds)
{
    StandInBoss* boss = Boss({4000.0f, 700.0f});
    rig->Frame();
    EXPECT_TRUE(boss->bossUI->farLatched);
    EXPECT_FLOAT_EQ(boss->bossUI->farTimer, 5.0f);
    rig->Frames(60);
    EXPECT_NEAR(boss->bossUI->farTimer, 4.0f, 1e-3f);
}

// A boss with no target keeps its bar hidden, and its updates go on safely.
TEST_F(BossUITest, NoTargetKeepsTheBarHidden)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    boss->target = nullptr;
    boss->bossUI->introDone = true;
    rig->Frames(10);
    const sf::Image picture = DrawBar(boss);
    EXPECT_FALSE(ShowsBars(picture));
    EXPECT_FALSE(ShowsIntro(picture));
}

class BossParentTest : public BossRigTest
{};

struct FaceCase
{
    const char* name;
    Vec2 direction;
    float startX;  ///< x scale of both sprites before
    float scaleX;  ///< after
};

// The movement direction is the one given; the sprites turn by its x sign and keep their size.
TEST_F(BossParentTest, FaceDirectionFlipsBySign)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    const FaceCase cases[] = {
        {"+x from left", {1.0f, 0.0f}, -0.5f, 0.5f},   {"+x from right", {0.3f, -1.0f}, 0.5f, 0.5f},
        {"-x from right", {-1.0f, 0.0f}, 0.5f, -0.5f}, {"-x from left", {-0.2f, 1.0f}, -0.5f, -0.5f},
        {"0 keeps left", {0.0f, 1.0f}, -0.5f, -0.5f},  {"0 keeps right", {0.0f, 0.0f}, 0.5f, 0.5f},
    };
    for (const FaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (ShadedSprite& sprite : boss->sprites)
        {
            sprite.SetScale({c.startX, 0.5f});
        }
        boss->FaceDirection(c.direction);
        EXPECT_EQ(boss->velocity, c.direction);
        for (ShadedSprite& sprite : boss->sprites)
        {
            EXPECT_FLOAT_EQ(sprite.sprite.getScale().x, c.scaleX);
            EXPECT_FLOAT_EQ(sprite.sprite.getScale().y, 0.5f);
        }
    }
}

// SetFacing turns the sprites only; the boss keeps moving as it did.
TEST_F(BossParentTest, SetFacingKeepsTheMovementDirection)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    const Vec2 moving{-1.0f, 0.25f};
    boss->velocity = moving;
    const struct
    {
        bool right;
        float startX;
        float scaleX;
    } cases[] = {{true, -0.5f, 0.5f}, {true, 0.5f, 0.5f}, {false, 0.5f, -0.5f}, {false, -0.5f, -0.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.right ? "right" : "left") + " from " + std::to_string(c.startX));
        for (ShadedSprite& sprite : boss->sprites)
        {
            sprite.SetScale({c.startX, 0.5f});
        }
        boss->SetFacing(c.right);
        EXPECT_EQ(boss->velocity, moving);
        for (ShadedSprite& sprite : boss->sprites)
        {
            EXPECT_FLOAT_EQ(sprite.sprite.getScale().x, c.scaleX);
        }
    }
}

struct DamageCase
{
    float amount;  ///< of 100 health
    bool dies;
};

// A lethal amount runs the whole death inside the call, manager flags included; a smaller one only
// subtracts. The knockback moves nothing.
TEST_F(BossParentTest, LethalDamageDiesWithinTheCall)
{
    const DamageCase cases[] = {{30.0f, false}, {99.9f, false}, {100.0f, true}, {1000.0f, true}};
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.amount);
        StandInBoss* boss = Boss({1000.0f, 700.0f});
        auto* manager = new BossManager(&rig->Data(), {1200.0f, 600.0f});
        Bind(boss, manager);
        rig->Frame();
        boss->ApplyDamage(c.amount, {400.0f, -300.0f});
        EXPECT_FLOAT_EQ(boss->health, 100.0f - c.amount);
        EXPECT_EQ(boss->velocity, Vec2{});
        EXPECT_EQ(boss->dead, c.dies);
        EXPECT_EQ(boss->state, c.dies ? EnemyState::Dead : EnemyState::Idle);
        EXPECT_EQ(boss->removalPending, c.dies);
        EXPECT_EQ(b2Body_IsValid(boss->body), !c.dies);
        EXPECT_EQ(boss->CanBeHit(), !c.dies);
        EXPECT_EQ(manager->bossDead, c.dies);
        EXPECT_EQ(manager->fightState, c.dies ? BossManager::BossKilled : BossManager::Waiting);
        delete boss;
        delete manager;
    }
}

// Lift state: direction, used, animating, elapsed.
struct LiftState
{
    int direction = 0;
    bool used = false;
    bool animating = false;
    float elapsed = 0.0f;
};

void Put(Lift* lift, const LiftState& s)
{
    lift->direction = s.direction;
    lift->used = s.used;
    lift->animating = s.animating;
    lift->elapsed = s.elapsed;
}

void ExpectLift(Lift* lift, const LiftState& s)
{
    EXPECT_EQ(lift->direction, s.direction);
    EXPECT_EQ(lift->used, s.used);
    EXPECT_EQ(lift->animating, s.animating);
    EXPECT_FLOAT_EQ(lift->elapsed, s.elapsed);
}

struct LiftCase
{
    const char* name;
    LiftState before;
    LiftState after;
};

// The death starts the linked lift as its own activation does, unless it is already moving.
TEST_F(BossParentTest, DeathStartsOnlyAnIdleLift)
{
    const LiftState started{0, true, true, 0.0f};
    const LiftCase cases[] = {
        {"closed and never used", {1, false, false, 1.5f}, started},
        {"idle after an earlier activation", {1, true, false, 2.0f}, started},
        {"already moving", {1, false, true, 0.7f}, {1, false, true, 0.7f}},
        {"moving after an activation", {0, true, true, 0.4f}, {0, true, true, 0.4f}},
    };
    for (const LiftCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        StandInBoss* boss = Boss({1000.0f, 700.0f});
        auto* manager = new BossManager(&rig->Data(), {1200.0f, 600.0f});
        auto* lift = new Lift(&rig->Data(), {2000.0f, 600.0f});
        Bind(boss, manager);
        manager->liftRequired = lift;
        Put(lift, c.before);
        boss->ApplyDamage(1000.0f, {});
        ExpectLift(lift, c.after);
        delete boss;
        delete manager;
        delete lift;
    }
}

// A dead boss hit again changes nothing: its lift, once arrived, stays where it is.
TEST_F(BossParentTest, SecondLethalHitReopensNothing)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    auto* manager = new BossManager(&rig->Data(), {1200.0f, 600.0f});
    auto* lift = new Lift(&rig->Data(), {2000.0f, 600.0f});
    Bind(boss, manager);
    manager->liftRequired = lift;
    boss->ApplyDamage(1000.0f, {});
    ASSERT_TRUE(lift->animating);
    const int frames = rig->FramesUntil([&] { return !lift->animating; }, 200);
    EXPECT_NEAR(frames, 120, 1) << "the door takes its 2 s";
    const float arrived = lift->elapsed;
    boss->ApplyDamage(1000.0f, {});
    ExpectLift(lift, {0, true, false, arrived});
}

// A link that is no lift is left alone: an interactable is not activated, a plain actor not touched.
TEST_F(BossParentTest, DeathLeavesALinkThatIsNoLiftAlone)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    auto* manager = new BossManager(&rig->Data(), {1200.0f, 600.0f});
    auto* other = new CountingInteractable(&rig->Data(), {2000.0f, 600.0f});
    Bind(boss, manager);
    manager->liftRequired = other;
    boss->ApplyDamage(1000.0f, {});
    EXPECT_TRUE(boss->dead);
    EXPECT_EQ(other->interactions, 0);
    EXPECT_TRUE(manager->bossDead);
    rig->Frames(5);
    EXPECT_TRUE(rig->InScene(other));
}

// Without a manager the death is the enemy's alone.
TEST_F(BossParentTest, DeathWithoutAManagerIsTheEnemyDeath)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    boss->ApplyDamage(1000.0f, {});
    EXPECT_TRUE(boss->dead);
    EXPECT_TRUE(boss->removalPending);
    const int frames = rig->FramesUntil([&] { return !rig->InScene(boss); }, 400);
    EXPECT_NEAR(frames, 300, 1);
}

// Holding U kills the boss at its next update: the manager reports it dead and the arena's lift starts.
TEST_F(BossParentTest, HoldingUKillsAtTheNextUpdate)
{
    StandInBoss* boss = Boss({1000.0f, 700.0f});
    auto* manager = new BossManager(&rig->Data(), {1200.0f, 600.0f});
    auto* lift = new Lift(&rig->Data(), {2000.0f, 600.0f});
    Bind(boss, manager);
    manager->liftRequired = lift;
    rig->Frames(130);
    ASSERT_FALSE(lift->animating);
    ASSERT_FALSE(boss->dead) << "alive while U is up";

    rig->keys.SetKey(sf::Keyboard::U, true);
    EXPECT_FALSE(boss->dead) << "pressing alone does nothing before the update";
    rig->Frame();
    EXPECT_TRUE(boss->dead);
    EXPECT_EQ(boss->state, EnemyState::Dead);
    EXPECT_LE(boss->health, 0.0f);
    EXPECT_TRUE(manager->bossDead);
    EXPECT_EQ(manager->fightState, BossManager::BossKilled);
    EXPECT_TRUE(lift->animating);
    EXPECT_TRUE(lift->used);
    EXPECT_EQ(lift->direction, 0);
    rig->keys.SetKey(sf::Keyboard::U, false);
}
}
