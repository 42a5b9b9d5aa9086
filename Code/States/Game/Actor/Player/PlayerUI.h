#pragma once

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Motion/Oscillator.h"
#include "Miscellaneous/Motion/Tween.h"
#include "Miscellaneous/Ui/AutoUi.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

class Player;
struct TextLabel;

// The player's screen overlay: a frame, the health vial that empties from the top, the rage bar and
// its skill emblem, the heartbeat monitor, warnings that stack up as health falls, and two labels.
// Screen pixels of the 1920 x 1080 frame. The player makes and deletes it; as an AutoUi its scene
// updates and draws it, and deletes it on exit if it is still listed.
class PlayerUI : public AutoUi
{
public:
    static constexpr const char* Folder = "Assets/Sprites/Game/PlayerHUD/";
    static constexpr const char* HeartbeatPath = "Assets/Sprites/Game/PlayerHUD/Cardio";
    static constexpr const char* ColorShaderPath = "Assets/Shaders/Color.frag";

    // The pictures by index, in draw order.
    static constexpr int Base = 0;
    static constexpr int Fluid = 1;    ///< the health gauge
    static constexpr int RageBar = 2;  ///< the rage gauge
    static constexpr int Skill = 3;    ///< drawn through the colour shader
    static constexpr int Heartbeat = 4;
    static constexpr int Danger = 5;
    static constexpr int FirstWarning = 6;  ///< four lines of text, 6 to 9
    static constexpr int ElementCount = 10;

    /// The danger sign and each warning line show while health is strictly below maximum / this;
    /// the pictures before Danger always show.
    static constexpr float WarningDivisors[ElementCount - Danger] = {2.0f, 2.0f, 2.5f, 3.0f, 3.5f};

    static constexpr float SkillGreyIntensity = 0.9f;

    Player* player = nullptr;          ///< observed, not owned; null shows the fixed parts only
    TextLabel* topLabel = nullptr;     ///< owned
    TextLabel* bottomLabel = nullptr;  ///< owned
    SpriteAnimation heartbeat;         ///< drives element Heartbeat's sprite
    /// ElementCount pictures, never resized after construction: the heartbeat points into one.
    /// Empty when the game data has no asset cache.
    std::vector<ShadedSprite> elements;
    std::vector<Oscillator> shakes;  ///< one per element, played only in frames the player was hit
    /// The skill emblem's glow while rage runs: 0 -> 1 -> 0 each second; its time carries over.
    Tween skillPulse{0.0f, 1.0f, 0.5f, EaseKind::CubicInOut, true, 0.0f};

    PlayerUI(GameData* data, Player* player);
    ~PlayerUI() override;

    /// dt in seconds.
    void Update(float dt) override;
    void Draw(sf::RenderTarget& target) override;

    /// Whether element index is drawn at this health.
    [[nodiscard]] static bool IsShown(int index, float health, float maxHealth);

private:
    /// The base frame covers the whole screen but is mostly clear: only its cells holding some
    /// colour are drawn, which leaves every pixel as a full draw would at a fraction of the fill.
    void DrawBase(sf::RenderTarget& target);
    /// Finds the base picture's cells that hold colour; false when it cannot be read.
    bool BuildBaseCells();

    std::vector<sf::Vertex> baseCells;              ///< triangles in the sprite's own space
    const sf::Texture* baseCellsTexture = nullptr;  ///< what baseCells was built from
    sf::IntRect baseCellsRect;
    void UpdateHealthGauge(float health, float maxHealth);
    /// Returns the fill, 0 to 1.
    float UpdateRageGauge(int goal, int missing);
    void UpdateSkill(float dt, bool rageActive, float fill);
};
