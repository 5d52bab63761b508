#pragma once

// Builders of the parts that the menu list scenes share: the list's scroll view with its grid content,
// the row template, the tabs and the bottom bar with the scroll buttons and the way back. Boxes are in
// pixels of the parent's rectangle from its bottom-left corner (the canvas is 1080 x 1920).

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "scenekit/ui_kit.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace menu_layout {

// Cells of the list grid: four columns, rows 288 apart (one scroll step).
inline constexpr engine::Vector2 kCell{228, 268};
inline constexpr engine::Vector2 kSpacing{20, 20};

// How a list's grid is laid: the soft well behind the view and how far it reaches past it, the content's
// name, the cells and the columns, and the padding above the first row and below the last.
struct GridStyle {
  const char* well = "list_w";
  float wellMargin = 24;
  const char* content = "Contentinn";
  engine::Vector2 cell = kCell;
  engine::Vector2 spacing = kSpacing;
  int columns = 4;
  float padding = 16;
};

// How a row lays out its slot: its size, the picture's middle height and side, the count's middle
// height, height, side inset and font size.
struct RowStyle {
  engine::Vector2 cell = kCell;
  float iconY = 158, iconSide = 170;
  float valueY = 42, valueHeight = 60, valueInset = 20;
  int fontSize = 44;
};

// A scroll view named "scroll" at box with the grid content, "Contentinn" by default (top-anchored,
// growing with its rows, the columns centred). View is the scroll-view class of the list. Returns the
// content.
template <class View>
engine::GameObject* MakeList(engine::Transform* parent, ui_kit::Box box, const GridStyle& style = {});

// The row template: a slot with the item's picture ("icon") and the owned count ("value"), carrying the
// item tag and the row handler Row. The slot starts dimmed, so a first tap selects.
template <class Row>
engine::Prefab RowTemplate(const RowStyle& style = {});

// One tab per label in a row across box; each calls onTab with its label.
void MakeTabs(engine::Transform* parent, ui_kit::Box box, const std::vector<std::string_view>& labels,
              std::function<void(const std::string&)> onTab);

// The bottom bar: up, back to the home scene, down. back, when given, is what the back button does instead.
void MakeBottomBar(engine::Transform* parent, std::function<void()> up, std::function<void()> down,
                   std::function<void()> back = nullptr);
// The bottom bar of a list: up and down scroll the content that content gives at the press (nothing
// without one).
void MakeListBottomBar(engine::Transform* parent, std::function<engine::GameObject*()> content,
                       std::function<void()> back = nullptr);

// Details of the implementation shared by the templates.
engine::GameObject* MakeListView(engine::Transform* parent, ui_kit::Box box, const GridStyle& style,
                                 const std::function<engine::ScrollRect*(engine::GameObject*)>& addView);
engine::GameObject* BuildRow(engine::Scene& scene, const RowStyle& style,
                             const std::function<void(engine::GameObject*)>& addRow);

template <class View>
engine::GameObject* MakeList(engine::Transform* parent, ui_kit::Box box, const GridStyle& style) {
  return MakeListView(parent, box, style, [](engine::GameObject* g) { return g->AddComponent<View>(); });
}

template <class Row>
engine::Prefab RowTemplate(const RowStyle& style) {
  return engine::Prefab([style](engine::Scene& scene) {
    return BuildRow(scene, style, [](engine::GameObject* g) { g->AddComponent<Row>(); });
  });
}

}  // namespace menu_layout
