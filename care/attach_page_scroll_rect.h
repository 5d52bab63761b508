#pragma once

#include "platform/engine/scroll_rect.h"

class AttachEditor;

// The palette of the dress-up and room editors: a plain scroll view that does not scroll while a placed
// object is dragged, and keeps its glide and sideways place at a drag end (no snapping).
class AttachPageScrollRect : public engine::ScrollRect {
 public:
  // The editor controller on "startscript", fetched when the view wakes.
  AttachEditor* k_script = nullptr;

  void Awake() override;
  // A press on the palette counts as a drag under way for the editor (no turning or pinching).
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  // Scrolls only while the editor lets the palette scroll.
  void OnDrag(engine::PointerEventData& e) override;
};
