#pragma once

#include "Miscellaneous/Actor.h"

#include <SFML/Config.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <string>
#include <thread>
#include <vector>

class Channel;

// A television that switches at random between its channels (the bouncing logo, the soda advert) and
// shows the current one through the old-screen shader. No body.
class TVScreen : public Actor
{
public:
    static constexpr unsigned Size = 660;  ///< pixels, both sides of the output

    sf::RenderTexture screenTexture;  ///< the picture after the shader
    sf::Sprite outputSprite;          ///< on screenTexture, origin (0, 0): what the scene sees
    float exposure = 15.0f;           ///< "Exposure", 0..50
    std::vector<Channel*> channels;   ///< owned: the logo, then the advert
    int currentChannel = 0;           ///< index into channels
    sf::Shader crtShader;
    Vec2 scale{1.0f, 1.0f};          ///< "Scale" of outputSprite
    bool hasPicture = false;         ///< screenTexture was made; without it nothing is drawn
    int shownChannel = -1;           ///< the channel screenTexture holds
    bool outputStale = true;         ///< the exposure changed since the last shader pass
    std::thread::id paintingThread;  ///< the thread the uniforms were last set on
    sf::Uint64 glContext = 0;        ///< the GL context the pictures' states were last set up in

    TVScreen(GameData* data, Vec2 position);

    // Lifetime
    ~TVScreen() override;
    std::string GetTypeName() override;

    // Simulation
    /// Runs the current channel; on the update where it finishes, it is reset and a channel is drawn
    /// at random (the same one may come again).
    void Update(float dt) override;

    // Drawing
    /// The current channel through the shader, then the result.
    void Draw(sf::RenderTarget& target) override;

    // Editor
    /// The output square times "Scale", its top-left corner at the position.
    sf::FloatRect GetBounds() override;
    /// Places and scales the output and hands the shader the exposure.
    void ApplyProperties() override;

private:
    /// The game builds a screen on the scene-switch task and paints it on the main thread: the first
    /// draw on a thread sets the uniforms again there, and the first in a GL context sets up the
    /// pictures' GL states in it.
    void UseHere();
};
