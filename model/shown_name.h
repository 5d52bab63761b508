#pragma once

// How the game shows a name it holds: the save keeps a name as it was typed or stored, however long, and
// every label, speech line and reminder shows it on one line and no longer than the name fields take.

#include <string>
#include <string_view>

namespace shown_name {

// The longest names, in characters, that the name fields take: the player's and the fairy's.
inline constexpr int kPlayerNameLimit = 10;
inline constexpr int kFairyNameLimit = 8;

// name on one line (line breaks as spaces), cut after limit characters with "…".
std::string ShownName(std::string_view name, int limit);

}  // namespace shown_name
