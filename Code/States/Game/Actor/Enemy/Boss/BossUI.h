#pragma once

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Ui/AutoUi.h"

class BossParent;

// A boss's health bar at the bottom of the screen: an intro plays the first time the player comes
// near, then the full bar, cropped from its right end, lies over the empty one. Owned by the scene's
// widget list; outlives its boss, after which it draws nothing.
class BossUI : public AutoUi
{
public:
    static constexpr const char* Folder = "Assets/Sprites/Entities/Enemy/Boss/UI/";
    static constexpr const char* FullBarImage = "boss_HP_full.png";
    static constexpr const char* EmptyBarImage = "boss_HP_empty.png";
    static constexpr const char* IntroAnimationName = "HP_animation";
    /// Pixels between the player and the boss beyond which nothing shows.
    static constexpr float ShowDistance = 2500.0f;
    /// Seconds the far latch holds once set.
    static constexpr float FarLatchTime = 5.0f;
    static constexpr float Scale = 0.33f;
    /// Pixels the intro sits below the bars' top.
    static constexpr float IntroDrop = 42.0f;

    BossParent* boss = nullptr;  ///< borrowed; nulled by the boss's destructor
    ShadedSprite fullBar;        ///< cropped to the health fraction
    ShadedSprite emptyBar;
    int fullWidth = 0;                ///< pixels: the full-bar texture's width
    Vec2 anchor{960.0f, 896.39996f};  ///< screen pixels: top centre of both bars
    SpriteAnimation introAnimation;   ///< plays once
    bool introDone = false;           ///< the intro has finished; the bars show from then on
    ShadedSprite introSprite;         ///< driven by introAnimation
    float farTimer = 0.0f;            ///< seconds
    bool farLatched = false;          ///< the intro was restarted for the first absence

    BossUI(GameData* data, BossParent* boss);
    /// Tells the boss, when it is still there, that its bar has gone.
    ~BossUI() override;

    /// The crop, and the intro by the player's distance. dt in seconds.
    void Update(float dt) override;
    /// Nothing without a boss, its target, or beyond ShowDistance; the intro until it is done, then the bars.
    void Draw(sf::RenderTarget& target) override;

    /// Pixels between the boss and its target; negative without either.
    [[nodiscard]] float TargetDistance() const;
};
