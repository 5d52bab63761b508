#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/dialogs.h"
#include "platform/services/programs.h"

namespace services {

// The desktop's file dialogs: zenity's file chooser where zenity and a display exist, else an in-game
// picker that walks the folders. zenity runs modally: the game waits until it closes. Neither ever writes a
// document over one of the game's own files, and the in-game picker never offers them.
class DesktopFileDialogs : public FileDialogs {
 public:
  struct Options {
    bool useZenity = false;                       // detected by Detect()
    ProgramRunner runner = RunProgram;            // tests pass a recording runner
    std::filesystem::path start;                  // where the in-game picker opens
    std::vector<std::filesystem::path> ownFiles;  // the live save, the preferences: never offered or written
  };
  // Options for this machine: zenity when it is on the PATH and a display is set; the in-game picker opens
  // in the home folder.
  static Options Detect(std::vector<std::filesystem::path> ownFiles);

  explicit DesktopFileDialogs(Options options);

  void PickFile(const std::string& title, const std::string& buttonText,
                const std::vector<std::string>& extensions,
                std::function<void(const FileDialogResult&)> done) override;
  void PickFolder(const std::string& title, const std::string& buttonText,
                  std::function<void(const FileDialogResult&)> done) override;
  void CreateDocument(const std::string& fileName, const std::string& mimeType,
                      const std::string& text) override;

  // One line of the in-game picker.
  struct Entry {
    std::filesystem::path path;
    bool folder = false;
  };
  // What the in-game picker lists in a folder: its subfolders, then, when files are wanted, the regular
  // files whose names end in one of the extensions (any file for no extensions), each group sorted by name.
  // Hidden names (a leading ".") and the game's own files are left out.
  std::vector<Entry> Entries(const std::filesystem::path& folder, bool files,
                             const std::vector<std::string>& extensions) const;
  // True when path names one of the game's own files (also through a link or another spelling).
  bool IsOwnFile(const std::filesystem::path& path) const;

 private:
  class Picker;

  // zenity's answer: confirmed with a path, cancelled, or not run (started false).
  ProgramResult Zenity(std::vector<std::string> args) const;
  // Writes a document unless it would replace one of the game's own files; false then or on failure.
  bool WriteDocument(const std::filesystem::path& path, const std::string& text) const;

  Options options_;
};

}  // namespace services
