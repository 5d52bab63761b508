#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

// The native yes/no dialog. The answer arrives through the callback, on the main thread, possibly before
// Ask returns (a modal desktop dialog) or frames later (a phone dialog).
class YesNoDialog {
 public:
  virtual ~YesNoDialog() = default;
  virtual void Ask(const std::string& title, const std::string& message, const std::string& yesLabel,
                   const std::string& noLabel, std::function<void(bool yes)> answer) = 0;
};

// What a file-browser dialog reports: whether the player confirmed, and the chosen path.
struct FileDialogResult {
  bool confirmed = false;
  std::string path;
};

// File dialogs of the platform. Results arrive through the callback on the main thread.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Lets the player pick an existing file whose name ends in one of the extensions (".json").
  virtual void PickFile(const std::string& title, const std::string& buttonText,
                        const std::vector<std::string>& extensions,
                        std::function<void(const FileDialogResult&)> done) = 0;
  // Lets the player pick a folder.
  virtual void PickFolder(const std::string& title, const std::string& buttonText,
                          std::function<void(const FileDialogResult&)> done) = 0;
  // Writes a text document where the player chooses; reports nothing back.
  virtual void CreateDocument(const std::string& fileName, const std::string& mimeType,
                              const std::string& text) = 0;
};

}  // namespace services
