#include "States/LevelEditor/Actors/LevelKillZone.h"

#include "Triggers/TriggerRig.h"

#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Something that can be hurt and notes every amount it takes.
class HealthSpy : public Actor, public ITargetable
{
public:
    HealthSpy(GameData* data, float health)
        : Actor(data), ITargetable(data, "DamageEnemy", false), health(health)
    {
        bleeds = false;
    }
    float health;
    std::vector<float> taken;
    Vec2 GetAimPoint() override { return position; }
    Vec2 GetVelocity() override { return {}; }
    float GetHealth() override { return health; }
    float GetMaxHealth() override { return 100.0f; }
    void ApplyDamage(float amount, Vec2) override
    {
        taken.push_back(amount);
        health -= amount;
    }
};
}

using KillZoneTest = TriggerTest;

// A kill zone deals its current health plus one to whatever can be hurt, and only while it lives.
TEST_F(KillZoneTest, DealsHealthPlusOne)
{
    auto* zone = new LevelKillZone(&rig->Data(), {1000.0f, 600.0f});
    EXPECT_EQ(zone->GetTypeName(), "Kill Zone");
    EXPECT_EQ(zone->name, "Kill Zone");
    EXPECT_EQ(zone->properties.count, 9) << "the trigger box's nine";
    ASSERT_EQ(SensorsOf(zone->body).size(), 1u);
    EXPECT_EQ(SensorsOf(zone->body)[0].second, 0x80u);

    struct Case
    {
        float health;
        std::vector<float> taken;
    };
    for (const Case& c : {Case{30.0f, {31.0f}}, Case{0.5f, {1.5f}}, Case{0.0f, {}}, Case{-3.0f, {}}})
    {
        SCOPED_TRACE(c.health);
        auto* spy = new HealthSpy(&rig->Data(), c.health);
        zone->OnSensorBegin({spy, {}, "", "DamageEnemy"});
        EXPECT_EQ(spy->taken, c.taken);
        delete spy;
    }

    player->health = 30.0f;
    testing::internal::CaptureStdout();
    zone->OnSensorBegin(FromPlayer());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[INFO] Kill Zone triggered by " + player->GetTypeName()), std::string::npos)
        << printed;
    EXPECT_EQ(player->health, 0.0f) << "the player is killed";

    zone->OnSensorBegin({nullptr, {}, "", ""});  // a shape without owner: ignored

    // A real enemy walking in, through the real sensor.
    HeavyMeleeEnemy* enemy = rig->SpawnOnFloor<HeavyMeleeEnemy>(2000.0f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_GT(enemy->GetHealth(), 0.0f);
    auto* pit = new LevelKillZone(&rig->Data(), {2000.0f, EnemyRig::FloorTop - 100.0f});
    pit->size = {400.0f, 200.0f};
    pit->ApplyProperties();
    EXPECT_GT(rig->FramesUntil([&] { return enemy->GetHealth() <= 0.0f; }, 30), 0) << "the enemy is killed";
}

// Its debug drawing: the zone's rectangle turned by its rotation, only with debug drawing on.
TEST_F(KillZoneTest, DrawsItsTurnedRectangleOnlyWithDebugDrawing)
{
    auto* zone = new LevelKillZone(&rig->Data(), {300.0f, 300.0f});
    zone->size = {400.0f, 40.0f};
    zone->rotation = 90.0f;
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(600, 600));

    for (const bool debug : {false, true})
    {
        SCOPED_TRACE(debug);
        rig->Data().debugDraw = debug;
        canvas.clear(sf::Color::Black);
        zone->Draw(canvas);
        canvas.display();
        const sf::Image picture = canvas.getTexture().copyToImage();
        // Turned a quarter: tall and thin.
        EXPECT_EQ(picture.getPixel(300, 150) != sf::Color::Black, debug) << "inside, above the centre";
        EXPECT_EQ(picture.getPixel(450, 300), sf::Color::Black) << "where the unturned zone would be";
    }
}
