#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/dialogs.h"

namespace services {

// What a finished helper program reported.
struct ProgramResult {
  bool started = false;  // false when the program could not be run at all
  int exitCode = -1;
  std::string output;  // its standard output
};

// Runs a program with an argument vector (no shell), waits for it and returns its standard output.
using ProgramRunner = std::function<ProgramResult(const std::vector<std::string>& argv)>;
ProgramResult RunProgram(const std::vector<std::string>& argv);

// The desktop's file dialogs: zenity's file chooser where zenity and a display exist, else an in-game
// picker over the data folder and the home folder. zenity runs modally: the game waits until it closes.
class DesktopFileDialogs : public FileDialogs {
 public:
  struct Options {
    bool useZenity = false;                      // detected by Detect()
    ProgramRunner runner = RunProgram;           // tests pass a recording runner
    std::vector<std::filesystem::path> folders;  // where the in-game picker looks
  };
  // Options for this machine: zenity when it is on the PATH and a display is set; the data folder and the
  // home folder for the in-game picker.
  static Options Detect();

  explicit DesktopFileDialogs(Options options);

  void PickFile(const std::string& title, const std::string& buttonText,
                const std::vector<std::string>& extensions,
                std::function<void(const FileDialogResult&)> done) override;
  void PickFolder(const std::string& title, const std::string& buttonText,
                  std::function<void(const FileDialogResult&)> done) override;
  void CreateDocument(const std::string& fileName, const std::string& mimeType,
                      const std::string& text) override;

  // The files the in-game picker offers: regular files directly in the folders whose names end in one of
  // the extensions, sorted by folder order, then name.
  std::vector<std::filesystem::path> Candidates(const std::vector<std::string>& extensions) const;

 private:
  // zenity's answer: confirmed with a path, cancelled, or not run (nullopt-like: started false).
  ProgramResult Zenity(std::vector<std::string> args) const;
  void ShowPicker(const std::string& title, std::vector<std::filesystem::path> entries,
                  std::function<void(const FileDialogResult&)> done) const;

  Options options_;
};

}  // namespace services
