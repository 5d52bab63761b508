/*
 * Maps a font file read-only and opens fonts from that memory, falling back to the path when there
 * is no mapping. The descriptor is needed only while mapping, and the last shared owner unmaps the
 * bytes.
 */
#include "platform/sdl/font_file.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace sdl {

std::shared_ptr<const FontFile> FontFile::Map(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* data = MAP_FAILED;
  // SDL's memory streams count in ints: a larger file is opened by name.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT_MAX)
    data = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping keeps the file
  // data also keeps this value when the checks above turned the file down, so one test covers both
  // cases.
  if (data == MAP_FAILED) return nullptr;
  return std::shared_ptr<const FontFile>(new FontFile(data, static_cast<std::size_t>(st.st_size)));
}

FontFile::~FontFile() {
  munmap(const_cast<void*>(data_), size_);
}

TTF_Font* FontFile::Open(int pixels, int index) const {
  // The size fits an int because Map refuses files larger than INT_MAX.
  SDL_RWops* rw = SDL_RWFromConstMem(data_, static_cast<int>(size_));
  if (rw == nullptr) return nullptr;
  return TTF_OpenFontIndexRW(rw, 1, pixels, index);  // the font closes the stream
}

TTF_Font* OpenFont(const std::shared_ptr<const FontFile>& mapped, const std::string& path, int pixels,
                   int index) {
  if (mapped) return mapped->Open(pixels, index);
  return TTF_OpenFontIndex(path.c_str(), pixels, index);
}

}  // namespace sdl
