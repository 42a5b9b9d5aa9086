/*
 * Finds rows by linear scan and derives sibling order from sortIndex and id. The renumbering
 * builds on the sorted index list, so displayed order and stored numbers follow one comparison.
 * The rows stay where they are in the vector; sorting moves indices alone.
 */
#include "States/LevelEditor/Level/Hierarchy.h"

#include <algorithm>

HierarchyEntry* FindHierarchyEntryById(std::vector<HierarchyEntry>& entries, const std::string& id)
{
    for (HierarchyEntry& entry : entries)
    {
        if (entry.id == id)
        {
            return &entry;
        }
    }
    return nullptr;
}

HierarchyEntry* FindHierarchyEntryByActorId(std::vector<HierarchyEntry>& entries,
                                            const std::string& actorObjectId)
{
    for (HierarchyEntry& entry : entries)
    {
        if (entry.actorObjectId == actorObjectId)
        {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<int> GetSortedChildIndices(const std::vector<HierarchyEntry>& entries,
                                       const std::string& parentId, const std::string& excludedId)
{
    std::vector<int> indices;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].parentId == parentId && entries[i].id != excludedId)
        {
            indices.push_back(static_cast<int>(i));
        }
    }
    // Comparing ids on equal sortIndex keeps the order independent of where rows sit in the
    // vector: (1,"b"), (0,"c"), (1,"a") gives c, a, b.
    std::sort(indices.begin(), indices.end(), [&entries](int a, int b) {
        const HierarchyEntry& left = entries[static_cast<size_t>(a)];
        const HierarchyEntry& right = entries[static_cast<size_t>(b)];
        if (left.sortIndex != right.sortIndex)
        {
            return left.sortIndex < right.sortIndex;
        }
        return left.id < right.id;
    });
    return indices;
}

void RenumberChildSortIndices(std::vector<HierarchyEntry>& entries, const std::string& parentId)
{
    // The full order is taken before any sortIndex is written, because the sort reads those same
    // numbers. Values 2, 5, 5 become 0, 1, 2.
    const std::vector<int> order = GetSortedChildIndices(entries, parentId, "");
    for (size_t k = 0; k < order.size(); ++k)
    {
        entries[static_cast<size_t>(order[k])].sortIndex = static_cast<int>(k);
    }
}
