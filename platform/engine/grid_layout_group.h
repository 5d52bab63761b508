#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {

// Arranges the active children of its RectTransform in a grid, in sibling order, left to right and top to
// bottom from the top-left corner (after padding). Children get top-left anchors and cellSize.
class RectTransform;

class GridLayoutGroup : public Behaviour {
 public:
  GridLayoutGroup() { kind_ |= kind::GridLayoutGroup; }
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 1;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

  // Number of columns for the current width and constraint.
  int columnCount() const;
  // Local anchored position (top-left anchors, child pivot) of the cell at index.
  Vector2 CellPosition(int index, Vector2 childPivot) const;
  // Width and height the grid needs for its active children.
  Vector2 PreferredSize() const;
  // Places the children now (the engine does it every frame before events and drawing).
  void Arrange();

 private:
  // The active children with a RectTransform, in sibling order. Kept while the scene's tree and the
  // objects switched on or off stay as they were when they were listed.
  const std::vector<RectTransform*>& LaidOut() const;
  int ColumnsFor(int children) const;
  Vector2 CellAt(int index, int columns, Vector2 childPivot) const;
  mutable std::vector<RectTransform*> laidOut_;
  mutable std::uint64_t laidOutTree_ = 0, laidOutActivity_ = 0;
};

// Grows its RectTransform to the preferred size of the GridLayoutGroup on the same object (a scroll
// view's content), keeping the top edge when the pivot is at the top.
class ContentSizeFitter : public Behaviour {
 public:
  ContentSizeFitter() { kind_ |= kind::ContentSizeFitter; }
  bool fitHorizontal = false;
  bool fitVertical = true;
  // Resizes now (the engine does it every frame before events and drawing).
  void Fit();
};

}  // namespace engine
