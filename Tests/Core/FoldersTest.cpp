/*
 * Builds small folder trees in a scratch working folder and checks what the listing functions
 * return for them. Results are relative paths that begin with the folder asked for, in sorted
 * order, so they do not depend on the file system. The tests also fix how a missing folder differs
 * from a path that is not a folder, and how names and stems are cut from a path.
 */
#include "Miscellaneous/Core/Folders.h"

#include "Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Paths = std::vector<std::string>;

void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// Each test in its own empty working folder.
class FoldersTest : public ::testing::Test
{
protected:
    ScratchFolder folder{"FoldersTest"};
};
}

TEST_F(FoldersTest, ListFilesKeepsRegularFilesOfTheExactExtensionSorted)
{
    // Made out of order: the listing must not depend on the order the file system hands back.
    for (const char* name : {"c.png", "b.PNG", "a.png.bak", "a.png", "noext", "z.txt"})
    {
        Touch(fs::path("Pics") / name);
    }
    fs::create_directories("Pics/Folder.png");
    // A link's target is resolved from the link's own folder, so this one means Pics/a.png. It
    // counts as a regular file, while the dangling link and the folder named like a picture do
    // not.
    fs::create_symlink("a.png", "Pics/linked.png");
    fs::create_symlink("gone.png", "Pics/dangling.png");

    struct Case
    {
        const char* folder;
        const char* extension;
        Paths expected;
    };
    // The extension is compared exactly, with its dot and its case, and only the last one counts:
    // "a.png.bak" is no ".png" file. An empty extension turns the filter off. A trailing slash on
    // the folder must not lead to a double slash in the results.
    const Case cases[] = {
        {"Pics", ".png", {"Pics/a.png", "Pics/c.png", "Pics/linked.png"}},
        {"Pics/", ".png", {"Pics/a.png", "Pics/c.png", "Pics/linked.png"}},
        {"Pics", ".PNG", {"Pics/b.PNG"}},
        {"Pics", "png", {}},
        {"Pics", ".gif", {}},
        {"Pics",
         "",
         {"Pics/a.png", "Pics/a.png.bak", "Pics/b.PNG", "Pics/c.png", "Pics/linked.png", "Pics/noext",
          "Pics/z.txt"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.folder << " '" << c.extension << "'");
        EXPECT_EQ(ListFiles(c.folder, c.extension), c.expected);
    }
}

TEST_F(FoldersTest, ListFoldersKeepsOnlyFoldersSorted)
{
    for (const char* name : {"b", "a", "C"})
    {
        fs::create_directories(fs::path("Root") / name / "inner");
    }
    Touch("Root/file");
    fs::create_directory_symlink("a", "Root/linked");

    // The order goes by byte value, so the capital "C" comes before "a". The linked folder counts
    // as a folder, and the "inner" folders are left out because the listing does not descend.
    EXPECT_EQ(ListFolders("Root"), (Paths{"Root/C", "Root/a", "Root/b", "Root/linked"}));
    EXPECT_EQ(ListFolders("Root/a/inner"), Paths{});
}

TEST_F(FoldersTest, MissingFolderGivesAnEmptyList)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough, as lambdas without captures convert to it; they also
        // supply the extension that ListFolders does not take.
        Paths (*list)(const std::string&);
        const char* message;
    };
    // The two flat listings report a missing folder on the error stream, whereas the recursive one
    // stays silent. All three return an empty list.
    const Case cases[] = {
        {"ListFiles", [](const std::string& f) { return ListFiles(f, ".png"); },
         "Le dossier n'existe pas : Nowhere/Sub\n"},
        {"ListFolders", [](const std::string& f) { return ListFolders(f); },
         "Le dossier n'existe pas : Nowhere/Sub\n"},
        {"ListFilesRecursive", [](const std::string& f) { return ListFilesRecursive(f, ".png"); }, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        const Paths paths = c.list("Nowhere/Sub");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
        EXPECT_TRUE(paths.empty());
    }
}

TEST_F(FoldersTest, AFileGivenAsTheFolderThrows)
{
    Touch("Root/file.png");
    // A path that exists but is a file raises an exception, so callers cannot treat it like a
    // missing folder.
    EXPECT_THROW((void)ListFiles("Root/file.png", ""), fs::filesystem_error);
    EXPECT_THROW((void)ListFolders("Root/file.png"), fs::filesystem_error);
}

TEST_F(FoldersTest, ListFilesRecursiveGivesOwnFilesFirstThenSubFoldersDepthFirst)
{
    for (const char* path : {"Root/x/y/deep.png", "Root/x/z.png", "Root/x/y.txt", "Root/b.png",
                             "Root/w/w.png", "Root/a.png", "Root/empty/skip.txt"})
    {
        Touch(path);
    }

    // In each folder the files come before the subfolders, so x/z.png precedes x/y/deep.png,
    // although sorting the full paths would reverse them. Root/empty has no match and adds
    // nothing.
    EXPECT_EQ(ListFilesRecursive("Root", ".png"),
              (Paths{"Root/a.png", "Root/b.png", "Root/w/w.png", "Root/x/z.png", "Root/x/y/deep.png"}));
    EXPECT_EQ(ListFilesRecursive("Root/x", ""), (Paths{"Root/x/y.txt", "Root/x/z.png", "Root/x/y/deep.png"}));
}

TEST_F(FoldersTest, FileNameAndFileStem)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* stem;
    };
    // The stem loses only what follows the last dot, so "b.tar.gz" gives "b.tar". A leading dot
    // starts a name and not an extension, which keeps ".hidden" whole, and "." and ".." are kept
    // as they are. A path that ends in a slash has an empty name.
    const Case cases[] = {
        {"Assets/Sprites/Player.png", "Player.png", "Player"},
        {"a/b.tar.gz", "b.tar.gz", "b.tar"},
        {"plain", "plain", "plain"},
        {"dir/.hidden", ".hidden", ".hidden"},
        {".hidden.png", ".hidden.png", ".hidden"},
        {"trailing.", "trailing.", "trailing"},
        {"a/.", ".", "."},
        {"a/..", "..", ".."},
        {"a/b/", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileName(c.path), c.name);
        EXPECT_EQ(FileStem(c.path), c.stem);
    }
}
