/*
 * Plays one channel at a time on a bent screen. Update runs the current channel and, once it has
 * finished, resets it and picks the next at random. Draw sends the channel's picture through the
 * shader into screenTexture and puts that into the scene, repeating the shader pass only when the
 * channel, its picture or a setting has changed. UseHere precedes the drawing, so that GL states
 * and uniforms are in place on the thread and context in use.
 */
#include "States/Game/Actor/Visual/TVScreen.h"

#include "States/Game/Actor/Visual/Channel.h"
#include "States/Game/Actor/Visual/CrtShader.h"
#include "States/Game/Actor/Visual/VonuTV.h"
#include "States/Game/Actor/Visual/brindaxeSoda.h"

#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Context.hpp>

SKARN_REGISTER_ACTOR(TVScreen, "TV Screen", "Level/TV Screen")

namespace
{
const sf::Glsl::Vec4 ColourMod(0.05f, 0.05f, 0.05f, 1.0f);
}

TVScreen::TVScreen(GameData* data, Vec2 position) : Actor(data, position)
{
    properties.Add(Property::Declare("Position", Property::Position, &this->position));
    properties.Add(Property::Declare("Scale", Property::Position, &scale));
    properties.Add(Property::Declare("Exposure", Property::Float, &exposure, 0.0f, 50.0f));
    for (size_t i = 0; i < properties.count; ++i)
    {
        properties.Get(i).onChanged.Add(this, &TVScreen::ApplyProperties);
    }

    paintingThread = std::this_thread::get_id();
    // Update and Draw index this vector without a check, and the next channel is taken modulo its
    // size, so it must never be empty.
    channels.push_back(new VonuTV(data));
    channels.push_back(new brindaxeSoda(data));
    currentChannel = 0;

    CrtShader::Load(crtShader, {static_cast<float>(Size), static_cast<float>(Size)}, ColourMod);
    hasPicture = screenTexture.create(Size, Size);
    outputSprite.setTexture(screenTexture.getTexture(), true);
    outputSprite.setOrigin(0.0f, 0.0f);
    // Follows Load because it sends the exposure, which Load is not given.
    TVScreen::ApplyProperties();
}

TVScreen::~TVScreen()
{
    for (Channel* channel : channels)
    {
        delete channel;
    }
    channels.clear();
}

std::string TVScreen::GetTypeName() { return "TVScreen"; }

void TVScreen::Update(float dt)
{
    Channel* channel = channels[static_cast<size_t>(currentChannel)];
    channel->Update(dt);
    if (channel->IsFinished())
    {
        // Reset before the pick, because the same channel may come up again: with two channels a
        // random 4 gives channel 0 and a 7 gives channel 1.
        channel->Reset();
        currentChannel = Random::Next() % static_cast<int>(channels.size());
    }
    Actor::Update(dt);
}

void TVScreen::UseHere()
{
    // SFML sets a picture's GL states up once per picture, not per context: a picture first drawn
    // into in a context whose states no one set would draw nothing there.
    if (paintingThread != std::this_thread::get_id() || glContext != sf::Context::getActiveContextId())
    {
        screenTexture.resetGLStates();
        for (Channel* channel : channels)
        {
            if (channel->hasPicture)
            {
                channel->texture.resetGLStates();
            }
        }
        glContext = sf::Context::getActiveContextId();
    }
    // What another thread set may not reach this one: the uniforms are set again here, once.
    if (paintingThread != std::this_thread::get_id())
    {
        // Changed only now, since the test above still needed the old value to notice the new
        // thread.
        paintingThread = std::this_thread::get_id();
        CrtShader::Configure(crtShader, {static_cast<float>(Size), static_cast<float>(Size)}, ColourMod);
        crtShader.setUniform("u_exposure", exposure);
        outputStale = true;
    }
}

void TVScreen::Draw(sf::RenderTarget& target)
{
    if (!hasPicture)
    {
        return;
    }
    UseHere();
    // The shader pass runs again only when the picture changed: the advert holds each frame a while.
    Channel* channel = channels[static_cast<size_t>(currentChannel)];
    // Comparing the channel numbers catches a switch to a channel whose own picture has not
    // changed since it was last shown.
    if (outputStale || shownChannel != currentChannel || channel->pictureChanged)
    {
        screenTexture.clear(sf::Color::Black);
        screenTexture.draw(channel->Render(), &crtShader);
        screenTexture.display();
        channel->pictureChanged = false;
        shownChannel = currentChannel;
        outputStale = false;
    }
    target.draw(outputSprite);
}

sf::FloatRect TVScreen::GetBounds() { return outputSprite.getGlobalBounds(); }

void TVScreen::ApplyProperties()
{
    outputSprite.setPosition(position.x, position.y);
    outputSprite.setScale(scale.x, scale.y);
    crtShader.setUniform("u_exposure", exposure);
    // The exposure is part of the finished picture, so a new value shows only after another shader
    // pass.
    outputStale = true;
}
