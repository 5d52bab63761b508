// A picture file the game reads back (a favourite's screenshot, a photo for the preview): the header's
// size check, the structure check and the desktop decoder behind them, then the tile's downscale.
#include <string>
#include <string_view>

#include "platform/engine/images.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (fuzz::DesktopEngine() == nullptr) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto picture = engine::images::Decode(bytes, engine::images::MaxPictureSide(), error))
    engine::images::Downscale(*picture, 320);
  return 0;
}
