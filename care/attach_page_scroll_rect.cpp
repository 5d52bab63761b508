/*
 * Ties scrolling to the editor found on "startscript" at wake: a press sets its moving flag before
 * a drag begins, and drag steps are dropped while can_scroll is false. Without an editor the view
 * scrolls normally.
 */
#include "care/attach_page_scroll_rect.h"

#include "care/attach_editor.h"
#include "platform/engine/game_object.h"

void AttachPageScrollRect::Awake() {
  engine::ScrollRect::Awake();
  if (engine::GameObject* script = engine::GameObject::Find("startscript"))
    k_script = script->GetComponent<AttachEditor>();
}

void AttachPageScrollRect::OnInitializePotentialDrag(engine::PointerEventData& e) {
  if (k_script) k_script->moving = true;
  engine::ScrollRect::OnInitializePotentialDrag(e);
}

void AttachPageScrollRect::OnBeginDrag(engine::PointerEventData& e) {
  engine::ScrollRect::OnBeginDrag(e);
}

void AttachPageScrollRect::OnDrag(engine::PointerEventData& e) {
  if (k_script && !k_script->can_scroll) return;
  engine::ScrollRect::OnDrag(e);
}
