#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The platform's small key-value store: "prefs.json" in the data folder. Every change is written at once,
// through WriteFileAtomically, and the change operations return whether the file holds it; a write that
// fails keeps the change in memory for the next write. Of a run of failed writes only the first is logged.
// A file that cannot be read counts as empty (logged).
class Preferences {
 public:
  // Int under key, or def when missing or not an int.
  static int GetInt(std::string_view key, int def = 0);
  // Stores an int under key; true when the file holds it.
  static bool SetInt(std::string_view key, int value);
  // String under key, or def when missing or not a string.
  static std::string GetString(std::string_view key, std::string_view def = {});
  // Stores a string under key; true when the file holds it.
  static bool SetString(std::string_view key, std::string_view value);
  // True when the key holds a value.
  static bool HasKey(std::string_view key);
  // Removes a key (no effect when missing); true when the file no longer holds it.
  static bool DeleteKey(std::string_view key);
  // Removes every key; true when the file holds none.
  static bool DeleteAll();
  // The file: "prefs.json" in the data folder.
  static std::filesystem::path File();
  // Drops the in-memory copy so the next call rereads the file (tests, a changed data folder).
  static void Reload();
};

}  // namespace engine
