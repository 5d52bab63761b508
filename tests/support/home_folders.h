#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/application.h"

namespace testing_support {

// A home folder for the file dialogs' tests, removed again with this: a backup two folders down
// (docs/old/), a note and a top-level .json, a hidden folder, and the game's data folder with its own files
// (the live save and the preferences) beside another .json.
struct HomeFolders {
  HomeFolders() {
    std::filesystem::remove_all(home);
    for (const std::filesystem::path& dir : {home / "docs" / "old", data, home / ".cache"})
      std::filesystem::create_directories(dir);
    std::ofstream(home / "docs" / "old" / "nelvaStudio.BloomHollow.savedata.json") << "backup";
    std::ofstream(home / "docs" / "notes.txt") << "1";
    std::ofstream(home / "top.json") << "1";
    std::ofstream(home / ".cache" / "hidden.json") << "1";
    std::ofstream(live) << "live save";
    std::ofstream(prefs) << "{}";
    std::ofstream(data / "other.json") << "1";
  }
  ~HomeFolders() { std::filesystem::remove_all(home); }
  HomeFolders(const HomeFolders&) = delete;
  HomeFolders& operator=(const HomeFolders&) = delete;

  // The whole file ("" when there is none).
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const std::filesystem::path home = engine::Application::DataFolder().string() + "-home";
  const std::filesystem::path data = home / ".local" / "share" / "game";
  const std::filesystem::path live = data / "nelvaStudio.BloomHollow.savedata.json";
  const std::filesystem::path prefs = data / "prefs.json";
};

}  // namespace testing_support
