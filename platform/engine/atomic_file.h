#pragma once

// Replaces a file so that it is either the old file or the whole new one, also after a crash or a full disk.

#include <filesystem>
#include <string_view>

namespace engine {

// Writes the bytes to a new temporary file ".<name>.XXXXXX" (unique name, exclusive create) in the same
// folder (creating the folder when needed), syncs it, renames it over `file` and syncs the folder. When
// `file` is a symbolic link, its final target is replaced that way, in the target's folder, and the link
// stays. Throws std::system_error naming the file on any failure; the old file then stays as it was and no
// temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Removes what writes of `file` cut short by a kill left behind: regular files named ".<name>.XXXXXX" in
// the folder of the file (of its target, for a link) that are older than a minute, so that a write under
// way in another process is left alone. Returns how many were removed; never throws.
int RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
