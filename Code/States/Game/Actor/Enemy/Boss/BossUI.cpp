/*
 * Draws a boss's health as a cropped bar over an empty one, after an entrance animation. Update
 * crops by the boss's current health, then uses the distance to the target to advance the
 * animation or rewind it; Draw reads the same distance and introDone to choose what appears. The
 * link to the boss runs both ways, and whichever side is destroyed first clears the other's
 * pointer.
 */
#include "States/Game/Actor/Enemy/Boss/BossUI.h"

#include "States/Game/Actor/Enemy/Boss/BossParent.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <string>

BossUI::BossUI(GameData* data, BossParent* boss)
    : AutoUi(data), boss(boss), fullBar(BossParent::AssetsOf(data)), emptyBar(BossParent::AssetsOf(data)),
      introAnimation(&BossParent::AssetsOf(data)), introSprite(BossParent::AssetsOf(data))
{
    const std::string folder = Folder;
    fullBar.SetTexture(folder + FullBarImage);
    fullBar.SetOrigin({0.5f, 0.0f});
    emptyBar.SetTexture(folder + EmptyBarImage);
    emptyBar.SetOrigin({0.5f, 0.0f});
    fullWidth = fullBar.texture != nullptr ? static_cast<int>(fullBar.texture->getSize().x) : 0;

    introAnimation.Load(&introSprite.sprite, folder + IntroAnimationName, SpriteAnimation::Once);
    introSprite.SetOrigin({0.5f, 1.0f});

    fullBar.SetPosition(anchor);
    emptyBar.SetPosition(anchor);
    // The intro is placed by its bottom centre and the bars by their top centre, so its lower edge
    // lands at y = 896.4 + 42 = 938.4.
    introSprite.SetPosition({anchor.x, anchor.y + IntroDrop});
    for (ShadedSprite* sprite : {&fullBar, &emptyBar, &introSprite})
    {
        sprite->SetScale({Scale, Scale});
    }
}

BossUI::~BossUI()
{
    if (boss != nullptr && boss->bossUI == this)
    {
        boss->bossUI = nullptr;
    }
}

float BossUI::TargetDistance() const
{
    if (boss == nullptr || boss->target == nullptr)
    {
        return -1.0f;
    }
    return (boss->target->position - boss->position).Length();
}

void BossUI::Update(float dt)
{
    if (boss == nullptr || fullBar.texture == nullptr)
    {
        return;
    }
    const float maxHealth = std::max(boss->GetMaxHealth(), 0.001f);
    const float health = std::clamp(boss->GetHealth(), 0.0f, maxHealth);
    // With a 600-pixel texture and 3 of 4 health the crop is 450 pixels. The clamp above turns
    // overkill into an empty bar, and the 0.001 floor avoids dividing by zero.
    const int width = std::max(static_cast<int>(static_cast<float>(fullWidth) * health / maxHealth), 0);
    const int height = static_cast<int>(fullBar.texture->getSize().y);
    // The origin stays where the full width put it, so the bar shrinks toward its fixed left end.
    fullBar.sprite.setTextureRect({0, 0, width, height});

    const float distance = TargetDistance();
    if (distance < 0.0f)
    {
        return;
    }
    if (distance > ShowDistance)
    {
        farTimer -= dt;
        // farTimer starts at 0, so the first update out of range already rewinds the intro;
        // farLatched then stops later ones from doing so.
        if (farTimer <= 0.0f && !farLatched)
        {
            farTimer = FarLatchTime;
            farLatched = true;
            introAnimation.Restart();
        }
        return;
    }
    introAnimation.Update(dt);
    // Without its animation file the intro has nothing to play: the bars show at once.
    if (introAnimation.finished || introAnimation.frames.empty())
    {
        introDone = true;
    }
}

void BossUI::Draw(sf::RenderTarget& target)
{
    const float distance = TargetDistance();
    if (distance < 0.0f || distance > ShowDistance)
    {
        return;
    }
    if (!introDone)
    {
        introSprite.Draw(target);
        return;
    }
    emptyBar.Draw(target);
    fullBar.Draw(target);
}
