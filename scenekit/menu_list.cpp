/*
 * Turns table rows and saved id lists into the rows of the menu screens, and handles their
 * selection and scrolling. SortRows puts an empty entry in front so that places count from 1,
 * ListableRow tells which entries can be shown, and MakeRow builds one row named by its number.
 * SelectOrConfirm finds the rows again by those names. The selection is stored nowhere else than
 * in the alpha of the row images.
 */
#include "scenekit/menu_list.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "model/item_data.h"
#include "model/save_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/text.h"
#include "scenekit/list_geometry.h"
#include "scenekit/ui_kit.h"

namespace menu_list {

// The whole cell must be the number: "12" gives 12, while "12a" fails although id has already been
// set to 12. Use id only when this returns true.
bool RowId(const std::vector<std::string>& row, int& id) {
  if (row.empty()) return false;
  const std::string& cell = row[0];
  auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), id);
  return ec == std::errc{} && end == cell.data() + cell.size();
}

// The size test also turns away the empty places SortRows leaves. The comparison is by content: a
// row with id 5 found elsewhere in the table passes only if it equals entry 5. id may be changed
// even when the result is false.
bool ListableRow(const TableRows& table, const std::vector<std::string>& row, int& id) {
  return row.size() > static_cast<std::size_t>(kDisplayColumn) && RowId(row, id) && id >= 1 &&
         static_cast<std::size_t>(id) < table.size() && table[static_cast<std::size_t>(id)] == row;
}

void LogRowsLeftOut(std::string_view table, int leftOut, bool& logged) {
  // A build with nothing left out does not use up the one message.
  if (leftOut == 0 || logged) return;
  logged = true;
  engine::Log::Warning(std::string(table) + ": " + std::to_string(leftOut) +
                       " row(s) without an id or all their columns are left out of the list");
}

namespace {

// The display number of a row, or -1 when it has none.
int DisplayNumber(const std::vector<std::string>& row) {
  if (static_cast<int>(row.size()) <= kDisplayColumn) return -1;
  const std::string& cell = row[kDisplayColumn];
  int n = -1;
  auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), n);
  return ec == std::errc{} && end == cell.data() + cell.size() ? n : -1;
}

}  // namespace

void ColourTabs(const std::vector<std::string_view>& tabs, std::string_view shown, engine::Color colour) {
  for (std::string_view name : tabs)
    if (engine::GameObject* tab = engine::GameObject::Find(name))
      if (auto* image = tab->GetComponent<engine::Image>()) image->color = kTab;
  // Comes after the loop, which has just turned this tab white too if it is in the list.
  if (engine::GameObject* tab = engine::GameObject::Find(shown))
    if (auto* image = tab->GetComponent<engine::Image>()) image->color = colour;
}

void ClearContent(engine::Transform& content) {
  // Destruction waits for the end of the frame, so the old rows are still among the children when
  // a rebuild follows at once.
  for (engine::Transform* child : content.children())
    engine::Destroy(child->gameObject());
}

TableRows SortRows(const TableRows& table, const std::vector<int>& newest, std::string_view sort) {
  TableRows out(1);
  const int n = static_cast<int>(table.size());
  if (sort == kCatalogue) {
    // Place k takes the first row whose display number is k: one pass, since a damaged table of a few
    // hundred thousand rows took minutes when every place searched the whole table.
    out.resize(std::max(n, 1));
    std::vector<bool> taken(out.size(), false);
    for (int j = 1; j < n; ++j) {
      const int k = DisplayNumber(table[j]);
      // Numbers outside the table and repeated ones are dropped. If entries 1 to 3 carry the
      // numbers 2, 2 and 1, place 1 gets entry 3, place 2 gets entry 1, place 3 stays empty and
      // entry 2 is left out.
      if (k < 1 || k >= n || taken[static_cast<std::size_t>(k)]) continue;
      taken[static_cast<std::size_t>(k)] = true;
      out[static_cast<std::size_t>(k)] = table[j];
    }
  } else if (sort == kNewest) {
    // An id listed twice (an edited save) is shown once, at its first place.
    std::vector<bool> placed(static_cast<std::size_t>(std::max(n, 0)), false);
    for (int id : newest) {
      // Ids are used as table positions here. With n = 4, the list 3, 3, 9, 1 places entries 3 and
      // 1; the second 3 and the 9 are skipped.
      if (id < 1 || id >= n || placed[static_cast<std::size_t>(id)]) continue;
      placed[static_cast<std::size_t>(id)] = true;
      out.push_back(table[static_cast<std::size_t>(id)]);
    }
    const std::unordered_set<int> listed(newest.begin(), newest.end());
    for (int j = 1; j < n; ++j) {
      int id = 0;
      // A row without a readable id is kept here; ListableRow rejects it.
      if (RowId(table[j], id) && listed.contains(id)) continue;
      out.push_back(table[j]);
    }
  } else {
    // Skips entry 0; the min keeps the start from passing the end of an empty table.
    out.insert(out.end(), table.begin() + std::min(n, 1), table.end());
  }
  return out;
}

NewestIds ReadNewestIds(const std::string& key, std::string& lastFailure) {
  try {
    return {SaveData::GetList<int>(key, {}), true};
  } catch (const std::exception& e) {
    const std::string line =
        "newest-first list " + key + " cannot be read and is left as stored: " + e.what();
    // The line contains the key and the reason, so the same failure stays quiet on later reads
    // while a different one is logged.
    if (line != lastFailure) engine::Log::Warning(line);
    lastFailure = line;
    return {{}, false};
  }
}

int OwnedCount(const std::vector<int>& owned, int id) {
  // The id is the index itself; a list shorter than the table reads as 0 for the later items.
  return id >= 0 && id < static_cast<int>(owned.size()) ? owned[id] : 0;
}

engine::GameObject* MakeRow(const engine::Prefab& rowTemplate, engine::Transform& content,
                            const RowContent& row) {
  engine::GameObject* object = engine::Instantiate(rowTemplate);
  object->transform().SetPosition(row.worldPosition);
  // Keeps the world position just set, which can alter the local scale; that is why the scale is
  // set to 1 afterwards.
  object->transform().SetParent(&content, true);
  object->name = "items (" + std::to_string(row.number) + ")";
  object->transform().SetLocalScale({1, 1, 1});
  if (engine::Transform* icon = object->transform().Find("icon"))
    if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
      image->sprite = engine::Resources::LoadSprite(row.sprite);
  if (engine::Transform* value = object->transform().Find("value"))
    if (auto* text = value->gameObject()->GetComponent<engine::Text>()) {
      text->text = "×" + std::to_string(row.count);
      // Must follow the new text, since the fit depends on its width.
      ui_kit::FitToWidth(*text);
    }
  if (auto* tag = object->GetComponent<ItemData>()) {
    tag->id = row.id;
    // An empty category or a null object leaves the template's own value in the tag.
    if (!row.category.empty()) tag->category = row.category;
    if (row.object) tag->Object_o = *row.object;
  }
  return object;
}

bool SelectOrConfirm(engine::GameObject& row, engine::Transform& content) {
  auto* own = row.GetComponent<engine::Image>();
  // The exact comparison works because kSelectedRow has an alpha of exactly 1. A row without an
  // image never confirms.
  if (own && own->color.a == 1) return true;
  const int count = content.childCount();
  // Relies on row numbers running from 1 without gaps: among three rows numbered 1, 2 and 4, the
  // last would not be dimmed.
  for (int i = 1; i <= count; ++i)
    if (engine::Transform* other = content.Find("items (" + std::to_string(i) + ")"))
      if (auto* image = other->gameObject()->GetComponent<engine::Image>()) image->color = kDimmedRow;
  // Lit last, because the loop dims this row as well.
  if (own) own->color = kSelectedRow;
  return false;
}

void SetText(engine::GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->GetComponent<engine::Text>()) label->text = text;
}

void SetText(std::string_view path, const std::string& text) {
  SetText(engine::GameObject::Find(path), text);
}

std::string WithLineBreaks(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    // A backslash at the very end or before another character is copied as it is.
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += cell[i];
    }
  }
  return out;
}

void UpScroll(engine::RectTransform& content) {
  engine::Vector3 p = content.localPosition();
  // y grows as the list scrolls down, so from 100 a step up stops at 0 instead of -188.
  content.SetLocalPosition({p.x, std::max(0.f, p.y - list_geometry::kScrollStep), p.z});
}

void DownScroll(engine::RectTransform& content) {
  engine::Vector3 p = content.localPosition();
  // With a height of 1500 the limit is 1487: from 1300 a step ends there and not at 1588.
  content.SetLocalPosition(
      {p.x, std::min(content.size().y - list_geometry::kScrollBottom, p.y + list_geometry::kScrollStep),
       p.z});
}

bool BackKeyDown() {
  return engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

}  // namespace menu_list
