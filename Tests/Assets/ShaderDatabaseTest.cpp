/*
 * Checks how the shader list is put together from two sources: the .frag files found under the
 * shader folder, whose uniforms are scanned from their text, and the stored JSON file, whose
 * uniforms win over scanned ones. The loading tests write their files, call GetShaderChoices, then
 * look up entries or read the file written back. The result is kept between calls, so the fixture
 * resets it around each test and the files must exist before the first request.
 */
#include "Miscellaneous/Assets/ShaderDatabase.h"

#include "Support/ScratchFolder.h"
#include "Support/TextFiles.h"

#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Core/JsonFiles.h"

#include <json/reader.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
class ShaderDatabaseTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"ShaderDatabase"};

    void SetUp() override { ResetAssetDatabases(); }
    void TearDown() override { ResetAssetDatabases(); }
};

// One line of shader source and the uniforms it declares.
struct UniformCase
{
    const char* line;
    UniformList expected;
};

// The quotes make leading spaces and tabs visible in a failure message.
void PrintTo(const UniformCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class ShaderDatabaseUniformScan : public ShaderDatabaseTest, public ::testing::WithParamInterface<UniformCase>
{};
}

TEST_P(ShaderDatabaseUniformScan, SourceLineGivesItsUniform)
{
    // The line sits between other source lines, so the scan has to pick it out. A case ending in
    // \r meets the added \n and forms a Windows line end.
    WriteText("Scan.frag", std::string("#version 120\n") + GetParam().line + "\nvoid main() {}\n");
    EXPECT_EQ(ParseShaderUniforms("Scan.frag"), GetParam().expected);
}

// A line counts when it holds one plain declaration; indentation, a space before the semicolon, a
// trailing comment or a carriage return do no harm. A precision word, an initial value, a second
// name or an array size makes it give nothing. Of the two samplers, the one named texture is left
// out and collisionMask is kept, so the name decides, not the type.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShaderDatabaseUniformScan,
    ::testing::Values(UniformCase{"uniform float time;", {{"time", "float"}}},
                      UniformCase{"  uniform vec2 resolution ; // size", {{"resolution", "vec2"}}},
                      UniformCase{"\tuniform vec4 Color;\r", {{"Color", "vec4"}}},
                      UniformCase{"uniform sampler2D texture;", {}},
                      UniformCase{"uniform sampler2D collisionMask;", {{"collisionMask", "sampler2D"}}},
                      UniformCase{"uniform lowp float x;", {}}, UniformCase{"uniform float x = 1.0;", {}},
                      UniformCase{"uniform float a, b;", {}}, UniformCase{"uniform float weights[4];", {}},
                      UniformCase{"// uniform float y;", {}}, UniformCase{"float uniform z;", {}}));

TEST_F(ShaderDatabaseTest, UnreadableSourceHasNoUniformsAndRepeatsKeepTheirOrder)
{
    EXPECT_TRUE(ParseShaderUniforms("Missing.frag").empty());
    WriteText("Twice.frag", "uniform float b;\nuniform vec2 a;\nuniform vec3 b;\n");
    // The scan neither sorts nor merges: b comes before a as in the source, and the second b stays
    // with its own type.
    EXPECT_EQ(ParseShaderUniforms("Twice.frag"), (UniformList{{"b", "float"}, {"a", "vec2"}, {"b", "vec3"}}));
}

TEST_F(ShaderDatabaseTest, ScanListsEveryFragUnderTheFolderAndWritesTheFile)
{
    WriteText("Assets/Shaders/Color.frag", "uniform float ColorIntensity;\nuniform vec4 Color;\n");
    // The entry is named after the file alone, without folder or extension, so this one is listed
    // as Blood and sorts before Color.
    WriteText("Assets/Shaders/Deep/Blood.frag",
              "uniform sampler2D texture;\nuniform sampler2D collisionMask;\n");
    // Its content would pass the scan, but only .frag files are listed; index 2 below is already
    // the closing entry.
    WriteText("Assets/Shaders/Notes.txt", "uniform float ignored;\n");

    const PropertyChoice* list = GetShaderChoices();
    ASSERT_EQ(list[0].label, "Blood");
    ASSERT_EQ(list[1].label, "Color");
    EXPECT_EQ(list[2].value, -1);
    EXPECT_EQ(FindShaderEntry("Blood").path, "Assets/Shaders/Deep/Blood.frag");
    EXPECT_EQ(FindShaderEntry("Color").uniforms,
              (UniformList{{"ColorIntensity", "float"}, {"Color", "vec4"}}));

    const Json::Value written = LoadJsonFile(ShaderDatabase::FilePath);
    EXPECT_EQ(written["Color"]["path"].asString(), "Assets/Shaders/Color.frag");
    EXPECT_EQ(written["Color"]["uniforms"]["ColorIntensity"].asString(), "float");
    EXPECT_EQ(written["Blood"]["uniforms"].getMemberNames(), (std::vector<std::string>{"collisionMask"}));

    // An unknown name gives an entry with empty members instead of failing, so callers can test
    // the path.
    const ShaderEntry& unknown = FindShaderEntry("Nope");
    EXPECT_TRUE(unknown.path.empty());
    EXPECT_TRUE(unknown.uniforms.empty());
}

TEST_F(ShaderDatabaseTest, StoredUniformsWinAndNewShadersAreAdded)
{
    WriteText("Assets/Shaders/Color.frag", "uniform float ColorIntensity;\nuniform vec4 Color;\n");
    WriteText("Assets/Shaders/Waves/Ripple.frag", "uniform float time;\n");
    // Three stored forms: uniforms without a path, a bare path string, and uniforms as an array,
    // in which an item lacking a name or a type is dropped.
    WriteText(ShaderDatabase::FilePath, R"({
        "Color": {"uniforms": {"Strength": "float"}},
        "Glow": "Assets/Elsewhere/Glow.frag",
        "Listed": {"path": "Assets/Elsewhere/Listed.frag", "uniforms": [
            {"name": "Tint", "type": "vec3"}, {"name": "", "type": "float"}, {"name": "NoType"}]}
    })");
    WriteText("Assets/Elsewhere/Glow.frag", "uniform float radius;\n");

    (void)GetShaderChoices();
    EXPECT_EQ(FindShaderEntry("Color").path, "Assets/Shaders/Color.frag");  // the scan's path stays
    EXPECT_EQ(FindShaderEntry("Color").uniforms, (UniformList{{"Strength", "float"}}));
    EXPECT_EQ(FindShaderEntry("Ripple").uniforms, (UniformList{{"time", "float"}}));
    // A stored shader outside the folder, without uniforms: its source fills them.
    EXPECT_EQ(FindShaderEntry("Glow").uniforms, (UniformList{{"radius", "float"}}));
    EXPECT_EQ(FindShaderEntry("Listed").uniforms, (UniformList{{"Tint", "vec3"}}));

    const Json::Value written = LoadJsonFile(ShaderDatabase::FilePath);
    // The file written back merges both sources: Ripple, found by the scan, joins the three stored
    // shaders.
    EXPECT_EQ(written.getMemberNames(), (std::vector<std::string>{"Color", "Glow", "Listed", "Ripple"}));
    EXPECT_EQ(written["Ripple"]["path"].asString(), "Assets/Shaders/Waves/Ripple.frag");
    // The array form is written back as an object from name to type, without the two incomplete
    // items.
    EXPECT_EQ(written["Listed"]["uniforms"], ParseJson(R"({"Tint": "vec3"})"));
}

TEST_F(ShaderDatabaseTest, LoadRunsOncePerRun)
{
    WriteText("Assets/Shaders/Color.frag", "uniform float ColorIntensity;\n");
    (void)GetShaderChoices();
    WriteText("Assets/Shaders/Late.frag", "uniform float time;\n");
    // Called directly, Load must notice that the earlier request has already loaded the list and
    // leave the folder unscanned.
    ShaderDatabase::Load();
    EXPECT_EQ(FindShaderEntry("Late").path, "");  // appears on the next run only
}
