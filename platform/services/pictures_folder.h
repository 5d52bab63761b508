#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace services {

// What the desktop says about the player's pictures folder.
struct PicturesFolderHints {
  std::string overrideDir;                      // BLOOMHOLLOW_PICTURES_DIR
  std::optional<std::string> xdgUserDirOutput;  // what `xdg-user-dir PICTURES` printed, when it ran
  std::optional<std::string> userDirsFile;      // the text of user-dirs.dirs, when it exists
  std::string home;                             // the home folder
};

// The pictures folder: the override; else the folder xdg-user-dir reports; else the one user-dirs.dirs
// names; else home/Pictures. A folder that is not absolute, or is the home folder itself (the desktop's
// way of saying "none"), does not count. Empty when even the home folder is unknown.
std::filesystem::path ResolvePicturesFolder(const PicturesFolderHints& hints);

// The hints of this machine: the environment, xdg-user-dir when it is on the PATH, and
// $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config).
PicturesFolderHints DesktopPicturesHints();

}  // namespace services
