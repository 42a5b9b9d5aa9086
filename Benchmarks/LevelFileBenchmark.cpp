/*
 * Times four operations on one synthetic level that is built the same way on every run, so results
 * can be compared between runs. The builder fills a snapshot in memory; the save and load cases
 * pass it through the level file functions in a scratch folder, the text case first flattens it
 * into tab-separated rows, and the signature case touches no disk. Setup sits before each timing
 * loop, and a failed save or load marks the benchmark as skipped with an error. Byte and item
 * rates are worked out after the loop, while the scratch folder still exists.
 */
#include "States/LevelEditor/Level/LevelFiles.h"
#include "States/LevelEditor/Level/SnapshotSignature.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A large level: 5,000 objects with five properties each (one a link), one hierarchy row per object
// under 50 folders. Saving and loading it through the level files, reading the older text form of
// the same level, and the snapshot signature the editor's undo builds after every edit. The files go
// to a scratch folder under the system's temporary folder, never into the game's.

namespace
{
constexpr int ObjectCount = 5000;
constexpr int FolderCount = 50;

LevelSnapshot BigLevel()
{
    LevelSnapshot level;
    // Object ids run from obj_1 to obj_5000, so 5001 is the first free number; the hierarchy
    // counter, 5051, is likewise above every number used in a row id.
    level.nextEditorObjectId = ObjectCount + 1;
    level.nextHierarchyEntryId = ObjectCount + FolderCount + 1;
    for (int f = 0; f < FolderCount; ++f)
    {
        // The "hier_f" prefix keeps folder ids apart from the actor rows' "hier_1" onwards.
        // Folders sit at the top level, with an empty parent and no object.
        level.hierarchyEntries.push_back({"hier_f" + std::to_string(f), HierarchyEntryType::Folder,
                                          "Folder " + std::to_string(f), "", "", f, true, true, false});
    }
    for (int i = 0; i < ObjectCount; ++i)
    {
        const std::string id = "obj_" + std::to_string(i + 1);
        // Objects fill rows of 100: i = 250 gives column 50 and row 2, so x = 4825 and y = -96.5.
        const float x = static_cast<float>(i % 100) * 96.5f;
        const float y = static_cast<float>(i / 100) * -48.25f;
        // The link target appears both as a property value and in the trailing id list, and the
        // two must agree. The modulo wraps it to an existing object: i = 0 links to obj_8, i =
        // 4999 to obj_7.
        ObjectSnapshot object{id,
                              "Floor Collider",
                              "Floor_" + std::to_string(i + 1),
                              {{x, y}, 0.1f * static_cast<float>(i % 7), i % 17 - 11, 15.0f, {128.0f, 24.0f}},
                              {{"Friction", "0.500000"},
                               {"One Way", "1"},
                               {"Tint", "1.000000,0.800000,0.600000,1.000000"},
                               {"Offset", "0.000000,-12.000000"},
                               {"Linked Object", "obj_" + std::to_string((i + 7) % ObjectCount + 1)}},
                              {"obj_" + std::to_string((i + 7) % ObjectCount + 1)}};
        level.objects.push_back(object);
        // Remainder picks the folder and quotient the place in it, so siblings never share a sort
        // index: i = 123 goes under hier_f23 at index 2, and each folder gets 100 actors.
        level.hierarchyEntries.push_back({"hier_" + std::to_string(i + 1), HierarchyEntryType::Actor,
                                          object.displayName, "hier_f" + std::to_string(i % FolderCount), id,
                                          i / FolderCount, true, true, false});
    }
    level.selectedObjectIds = {"obj_1", "obj_2"};
    level.selectedHierarchyEntryId = "hier_1";
    return level;
}

// The same level in the older tab-separated form.
std::string BigLevelText(const LevelSnapshot& level)
{
    // Fields are joined without escaping, which works because no generated name or value holds a
    // tab or newline. The selected object ids are not written.
    std::string text = "LEVEL\t1\nMETA\t" + std::to_string(level.nextEditorObjectId) + "\t" +
                       std::to_string(level.nextHierarchyEntryId) + "\t" + level.selectedHierarchyEntryId +
                       "\n";
    for (const ObjectSnapshot& object : level.objects)
    {
        const TransformSnapshot& t = object.transform;
        text += "OBJECT\t" + object.objectId + "\t" + object.typeId + "\t" + object.displayName + "\t" +
                std::to_string(t.position.x) + "\t" + std::to_string(t.position.y) + "\t" +
                std::to_string(t.z) + "\t" + std::to_string(t.layer) + "\t-\t" + std::to_string(t.rotation) +
                "\t" + std::to_string(t.size.x) + "\t" + std::to_string(t.size.y) + "\n";
        for (const PropertySnapshot& property : object.properties)
        {
            text += "PROPERTY\t" + object.objectId + "\t" + property.id + "\t" + property.value + "\n";
        }
    }
    for (const HierarchyEntry& entry : level.hierarchyEntries)
    {
        // A folder's empty parent and object ids still get their tabs, so the columns stay
        // aligned. The closing 1, 1, 0 are fixed to match the true, true, false that BigLevel
        // gives every row.
        text += "HIERARCHY\t" + entry.id + "\t" +
                (entry.type == HierarchyEntryType::Folder ? "folder" : "actor") + "\t" + entry.name + "\t" +
                entry.parentId + "\t" + entry.actorObjectId + "\t" + std::to_string(entry.sortIndex) +
                "\t1\t1\t0\n";
    }
    return text;
}

// A folder of its own for the run, removed at the end.
class ScratchLevels
{
public:
    // The process id keeps simultaneous runs out of each other's folder.
    ScratchLevels()
        : path((std::filesystem::temp_directory_path() / ("skarn-level-bench-" + std::to_string(getpid())))
                   .string())
    {
        std::filesystem::create_directories(path);
    }
    ~ScratchLevels()
    {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would delete the folder while the other object was still using it.
    ScratchLevels(const ScratchLevels&) = delete;
    ScratchLevels& operator=(const ScratchLevels&) = delete;

    const std::string path;
};

void SaveLevel(benchmark::State& state)
{
    const ScratchLevels folder;
    const LevelSnapshot level = BigLevel();
    for (auto _ : state)
    {
        if (!SaveLevelSnapshot("Big Level", level, folder.path))
        {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                     GetLevelFilePath("Big Level", folder.path))));
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(SaveLevel)->Unit(benchmark::kMillisecond);

void LoadLevel(benchmark::State& state)
{
    const ScratchLevels folder;
    if (!SaveLevelSnapshot("Big Level", BigLevel(), folder.path))
    {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state)
    {
        // A fresh snapshot each time means no load starts from the previous one's contents; its
        // construction and destruction are part of the measured time.
        LevelSnapshot level;
        // The count check makes a load that reports success but brings back too few objects fail
        // too.
        if (!LoadLevelSnapshot("Big Level", level, folder.path) || level.objects.size() != ObjectCount)
        {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                     GetLevelFilePath("Big Level", folder.path))));
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(LoadLevel)->Unit(benchmark::kMillisecond);

void LoadOldTextLevel(benchmark::State& state)
{
    const ScratchLevels folder;
    const std::string text = BigLevelText(BigLevel());
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // first load. Binary mode prevents newline translation, keeping the file's length equal to
    // text.size(), which the byte rate uses.
    std::ofstream(GetLevelFilePath("big_text", folder.path), std::ios::binary) << text;
    for (auto _ : state)
    {
        LevelSnapshot level;
        if (!LoadLevelSnapshot("big_text", level, folder.path) || level.objects.size() != ObjectCount)
        {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(LoadOldTextLevel)->Unit(benchmark::kMillisecond);

void SnapshotSignature(benchmark::State& state)
{
    const LevelSnapshot level = BigLevel();
    for (auto _ : state)
    {
        // Handing over the result stops the optimiser from dropping a call whose value is
        // otherwise unused.
        benchmark::DoNotOptimize(BuildSnapshotSignature(level));
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(SnapshotSignature)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
