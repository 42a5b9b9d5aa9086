/*
 * Checks how a sprite turns the uniforms of its shader into records, editable rows and values for
 * drawing. Choosing a shader fills sprite.uniforms; records that are not automatic also get a
 * property row, and values are applied to shadedSprite.uniforms, where the tests look them up by
 * name. Update moves the time uniforms on and Draw supplies the resolution. A uniform's row exists
 * once a shader declaring it has been chosen, so the tests choose the shader before they edit its
 * values. Disabled, unknown and broken shaders follow, then loading from a snapshot.
 */
#include "Visual/SpriteTestSupport.h"

#include "States/Game/SnapshotActors.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <string>
#include <vector>

namespace
{
using ShaderUniformTest = SpriteFixture;

// Keeps the order of the list, so a comparison with the result catches a reordered record as well
// as a missing one.
std::vector<std::string> RecordNames(const SpriteActor& sprite)
{
    std::vector<std::string> names;
    for (const ShaderUniform& uniform : sprite.uniforms)
    {
        names.push_back(uniform.name);
    }
    return names;
}

// The result points into the sprite's own list and goes stale when another shader rebuilds that
// list, which is why the tests look a record up again after a change. It is null when no record
// has the name.
const ShaderUniform* FindRecord(const SpriteActor& sprite, const std::string& name)
{
    for (const ShaderUniform& uniform : sprite.uniforms)
    {
        if (uniform.name == name)
        {
            return &uniform;
        }
    }
    return nullptr;
}
}

// Name and type must both match, each without regard to case: "timer" is automatic as a float but
// an ordinary uniform as an int, and "dt2" shows that merely starting like an automatic name is
// not enough.
TEST(ShaderUniformNames, AutomaticInAnyCaseAndOnlyForTheirType)
{
    struct Case
    {
        const char* name;
        const char* type;
        bool automatic;
    };
    const Case cases[] = {{"dt", "float", true},
                          {"DT", "Float", true},
                          {"timer", "float", true},
                          {"TimeElapsed", "FLOAT", true},
                          {"screenResolution", "vec2", true},
                          {"SCREENRESOLUTION", "Vec2", true},
                          {"timer", "int", false},
                          {"screenResolution", "vec4", false},
                          {"dt2", "float", false},
                          {"intensity", "float", false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsAutomaticUniform(c.name, c.type), c.automatic) << c.name << " " << c.type;
    }
    EXPECT_TRUE(IsColorUniformType("vec4"));
    EXPECT_TRUE(IsColorUniformType("Color"));
    EXPECT_FALSE(IsColorUniformType("vec3"));
}

TEST_F(ShaderUniformTest, RecordsFollowTheDeclarationsWithPropertiesForWhatTheLevelSets)
{
    SpriteActor& sprite = MakeSprite();
    ASSERT_EQ(sprite.shaderName, "Auto");

    // Records stand in the order of declaration, automatic ones included, with the multiplier
    // appended at the end. The comparison covers the whole list, so an extra record fails too.
    EXPECT_EQ(RecordNames(sprite), (std::vector<std::string>{"DT", "TimeElapsed", "Timer", "ScreenResolution",
                                                             "tint", "intensity", "DeltaTime Multiplier"}))
        << "mat4 has no record";
    EXPECT_TRUE(sprite.uniforms[0].automatic);
    EXPECT_TRUE(sprite.uniforms[3].automatic);
    EXPECT_FALSE(sprite.uniforms[4].automatic);
    EXPECT_EQ(sprite.uniforms[4].type, "vec4");

    const Property* tint = FindProperty(sprite, "tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->type, Property::Colour);
    // The order is 100 plus the record's index, and automatic records use up indexes as well: tint
    // is record 4, hence 104 although it is the first uniform with a row, and intensity is record
    // 5, hence 105.
    EXPECT_EQ(tint->order, 104);
    EXPECT_EQ(tint->category, "Shader Uniforms");
    EXPECT_EQ(PropertyValueToText(*tint), "1.000000,1.000000,1.000000,1.000000");
    EXPECT_EQ(FindProperty(sprite, "intensity")->order, 105);
    for (const char* automatic : {"DT", "TimeElapsed", "Timer", "ScreenResolution", "model"})
    {
        EXPECT_EQ(FindProperty(sprite, automatic), nullptr) << automatic;
    }
    // A GLSL identifier cannot contain a space, so this name never clashes with a declared
    // uniform. Its order of 1000 sorts it behind the declared rows, which count up from 100.
    const Property* multiplier = FindProperty(sprite, "DeltaTime Multiplier");
    ASSERT_NE(multiplier, nullptr);
    EXPECT_EQ(&sprite.properties.Get(sprite.properties.count - 1), multiplier) << "last";
    EXPECT_EQ(PropertyValueToText(*multiplier), "1.000000");
    EXPECT_EQ(multiplier->order, 1000);
}

TEST_F(ShaderUniformTest, StepFeedsDtAndTheMultiplierScalesTime)
{
    struct Case
    {
        const char* multiplier;
        float dt;
        float elapsed;  ///< after two updates of 0.25 s
    };
    // DT is the frame time times the multiplier, and the elapsed time is the sum of those
    // products. With "2" a step of 0.25 gives 0.5, and two steps give 1.0; "0" freezes the time
    // and "-1" runs it backwards.
    const Case cases[] = {{"1", 0.25f, 0.5f}, {"0", 0.0f, 0.0f}, {"2", 0.5f, 1.0f}, {"-1", -0.25f, -0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.multiplier);
        // Each case needs its own sprite, since elapsed time adds up and would carry over.
        SpriteActor& sprite = MakeSprite();
        // Without this the shader clock stands still and the elapsed times would stay at 0.
        SetAndNotify(sprite, "Shader Enabled", "1");
        SetAndNotify(sprite, "DeltaTime Multiplier", c.multiplier);
        sprite.Update(0.25f);
        sprite.Update(0.25f);
        EXPECT_FLOAT_EQ(FindRecord(sprite, "DT")->floatValue, c.dt);
        EXPECT_FLOAT_EQ(FindRecord(sprite, "TimeElapsed")->floatValue, c.elapsed);
        EXPECT_FLOAT_EQ(FindRecord(sprite, "Timer")->floatValue, c.elapsed);
        // The record and the value handed to the shader are separate copies, so both are checked
        // against the same number.
        EXPECT_FLOAT_EQ(sprite.shadedSprite.uniforms.at("DT").floatValue, c.dt);
        EXPECT_FLOAT_EQ(sprite.shadedSprite.uniforms.at("Timer").floatValue, c.elapsed);
    }
}

TEST_F(ShaderUniformTest, ResolutionIsTheSizeOfTheTargetBeingDrawn)
{
    sf::RenderTexture small;
    ASSERT_TRUE(small.create(320, 200));
    SpriteActor& sprite = MakeSprite();
    SetAndNotify(sprite, "Shader Enabled", "1");
    // The entry exists before the first frame, so at() does not throw; its size is filled in while
    // drawing, because the target is not known earlier.
    EXPECT_EQ(sprite.shadedSprite.uniforms.at("ScreenResolution").vec2Value.x, 0.0f) << "no frame yet";

    sprite.Draw(small);
    const UniformValue& resolution = sprite.shadedSprite.uniforms.at("ScreenResolution");
    EXPECT_EQ(resolution.kind, UniformValue::Vector2);
    EXPECT_EQ(resolution.vec2Value.x, 320.0f);
    EXPECT_EQ(resolution.vec2Value.y, 200.0f);
}

TEST_F(ShaderUniformTest, ValuesSurviveAShaderChangeOnlyWithTheSameNameAndType)
{
    SpriteActor& sprite = MakeSprite();
    SetAndNotify(sprite, "intensity", "0.7");
    SetAndNotify(sprite, "tint", "0.2,0.4,0.6,1");
    SetAndNotify(sprite, "DeltaTime Multiplier", "3");

    // Tint declares intensity and tint with the types they had in Auto, so the edited values carry
    // over. The multiplier belongs to no shader and keeps its 3 through the changes below as well.
    SetAndNotify(sprite, "Shader", "Tint");
    EXPECT_FLOAT_EQ(FindRecord(sprite, "intensity")->floatValue, 0.7f);
    EXPECT_FLOAT_EQ(FindRecord(sprite, "tint")->vec4Value[1], 0.4f);
    EXPECT_FLOAT_EQ(FindRecord(sprite, "DeltaTime Multiplier")->floatValue, 3.0f);
    EXPECT_EQ(FindRecord(sprite, "pattern")->textureName, "Dots") << "samplers start at the first texture";
    const UniformValue& pattern = sprite.shadedSprite.uniforms.at("pattern");
    EXPECT_EQ(pattern.kind, UniformValue::Texture);
    EXPECT_EQ(pattern.texture, assets.GetTexture("Assets/Shaders/Textures/Dots.png"));
    EXPECT_EQ(sprite.shadedSprite.uniforms.at("intensity").floatValue, 0.7f) << "applied with the new list";

    // Same name but another type: the 0.7 is neither converted nor left behind in the float field.
    SetAndNotify(sprite, "Shader", "IntIntensity");
    EXPECT_EQ(FindRecord(sprite, "intensity")->intValue, 0);
    EXPECT_EQ(FindRecord(sprite, "intensity")->floatValue, 0.0f) << "int intensity starts afresh";
    EXPECT_EQ(FindProperty(sprite, "intensity")->type, Property::Int);

    // A value is carried over from the list just before the change, not from a history per shader,
    // so the detour through int has lost the 0.7.
    SetAndNotify(sprite, "Shader", "Tint");
    EXPECT_EQ(FindRecord(sprite, "intensity")->floatValue, 0.0f) << "the float was not kept through the int";
    EXPECT_FLOAT_EQ(FindRecord(sprite, "DeltaTime Multiplier")->floatValue, 3.0f);
}

TEST_F(ShaderUniformTest, DisabledShaderHidesItsRowsAndStopsItsClock)
{
    SpriteActor& sprite = MakeSprite();
    // The shader is off here, yet its rows exist and take edits; being hidden does not remove
    // them. The 0.5 is checked again after switching on and off.
    SetAndNotify(sprite, "intensity", "0.5");
    EXPECT_FALSE(FindProperty(sprite, "tint")->visible);
    EXPECT_FALSE(FindProperty(sprite, "DeltaTime Multiplier")->visible);
    sprite.Update(1.0f);
    EXPECT_EQ(sprite.shaderTime, 0.0f);

    SetAndNotify(sprite, "Shader Enabled", "1");
    EXPECT_TRUE(FindProperty(sprite, "tint")->visible);
    EXPECT_TRUE(FindProperty(sprite, "DeltaTime Multiplier")->visible);
    EXPECT_TRUE(sprite.shadedSprite.useShader);
    sprite.Update(1.0f);
    EXPECT_FLOAT_EQ(sprite.shaderTime, 1.0f);

    SetAndNotify(sprite, "Shader Enabled", "0");
    EXPECT_FALSE(FindProperty(sprite, "tint")->visible);
    EXPECT_FALSE(sprite.shadedSprite.useShader);
    // The 5 seconds spent disabled are not counted, now or later: 1.0 before, 0.5 after, 1.5 in
    // total.
    sprite.Update(5.0f);
    EXPECT_FLOAT_EQ(sprite.shaderTime, 1.0f);
    EXPECT_FLOAT_EQ(FindRecord(sprite, "intensity")->floatValue, 0.5f);

    SetAndNotify(sprite, "Shader Enabled", "1");
    sprite.Update(0.5f);
    EXPECT_FLOAT_EQ(sprite.shaderTime, 1.5f) << "resumes where it stopped";
}

TEST_F(ShaderUniformTest, UnknownShaderGivesAPlainSpriteWithoutUniformRows)
{
    SpriteActor& sprite = MakeSprite();
    // The rows a sprite has whatever its shader. Reaching exactly this count means the
    // multiplier's row has gone along with those of the uniforms.
    const size_t baseCount = 13;
    SetAndNotify(sprite, "Shader Enabled", "1");
    SetAndNotify(sprite, "Shader", "Nowhere");
    EXPECT_TRUE(sprite.uniforms.empty());
    EXPECT_EQ(sprite.properties.count, baseCount);
    EXPECT_FALSE(sprite.shadedSprite.useShader);
    sprite.Update(0.5f);
    sprite.ApplyShaderUniform(3);  // outside the list: nothing
    EXPECT_TRUE(sprite.shadedSprite.uniforms.empty());
}

TEST_F(ShaderUniformTest, ShaderThatDoesNotCompileIsLoggedAndTheSpriteDrawsPlainly)
{
    WriteText("Assets/Shaders/Broken.frag", "uniform float intensity;\nvoid main() { this is not glsl }\n");
    // The reset comes after the file is written and before the sprite is made, so that "Broken"
    // can be found by name.
    ResetAssetDatabases();
    SpriteActor& sprite = MakeSprite({16.0f, 8.0f});
    SetAndNotify(sprite, "Shader Enabled", "1");
    // Capturing starts just before the shader is chosen, as the failure is logged during that
    // change and not at the first draw.
    testing::internal::CaptureStdout();
    SetAndNotify(sprite, "Shader", "Broken");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Failed to Load shader at Assets/Shaders/Broken.frag"), std::string::npos) << log;
    EXPECT_FALSE(sprite.shadedSprite.useShader);
    ASSERT_NE(FindProperty(sprite, "intensity"), nullptr) << "its declared rows are still offered";

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(32, 16));
    target.setView(sf::View({0.0f, 0.0f, 32.0f, 16.0f}));
    target.clear(sf::Color::Black);
    testing::internal::CaptureStdout();
    sprite.Draw(target);
    (void)testing::internal::GetCapturedStdout();
    target.display();
    // The sprite's position (16, 8) is the middle of the 32 x 16 target, so this pixel shows the
    // crate's own colour, unchanged by any shader.
    EXPECT_EQ(target.getTexture().copyToImage().getPixel(16, 8), sf::Color(200, 120, 40));
}

TEST_F(ShaderUniformTest, LoaderSetsTheShaderThenItsUniformsInOneWalk)
{
    ObjectSnapshot object;
    object.objectId = "obj_1";
    object.typeId = "Sprite";
    object.transform.position = {16.0f, 8.0f};
    // Shader stands before the values of its uniforms, so that their rows exist when the walk
    // reaches them. Timer and model have no row to go to, and they must neither stop the walk nor
    // create a record.
    object.properties = {{"Texture", "Sky"},        {"Shader Enabled", "1"},
                         {"Shader", "Tint"},        {"tint", "0.200000,0.400000,0.600000,1.000000"},
                         {"intensity", "0.000000"}, {"DeltaTime Multiplier", "2.000000"},
                         {"Timer", "99"},           {"model", "1"}};
    Actor* actor = CreateActorFromSnapshot(&data, object);
    ASSERT_NE(actor, nullptr);
    sprites.emplace_back(dynamic_cast<SpriteActor*>(actor));
    SpriteActor& sprite = *sprites.back();

    EXPECT_EQ(sprite.shaderName, "Tint");
    EXPECT_TRUE(sprite.shaderEnabled);
    EXPECT_FLOAT_EQ(FindRecord(sprite, "tint")->vec4Value[0], 0.2f);
    EXPECT_FLOAT_EQ(FindRecord(sprite, "tint")->vec4Value[2], 0.6f);
    EXPECT_FLOAT_EQ(FindRecord(sprite, "DeltaTime Multiplier")->floatValue, 2.0f);
    EXPECT_EQ(FindRecord(sprite, "Timer"), nullptr);
    const UniformValue& tint = sprite.shadedSprite.uniforms.at("tint");
    EXPECT_FLOAT_EQ(tint.vec4Value[1], 0.4f) << "applied through its listener";

    // The first frame shows the tint: a white sky times (0.2, 0.4, 0.6).
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(32, 16));
    target.setView(sf::View({0.0f, 0.0f, 32.0f, 16.0f}));
    target.clear(sf::Color::Black);
    sprite.Draw(target);
    target.display();
    EXPECT_TRUE(sprite.shadedSprite.useShader);
    const sf::Color pixel = target.getTexture().copyToImage().getPixel(16, 8);
    // 255 times 0.2, 0.4 and 0.6 gives 51, 102 and 153; the margin of 2 allows for rounding on the
    // graphics card.
    EXPECT_NEAR(pixel.r, 51, 2);
    EXPECT_NEAR(pixel.g, 102, 2);
    EXPECT_NEAR(pixel.b, 153, 2);
}
