#pragma once

// The scroll views of the menu lists. Each class has one drag flag shared by every view of that class in
// every scene: it goes up when a drag of such a view begins and down when one ends, and the list rows read
// it so that a drag is not taken for a tap. At every drag end the list stops at once (no gliding) and any
// sideways offset snaps back, while the vertical place stays.

#include "platform/engine/scroll_rect.h"

// Common part of the four list views: the page bookkeeping and the drag-end stop.
class MenuScrollRect : public engine::ScrollRect {
 public:
  float pageWidth = 0;    // the content grid's cell width plus its horizontal spacing
  int prevPageIndex = 0;  // page index at the last drag end

  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  // Raises or lowers the class's drag flag (the dress-up view keeps its flag down).
  virtual void SetDragFlag(bool dragging) = 0;
  // Page of a content x at a drag end.
  virtual int PageIndex(float x) const;
};

// The dress-up editor's view; its flag is never raised.
class PageScrollRect : public MenuScrollRect {
 public:
  static inline bool Kisekae_drag = false;

 protected:
  void SetDragFlag(bool) override {}
  int PageIndex(float x) const override;
};

class ItemPageScrollRect : public MenuScrollRect {
 public:
  static inline bool Item_drag = false;

 protected:
  void SetDragFlag(bool dragging) override { Item_drag = dragging; }
};

// The feeding list's view; the feeding rows read its flag.
class ItemPageScrollRect2 : public MenuScrollRect {
 public:
  static inline bool Item_drag = false;

 protected:
  void SetDragFlag(bool dragging) override { Item_drag = dragging; }
};

// The item bag's and the shop's view; their rows read its flag. The scene must hold "startscript".
class shopPageScrollRect : public MenuScrollRect {
 public:
  static inline bool Shop_drag = false;

  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void SetDragFlag(bool dragging) override { Shop_drag = dragging; }
};
