/*
 * Fills a numbered address template with percent-encoded values and strips a system name's prefix,
 * working on strings alone.
 */
#include "settings/contact_form.h"

namespace contact_form {

std::string Encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  for (char ch : value) {
    // Plain char may be signed; a negative byte would index outside kHex. Byte 0xE3 becomes "%E3".
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string OsText(std::string os) {
  static constexpr std::string_view kIos = "iOS ";
  for (auto at = os.find(kIos); at != std::string::npos; at = os.find(kIos, at))
    os.erase(at, kIos.size());
  return os;
}

std::string Fill(std::string_view address, const std::string (&values)[4]) {
  std::string out;
  out.reserve(address.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    // Anything else, such as "{4}" or a cut-off "{1", is copied as it stands. Inserted values are
    // not scanned again.
    if (address[i] == '{' && i + 2 < address.size() && address[i + 1] >= '0' && address[i + 1] <= '3' &&
        address[i + 2] == '}') {
      out += Encode(values[address[i + 1] - '0']);
      i += 2;
    } else {
      out += address[i];
    }
  }
  return out;
}

}  // namespace contact_form
