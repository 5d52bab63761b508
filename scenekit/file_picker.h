#pragma once

#include "platform/services/desktop_file_dialogs.h"
#include "platform/services/dialogs.h"

namespace stand_ins {

// File dialogs drawn by the game itself, where the desktop has none to offer: a modal panel over the scene
// that lists one folder at a time (the way up, the subfolders, the files asked for), a page of rows at a
// time, and walks into and out of folders. It opens in the folders' start and never offers or writes the
// game's own files.
class FilePicker : public services::FileDialogs {
 public:
  explicit FilePicker(services::DocumentFolders folders);

  void PickFile(const std::string& title, const std::string& buttonText,
                const std::vector<std::string>& extensions,
                std::function<void(const services::FileDialogResult&)> done) override;
  void PickFolder(const std::string& title, const std::string& buttonText,
                  std::function<void(const services::FileDialogResult&)> done) override;
  void CreateDocument(const std::string& fileName, const std::string& mimeType,
                      const std::string& text) override;

  // Rows on one page of the panel.
  static constexpr int kRows = 8;

 private:
  class Panel;
  services::DocumentFolders folders_;
};

}  // namespace stand_ins
