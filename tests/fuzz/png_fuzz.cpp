// A picture file the game reads back (a favourite's screenshot, a photo for the preview): the PNG check
// and the desktop decoder behind it.
#include <string>
#include <string_view>

#include "platform/engine/image_conversion.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (fuzz::DesktopEngine() == nullptr) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  engine::ImageConversion::LoadImage(bytes, &error);
  return 0;
}
