#pragma once

// The ownership lists (save_keys::owned_lists) against the packaged tables they count: each keeps one
// count per row of its table, and is padded to the table at every start and after a backup import.

#include <array>
#include <cstddef>

#include "model/data_base.h"
#include "model/save_keys.h"

namespace owned_lists {

// The rows (header included) of the table each ownership list counts, in the order of
// save_keys::owned_lists.
using TableSizes = std::array<std::size_t, save_keys::owned_lists.size()>;

// Reads each table once; throws std::runtime_error naming a table that is not packaged.
TableSizes ReadTableSizes(const DataBase& tables);

// Pads every ownership list with zeros until it holds its table's rows + 1 entries; an empty wallpaper
// list begins with 1, the wallpaper every game owns. Nothing is saved. Throws the JSON library's error
// when a key holds something else than a list (the lists before it are padded by then).
void Extend(const TableSizes& sizes);

}  // namespace owned_lists
