#include "Miscellaneous/Registry/ActorRegistry.h"

#include "Miscellaneous/Actor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{
struct Entry
{
    std::string displayName;
    std::string category;
};

// Every class a level may hold, with the palette name and folder it must be registered under. A
// class registers itself in its own source file once it exists; this is the list they fill.
const std::map<std::string, Entry>& PlaceableClasses()
{
    static const std::map<std::string, Entry> classes = {
        {"AudioSource", {"Audio Source", "Game/Audio"}},
        {"BossAnchorPoint", {"Boss Anchor Point", "Game/Boss"}},
        {"BossFinalManager", {"Boss Final Manager", "Game/Boss"}},
        {"BossManager", {"Boss Manager", "Game/Boss"}},
        {"CameraBlocker", {"Camera Blocker", "Game/Camera"}},
        {"LevelParticle", {"Particle", "Game/Effects"}},
        {"SpriteActor", {"Sprite", "Game/Visual"}},
        {"LevelEnemySpawn", {"Enemy Spawn", "Gameplay/Spawners"}},
        {"LevelPlayerSpawn", {"Player Spawn", "Gameplay/Spawners"}},
        {"ActorLevelFloorCollider", {"Floor Collider", "Level/Colliders"}},
        {"LevelBoxCollider", {"Ground", "Level/Colliders"}},
        {"OstrelBG", {"Energy Cuve", "Level/Energy Cuve"}},
        {"LevelDoor", {"Door", "Level/Interactables"}},
        {"Elevator", {"Elevator", "Level/Interactables"}},
        {"LevelLever", {"Lever", "Level/Interactables"}},
        {"Rope", {"Rope", "Level/Interactables"}},
        {"LCDPanel", {"LCD Panel", "Level/LCD Panel"}},
        {"Lift", {"Lift", "Level/Lift"}},
        {"TVScreen", {"TV Screen", "Level/TV Screen"}},
        {"LevelKillZone", {"Kill Zone", "Level/Triggers"}},
        {"ActorTriggerBox", {"Trigger Box", "Level/Triggers"}},
        {"LimbsEmetter", {"LimbsEmetter", "effect/Limbs"}},  // lower-case on purpose: a folder of its own
    };
    return classes;
}

// The next double-quoted string from pos on, moving pos past it; empty when there is none.
std::string NextQuoted(const std::string& line, size_t& pos)
{
    const size_t open = line.find('"', pos);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos)
    {
        pos = line.size();
        return {};
    }
    pos = close + 1;
    return line.substr(open + 1, close - open - 1);
}

// Each registration written in the game's sources (class name to its arguments), read from the
// files themselves so a registration that silently fails to link is noticed.
std::map<std::string, Entry> RegistrationsInSources()
{
    namespace fs = std::filesystem;
    const std::string macro = "SKARN_REGISTER_ACTOR(";
    std::map<std::string, Entry> found;
    for (const char* folder : {"Code", "Tools"})
    {
        for (const auto& file : fs::recursive_directory_iterator(fs::path(SKARN_SOURCE_DIR) / folder))
        {
            if (file.path().extension() != ".cpp" && file.path().extension() != ".h")
            {
                continue;
            }
            std::ifstream in(file.path());
            std::string line;
            while (std::getline(in, line))
            {
                // A use starts its line; the macro's definition and comments do not.
                const size_t start = line.find_first_not_of(" \t");
                if (start == std::string::npos || line.compare(start, macro.size(), macro) != 0)
                {
                    continue;
                }
                const size_t nameStart = start + macro.size();
                size_t pos = line.find(',', nameStart);
                const std::string className = line.substr(nameStart, pos - nameStart);
                const std::string displayName = NextQuoted(line, pos);
                const std::string category = NextQuoted(line, pos);
                found[className] = {displayName, category};
            }
        }
    }
    return found;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A factory that says which registration it came from, without making an actor.
ActorFactory Tagged(std::string* calledBy, const char* tag)
{
    return [calledBy, tag](GameData*, Vec2) -> Actor* {
        *calledBy = tag;
        return nullptr;
    };
}
}

TEST(ActorRegistry, RegisteringAgainLeavesOneEntryWithTheLastValues)
{
    ActorRegistry registry;
    std::string calledBy;
    registry.Register("Crate", Tagged(&calledBy, "first"), "Crate", "Level/Props");
    registry.Register("Crate", Tagged(&calledBy, "first"), "Crate", "Level/Props");
    registry.Register("Barrel", Tagged(&calledBy, "barrel"), "Barrel", "Level/Props");
    EXPECT_EQ(registry.factories.size(), 2u);
    EXPECT_EQ(registry.categories.size(), 2u);
    EXPECT_EQ(registry.displayNames.size(), 2u);

    registry.Register("Crate", Tagged(&calledBy, "second"), "Wooden Crate", "Level/Boxes");
    ASSERT_EQ(registry.factories.size(), 2u);
    EXPECT_EQ(registry.displayNames.at("Crate"), "Wooden Crate");
    EXPECT_EQ(registry.categories.at("Crate"), "Level/Boxes");
    registry.factories.at("Crate")(nullptr, {});
    EXPECT_EQ(calledBy, "second") << "the factory is replaced too";
    EXPECT_EQ(registry.displayNames.at("Barrel"), "Barrel") << "other classes untouched";

    // Class names are exact keys.
    EXPECT_EQ(registry.factories.count("crate"), 0u);
    EXPECT_THROW((void)registry.categories.at("crate"), std::out_of_range);
}

TEST(ActorRegistry, InstanceIsOneRegistryForTheWholeProcess)
{
    EXPECT_EQ(&ActorRegistry::Instance(), &ActorRegistry::Instance());
}

// Every registration in the sources is in the registry of a binary linked like the game, with the
// palette name and folder the level files and the editor expect, and nothing else is.
TEST(ActorRegistry, EveryRegistrationInTheSourcesIsThereAtRunTime)
{
    const std::map<std::string, Entry> written = RegistrationsInSources();
    ASSERT_FALSE(written.empty()) << "no registration found under " << SKARN_SOURCE_DIR;
    EXPECT_TRUE(written.count("CameraBlocker")) << "the camera blocker registers itself";

    const ActorRegistry& registry = ActorRegistry::Instance();
    EXPECT_EQ(registry.factories.size(), written.size());
    for (const auto& [className, entry] : written)
    {
        SCOPED_TRACE(className);
        ASSERT_TRUE(registry.factories.count(className)) << "written in the sources but not linked in";
        EXPECT_TRUE(registry.factories.at(className)) << "an empty factory";
        EXPECT_EQ(registry.displayNames.at(className), entry.displayName);
        EXPECT_EQ(registry.categories.at(className), entry.category);

        const auto expected = PlaceableClasses().find(className);
        ASSERT_NE(expected, PlaceableClasses().end()) << "not a class levels may hold";
        EXPECT_EQ(entry.displayName, expected->second.displayName);
        EXPECT_EQ(entry.category, expected->second.category);
    }
}

// The three maps share their keys, and no two classes share a palette name even ignoring case
// (level files store that name as the type id and match it without regard to case).
TEST(ActorRegistry, MapsShareTheirKeysAndDisplayNamesAreDistinct)
{
    const ActorRegistry& registry = ActorRegistry::Instance();
    std::set<std::string> names;
    for (const auto& [className, factory] : registry.factories)
    {
        SCOPED_TRACE(className);
        EXPECT_TRUE(registry.categories.count(className));
        ASSERT_TRUE(registry.displayNames.count(className));
        EXPECT_TRUE(names.insert(Lower(registry.displayNames.at(className))).second) << "display name taken";
        EXPECT_EQ(registry.categories.at(className).find('/') != std::string::npos, true)
            << "a folder and a sub-folder";
    }
    EXPECT_EQ(registry.categories.size(), registry.factories.size());
    EXPECT_EQ(registry.displayNames.size(), registry.factories.size());

    // The full list keeps the same promise, so the classes still to come cannot break it.
    std::set<std::string> all;
    for (const auto& [className, entry] : PlaceableClasses())
    {
        EXPECT_TRUE(all.insert(Lower(entry.displayName)).second) << className;
    }
    EXPECT_EQ(all.size(), 22u);
}
