/*
 * Draws the player's HUD from values polled from the player. The constructor builds one sprite per
 * Layout row; Update then changes offsets, texture cut-outs and shader values, and Draw shows the
 * result, so the gauges reach the screen through sprite state. Draw reads health again to decide
 * on the warnings. The base picture takes its own path there: it is turned into triangles that
 * skip its empty areas and are reused from frame to frame. The player is watched, not owned.
 */
#include "States/Game/Actor/Player/PlayerUI.h"

#include "Miscellaneous/Assets/TextLabel.h"
#include "Miscellaneous/Core/Assert.h"
#include "Miscellaneous/GameData.h"
#include "States/Game/Actor/Player/Player.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <string>

namespace
{
struct ElementLayout
{
    const char* image;  ///< under PlayerUI::Folder; null for the heartbeat, which its sheet drives
    Vec2 position;      ///< screen pixels
    Vec2 originFactors;
};

// The warning lines start at this height and stack downwards by their own image's height.
constexpr float WarningTop = 151.2f;

constexpr int BaseCellSide = 32;   // pixels of the base picture tested and drawn together
constexpr int BaseCellMargin = 2;  // pixels around a cell whose colour can bleed into it

// The row number is the element index, so rows must stay in the order of PlayerUI's index
// constants. The fluid's origin factors (0.5, 1.0) put its anchor at the bottom centre, which is
// what lets it sink from the top.
constexpr ElementLayout Layout[PlayerUI::ElementCount] = {
    {"Base.png", {960.0f, 540.0f}, {0.5f, 0.5f}},
    {"Fluid.png", {125.5f, 643.0f}, {0.5f, 1.0f}},
    {"RageBar.png", {199.0f, 864.0f}, {0.5f, 0.5f}},
    {"Skill.png", {196.0f, 868.0f}, {0.5f, 0.5f}},
    {nullptr, {1777.0f, 940.0f}, {0.0f, 0.0f}},
    {"Danger.png", {1280.0f, 162.0f}, {0.5f, 0.5f}},
    {"WarnText1.png", {1399.4169f, WarningTop}, {0.0f, 0.5f}},
    {"WarnText2.png", {1399.4169f, WarningTop}, {0.0f, 0.5f}},
    {"WarnText3.png", {1399.4169f, WarningTop}, {0.0f, 0.5f}},
    {"WarnText4.png", {1399.4169f, WarningTop}, {0.0f, 0.5f}},
};

const sf::Color LabelColour(200, 30, 30, 255);
constexpr Vec2 LabelOriginFactors{0.5f, 0.75f};

constexpr float GreyColour[4] = {0.6f, 0.6f, 0.6f, 1.0f};
constexpr float RageColour[4] = {1.0f, 0.3f, 0.3f, 1.0f};

void SetFloatUniform(ShadedSprite& sprite, const std::string& name, float value)
{
    UniformValue& uniform = sprite.uniforms[name];
    uniform.kind = UniformValue::Float;
    uniform.floatValue = value;
}

void SetColourUniform(ShadedSprite& sprite, const std::string& name, const float (&rgba)[4])
{
    UniformValue& uniform = sprite.uniforms[name];
    uniform.kind = UniformValue::Vector4;
    std::copy(rgba, rgba + 4, uniform.vec4Value);
}

TextLabel* MakeLabel(unsigned size, const std::string& text, Vec2 position)
{
    auto* label = new TextLabel(0, LabelOriginFactors, LabelColour, size);
    label->SetString(text);
    label->SetPosition(position);
    return label;
}
}

PlayerUI::PlayerUI(GameData* data, Player* observed)
    : AutoUi(data), player(observed), heartbeat(data ? data->assets : nullptr)
{
    AssetManager* assets = data ? data->assets : nullptr;
    SKARN_ASSERT(assets);
    // Without assets, elements stays empty: Update stops at its size check and Draw shows only the
    // labels.
    if (assets)
    {
        // Reserved up front: the heartbeat keeps a pointer to its element's sprite.
        elements.reserve(ElementCount);
        shakes.reserve(ElementCount);
        for (int i = 0; i < ElementCount; ++i)
        {
            const ElementLayout& layout = Layout[i];
            ShadedSprite& element = elements.emplace_back(*assets);
            if (layout.image)
            {
                element.SetOrigin(layout.originFactors);
                element.SetTexture(std::string(Folder) + layout.image);
            }
            else
            {
                heartbeat.Load(&element.sprite, HeartbeatPath, SpriteAnimation::Loop);
            }
            Vec2 position = layout.position;
            if (i >= FirstWarning)
            {
                // The height comes from the texture, so this must follow SetTexture. The third
                // warning line, at an image height of 30, goes to 151.2 + 2 * 30 = 211.2.
                position.y += static_cast<float>(i - FirstWarning) * element.sprite.getLocalBounds().height;
            }
            element.SetPosition(position);
            if (i == Skill)
            {
                element.SetShader(ColorShaderPath);
                SetFloatUniform(element, "ColorIntensity", SkillGreyIntensity);
                SetColourUniform(element, "Color", GreyColour);
            }
            shakes.emplace_back(Vec2(0.0f, 0.0f), Vec2(20.0f, 10.0f), 0.05f, OscillatorKind::Wander,
                                EaseKind::Linear);
        }
    }
    topLabel = MakeLabel(40, "12", {1670.4f, 108.0f});
    bottomLabel = MakeLabel(30, "12L", {1670.4f, 162.0f});
}

PlayerUI::~PlayerUI()
{
    delete topLabel;
    delete bottomLabel;
}

// From Danger on, an element shows only below its own share of the maximum: with a divisor of 4
// and a maximum of 100 it appears at 24 but not at 25. Lower indexes are always shown.
bool PlayerUI::IsShown(int index, float health, float maxHealth)
{
    if (index < Danger)
    {
        return true;
    }
    if (index >= ElementCount)
    {
        return false;
    }
    return health < maxHealth / WarningDivisors[index - Danger];
}

void PlayerUI::Update(float dt)
{
    heartbeat.Update(dt);
    if (!player || elements.size() != ElementCount)
    {
        return;
    }
    // The whole HUD jitters only in the frame the player was hit.
    for (int i = 0; i < ElementCount; ++i)
    {
        elements[i].drawOffset = player->hitThisFrame ? shakes[i].Update(dt) : Vec2(0.0f, 0.0f);
    }
    UpdateHealthGauge(player->GetHealth(), player->GetMaxHealth());
    const float fill = UpdateRageGauge(player->rageMax, player->rageCounter);
    UpdateSkill(dt, player->rageActive, fill);
}

// Shows the lowest part of the fluid picture in proportion to health: 200 rows at 50 of 100 give
// shown = 100, cut from row 100 down. The guard also turns away NaN and keeps a zero maximum from
// reaching the division.
void PlayerUI::UpdateHealthGauge(float health, float maxHealth)
{
    // At 0 (or past the maximum) the vial keeps what it last showed.
    if (!(health > 0.0f && health <= maxHealth))
    {
        return;
    }
    ShadedSprite& fluid = elements[Fluid];
    const sf::Vector2u size = fluid.texture->getSize();
    const int height = static_cast<int>(size.y);
    const int shown = static_cast<int>(static_cast<float>(size.y) * health / maxHealth);
    // The bottom rows stay; the fluid drops from the top.
    fluid.sprite.setTextureRect({0, height - shown, static_cast<int>(size.x), shown});
    // The cut-out's height changed, so the origin is worked out again; otherwise the anchor would
    // no longer lie on the fluid's bottom edge.
    fluid.SetOrigin(fluid.originFactors);
}

// missing counts down to 0: a goal of 20 with 5 missing fills 0.75 of the bar. The clamp gives 0
// when missing exceeds goal.
float PlayerUI::UpdateRageGauge(int goal, int missing)
{
    // A goal of 0 has nothing left to gather: the bar is full.
    const float fill =
        goal > 0 ? std::clamp(static_cast<float>(goal - missing) / static_cast<float>(goal), 0.0f, 1.0f)
                 : 1.0f;
    ShadedSprite& bar = elements[RageBar];
    const sf::Vector2u size = bar.texture->getSize();
    bar.sprite.setTextureRect(
        {0, 0, static_cast<int>(size.x), static_cast<int>(static_cast<float>(size.y) * fill)});
    bar.SetOrigin(bar.originFactors);
    return fill;
}

// fill can be compared with 1 exactly: goal / goal and the clamp's limit both give 1.0, while 19
// of 20 gives 0.95 and stays grey.
void PlayerUI::UpdateSkill(float dt, bool rageActive, float fill)
{
    ShadedSprite& skill = elements[Skill];
    if (rageActive)
    {
        SetFloatUniform(skill, "ColorIntensity", skillPulse.Update(dt));
        SetColourUniform(skill, "Color", RageColour);
        return;
    }
    SetColourUniform(skill, "Color", GreyColour);
    skill.sprite.setColor(sf::Color::White);
    // Greyed until the bar is full, then in its own colours: rage is ready.
    SetFloatUniform(skill, "ColorIntensity", fill == 1.0f ? 0.0f : SkillGreyIntensity);
}

void PlayerUI::Draw(sf::RenderTarget& target)
{
    // Labels go first, so the elements cover them where they overlap.
    for (const TextLabel* label : {topLabel, bottomLabel})
    {
        if (label)
        {
            label->Draw(target);
        }
    }
    // With no player both values are 0, and 0 < 0 hides Danger and the warnings.
    const float maxHealth = player ? player->GetMaxHealth() : 0.0f;
    const float health = player ? player->GetHealth() : maxHealth;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i)
    {
        if (i == Base)
        {
            DrawBase(target);
        }
        else if (IsShown(i, health, maxHealth))
        {
            elements[i].Draw(target);
        }
    }
}

// A shader or tint on the sprite, or a failed build, falls back to drawing the whole picture. The
// triangles are kept until the texture or its cut-out changes, because building them copies the
// picture back from the graphics card. The texture is recognised by its address, so new pixels in
// the same object do not trigger a rebuild.
void PlayerUI::DrawBase(sf::RenderTarget& target)
{
    ShadedSprite& base = elements[Base];
    const sf::Texture* texture = base.sprite.getTexture();
    const bool plain = !base.useShader && base.sprite.getColor() == sf::Color::White && texture != nullptr;
    if (plain && (texture != baseCellsTexture || base.sprite.getTextureRect() != baseCellsRect))
    {
        baseCellsTexture = BuildBaseCells() ? texture : nullptr;
    }
    if (!plain || baseCellsTexture == nullptr)
    {
        base.Draw(target);
        return;
    }
    if (baseCells.empty())
    {
        return;
    }
    sf::RenderStates states(texture);
    states.transform.translate(base.drawOffset.x, base.drawOffset.y);
    // The sprite's transform applies to a point first and the shake offset last, so the offset
    // stays in target units whatever the sprite's scale.
    states.transform *= base.sprite.getTransform();
    target.draw(baseCells.data(), baseCells.size(), sf::Triangles, states);
}

bool PlayerUI::BuildBaseCells()
{
    const ShadedSprite& base = elements[Base];
    baseCells.clear();
    baseCellsRect = base.sprite.getTextureRect();
    const sf::Image image = base.sprite.getTexture()->copyToImage();
    const sf::IntRect& rect = baseCellsRect;
    if (rect.width <= 0 || rect.height <= 0 || rect.left < 0 || rect.top < 0 ||
        rect.left + rect.width > static_cast<int>(image.getSize().x) ||
        rect.top + rect.height > static_cast<int>(image.getSize().y))
    {
        return false;  // flipped or outside the picture: drawn whole
    }
    // Cells at the right and bottom edges are cut to what is left: a width of 100 gives 32, 32, 32
    // and 4.
    for (int y = 0; y < rect.height; y += BaseCellSide)
    {
        const int h = std::min(BaseCellSide, rect.height - y);
        for (int x = 0; x < rect.width; x += BaseCellSide)
        {
            const int w = std::min(BaseCellSide, rect.width - x);
            // Smoothing reaches a texel past the cell when the frame shakes by a fraction of a pixel.
            bool coloured = false;
            // The search widens the cell by the margin but stays inside the cut-out, and stops at
            // the first pixel with any opacity.
            for (int py = std::max(y - BaseCellMargin, 0);
                 py < std::min(y + h + BaseCellMargin, rect.height) && !coloured; ++py)
            {
                for (int px = std::max(x - BaseCellMargin, 0);
                     px < std::min(x + w + BaseCellMargin, rect.width) && !coloured; ++px)
                {
                    coloured = image
                                   .getPixel(static_cast<unsigned>(rect.left + px),
                                             static_cast<unsigned>(rect.top + py))
                                   .a != 0;
                }
            }
            if (!coloured)
            {
                continue;
            }
            const float left = static_cast<float>(x);
            const float top = static_cast<float>(y);
            const float right = static_cast<float>(x + w);
            const float bottom = static_cast<float>(y + h);
            const sf::Vector2f corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
            const sf::Vector2f offset(static_cast<float>(rect.left), static_cast<float>(rect.top));
            // Two triangles share the diagonal from corner 0 to 2, six vertices a cell. Positions
            // start at 0 as in the sprite's own space; texture coordinates add the cut-out's
            // corner.
            for (const int corner : {0, 1, 2, 0, 2, 3})
            {
                baseCells.emplace_back(corners[corner], sf::Color::White, corners[corner] + offset);
            }
        }
    }
    return true;
}
