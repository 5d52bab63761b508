/*
 * Assembles the shared pieces of the list screens from engine objects: scroll view, row template,
 * tabs and bottom bar. MakeListView and BuildRow do the untyped work, and the header's templates
 * hand them a callback that adds the screen's own view or row class. The child names given to a
 * row here are the ones menu_list::MakeRow looks up when it fills a copy. The bottom bar scrolls
 * by moving the list content itself, through menu_list's scroll functions.
 */
#include "scenekit/menu_layout.h"

#include <algorithm>

#include "model/item_data.h"
#include "platform/engine/grid_layout_group.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/scroll_rect.h"
#include "scenekit/menu_list.h"
#include "scenekit/rev_main_scene.h"

namespace menu_layout {

engine::GameObject* MakeListView(engine::Transform* parent, ui_kit::Box box, const GridStyle& style,
                                 const std::function<engine::ScrollRect*(engine::GameObject*)>& addView) {
  // A soft well behind the rows; the view itself is the viewport that clips them.
  const float margin = style.wellMargin;
  // Boxes are given by their centre, so a margin of 24 shows as 12 pixels on each side.
  ui_kit::MakePanel(parent, style.well, {box.x, box.y, box.w + margin, box.h + margin})->raycastTarget =
      false;
  engine::Image* well = ui_kit::MakeImage(parent, "scroll", box, "", {1, 1, 1, 0.01f});
  engine::RectTransform* view = well->rectTransform();
  // The top edge is the view's origin, so the content's local y reads how far the list scrolled.
  view->pivot = {0.5f, 1};
  // box.y is the middle of the view; with the pivot on the top edge, half the height has to be
  // added or the view would hang that much too low.
  view->anchoredPosition.y += box.h / 2;

  engine::GameObject* content = engine::GameObject::CreateUI(style.content, &view->transform());
  engine::RectTransform* rt = content->rectTransform();
  // Anchored and pivoted at the top centre, the content grows downwards and row 1 stays in place
  // as rows are added.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
  rt->sizeDelta = {box.w, box.h};
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = style.cell;
  grid->spacing = style.spacing;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = style.columns;
  const auto columns = static_cast<float>(style.columns);
  // Splits the spare width evenly: four cells of 228 with three gaps of 20 take 972, so a box 1000
  // wide gets 14 on the left.
  grid->paddingLeft = (box.w - columns * style.cell.x - (columns - 1) * style.spacing.x) / 2;
  grid->paddingTop = style.padding;
  grid->paddingBottom = style.padding;
  // Lets the height follow the rows; menu_list::DownScroll takes its limit from that height.
  content->AddComponent<engine::ContentSizeFitter>();

  engine::ScrollRect* scroll = addView(well->gameObject());
  scroll->content = rt;
  return content;
}

engine::GameObject* BuildRow(engine::Scene& scene, const RowStyle& style,
                             const std::function<void(engine::GameObject*)>& addRow) {
  const engine::Vector2 cell = style.cell;
  engine::GameObject* row = scene.CreateGameObject("items", nullptr, true);
  row->rectTransform()->sizeDelta = cell;
  auto* slot = row->AddComponent<engine::Image>();
  slot->sprite = engine::Resources::LoadSprite("ui/slot_pick");
  slot->type = engine::Image::Type::Sliced;
  slot->color = menu_list::kDimmedRow;
  engine::Image* icon = ui_kit::MakeImage(&row->transform(), "icon",
                                          {cell.x / 2, style.iconY, style.iconSide, style.iconSide}, "");
  icon->preserveAspect = true;
  // The picture and the count take no pointer hits, which leaves the slot image as the row's
  // target.
  icon->raycastTarget = false;
  ui_kit::MakeText(&row->transform(), "value",
                   {cell.x / 2, style.valueY, cell.x - style.valueInset, style.valueHeight}, "",
                   style.fontSize)
      ->raycastTarget = false;
  // Added before the row class, so that a handler looking for its tag as soon as it is added finds
  // one.
  row->AddComponent<ItemData>();
  addRow(row);
  return row;
}

void MakeTabs(engine::Transform* parent, ui_kit::Box box, const std::vector<std::string_view>& labels,
              std::function<void(const std::string&)> onTab) {
  const float gap = 10;
  const float n = static_cast<float>(labels.size());
  // Four tabs in a box 1030 wide get (1030 - 30) / 4 = 250 each, and their centres lie 260 apart.
  const float w = (box.w - gap * (n - 1)) / n;
  float x = box.x - box.w / 2 + w / 2;
  for (std::string_view label : labels) {
    const std::string name(label);
    // Labels are short Japanese words: fit the characters (3 bytes each in UTF-8) into the tab.
    const int chars = std::max(1, static_cast<int>(name.size() / 3));
    // With w = 250, four characters would allow 56 and are capped at 46, while six get 226 / 6 =
    // 37.
    const int fontSize = std::min(46, static_cast<int>((w - 24) / static_cast<float>(chars)));
    // The button is named after its label, which is how menu_list::ColourTabs finds it; the
    // handler keeps its own copy of the name.
    ui_kit::MakeButton(
        parent, name, {x, box.y, w, box.h}, name, [onTab, name] { onTab(name); }, "ui/tab", fontSize);
    x += w + gap;
  }
}

void MakeBottomBar(engine::Transform* parent, std::function<void()> up, std::function<void()> down,
                   std::function<void()> back) {
  engine::Button* upButton =
      ui_kit::MakeButton(parent, "ue", {190, 90, 240, 120}, "", std::move(up), "ui/button_blue");
  ui_kit::MakeImage(&upButton->transform(), "icon", {120, 60, 80, 80}, "icons/ue")->raycastTarget = false;
  // Has to be read before back is moved into the button below.
  const bool home = !back;
  engine::Button* backButton =
      ui_kit::MakeButton(parent, "modoru", {540, 90, 320, 120}, "もどる", std::move(back));
  if (home) backButton->gameObject()->AddComponent<Rev_MainScene>();
  engine::Button* downButton =
      ui_kit::MakeButton(parent, "sita", {890, 90, 240, 120}, "", std::move(down), "ui/button_blue");
  ui_kit::MakeImage(&downButton->transform(), "icon", {120, 60, 80, 80}, "icons/sita")->raycastTarget = false;
}

void MakeListBottomBar(engine::Transform* parent, std::function<engine::GameObject*()> content,
                       std::function<void()> back) {
  // Wraps a scroll function into a button handler that asks for the content at each press, so a
  // list that was replaced or is absent is handled.
  auto step = [content](void (*scroll)(engine::RectTransform&)) {
    return [content, scroll] {
      engine::GameObject* list = content();
      if (list && list->rectTransform()) scroll(*list->rectTransform());
    };
  };
  MakeBottomBar(parent, step(menu_list::UpScroll), step(menu_list::DownScroll), std::move(back));
}

}  // namespace menu_layout
