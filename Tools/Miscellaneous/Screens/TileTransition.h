#pragma once

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/VertexBuffer.hpp>

#include <memory>
#include <vector>

namespace sf
{
class RenderTarget;
class Texture;
}

// One tile of the transition. Records are shuffled whole, so a record always drives its own
// four vertices.
struct TileRecord
{
    float x = 0.0f;  ///< cell centre, pixels
    float y = 0.0f;
    float scale = 1.0f;  ///< 0 (a point at the screen centre) .. 1 (its whole cell)
    int firstVertex = 0;
};

// A frozen picture cut into a grid of tiles that shrink away toward the screen centre one after
// another in a random order (revealing what is beneath), or grow back from it (covering it).
// Owned by the scene manager for the whole run; main thread only.
class TileTransition
{
public:
    float progress = 0.0f;  ///< time / duration at the last update; 1 once a run without duration ended
    float time = 0.0f;      ///< seconds since the last start
    float duration = 1.0f;  ///< seconds
    bool growing = true;    ///< the tiles grow to full size (covering); else they shrink to nothing
    int tilesPerRow = 48;
    int tileCount = 48 * 48;
    std::vector<TileRecord> tiles;  ///< in the current random order
    Vec2 centre{static_cast<float>(FrameWidth) * 0.5f,
                static_cast<float>(FrameHeight) * 0.5f};  ///< where the tiles fly to
    Vec2 halfSize;                                        ///< half of one cell, pixels
    std::vector<sf::Vertex> vertices;                ///< four per tile, texture coordinates = layout position
    std::unique_ptr<sf::VertexBuffer> vertexBuffer;  ///< made by the first upload, which needs GL
    sf::RenderStates states;                         ///< the frozen picture, drawn without blending

    /// texture: the frozen picture the tiles show (borrowed; it must outlive the transition).
    explicit TileTransition(const sf::Texture* texture);
    TileTransition(const TileTransition&) = delete;
    TileTransition& operator=(const TileTransition&) = delete;

    /// Places every tile at full size in its cell and uploads the vertices.
    void Layout();
    /// Starting the way the last run went first snaps every tile to the end the new run starts from.
    void Start(float duration, bool growing);
    /// Advances by dt seconds and uploads the vertices (also when nothing moved). A duration of 0 or
    /// less (or too short to count) puts every tile at its end on the first step.
    void Update(float dt);
    [[nodiscard]] bool IsFinished() const;
    /// All tiles in one call, with the transition's own render states.
    void Draw(sf::RenderTarget& target) const;

    /// The geometry of Layout without the upload (no GL context needed).
    void PlaceTiles();
    /// The geometry of Update without the upload (no GL context needed).
    void Advance(float dt);
    /// Shuffles the tile order: tileCount passes of one random swap per position.
    void Shuffle();

private:
    /// The tile's four corners at its present scale.
    void PlaceQuad(const TileRecord& tile);
    void Upload();
};
