#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/gallery.h"

namespace sdl {

// The desktop's gallery: an album is a folder of that name in the pictures folder. Pictures are stored
// atomically (engine::WriteFileAtomically, every step checked) and never over an existing file: a name
// that another program took meanwhile moves the picture on to the next free number. Only PNG files are read
// back, and only those no larger than the game's pictures (engine::images::MaxPictureSide).
class DesktopGallery final : public services::Gallery {
 public:
  explicit DesktopGallery(std::filesystem::path picturesFolder);
  // The gallery of this desktop: BLOOMHOLLOW_PICTURES_DIR, else the XDG pictures folder, else ~/Pictures.
  static std::unique_ptr<DesktopGallery> ForThisDesktop();

  std::string SaveImageToGallery(const engine::Texture& picture, const std::string& album,
                                 const std::string& filenamePattern) override;
  std::string GetAlbumPath(const std::string& album) override;
  bool IsMediaPickerBusy() override { return false; }  // the desktop has no picker over the game
  std::shared_ptr<engine::Texture> LoadImageAtPath(const std::string& path, int maxSize) override;

  const std::filesystem::path& picturesFolder() const { return pictures_; }

 private:
  std::filesystem::path pictures_;
};

}  // namespace sdl
