#pragma once
// The progress of many tables at once: the tables are counted on a few worker
// threads while the caller does other work. The tables and the original are
// only read meanwhile; the counts come back to the caller, which keeps them.

#include <functional>
#include <vector>

#include "workspace/original.h"

namespace korvat {

// The progress of each of `tables`, in their order, against `original`.
// `alongside` runs on the calling thread while the workers count; the
// tables must not change until this returns. Few entries are counted on the
// calling thread, after `alongside`, as a thread would cost more than it saves.
std::vector<Progress> CountProgress(const Original& original, const std::vector<const TTable*>& tables,
                                    const std::function<void()>& alongside);

}  // namespace korvat
