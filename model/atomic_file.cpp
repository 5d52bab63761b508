/*
 * Writes the bytes to a temporary sibling, forces them to disk and renames that file over the
 * target. The order matters: the data is synced before the rename, so the final name does not come
 * to stand for unwritten content, and the folder is synced after it, since the rename is a change
 * to the folder.
 */
#include "model/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace {

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& file) {
  throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

void WriteAll(int descriptor, std::string_view bytes, const std::filesystem::path& file) {
  // write may take fewer bytes than offered, so the loop drops what was taken and offers the rest;
  // a call interrupted by a signal is simply repeated.
  while (!bytes.empty()) {
    ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "could not write", file);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void SyncFolder(const std::filesystem::path& folder) {
  int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;  // the rename stands; only its durability is not forced
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path folder = file.parent_path();
  // A bare file name has an empty parent path.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Fail(ec.value(), "could not create the folder of", file);

  std::string temporaryName = ".";
  // For "a.txt" the template is ".a.txt.XXXXXX"; mkostemp replaces the X letters in place, so the
  // string then holds the real name for rename and unlink.
  temporaryName += file.filename().string();
  temporaryName += ".XXXXXX";
  std::string temporary = (folder / temporaryName).string();
  int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) Fail(errno, "could not create a temporary file for", file);
  try {
    WriteAll(descriptor, bytes, file);
    if (fsync(descriptor) != 0) Fail(errno, "could not sync", file);
    int closed = close(descriptor);
    // Given up before the result of close is checked, so the catch block does not close it twice.
    descriptor = -1;
    if (closed != 0) Fail(errno, "could not close", file);
    if (rename(temporary.c_str(), file.c_str()) != 0) Fail(errno, "could not replace", file);
  } catch (...) {
    if (descriptor >= 0) close(descriptor);
    unlink(temporary.c_str());
    throw;
  }
  SyncFolder(folder);
}
