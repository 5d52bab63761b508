#pragma once

// Replaces a file so that it is either the old file or the whole new one, also after a crash or a full disk.

#include <filesystem>
#include <string_view>

// Writes the bytes to a temporary file in the same folder (creating the folder when needed), flushes and
// syncs it, renames it over `file` and syncs the folder. Throws std::system_error naming the file on any
// failure; the old file then stays as it was and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
