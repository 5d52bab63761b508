/*
 * Resolves the data folder from the environment, falling back to the user's home. Each call looks
 * the variables up again, and an empty variable counts as unset.
 */
#include "model/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::filesystem::path HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  // getpwuid returns null when the user id has no account entry; the working folder is then the
  // last resort.
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
    return user->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path PersistentDataFolder() {
  std::string overridden = Environment("BLOOMHOLLOW_DATA_DIR");
  if (!overridden.empty()) return overridden;
  std::filesystem::path base = Environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (base.empty() || base.is_relative()) base = HomeFolder() / ".local" / "share";
  return base / kCompanyName / kProductName;
}
