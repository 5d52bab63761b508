#include "platform/engine/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A temporary is ".<name>" + kMarker + "<pid>-" + six characters of mkostemp.
constexpr std::string_view kMarker = ".writing-";
constexpr std::size_t kUniqueLength = 6;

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
    if (written == 0) Fail(EIO, "could not write", file);
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// Makes the folder's new entry durable. A file system that cannot sync folders (EINVAL) or a folder that
// cannot be opened for it leaves only the durability unforced; a sync that fails is an error.
void SyncFolder(const fs::path& folder, const fs::path& file) {
  int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  const int synced = fsync(descriptor);
  const int error = errno;
  close(descriptor);
  if (synced != 0 && error != EINVAL && error != EROFS) Fail(error, "could not sync the folder of", file);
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

bool Taken(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
}

// Moves the finished temporary to `file` unless something has that name; false when something has.
bool PublishKeeping(const std::string& temporary, const fs::path& file) {
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) Fail(errno, "could not store", file);
  // The file system cannot refuse a rename over a file: a hard link refuses, where there are links.
  if (link(temporary.c_str(), file.c_str()) == 0) {
    unlink(temporary.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) Fail(errno, "could not store", file);
  // Neither (FAT): look, then rename, the best such a file system allows.
  if (Taken(file)) return false;
  if (rename(temporary.c_str(), file.c_str()) != 0) Fail(errno, "could not store", file);
  return true;
}

// The writer's process id in a temporary's name, or 0 when the name is not one of a temporary.
long WriterOf(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const std::size_t marker = name.rfind(kMarker);
  if (marker == std::string::npos || marker < 2) return 0;
  const char* digits = name.data() + marker + kMarker.size();
  const char* end = name.data() + name.size();
  long pid = 0;
  const auto [dash, ec] = std::from_chars(digits, end, pid);
  if (ec != std::errc() || dash == digits || pid <= 0 || dash == end || *dash != '-') return 0;
  if (static_cast<std::size_t>(end - dash - 1) != kUniqueLength) return 0;
  for (const char* c = dash + 1; c != end; ++c) {
    if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'))) return 0;
  }
  return pid;
}

bool Running(long pid) {
  if (pid == static_cast<long>(getpid())) return false;  // our writes finish before anything else runs
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

bool WriteFileAtomically(const fs::path& requested, std::string_view bytes, Existing existing,
                         Access access) {
  const fs::path file = existing == Existing::Replace ? FinalTarget(requested) : requested;
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Fail(ec.value(), "could not create the folder of", file);
  if (existing == Existing::Keep && Taken(file)) return false;

  std::string hidden = ".";
  hidden += file.filename().string();
  hidden += kMarker;
  hidden += std::to_string(getpid());
  hidden += "-XXXXXX";
  std::string temporary = (folder / hidden).string();
  int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) Fail(errno, "could not create a temporary file for", file);
  bool published = false;
  try {
    if (access == Access::Shared && fchmod(descriptor, 0644) != 0) Fail(errno, "could not share", file);
    WriteAll(descriptor, bytes, file);
    if (fsync(descriptor) != 0) Fail(errno, "could not sync", file);
    int closed = close(descriptor);
    descriptor = -1;
    if (closed != 0) Fail(errno, "could not close", file);
    if (existing == Existing::Replace) {
      if (rename(temporary.c_str(), file.c_str()) != 0) Fail(errno, "could not replace", file);
      published = true;
    } else {
      published = PublishKeeping(temporary, file);
      if (!published) {
        unlink(temporary.c_str());
        return false;
      }
    }
    SyncFolder(folder, file);
  } catch (...) {
    if (descriptor >= 0) close(descriptor);
    unlink(temporary.c_str());
    // A new name that may not last is taken back; a replaced file cannot be.
    if (published && existing == Existing::Keep) unlink(file.c_str());
    throw;
  }
  return true;
}

int RemoveStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::error_code entryError;
    const long writer = WriterOf(it->path().filename().string());
    if (writer == 0 || it->is_symlink(entryError) || !it->is_regular_file(entryError)) continue;
    if (Running(writer)) continue;
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  return removed;
}

}  // namespace engine
