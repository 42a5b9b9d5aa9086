/*
 * Checks the text keys whose prefix tells prefab folders, actor folders and actor filters apart.
 * Every case goes through all three parsers, so a key of one kind must come out empty from the
 * other two.
 */
#include "States/LevelEditor/Level/BrowserKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(BrowserKeysTest, ParsersGiveTheRestOfTheirOwnKindOnly)
{
    struct Case
    {
        std::string key;
        const char* prefabFolder;
        const char* actorFolder;
        const char* actorFilter;
    };
    // An empty result has two meanings: "walls/stone" has no known prefix, while "actor-filter:"
    // has one with nothing after it.
    const Case cases[] = {
        {"prefab-folder:walls/stone", "walls/stone", "", ""},
        {"prefab-folder:", "", "", ""},
        {"prefab-folders", "", "", ""},
        {"Prefab-folder:walls", "", "", ""},
        {"actor-folder:x", "", "x", ""},
        {"actor-folder:Level/Colliders", "", "Level/Colliders", ""},
        {"actor-filter:__all__", "", "", "__all__"},
        {"actor-filter:", "", "", ""},
        {"prefab-folder", "", "", ""},
        {"", "", "", ""},
        {"walls/stone", "", "", ""},
        {" actor-filter:x", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ParsePrefabFolderKey(c.key), c.prefabFolder);
        EXPECT_EQ(ParseActorFolderKey(c.key), c.actorFolder);
        EXPECT_EQ(ParseActorFilterKey(c.key), c.actorFilter);
    }
}

TEST(BrowserKeysTest, FilterKeysParseBackToTheirValue)
{
    // The last value itself begins with the prefix, so parsing must strip it once only.
    for (const std::string value : {"", "__all__", "Level/Colliders", "actor-filter:nested"})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(MakeActorFilterKey(value), "actor-filter:" + value);
        EXPECT_EQ(ParseActorFilterKey(MakeActorFilterKey(value)), value);
    }
}
}
