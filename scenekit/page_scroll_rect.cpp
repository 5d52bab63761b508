/*
 * Follows drags on a list view: the drag flag is up from begin to end, and the release notes the
 * page reached and puts the content back to x 0.
 */
#include "scenekit/page_scroll_rect.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/grid_layout_group.h"
#include "platform/engine/rect_transform.h"

void MenuScrollRect::Awake() {
  engine::ScrollRect::Awake();
  if (!content) return;
  if (auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>())
    pageWidth = grid->cellSize.x + grid->spacing.x;
}

void MenuScrollRect::OnBeginDrag(engine::PointerEventData& e) {
  SetDragFlag(true);
  engine::ScrollRect::OnBeginDrag(e);
}

void MenuScrollRect::OnEndDrag(engine::PointerEventData& e) {
  SetDragFlag(false);
  engine::ScrollRect::OnEndDrag(e);
  // Ends the leftover glide, which could carry the content off again after the reset.
  StopMovement();
  if (!content) return;
  // Read before x is reset below.
  prevPageIndex = PageIndex(content->anchoredPosition.x);
  content->anchoredPosition = {0, content->anchoredPosition.y};
}

// std::rint rounds halves to the even integer.
int MenuScrollRect::PageIndex(float x) const {
  if (pageWidth == 0) return 0;
  // The extra 30 turns the page sooner: at width 248, x = 100 gives 130 / 248, page 1, where plain
  // rounding gives 0.
  return static_cast<int>(std::rint((x >= 0 ? x + 30 : x - 30) / pageWidth));
}

int PageScrollRect::PageIndex(float x) const {
  if (pageWidth == 0) return 0;
  return static_cast<int>(std::rint(x / pageWidth));
}

void shopPageScrollRect::OnEndDrag(engine::PointerEventData& e) {
  MenuScrollRect::OnEndDrag(e);
  engine::GameObject::FindOrThrow("startscript");
}
