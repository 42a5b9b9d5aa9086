#include "Miscellaneous/Effects/AlphaRenderTexture.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#ifndef APIENTRY
#define APIENTRY
#endif

namespace
{
// Framebuffer objects lie beyond the GL 1.1 that the system headers promise everywhere.
constexpr GLenum Framebuffer = 0x8D40;          // GL_FRAMEBUFFER
constexpr GLenum FramebufferBinding = 0x8CA6;   // GL_FRAMEBUFFER_BINDING
constexpr GLenum ColourAttachment = 0x8CE0;     // GL_COLOR_ATTACHMENT0
constexpr GLenum FramebufferComplete = 0x8CD5;  // GL_FRAMEBUFFER_COMPLETE

using GenFramebuffers = void(APIENTRY*)(GLsizei, GLuint*);
using DeleteFramebuffers = void(APIENTRY*)(GLsizei, const GLuint*);
using BindFramebuffer = void(APIENTRY*)(GLenum, GLuint);
using FramebufferTexture2D = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
using CheckFramebufferStatus = GLenum(APIENTRY*)(GLenum);

struct FramebufferCalls
{
    GenFramebuffers gen = nullptr;
    DeleteFramebuffers erase = nullptr;
    BindFramebuffer bind = nullptr;
    FramebufferTexture2D attach = nullptr;
    CheckFramebufferStatus check = nullptr;

    [[nodiscard]] bool IsComplete() const { return gen && erase && bind && attach && check; }
};

// Looked up once, by the first Create (a context is current then), and kept, as the graphics library
// keeps its own: one driver serves every context of the process.
FramebufferCalls LoadCalls()
{
    FramebufferCalls calls;
    calls.gen = reinterpret_cast<GenFramebuffers>(sf::Context::getFunction("glGenFramebuffers"));
    calls.erase = reinterpret_cast<DeleteFramebuffers>(sf::Context::getFunction("glDeleteFramebuffers"));
    calls.bind = reinterpret_cast<BindFramebuffer>(sf::Context::getFunction("glBindFramebuffer"));
    calls.attach = reinterpret_cast<FramebufferTexture2D>(sf::Context::getFunction("glFramebufferTexture2D"));
    calls.check =
        reinterpret_cast<CheckFramebufferStatus>(sf::Context::getFunction("glCheckFramebufferStatus"));
    return calls;
}

const FramebufferCalls& Calls()
{
    static const FramebufferCalls calls = LoadCalls();
    return calls;
}

GLuint BoundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(FramebufferBinding, &bound);
    return static_cast<GLuint>(bound);
}
}

AlphaRenderTexture::~AlphaRenderTexture()
{
    // A framebuffer is known only to its own context; from any other, the name is left behind
    // rather than deleting whatever that context calls by it.
    if (framebuffer == 0 || sf::Context::getActiveContextId() != contextId)
    {
        return;
    }
    const FramebufferCalls& calls = Calls();
    // Still bound, it is the target the graphics library takes for active: it hands over first.
    if (BoundFramebuffer() == framebuffer)
    {
        setActive(false);
    }
    calls.erase(1, &framebuffer);
}

bool AlphaRenderTexture::Create(unsigned width, unsigned height)
{
    const sf::Uint64 context = sf::Context::getActiveContextId();
    if (context == 0 || framebuffer != 0 || width == 0 || height == 0)
    {
        return false;
    }
    const FramebufferCalls& calls = Calls();
    if (!calls.IsComplete() || width > sf::Texture::getMaximumSize() ||
        height > sf::Texture::getMaximumSize() || !texture.create(1, 1))
    {
        return false;
    }
    DrainGlErrors();
    // The graphics library makes only RGBA textures: its texture's storage is replaced by alpha
    // alone, its name, filtering and clamping kept.
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, texture.getNativeHandle());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                 GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    if (glGetError() != GL_NO_ERROR)
    {
        return false;
    }

    const GLuint previous = BoundFramebuffer();
    GLuint name = 0;
    calls.gen(1, &name);
    calls.bind(Framebuffer, name);
    calls.attach(Framebuffer, ColourAttachment, GL_TEXTURE_2D, texture.getNativeHandle(), 0);
    if (calls.check(Framebuffer) != FramebufferComplete)
    {
        calls.bind(Framebuffer, previous);
        calls.erase(1, &name);
        return false;
    }
    framebuffer = name;
    contextId = context;
    size = {width, height};
    initialize();
    // Cleared, as a new render texture's pixels are undefined until then; the clear also makes this
    // the active target, so the library knows which framebuffer is bound.
    clear(sf::Color::Transparent);
    return true;
}

bool AlphaRenderTexture::setActive(bool active)
{
    if (framebuffer == 0 || sf::Context::getActiveContextId() != contextId)
    {
        return false;
    }
    Calls().bind(Framebuffer, active ? framebuffer : 0);
    return RenderTarget::setActive(active);
}

void DrainGlErrors()
{
    for (int i = 0; i < 16; ++i)
    {
        if (glGetError() == GL_NO_ERROR)
        {
            return;
        }
    }
}
