#pragma once

#include "Miscellaneous/Assets/ShadedSprite.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <string>
#include <vector>

/// The values of the rope's "Type" property.
enum class RopeType : int
{
    Chain = 0,
    Rope = 1,
    LightRope = 2,
    Pipe = 3,
    String = 4,
};

// A hanging chain of dynamic segments: free from its position (length links straight down) or strung
// between its position and a second anchor that the editor shows as a handle. The five types differ in
// picture, segment shape, joints, stiffness and weight. Segments meet the world but never each other,
// and the rope draws one link picture between each two neighbours. Any change rebuilds the whole chain;
// the very first build steps the world until the chain hangs at rest. Activating a rope does nothing.
class Rope : public Interactable
{
public:
    /// What a change of type brings: pixels, 0..1, pixels.
    struct Preset
    {
        float linkDistance;
        float flexibility;
        float thickness;
    };
    /// Indexed by type (Chain, Rope, Light Rope, Pipe, String).
    static constexpr Preset Presets[] = {{18.0f, 0.3f, 7.0f},
                                         {20.0f, 0.42f, 6.0f},
                                         {18.0f, 0.68f, 4.0f},
                                         {24.0f, 0.18f, 10.0f},
                                         {14.0f, 0.9f, 2.5f}};

    /// The values a chain was built from: when the fields differ, the chain is out of date.
    struct BuildState
    {
        Vec2 position;
        Vec2 scale{1.0f, 1.0f};
        Vec2 secondAnchorPos;
        int length = 1;
        int extraLinks = 0;
        int ropeType = 0;
        bool hasSecondAnchor = false;
        float linkDistance = 16.0f;
        float flexibility = 0.75f;
        float thickness = 6.0f;

        /// NaN equals NaN here, so a value read from a file cannot ask for a rebuild every frame.
        [[nodiscard]] bool Same(const BuildState& other) const;
    };

    static constexpr int SettleSteps = 90;  ///< of 1/60 s, on the first build only

    Vec2 size{0.0f, 2.0f};       ///< only its y matters: SetSize derives the thickness from it
    Vec2 scale{1.0f, 1.0f};      ///< of the link pictures
    float linkDistance = 20.0f;  ///< pixels per link; the type's own value again after each build
    float flexibility = 0.42f;   ///< 0 stiff .. 1 loose
    float thickness = 6.0f;      ///< pixels across a segment
    int length = 1;              ///< links of a free rope
    int extraLinks = 0;          ///< links added as slack between two anchors
    int ropeType = 0;            ///< a RopeType value
    bool hasSecondAnchor = false;
    Vec2 secondAnchorPos;  ///< world pixels
    BuildState lastBuild;
    ShadedSprite linkSprite;
    RopeBuildParams buildParams;
    std::vector<b2BodyId> segments;  ///< owned, top first
    std::vector<b2JointId> joints;   ///< between neighbouring segments
    b2JointId topJoint = b2_nullJointId;
    b2JointId bottomJoint = b2_nullJointId;
    b2BodyId secondAnchorBody = b2_nullBodyId;  ///< owned; static, without shapes
    bool settled = false;                       ///< the world was stepped for this rope already

    Rope(GameData* data, Vec2 position);
    ~Rope() override;

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    /// Rebuilds when a field no longer matches the last build; the position is never read back.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    // Editor
    sf::FloatRect GetBounds() override;
    bool CanRotate() override;
    Vec2 GetSize() override;
    /// Also sets the thickness: 8 times the height, at least 6.
    void SetSize(Vec2 size) override;
    void ApplyProperties() override;
    bool HasHandle() override;
    sf::FloatRect GetHandleRect() override;
    Vec2 GetHandlePoint() override;
    /// Moves the second anchor there and rebuilds.
    void SetHandlePoint(Vec2 world) override;

    // Activation
    void Interact() override;

    /// A changed type brings its preset; then the build parameters are derived and the chain rebuilt.
    void ApplyTypePreset();
    void Rebuild();
    void DestroyChain();
    void BuildChain();
    /// The type's picture and colour, and its link distance.
    void ApplyTypeTexture();

private:
    [[nodiscard]] BuildState Current() const;
    /// How a message names this rope.
    [[nodiscard]] std::string Describe() const;
};
