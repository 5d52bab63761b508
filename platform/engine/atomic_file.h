#pragma once

// Writes a file so that it is either the old file (or none) or the whole new one, also after a kill or on
// a full disk, and cleans up after writes that a kill cut short.

#include <filesystem>
#include <string_view>

namespace engine {

// What a write does when the file is there already.
enum class Existing {
  Replace,  // the new file takes its place
  Keep,     // the write is refused and the file stays as it is
};

// Who may read the new file.
enum class Access {
  Private,  // the player alone (saves, preferences)
  Shared,   // everyone, like any picture in the folder (photos)
};

// Writes the bytes to a new temporary file ".<name>.writing-<pid>-XXXXXX" (exclusive create) in the same
// folder (created when needed), syncs it and publishes it under `file`, then syncs the folder; every step
// is checked. Replace: renamed over the file; when `file` is a symbolic link, its final target is replaced
// that way, in the target's folder, and the link stays. Keep: published only where nothing (not even a
// dangling link) has the name; false, with nothing written, when something has. Throws std::system_error
// naming the file on any failure; nothing is published then and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         Existing existing = Existing::Replace, Access access = Access::Private);

// Removes the temporaries that writes into `folder` left when a kill cut them short: the regular files
// named as WriteFileAtomically names them whose writer is no running process (this process writes one file
// at a time, so its own are left-overs of an earlier process with the same id). Files of other names and
// temporaries that a running game is writing stay. Returns how many were removed; never throws.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
