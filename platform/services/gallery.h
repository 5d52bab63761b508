#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/sprite.h"

namespace services {

// The phone's photo gallery: albums of pictures the player can find outside the game.
class Gallery {
 public:
  virtual ~Gallery() = default;
  // Stores the picture (3 or 4 channels) in the album's folder under the first free name of the pattern,
  // "{0}" standing for 1, 2, 3, ... (PNG when the name ends in ".png"). The folder is made when missing.
  // Returns the file written, empty when nothing was stored (the reason is logged).
  virtual std::string SaveImageToGallery(const engine::Texture& picture, const std::string& album,
                                         const std::string& filenamePattern) = 0;
  // The album's folder, without a trailing separator.
  virtual std::string GetAlbumPath(const std::string& album) = 0;
  // True while the media picker is open over the game.
  virtual bool IsMediaPickerBusy() = 0;
  // The picture in the file with its largest side at most maxSize pixels (scaled down when larger);
  // nullptr when the file cannot be read as a picture.
  virtual std::shared_ptr<engine::Texture> LoadImageAtPath(const std::string& path, int maxSize) = 0;
};

// The file name that pattern gives number n: every "{0}" in it stands for n.
inline std::string NumberedName(const std::string& pattern, int n) {
  std::string out;
  const std::string number = std::to_string(n);
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 3, "{0}") == 0) {
      out += number;
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace services
