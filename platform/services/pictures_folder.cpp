/*
 * Finds the pictures folder in two steps. DesktopPicturesHints collects what the environment,
 * xdg-user-dir and user-dirs.dirs say, and ResolvePicturesFolder takes the first usable answer
 * from those hints alone. Paths are compared and tidied as text, so a returned folder need not
 * exist.
 */
#include "platform/services/pictures_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/services/desktop_file_dialogs.h"

namespace services {
namespace {

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  return std::string(s);
}

// An absolute folder that is not the home folder itself.
std::optional<std::filesystem::path> Usable(const std::string& dir, const std::string& home) {
  // A NUL byte is refused because system calls would end the path there.
  if (dir.empty() || dir.front() != '/' || dir.find('\0') != std::string::npos) return std::nullopt;
  std::filesystem::path p = std::filesystem::path(dir).lexically_normal();
  if (!p.has_filename()) p = p.parent_path();  // "/home/u/Pictures/"
  if (!home.empty() && p == std::filesystem::path(home).lexically_normal()) return std::nullopt;
  return p;
}

// XDG_PICTURES_DIR="$HOME/Bilder" or an absolute path in double quotes; the last such line counts.
std::optional<std::string> PicturesLine(const std::string& text, const std::string& home) {
  std::optional<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::string_view l = line;
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t'))
      l.remove_prefix(1);
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    if (l.substr(0, kKey.size()) != kKey) continue;
    l.remove_prefix(kKey.size());
    std::string value = Trimmed(l);
    // The length test keeps a lone quote, which is both first and last character, from passing as
    // a pair.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) continue;
      // 5 is the length of "$HOME": with home "/home/u", "$HOME/Bilder" becomes "/home/u/Bilder".
      value = home + value.substr(5);
    }
    // A later valid line replaces this one, as a later assignment does in a shell.
    found = value;
  }
  return found;
}

}  // namespace

std::filesystem::path ResolvePicturesFolder(const PicturesFolderHints& hints) {
  // The empty home switches off the home test, so the override may name the home folder itself.
  if (auto p = Usable(Trimmed(hints.overrideDir), "")) return *p;
  if (hints.xdgUserDirOutput) {
    if (auto p = Usable(Trimmed(*hints.xdgUserDirOutput), hints.home)) return *p;
  }
  if (hints.userDirsFile) {
    if (auto line = PicturesLine(*hints.userDirsFile, hints.home)) {
      if (auto p = Usable(*line, hints.home)) return *p;
    }
  }
  if (hints.home.empty() || hints.home.front() != '/') return {};
  return std::filesystem::path(hints.home).lexically_normal() / "Pictures";
}

PicturesFolderHints DesktopPicturesHints() {
  PicturesFolderHints hints;
  if (const char* dir = std::getenv("BLOOMHOLLOW_PICTURES_DIR")) hints.overrideDir = dir;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    hints.home = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    // getpwuid returns storage that later calls may overwrite, so the path is copied into the
    // string.
    hints.home = pw->pw_dir;
  }
  // An override spares the program run and the file read; if it proves unusable, home/Pictures is
  // what remains.
  if (!hints.overrideDir.empty()) return hints;
  const ProgramResult r = RunProgram({"xdg-user-dir", "PICTURES"});
  if (r.started && r.exitCode == 0) hints.xdgUserDirOutput = r.output;
  std::filesystem::path config;
  // A relative XDG_CONFIG_HOME is ignored and the default under home used.
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c != nullptr && *c == '/') {
    config = c;
  } else if (!hints.home.empty()) {
    config = std::filesystem::path(hints.home) / ".config";
  }
  if (!config.empty()) {
    std::ifstream in(config / "user-dirs.dirs");
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      // At most the first 65536 bytes are kept.
      hints.userDirsFile = text.str().substr(0, 1 << 16);
    }
  }
  return hints;
}

}  // namespace services
