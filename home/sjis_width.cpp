#include "home/sjis_width.h"

#include <iconv.h>

#include <cstddef>
#include <mutex>

#include "platform/engine/log.h"

namespace {

// Length of the UTF-8 sequence that starts with this byte, or 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The count without iconv: what code page 932 gives for the characters the fairy's lines use.
int GuessBytes(std::string_view ch) {
  if (ch.size() == 1) return 1;
  if (ch.size() == 3) {
    // U+FF61..U+FF9F, half-width katakana: EF BD A1..EF BD BF, EF BE 80..EF BE 9F.
    const auto b1 = static_cast<unsigned char>(ch[1]), b2 = static_cast<unsigned char>(ch[2]);
    if (static_cast<unsigned char>(ch[0]) == 0xEF &&
        ((b1 == 0xBD && b2 >= 0xA1) || (b1 == 0xBE && b2 <= 0x9F)))
      return 1;
  }
  return ch.size() == 4 ? 1 : 2;
}

class Cp932 {
 public:
  Cp932() : cd_(iconv_open("CP932", "UTF-8")) {
    static std::once_flag warned;
    if (!ok())
      std::call_once(warned,
                     [] { engine::Log::Warning("speech: iconv has no CP932; bubble widths are estimated"); });
  }
  ~Cp932() {
    if (ok()) iconv_close(cd_);
  }
  Cp932(const Cp932&) = delete;
  Cp932& operator=(const Cp932&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Bytes of one UTF-8 character in code page 932; 1 when it has none.
  int Bytes(std::string_view ch) {
    char out[8];
    char* in = const_cast<char*>(ch.data());
    std::size_t inLeft = ch.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 1;
    return static_cast<int>(outPtr - out);
  }

 private:
  iconv_t cd_;
};

}  // namespace

int SjisByteCount(std::string_view utf8) {
  Cp932 cp932;
  int bytes = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t len = SequenceLength(static_cast<unsigned char>(utf8[i]));
    bool valid = len != 0 && i + len <= utf8.size();
    for (std::size_t k = 1; valid && k < len; ++k)
      valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      ++bytes;  // a stray byte
      ++i;
      continue;
    }
    const std::string_view ch = utf8.substr(i, len);
    bytes += len == 1 ? 1 : cp932.ok() ? cp932.Bytes(ch) : GuessBytes(ch);
    i += len;
  }
  return bytes;
}
