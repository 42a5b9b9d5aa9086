#pragma once

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf
{
class Shader;
}

// The old-screen look of the level's displays (the departure board, the TV): the picture bent into
// a barrel, cut into the screen's pixel grid, softened, brightened along a scan band and split into
// colour stripes; transparent black outside the bent screen. The drawn sprite's texture is the
// picture: the screen draws it into a target of its own size with this shader.
namespace CrtShader
{
/// GLSL 3.30 fragment shader, with the defaults of its uniforms written in it.
const char* Source();
/// Compiles the source into shader, then Configure. False when the driver cannot compile it: the
/// screen then draws its picture without the effect.
bool Load(sf::Shader& shader, sf::Vector2f size, const sf::Glsl::Vec4& colorMod);
/// Sets what a screen of size pixels keeps: its resolution (one grid cell per pixel), a blur of one
/// cell, curvature 6.5 and colorMod, the factor on every sample.
void Configure(sf::Shader& shader, sf::Vector2f size, const sf::Glsl::Vec4& colorMod);
}
