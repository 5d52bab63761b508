#pragma once

// What the menu lists share (feeding, item bag, shop, storage, words, encyclopedia, editor palettes): how
// rows are built from a table and an ownership list, the two sort orders, the tab colours, the selection
// by row alpha, the scroll buttons and the back key. The row's tap rule is in menu_row.h.

#include <string>
#include <string_view>
#include <vector>

#include "model/data_base.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace menu_list {

// Row colours of the screens that select by alpha.
inline constexpr engine::Color kSelectedRow{1, 1, 1, 1};
inline constexpr engine::Color kDimmedRow{1, 1, 1, 0.31f};
// Tab colours: every tab white, the shown category mint, the chosen sort lilac.
inline constexpr engine::Color kTab{1, 1, 1, 1};
inline constexpr engine::Color kShownCategory{0.7f, 1, 0.9f, 1};
inline constexpr engine::Color kShownSort{0.7f, 0.7f, 0.9f, 1};

// The two sorts and their tab labels.
inline constexpr char kNewest[] = "新着";
inline constexpr char kCatalogue[] = "番号";
// Column of a table row that holds its display number in the catalogue order.
inline constexpr int kDisplayColumn = 16;

// Sets every tab found by these names to white, then the one named shown to colour.
void ColourTabs(const std::vector<std::string_view>& tabs, std::string_view shown, engine::Color colour);

// Destroys every child of the list content (they leave at the end of the frame).
void ClearContent(engine::Transform& content);

// The table rows in display order, after an empty entry 0. Catalogue order ("番号"): place k holds the
// first row whose display number reads k (empty when no row does). Newest first ("新着"): the rows at the
// ids of newest, in that order, then every other row in table order. Any other sort: table order.
TableRows SortRows(const TableRows& table, const std::vector<int>& newest, std::string_view sort);

// The newest-first ids stored under key. A stored text that is no list of ints (an edited save) reads as
// no ids: it is logged once per scene (lastFailure remembers the last line) and left as stored, so
// readable says whether a write may replace it.
struct NewestIds {
  std::vector<int> ids;
  bool readable = true;
};
NewestIds ReadNewestIds(const std::string& key, std::string& lastFailure);

// Column 0 of a row read as its id; false when the row has no whole number there.
bool RowId(const std::vector<std::string>& row, int& id);
// Whether a list can show a row of table: it has every column up to the display number and an id in
// column 0 (then id holds it) that names this very row. A damaged table's other rows are listed all the
// same.
bool ListableRow(const TableRows& table, const std::vector<std::string>& row, int& id);
// Logs once (logged remembers it) how many rows of table a list left out, when there are any.
void LogRowsLeftOut(std::string_view table, int leftOut, bool& logged);

// Owned count of an item id, 0 when the list has no entry for it.
int OwnedCount(const std::vector<int>& owned, int id);

// What one row shows.
struct RowContent {
  int number = 1;                          // K: the row's place in the current build, from 1
  engine::Vector3 worldPosition;           // where it is made before the content's grid places it
  std::string sprite;                      // icon path, "gohan/pan"
  int count = 0;                           // shown as "×" + count
  int id = 0;                              // the item tag's id
  std::string category;                    // the item tag's category (may stay empty)
  const engine::Prefab* object = nullptr;  // the item tag's Object_o (may stay unset)
};

// Makes a row from the template under the content: named "items (" + number + ")", at local scale 1, its
// child "icon" showing the sprite, its child "value" the count, and its ItemData set. Returns the row.
engine::GameObject* MakeRow(const engine::Prefab& rowTemplate, engine::Transform& content,
                            const RowContent& row);

// The selection step's alpha rule. When the row's image is not at full alpha, every row "items (i)" of
// the content (i = 1 to its child count) is dimmed and this row is lit: returns false (selected now).
// When it is at full alpha it was selected already: returns true (the screen acts).
bool SelectOrConfirm(engine::GameObject& row, engine::Transform& content);

// The six element gains of a food: where the detail screens show them, the label and the table column.
struct FoodGain {
  const char* path;
  const char* label;
  int column;
};
inline constexpr FoodGain kFoodGains[] = {
    {"setumei_w/gohanjousyou/fire", "火：", 10},   {"setumei_w/gohanjousyou/sky", "空：", 11},
    {"setumei_w/gohanjousyou/forest", "森：", 12}, {"setumei_w/gohanjousyou/water", "水：", 13},
    {"setumei_w/gohanjousyou/dark", "闇：", 14},   {"setumei_w/gohanjousyou/light", "光：", 15},
};

// Sets the text of the UI label on an object (nothing when there is none).
void SetText(engine::GameObject* object, const std::string& text);
// Sets the text of the active UI label found by name or path (nothing when there is none).
void SetText(std::string_view path, const std::string& text);

// A table cell's text with every backslash-n turned into a line break.
std::string WithLineBreaks(std::string_view cell);

// Scroll buttons: one step (288 pixels) up, never above the top, or down, never past the content's
// height − 13.
void UpScroll(engine::RectTransform& content);
void DownScroll(engine::RectTransform& content);

// True in the frame the back key went down.
bool BackKeyDown();

}  // namespace menu_list
