#include "model/shown_name.h"

#include <algorithm>
#include <cstddef>

namespace shown_name {

std::string ShownName(std::string_view name, int limit) {
  std::string shown;
  int characters = 0;
  for (std::size_t at = 0; at < name.size();) {
    if (characters == limit) return shown + "…";
    // One character: a lead byte and what it says follows (a stray byte counts alone).
    const auto lead = static_cast<unsigned char>(name[at]);
    std::size_t n = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 1;
    n = std::min(n, name.size() - at);
    // A line break of an edited save would make the label taller than its box.
    if (lead == '\n' || lead == '\r')
      shown += ' ';
    else
      shown.append(name, at, n);
    at += n;
    ++characters;
  }
  return shown;
}

}  // namespace shown_name
