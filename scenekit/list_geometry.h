#pragma once

// Where the list screens put their rows, in canvas pixels of the 1080 x 1920 reference canvas, relative to
// the list content's top.

namespace list_geometry {

inline constexpr float kRowX = 115;  // x of the rows of a list
// x of the lists (storage, encyclopedia) that make every row at one place and leave them to the grid.
inline constexpr float kStackX = 35;
inline constexpr float kRowPitch = 80;      // rows are this far apart
inline constexpr float kFirstRowY = -35;    // y of row 0
inline constexpr float kScrollStep = 288;   // one press of the up or down button scrolls this far
inline constexpr float kScrollBottom = 13;  // down-scrolling stops this short of the content's height

// y of row k (0 first).
constexpr float RowY(int k) {
  return kFirstRowY - kRowPitch * static_cast<float>(k);
}

}  // namespace list_geometry
