#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/dialogs.h"
#include "platform/services/programs.h"

namespace services {

// Where the file dialogs may look and write: any folder, starting from one, but never the game's own files
// (the live save, the preferences), which are neither offered nor written over.
class DocumentFolders {
 public:
  DocumentFolders(std::filesystem::path start, std::vector<std::filesystem::path> ownFiles);
  // Starting in the player's home folder ("/" without one).
  static DocumentFolders FromHome(std::vector<std::filesystem::path> ownFiles);

  // Where a dialog that walks the folders opens.
  const std::filesystem::path& start() const { return start_; }

  // One line of a folder listing.
  struct Entry {
    std::filesystem::path path;
    bool folder = false;
  };
  // A folder's subfolders, then, when files are wanted, the regular files whose names end in one of the
  // extensions (any file for no extensions), each group sorted by name. Hidden names (a leading ".") and the
  // game's own files are left out.
  std::vector<Entry> Entries(const std::filesystem::path& folder, bool files,
                             const std::vector<std::string>& extensions) const;
  // True when path names one of the game's own files (also through a link or another spelling).
  bool IsOwnFile(const std::filesystem::path& path) const;
  // Writes a document atomically unless it would replace one of the game's own files; false then or on
  // failure, with a log line.
  bool WriteDocument(const std::filesystem::path& path, const std::string& text) const;

 private:
  std::filesystem::path start_;
  std::vector<std::filesystem::path> ownFiles_;
};

// The desktop's file dialogs: zenity's file chooser, modal (the game waits until it closes). Where zenity
// cannot run (not installed, no display, or it fails), the dialogs the game draws itself take over.
class DesktopFileDialogs : public FileDialogs {
 public:
  struct Options {
    bool useZenity = false;             // see Detect()
    ProgramRunner runner = RunProgram;  // tests pass a recording runner
    std::string documentTitle;  // title of the chooser where a document is written (zenity's own when empty)
  };
  // Options for this machine: zenity when it is on the PATH and a display is set.
  static Options Detect();

  // inGame: what answers where zenity cannot (may be null: then nothing is chosen, and a log line says why).
  DesktopFileDialogs(Options options, DocumentFolders folders, std::unique_ptr<FileDialogs> inGame);

  void PickFile(const std::string& title, const std::string& buttonText,
                const std::vector<std::string>& extensions,
                std::function<void(const FileDialogResult&)> done) override;
  void PickFolder(const std::string& title, const std::string& buttonText,
                  std::function<void(const FileDialogResult&)> done) override;
  void CreateDocument(const std::string& fileName, const std::string& mimeType,
                      const std::string& text) override;

 private:
  // zenity's answer: confirmed with a path, cancelled, or not run (started false).
  ProgramResult Zenity(std::vector<std::string> args) const;
  // The in-game dialogs, or null after a log line.
  FileDialogs* InGame() const;

  Options options_;
  DocumentFolders folders_;
  std::unique_ptr<FileDialogs> inGame_;
};

}  // namespace services
