#include "platform/engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The characters mkostemp puts in place of "XXXXXX".
constexpr std::string_view kTemporaryTail = ".XXXXXX";

[[noreturn]] void Fail(int error, const std::string& what, const fs::path& file) {
  throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

void WriteAll(int descriptor, std::string_view bytes, const fs::path& file) {
  while (!bytes.empty()) {
    ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "could not write", file);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void SyncFolder(const fs::path& folder) {
  int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;  // the rename stands; only its durability is not forced
  fsync(descriptor);
  close(descriptor);
}

// The file a path finally names: links followed one by one, each relative one from its own folder.
fs::path FinalTarget(fs::path file) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
    fs::path target = fs::read_symlink(file, ec);
    if (ec) Fail(ec.value(), "could not read the link", file);
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  Fail(ELOOP, "too many links at", file);
}

bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
  const std::string prefix = "." + fileName + ".";
  if (name.size() != prefix.size() + kTemporaryTail.size() - 1 || !name.starts_with(prefix)) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const fs::path& requested, std::string_view bytes) {
  const fs::path file = FinalTarget(requested);
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Fail(ec.value(), "could not create the folder of", file);

  std::string hidden = ".";
  hidden += file.filename().string();
  hidden += kTemporaryTail;
  std::string temporary = (folder / hidden).string();
  int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) Fail(errno, "could not create a temporary file for", file);
  try {
    WriteAll(descriptor, bytes, file);
    if (fsync(descriptor) != 0) Fail(errno, "could not sync", file);
    int closed = close(descriptor);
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

int RemoveStaleTemporaries(const fs::path& requested) {
  fs::path file;
  try {
    file = FinalTarget(requested);
  } catch (const std::system_error&) {
    return 0;
  }
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const std::string fileName = file.filename().string();
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::error_code entryError;
    if (!IsTemporaryOf(it->path().filename().string(), fileName)) continue;
    if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
    const auto written = it->last_write_time(entryError);
    if (entryError || written > cutoff) continue;
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  return removed;
}

}  // namespace engine
