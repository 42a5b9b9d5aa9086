#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

// A render target that keeps only alpha, one byte a pixel: a quarter of a render texture's memory,
// for drawings that are read only for their coverage. Drawing into it is drawing into any target,
// blending included; the alpha it keeps is the one a render texture would. Read it with glReadPixels
// (GL_ALPHA) once it is active. Its framebuffer belongs to the GL context current when it is made:
// drawing from another context is refused.
class AlphaRenderTexture : public sf::RenderTarget
{
public:
    AlphaRenderTexture() = default;
    ~AlphaRenderTexture() override;
    AlphaRenderTexture(const AlphaRenderTexture&) = delete;
    AlphaRenderTexture& operator=(const AlphaRenderTexture&) = delete;

    /// Cleared to nothing. False when no context is current, the GPU cannot hold the size or cannot
    /// draw into an alpha-only texture.
    [[nodiscard]] bool Create(unsigned width, unsigned height);
    [[nodiscard]] sf::Vector2u getSize() const override { return size; }
    bool setActive(bool active = true) override;

private:
    sf::Texture texture;       ///< holds the alpha-only storage under its own GL name
    unsigned framebuffer = 0;  ///< GL name, in the context of contextId
    sf::Uint64 contextId = 0;
    sf::Vector2u size;  ///< pixels
};

/// Forgets the errors earlier GL calls left in the current context, so the next glGetError sees only
/// what follows (the target's creation, a read-back).
void DrainGlErrors();
