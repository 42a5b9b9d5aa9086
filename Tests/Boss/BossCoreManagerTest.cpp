#include "Boss/BossRig.h"

#include "Support/Pixels.h"

#include "Miscellaneous/Registry/ActorRegistry.h"
#include "States/Game/Actor/Enemy/Boss/BossAnchorPoint.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Game.h"
#include "States/LevelEditor/Actors/Interactable/Lift.h"
#include "States/LevelEditor/LevelEditor.h"

#include <SFML/Graphics/Image.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
enum class ManagerKind
{
    Plain,
    Final,
};

const char* KindName(ManagerKind kind)
{
    return kind == ManagerKind::Plain ? "BossManager" : "BossFinalManager";
}

// The managers with the credits roll replaced by a counter, so the end sequence never blocks a test.
class BossManagerTest : public BossRigTest
{
protected:
    void SetUp() override
    {
        BossRigTest::SetUp();
        BossFinalManager::SetCreditsRoll([this](GameData* data) {
            ++rolls;
            rollData = data;
            if (onRoll)
            {
                onRoll();
            }
        });
    }
    void TearDown() override
    {
        BossFinalManager::SetCreditsRoll(nullptr);
        BossRigTest::TearDown();
    }

    BossManager* Manager(ManagerKind kind, Vec2 position)
    {
        if (kind == ManagerKind::Plain)
        {
            return new BossManager(&rig->Data(), position);
        }
        return new BossFinalManager(&rig->Data(), position);
    }

    /// The property of that name on the actor, or null.
    static Property* Find(Actor* actor, const std::string& name)
    {
        for (size_t i = 0; i < actor->properties.count; ++i)
        {
            if (actor->properties.items[i].name == name)
            {
                return &actor->properties.items[i];
            }
        }
        return nullptr;
    }

    /// Whether the bar puts anything on screen.
    bool ShowsAnything(BossUI* bar)
    {
        return MeanLuma(Picture([bar](sf::RenderTarget& target) { bar->Draw(target); }), 2) > 0.0;
    }

    int rolls = 0;
    GameData* rollData = nullptr;
    std::function<void()> onRoll;  ///< runs inside the roll, while the game loop stands still
};

struct DoorScript
{
    const char* name;
    std::function<void(BossManager*, BossParent*)> run;
    int interactions;
    int fightState;
};

// The required door is activated once, when the fight starts, and never once the boss is dead.
TEST_F(BossManagerTest, RequiredDoorOpensOnceAndNeverAfterDeath)
{
    const auto trigger = [](BossManager* m, BossParent*) { m->TriggerRequiredDoor(); };
    const auto kill = [](BossManager*, BossParent* b) { b->ApplyDamage(1000.0f, {}); };
    const DoorScript scripts[] = {
        {"once", trigger, 1, BossManager::Fighting},
        {"twice",
         [&](BossManager* m, BossParent* b) {
             trigger(m, b);
             trigger(m, b);
         },
         1, BossManager::Fighting},
        {"dead in the level file",
         [&](BossManager* m, BossParent* b) {
             m->bossDead = true;
             trigger(m, b);
         },
         0, BossManager::Waiting},
        {"after the boss died",
         [&](BossManager* m, BossParent* b) {
             kill(m, b);
             trigger(m, b);
         },
         0, BossManager::BossKilled},
        {"before and after the death",
         [&](BossManager* m, BossParent* b) {
             trigger(m, b);
             kill(m, b);
             trigger(m, b);
         },
         1, BossManager::BossKilled},
        {"no door linked",
         [&](BossManager* m, BossParent* b) {
             m->requiredDoor = nullptr;
             trigger(m, b);
             trigger(m, b);
         },
         0, BossManager::Fighting},
    };
    for (ManagerKind kind : {ManagerKind::Plain, ManagerKind::Final})
    {
        for (const DoorScript& script : scripts)
        {
            SCOPED_TRACE(std::string(KindName(kind)) + ", " + script.name);
            StandInBoss* boss = Boss({1000.0f, 700.0f});
            BossManager* manager = Manager(kind, {900.0f, 600.0f});
            auto* door = new CountingInteractable(&rig->Data(), {1400.0f, 800.0f});
            Bind(boss, manager);
            manager->requiredDoor = door;
            script.run(manager, boss);
            EXPECT_EQ(door->interactions, script.interactions);
            EXPECT_EQ(manager->fightState, script.fightState);
            delete boss;
            delete manager;
            delete door;
        }
    }
}

// A manager follows its boss wherever it goes, and one without a boss stays where it was placed.
TEST_F(BossManagerTest, FollowsABoundBossAndStaysWithoutOne)
{
    const Vec2 placed{321.0f, 123.0f};
    const Vec2 stops[] = {{1500.0f, 300.0f}, {-200.0f, 650.0f}};
    for (ManagerKind kind : {ManagerKind::Plain, ManagerKind::Final})
    {
        for (bool bound : {true, false})
        {
            SCOPED_TRACE(std::string(KindName(kind)) + (bound ? ", bound" : ", unbound"));
            StandInBoss* boss = Boss({1000.0f, 700.0f});
            BossManager* manager = Manager(kind, placed);
            if (bound)
            {
                Bind(boss, manager);
            }
            for (const Vec2 stop : stops)
            {
                Move(boss, stop);
                rig->Frames(2);
                const Vec2 expected = bound ? stop : placed;
                EXPECT_NEAR(manager->position.x, expected.x, 0.01f);
                EXPECT_NEAR(manager->position.y, expected.y, 0.01f);
            }
            delete boss;
            delete manager;
        }
    }
}

struct AnchorCase
{
    const char* name;
    std::vector<int> anchors;  ///< link indices holding an anchor point
    std::vector<int> others;   ///< link indices holding another kind of actor
    std::vector<int> listed;   ///< link indices in the answer, in order; -1 for a null entry
};

// One entry per set link, in link order: the anchor itself, or null for an actor of another kind.
TEST_F(BossManagerTest, AnchorPointsKeepLinkOrder)
{
    const AnchorCase cases[] = {
        {"links 0, 3 and 7", {0, 3, 7}, {}, {0, 3, 7}},
        {"none", {}, {}, {}},
        {"the last link only", {11}, {}, {11}},
        {"every link", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"another kind of actor between", {1, 9}, {4}, {1, -1, 9}},
        {"another kind only", {}, {0}, {-1}},
    };
    for (const AnchorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* manager = new BossFinalManager(&rig->Data(), {500.0f, 400.0f});
        std::vector<Actor*> made;
        for (int i : c.anchors)
        {
            manager->anchors[static_cast<size_t>(i)] =
                new BossAnchorPoint(&rig->Data(), {i * 100.0f, 200.0f});
            made.push_back(manager->anchors[static_cast<size_t>(i)]);
        }
        for (int i : c.others)
        {
            manager->anchors[static_cast<size_t>(i)] =
                new CountingInteractable(&rig->Data(), {i * 100.0f, 300.0f});
            made.push_back(manager->anchors[static_cast<size_t>(i)]);
        }
        const std::vector<BossAnchorPoint*> points = manager->GetAnchorPoints();
        ASSERT_EQ(points.size(), c.listed.size());
        for (size_t k = 0; k < points.size(); ++k)
        {
            SCOPED_TRACE(k);
            if (c.listed[k] < 0)
            {
                EXPECT_EQ(points[k], nullptr);
            }
            else
            {
                EXPECT_EQ(points[k], manager->anchors[static_cast<size_t>(c.listed[k])]);
            }
        }
        delete manager;
        for (Actor* actor : made)
        {
            delete actor;
        }
    }
}

struct EndCase
{
    const char* name;
    bool deadInLevel;  ///< "Boss Dead" set as the level loads, else the bound boss is killed
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class BossEndSequenceTest : public BossManagerTest, public ::testing::WithParamInterface<EndCase>
{};

// The end: 2 s after the death the roll runs (the game loop stands still inside it), and 2 s after the
// player dismissed it the menu is asked for. A level whose boss is already dead runs it 2 s in.
TEST_P(BossEndSequenceTest, RollsTheCreditsThenAsksForTheMenu)
{
    SceneManager& scenes = *rig->managerRig.manager;
    RecordingScene& menu = rig->managerRig.Add("Menu");
    auto* manager = new BossFinalManager(&rig->Data(), {900.0f, 600.0f});
    if (GetParam().deadInLevel)
    {
        Property* dead = Find(manager, "Boss Dead");
        ASSERT_NE(dead, nullptr);
        *static_cast<bool*>(dead->value) = true;
    }
    else
    {
        StandInBoss* boss = Boss({1000.0f, 700.0f});
        Bind(boss, manager);
        rig->Frames(30);
        ASSERT_EQ(rolls, 0);
        boss->ApplyDamage(1000.0f, {});
    }

    bool creditsShownInside = true;
    float elapsedInside = 0.0f;
    bool menuAskedInside = true;
    onRoll = [&] {
        creditsShownInside = manager->creditsShown;
        elapsedInside = manager->endTimer.elapsed;
        menuAskedInside = scenes.next != nullptr;
    };
    const int toRoll = rig->FramesUntil([&] { return rolls > 0; }, 400);
    EXPECT_NEAR(toRoll, 120, 1) << "2 s of 1/60 s frames";
    EXPECT_EQ(rollData, &rig->Data());
    EXPECT_FALSE(creditsShownInside);
    EXPECT_GE(elapsedInside, 2.0f - 1e-4f);
    EXPECT_FALSE(menuAskedInside);
    EXPECT_TRUE(manager->creditsShown);

    const int toMenu = rig->FramesUntil([&] { return scenes.next == &menu; }, 400);
    EXPECT_NEAR(toMenu, 120, 1) << "2 s after the roll returned";
    EXPECT_EQ(rolls, 1);
    onRoll = nullptr;
}

INSTANTIATE_TEST_SUITE_P(BossFinalManager, BossEndSequenceTest,
                         ::testing::Values(EndCase{"BossKilled", false}, EndCase{"BossDeadInTheLevel", true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

struct MarkerCase
{
    const char* scene;  ///< "Game" or "LevelEditor"
    bool debugDraw;
    bool circle;  ///< the marker's circle shows
    bool links;   ///< the lines to its links show
};

// The editor markers, drawn alone on black with the given scene current.
class BossMarkerTest : public BossManagerTest
{
protected:
    static constexpr Vec2 Spot{500.0f, 400.0f};   ///< pixels: where the marker stands
    static constexpr Vec2 Right{900.0f, 400.0f};  ///< a link to its right
    static constexpr Vec2 Below{500.0f, 800.0f};  ///< a link below it

    void SetUp() override
    {
        BossManagerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        rig->managerRig.manager->AddScene<Game>("Game");
        rig->managerRig.manager->AddScene<LevelEditor>("LevelEditor");
    }

    sf::Image DrawIn(Actor* marker, const MarkerCase& c)
    {
        SceneManager& scenes = *rig->managerRig.manager;
        rig->Data().debugDraw = c.debugDraw;
        scenes.current = scenes.scenes.at(c.scene);
        const sf::Image picture = Picture([marker](sf::RenderTarget& target) { marker->Draw(target); });
        scenes.current = rig->stage;
        rig->Data().debugDraw = false;
        return picture;
    }

    /// Anything drawn on the black: the circles' faint fills count too.
    static bool Lit(sf::Color c) { return c.r + c.g + c.b > 60; }
    /// Lit pixels of the circle around Spot of that radius, on its left half (no link runs there).
    static int CirclePixels(const sf::Image& picture, float radius)
    {
        const int r = static_cast<int>(radius) + 4;
        return CountPixels(picture,
                           {static_cast<int>(Spot.x) - r, static_cast<int>(Spot.y) - r, r - 4, 2 * r}, Lit);
    }
    /// Lit pixels along the way to Right and to Below, clear of any circle.
    static int LinkPixels(const sf::Image& picture)
    {
        return CountPixels(picture, {560, 396, 300, 9}, Lit) + CountPixels(picture, {496, 460, 9, 300}, Lit);
    }
};

// The plain manager's circle and its lines to the door and the lift: the editor with debug drawing only.
TEST_F(BossMarkerTest, ManagerCircleAndLinksOnlyInTheEditorWithDebugDrawing)
{
    auto* manager = new BossManager(&rig->Data(), Spot);
    manager->requiredDoor = new CountingInteractable(&rig->Data(), Right);
    manager->liftRequired = new CountingInteractable(&rig->Data(), Below);
    const MarkerCase cases[] = {
        {"Game", false, false, false},
        {"Game", true, false, false},
        {"LevelEditor", false, false, false},
        {"LevelEditor", true, true, true},
    };
    for (const MarkerCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.scene) + (c.debugDraw ? ", debug drawing" : ""));
        const sf::Image picture = DrawIn(manager, c);
        EXPECT_EQ(CirclePixels(picture, 28.0f) > 20, c.circle);
        EXPECT_EQ(LinkPixels(picture) > 200, c.links);
        if (!c.circle && !c.links)
        {
            EXPECT_EQ(MeanLuma(picture, 2), 0.0);
        }
    }
}

// The final manager draws its anchor links with debug drawing in any scene, and nothing of the base.
TEST_F(BossMarkerTest, FinalManagerDrawsOnlyItsAnchorLinksWithDebugDrawing)
{
    auto* manager = new BossFinalManager(&rig->Data(), Spot);
    manager->anchors[2] = new BossAnchorPoint(&rig->Data(), Right);
    manager->anchors[9] = new BossAnchorPoint(&rig->Data(), Below);
    manager->requiredDoor = new CountingInteractable(&rig->Data(), {100.0f, 900.0f});
    const MarkerCase cases[] = {
        {"Game", false, false, false},
        {"Game", true, false, true},
        {"LevelEditor", false, false, false},
        {"LevelEditor", true, false, true},
    };
    for (const MarkerCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.scene) + (c.debugDraw ? ", debug drawing" : ""));
        const sf::Image picture = DrawIn(manager, c);
        EXPECT_EQ(CirclePixels(picture, 28.0f) > 0, c.circle) << "the base's circle is never drawn";
        EXPECT_EQ(LinkPixels(picture) > 200, c.links);
        EXPECT_EQ(CountPixels(picture, {90, 410, 390, 500}, Lit), 0) << "nor the base's line to its door";
        if (!c.links)
        {
            EXPECT_EQ(MeanLuma(picture, 2), 0.0);
        }
    }
}

// The anchor's circle shows in the editor whatever the debug flag, and never in the game.
TEST_F(BossMarkerTest, AnchorCircleOnlyInTheEditor)
{
    auto* anchor = new BossAnchorPoint(&rig->Data(), Spot);
    anchor->right = anchor->left = anchor->ground = anchor->air = true;
    const MarkerCase cases[] = {
        {"Game", false, false, false},
        {"Game", true, false, false},
        {"LevelEditor", false, true, false},
        {"LevelEditor", true, true, false},
    };
    for (const MarkerCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.scene) + (c.debugDraw ? ", debug drawing" : ""));
        const sf::Image picture = DrawIn(anchor, c);
        EXPECT_EQ(CirclePixels(picture, 10.0f) > 10, c.circle);
        EXPECT_EQ(MeanLuma(picture, 1) > 0.0, c.circle);
        if (c.circle)
        {
            const sf::Color rim =
                picture.getPixel(static_cast<unsigned>(Spot.x) - 11, static_cast<unsigned>(Spot.y));
            EXPECT_TRUE(Near(rim, {163, 103, 219}, 30)) << "the violet rim";
        }
    }
}

enum class Ending
{
    BossDeleted,        ///< the level's respawn deletes the boss
    BossRemovesItself,  ///< killed, it deletes itself 5 s later
    ManagerDeletedThenBossKilled,
    ManagerDeletedThenBossDeleted,
};

struct UnlinkCase
{
    const char* name;
    ManagerKind kind;
    bool managerFirst;  ///< the manager comes before the boss in the scene's list
    Ending ending;
};

// Boss and manager forget each other whichever goes first; neither is touched afterwards (an address
// sanitizer build checks there is no use after free), and the survivor goes on updating.
TEST_F(BossManagerTest, BossAndManagerUnlinkWhicheverGoesFirst)
{
    const UnlinkCase cases[] = {
        {"boss deleted, manager after it", ManagerKind::Plain, false, Ending::BossDeleted},
        {"boss deleted, manager before it", ManagerKind::Plain, true, Ending::BossDeleted},
        {"boss deleted, final manager", ManagerKind::Final, false, Ending::BossDeleted},
        {"boss removes itself, manager after it", ManagerKind::Plain, false, Ending::BossRemovesItself},
        {"boss removes itself, manager before it", ManagerKind::Plain, true, Ending::BossRemovesItself},
        {"boss removes itself, final manager", ManagerKind::Final, true, Ending::BossRemovesItself},
        {"manager deleted, boss killed", ManagerKind::Plain, false, Ending::ManagerDeletedThenBossKilled},
        {"final manager deleted, boss killed", ManagerKind::Final, true,
         Ending::ManagerDeletedThenBossKilled},
        {"manager deleted, boss deleted", ManagerKind::Plain, true, Ending::ManagerDeletedThenBossDeleted},
        {"final manager deleted, boss deleted", ManagerKind::Final, false,
         Ending::ManagerDeletedThenBossDeleted},
    };
    for (const UnlinkCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BossManager* manager = c.managerFirst ? Manager(c.kind, {0.0f, 0.0f}) : nullptr;
        StandInBoss* boss = Boss({1000.0f, 700.0f});
        if (!c.managerFirst)
        {
            manager = Manager(c.kind, {0.0f, 0.0f});
        }
        // Out of the way: the final sequence is not what is looked at here.
        manager->endTimer.duration = 1000.0f;
        auto* lift = new Lift(&rig->Data(), {2000.0f, 600.0f});
        manager->liftRequired = lift;
        Bind(boss, manager);
        BossUI* bar = boss->bossUI;
        rig->Frames(3);
        const Vec2 last = boss->position;

        switch (c.ending)
        {
        case Ending::BossDeleted:
        case Ending::BossRemovesItself:
        {
            if (c.ending == Ending::BossDeleted)
            {
                delete boss;
            }
            else
            {
                boss->ApplyDamage(1000.0f, {});
                EXPECT_TRUE(manager->bossDead);
                EXPECT_NEAR(rig->FramesUntil([&] { return !rig->InScene(boss); }, 400), 300, 1);
            }
            EXPECT_EQ(manager->boss, nullptr);
            EXPECT_EQ(bar->boss, nullptr);
            rig->Frames(3);
            EXPECT_NEAR(manager->position.x, last.x, 0.01f) << "stays where the boss was last";
            EXPECT_NEAR(manager->position.y, last.y, 0.01f);
            EXPECT_FALSE(ShowsAnything(bar));
            delete manager;
            break;
        }
        case Ending::ManagerDeletedThenBossKilled:
        case Ending::ManagerDeletedThenBossDeleted:
        {
            delete manager;
            EXPECT_EQ(boss->manager, nullptr);
            if (c.ending == Ending::ManagerDeletedThenBossKilled)
            {
                boss->ApplyDamage(1000.0f, {});
                EXPECT_TRUE(boss->dead);
                EXPECT_FALSE(lift->animating) << "no manager, no lift";
                EXPECT_NEAR(rig->FramesUntil([&] { return !rig->InScene(boss); }, 400), 300, 1);
            }
            else
            {
                delete boss;
                rig->Frames(3);
            }
            break;
        }
        }
        delete lift;
    }
}

struct PropertyRow
{
    std::string name;
    int type;
    int linkKind;
    void* value;
};

struct RegistryCase
{
    const char* className;
    const char* displayName;
    const char* typeName;
    std::function<std::vector<PropertyRow>(Actor*)> rows;  ///< the properties in declaration order
};

// What the editor's palette and the level files find: the three markers under "Game/Boss", made by their
// factories into the current scene, with their properties by name, bound to their own fields.
TEST_F(BossManagerTest, RegisteredWithTheirPropertiesByName)
{
    const auto managerRows = [](BossManager* m) {
        return std::vector<PropertyRow>{
            {"Position", Property::Position, 0, &m->position},
            {"Required Door", Property::ActorLink, Property::InteractableLink, &m->requiredDoor},
            {"Lift Required", Property::ActorLink, 0, &m->liftRequired},
            {"Boss Dead", Property::Bool, 0, &m->bossDead},
        };
    };
    const RegistryCase cases[] = {
        {"BossManager", "Boss Manager", "Boss Manager",
         [&](Actor* a) { return managerRows(dynamic_cast<BossManager*>(a)); }},
        {"BossFinalManager", "Boss Final Manager", "Boss Final Manager",
         [&](Actor* a) {
             auto* m = dynamic_cast<BossFinalManager*>(a);
             std::vector<PropertyRow> rows = managerRows(m);
             for (size_t i = 0; i < BossFinalManager::AnchorCount; ++i)
             {
                 rows.push_back(
                     {std::to_string(i) + "ancor Required", Property::ActorLink, 0, &m->anchors[i]});
             }
             return rows;
         }},
        {"BossAnchorPoint", "Boss Anchor Point", "Boss Anchor Point",
         [](Actor* a) {
             auto* p = dynamic_cast<BossAnchorPoint*>(a);
             return std::vector<PropertyRow>{
                 {"Position", Property::Position, 0, &p->position},
                 {"Accroche Droite", Property::Bool, 0, &p->right},
                 {"Accroche Gauche", Property::Bool, 0, &p->left},
                 {"Accroche Sol", Property::Bool, 0, &p->ground},
                 {"Accroche Air", Property::Bool, 0, &p->air},
             };
         }},
    };
    ActorRegistry& registry = ActorRegistry::Instance();
    for (const RegistryCase& c : cases)
    {
        SCOPED_TRACE(c.className);
        ASSERT_EQ(registry.factories.count(c.className), 1u);
        EXPECT_EQ(registry.displayNames.at(c.className), c.displayName);
        EXPECT_EQ(registry.categories.at(c.className), "Game/Boss");
        Actor* made = registry.factories.at(c.className)(&rig->Data(), {640.0f, 360.0f});
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(rig->InScene(made));
        EXPECT_EQ(made->position, Vec2(640.0f, 360.0f));
        EXPECT_EQ(made->GetTypeName(), c.typeName);
        const std::vector<PropertyRow> rows = c.rows(made);
        ASSERT_EQ(made->properties.count, rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const PropertyRow& row = rows[i];
            SCOPED_TRACE(row.name);
            const Property& property = made->properties.items[i];
            EXPECT_EQ(property.name, row.name) << "declared in this order";
            EXPECT_EQ(property.type, row.type);
            EXPECT_EQ(property.linkKind, row.linkKind);
            EXPECT_EQ(property.value, row.value);
            EXPECT_EQ(property.category, "General");
            EXPECT_EQ(property.categoryOrder, 100);
            EXPECT_EQ(property.order, 1000);
            EXPECT_TRUE(property.visible);
        }
    }
}

// The managers carry their type's name in the scene too, so the editor lists them by it.
TEST_F(BossManagerTest, ManagersTakeTheirTypeNameAsSceneName)
{
    for (ManagerKind kind : {ManagerKind::Plain, ManagerKind::Final})
    {
        SCOPED_TRACE(KindName(kind));
        BossManager* manager = Manager(kind, {10.0f, 20.0f});
        EXPECT_EQ(manager->name, manager->GetTypeName());
    }
}

struct BoundsCase
{
    Vec2 position;
    sf::FloatRect bounds;
};

// An anchor's box is 24 x 24 centred on it, whatever its flags, and the gizmo can neither turn nor size it.
TEST_F(BossManagerTest, AnchorBoundsAre24PixelsCentred)
{
    const BoundsCase cases[] = {
        {{100.0f, 200.0f}, {88.0f, 188.0f, 24.0f, 24.0f}},
        {{0.0f, 0.0f}, {-12.0f, -12.0f, 24.0f, 24.0f}},
        {{-50.5f, 30.25f}, {-62.5f, 18.25f, 24.0f, 24.0f}},
    };
    for (const BoundsCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.position.x) + ", " + std::to_string(c.position.y));
        auto* anchor = new BossAnchorPoint(&rig->Data(), c.position);
        anchor->air = true;
        EXPECT_EQ(anchor->GetBounds(), c.bounds);
        EXPECT_FALSE(anchor->CanRotate());
        EXPECT_FALSE(anchor->CanResize());
        delete anchor;
    }
}
}
