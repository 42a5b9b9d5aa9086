#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <string>
#include <vector>

// Lookups and sibling order over the editor's hierarchy rows. Linear scans, nothing cached.
// Display order under one parent: ascending sortIndex, ties in byte order of id. Pointers and
// indices returned here stay valid until the vector changes.

/// The first row whose id equals id, or null.
[[nodiscard]] HierarchyEntry* FindHierarchyEntryById(std::vector<HierarchyEntry>& entries,
                                                     const std::string& id);

/// The first row whose actorObjectId equals actorObjectId, whatever its kind, or null. The empty
/// text matches folders and groups, so callers pass a real id.
[[nodiscard]] HierarchyEntry* FindHierarchyEntryByActorId(std::vector<HierarchyEntry>& entries,
                                                          const std::string& actorObjectId);

/// Indices of the rows under parentId ("" for the top level) except the row excludedId, in display
/// order.
[[nodiscard]] std::vector<int> GetSortedChildIndices(const std::vector<HierarchyEntry>& entries,
                                                     const std::string& parentId,
                                                     const std::string& excludedId);

/// Gives the rows under parentId the sortIndex 0, 1, 2, ... of their display order, closing gaps
/// and settling ties. Rows with an empty id keep theirs.
void RenumberChildSortIndices(std::vector<HierarchyEntry>& entries, const std::string& parentId);
