#pragma once

#include <cstddef>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

// A font file mapped into memory once and shared by every size opened from it: FreeType then reads the
// glyphs of a line from memory instead of seeking and reading the file for each one, and a new size parses
// the tables without opening the file again. The mapping lives as long as the last holder of it, so keep
// it beside the fonts opened from it and close them first.
class FontFile {
 public:
  // The file mapped, or nullptr when it cannot be opened or mapped (then open it by name instead).
  static std::shared_ptr<const FontFile> Map(const std::string& path);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  // The face at index in the file at a pixel size; nullptr on failure (TTF_GetError says why).
  TTF_Font* Open(int pixels, int index) const;

 private:
  FontFile(const void* data, std::size_t size) : data_(data), size_(size) {}
  const void* data_;
  std::size_t size_;
};

// The face of path at a pixel size, from the mapping when there is one, else from the file by name.
TTF_Font* OpenFont(const std::shared_ptr<const FontFile>& mapped, const std::string& path, int pixels,
                   int index);

}  // namespace sdl
