#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The platform's small key-value store: "prefs.json" in the data folder. Every change is written at once,
// through WriteFileAtomically. A file that cannot be read counts as empty (logged).
class Preferences {
 public:
  // Int under key, or def when missing or not an int.
  static int GetInt(std::string_view key, int def = 0);
  // Stores an int under key.
  static void SetInt(std::string_view key, int value);
  // String under key, or def when missing or not a string.
  static std::string GetString(std::string_view key, std::string_view def = {});
  // Stores a string under key.
  static void SetString(std::string_view key, std::string_view value);
  // True when the key holds a value.
  static bool HasKey(std::string_view key);
  // Removes a key (no effect when missing).
  static void DeleteKey(std::string_view key);
  // Removes every key.
  static void DeleteAll();
  // The file: "prefs.json" in the data folder.
  static std::filesystem::path File();
  // Drops the in-memory copy so the next call rereads the file (tests, a changed data folder).
  static void Reload();
};

}  // namespace engine
