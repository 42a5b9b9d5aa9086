/*
 * Covers or clears the frame with a grid of textured tiles that fly out of, or shrink into, a
 * common centre in random order. Layout builds the tiles and their vertices and has to run before
 * the tiles can move or be drawn. Start sets direction and duration and shuffles the order; each
 * Update then moves the tiles whose turn has come and uploads all vertices once, and Draw shows
 * the last upload. A tile record keeps the index of its own quad, so shuffling records leaves the
 * vertices in place.
 */
#include "Miscellaneous/Screens/TileTransition.h"

#include "Miscellaneous/Core/Random.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The tiles cover the whole frame, in pixels.
constexpr float Width = static_cast<float>(FrameWidth);
constexpr float Height = static_cast<float>(FrameHeight);
}

TileTransition::TileTransition(const sf::Texture* texture)
{
    const float cellWidth = Width / static_cast<float>(tilesPerRow);
    const float cellHeight = Height / static_cast<float>(tilesPerRow);
    halfSize = {cellWidth * 0.5f, cellHeight * 0.5f};
    states.texture = texture;
    states.blendMode = sf::BlendNone;  // tiles overwrite colour and alpha
    states.transform = sf::Transform::Identity;
    states.shader = nullptr;
}

void TileTransition::PlaceTiles()
{
    const float cellWidth = Width / static_cast<float>(tilesPerRow);
    const float cellHeight = Height / static_cast<float>(tilesPerRow);
    tiles.assign(static_cast<size_t>(tileCount), TileRecord{});
    vertices.assign(static_cast<size_t>(tileCount) * 4, sf::Vertex{});
    for (int i = 0; i < tileCount; ++i)
    {
        TileRecord& tile = tiles[static_cast<size_t>(i)];
        // Column from the remainder, row from the quotient: with 4 tiles per row, tile 6 is in
        // column 2, row 1, its middle 2.5 cells across and 1.5 down.
        tile.x = static_cast<float>(i % tilesPerRow) * cellWidth + halfSize.x;
        tile.y = static_cast<float>(i / tilesPerRow) * cellHeight + halfSize.y;
        tile.scale = 1.0f;
        tile.firstVertex = 4 * i;

        const sf::Vector2f corners[4] = {
            {tile.x - halfSize.x, tile.y - halfSize.y},
            {tile.x - halfSize.x, tile.y + halfSize.y},
            {tile.x + halfSize.x, tile.y + halfSize.y},
            {tile.x + halfSize.x, tile.y - halfSize.y},
        };
        for (int k = 0; k < 4; ++k)
        {
            // The corner serves as position and as texture coordinate in pixels. Later steps
            // change just the position, so a tile keeps its piece of the picture, and all tiles at
            // scale 1 put the picture together again.
            vertices[static_cast<size_t>(tile.firstVertex + k)] =
                sf::Vertex(corners[k], sf::Color::White, corners[k]);
        }
    }
}

void TileTransition::Layout()
{
    PlaceTiles();
    Upload();
}

void TileTransition::Start(float newDuration, bool grow)
{
    // A run in the other direction starts from where the previous one left the tiles; a repeat in
    // the same direction first has to send them back.
    if (grow == growing)
    {
        // With the durations in use, one more second clamps every tile at the opposite end, which
        // is where the new run starts from.
        growing = !growing;
        Update(1.0f);
    }
    duration = newDuration;
    // Reset after the possible Update above, which advances the time as well.
    time = 0.0f;
    growing = grow;
    Shuffle();
}

void TileTransition::Shuffle()
{
    const size_t n = tiles.size();
    if (n == 0)
    {
        return;
    }
    // Makes n passes of n random swaps, so the work grows with the square of the count: 100 tiles
    // take 10000 swaps.
    for (size_t pass = 0; pass < n; ++pass)
    {
        for (size_t j = 0; j < n; ++j)
        {
            std::swap(tiles[j], tiles[static_cast<size_t>(Random::Next()) % n]);
        }
    }
}

void TileTransition::Advance(float dt)
{
    time += dt;
    if (duration > 0.0f)
    {
        progress = time / duration;
    }
    if (!(duration > 0.0f) || std::isinf(progress))
    {
        // No time to spread the tiles over, or too little to count: the run ends on this step.
        progress = 1.0f;
        for (TileRecord& tile : tiles)
        {
            tile.scale = growing ? 1.0f : 0.0f;
            PlaceQuad(tile);
        }
        return;
    }

    // Clamped as a float: a short duration makes the count too large for an int.
    float started = std::floor(progress * static_cast<float>(tileCount));
    // Also catches NaN, which fails every comparison.
    if (!(started >= 0.0f))
    {
        started = 0.0f;
    }
    // The first records in shuffled order move: at progress 0.3, 64 tiles give 19.2, so 19 are
    // under way. The last one starts at progress 1, so a run outlasts its duration slightly.
    const int active = static_cast<int>(std::min(started, static_cast<float>(tileCount)));
    const float step =
        progress * 10.0f * (growing ? dt : -dt);  // at progress p a tile changes by 10 p per second
    for (int i = 0; i < active && i < static_cast<int>(tiles.size()); ++i)
    {
        TileRecord& tile = tiles[static_cast<size_t>(i)];
        tile.scale = std::clamp(tile.scale + step, 0.0f, 1.0f);
        PlaceQuad(tile);
    }
}

void TileTransition::PlaceQuad(const TileRecord& tile)
{
    const float s = tile.scale;
    // At scale 1 the tile sits in its own cell; at 0 it has collapsed onto the centre.
    const float cx = centre.x + s * (tile.x - centre.x);
    const float cy = centre.y + s * (tile.y - centre.y);
    // Not a rotation: k scales both half-extents alike and mirrors the tile while negative.
    const float a = std::atan2(centre.y - tile.y, centre.x - tile.x) * (1.0f - s);
    // A tile straight right of the centre has the angle pi: at scale 0.5, a is pi/2 and k is 1; at
    // 0.25, a is 3 pi/4 and k is 0, so the quad vanishes for a moment before it mirrors.
    const float k = std::cos(a) + std::sin(a);
    const float hx = halfSize.x * s * k;
    const float hy = halfSize.y * s * k;
    sf::Vertex* quad = &vertices[static_cast<size_t>(tile.firstVertex)];
    // Same corner order as in PlaceTiles, so the texture coordinates still match.
    quad[0].position = {cx - hx, cy - hy};
    quad[1].position = {cx - hx, cy + hy};
    quad[2].position = {cx + hx, cy + hy};
    quad[3].position = {cx + hx, cy - hy};
}

void TileTransition::Update(float dt)
{
    Advance(dt);
    Upload();
}

bool TileTransition::IsFinished() const
{
    if (tiles.empty())
    {
        return true;
    }
    // The last record starts last and moves by the same steps as the others, so they have arrived
    // when it has. The exact comparison works because clamping gives exactly 0 or 1.
    return tiles.back().scale == (growing ? 1.0f : 0.0f);
}

void TileTransition::Draw(sf::RenderTarget& target) const
{
    // The buffer exists from the first Upload on; before that nothing is drawn.
    if (vertexBuffer)
    {
        target.draw(*vertexBuffer, states);
    }
}

void TileTransition::Upload()
{
    if (!vertexBuffer)
    {
        vertexBuffer = std::make_unique<sf::VertexBuffer>(sf::Quads, sf::VertexBuffer::Stream);
    }
    // update() copies as many vertices as the buffer holds, so the two counts must agree first.
    // The storage is created anew just when the count changes.
    if (vertexBuffer->getVertexCount() != vertices.size())
    {
        vertexBuffer->create(vertices.size());
    }
    vertexBuffer->update(vertices.data());
}
