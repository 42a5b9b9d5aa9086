#pragma once

#include "States/Game/Actor/Enemy/Boss/BossManager.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class BossAnchorPoint;

// The final boss's manager: links up to twelve anchor points the boss moves between and, once the
// boss is dead, ends the game: 2 s, the credits roll (to its end or a key), 2 s, then the menu.
class BossFinalManager : public BossManager
{
public:
    static constexpr int AnchorCount = 12;
    /// Runs the credits roll on the window of the data and returns once it has ended.
    using CreditsRoll = std::function<void(GameData*)>;

    std::array<Actor*, AnchorCount> anchors{};  ///< "<i>ancor Required"; borrowed level objects
    bool creditsShown = false;                  ///< the roll has run; the menu comes next

    BossFinalManager(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    /// Follows the boss; once the boss is dead, runs the end sequence. dt in seconds.
    void Update(float dt) override;

    // Drawing
    /// The links to the anchors, with debug drawing on, in any scene.
    void Draw(sf::RenderTarget& target) override;

    /// One entry per set link, in link order: the anchor, or null for a linked actor of another kind.
    [[nodiscard]] std::vector<BossAnchorPoint*> GetAnchorPoints() const;

    /// The roll every final manager runs; an empty function restores the real one.
    static void SetCreditsRoll(CreditsRoll roll);
    /// Runs the current roll; blocks the calling thread while it shows.
    static void RunCreditsRoll(GameData* data);
};
