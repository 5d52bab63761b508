/*
 * Keeps the placed objects, the children of Inteior_h, in step with a palette of what is left to
 * place. Sibling order decides their names and drawing order, which Renumber derives again after a
 * removal, a reordering or a rebuild. use_list follows the room: placing adds one, removing takes
 * one off, and loading a favourite counts afresh. Reset, save and load first finish pending
 * palette steps, so no copy arrives late. Save_Interior records the layout under slot 0, the room
 * itself, or a favourite's slot, and Save_Capture commits it after the picture.
 */
#include "care/moyougae_start.h"

#include <algorithm>
#include <cmath>

#include "care/room_screenshot.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/animator.h"
#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/images.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"

namespace {

// Tiles show the screenshots at most this many pixels high.
constexpr int kTileHeight = 320;

std::string PlacedName(int k) {
  return PlacementRecord::ObjectName(k);
}

// Gives null for a missing parent as well as a missing child, so the result can go straight to
// SetActive, which ignores null.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform().Find(name);
  return t ? t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// A 2D polygon trigger hit shape on the object, enabled.
void AddHitShape(engine::GameObject& object) {
  auto* shape = object.GetComponent<engine::PolygonCollider2D>();
  if (!shape) shape = object.AddComponent<engine::PolygonCollider2D>();
  shape->isTrigger = true;
  // The outline comes from the sprite the object has now, so the sprite must be assigned before
  // this call, as Place does.
  shape->CreateFromSprite();
  shape->enabled = true;
}

}  // namespace

// ---- set-up and frame

void MoyougaeStart::Start() {
  TakeScreenSize();

  Inteior_h = &engine::GameObject::FindOrThrow("interiors");
  kabegami = SaveData::GetString(save_keys::kabegami(0), "");
  if (!Contentinn) Contentinn = &engine::GameObject::FindOrThrow("Content");
  // Filled before PrepareRoom, which checks the rebuilt ids against it; its size is also the
  // length asked of LoadUseList.
  interiors = Item_l.Interior_list();

  if (auto* attach = GetComponent<Set_Attach>())
    scene_rules::Rebuild("room editor: the room", [&] { attach->Set_Interior(0); });
  PrepareRoom();

  const int slot = SaveData::GetInt(save_keys::current_id, 0);
  engine::GameObject& kyara = engine::GameObject::FindOrThrow("kyara");
  if (auto* display = kyara.GetComponent<Set_c>())
    scene_rules::Rebuild("room editor: the fairy's look", [&] { display->Set_Character(slot); });
  if (auto* attach = kyara.GetComponent<Set_Attach>())
    scene_rules::Rebuild("room editor: the worn accessories", [&] { attach->Set_Accessory(slot); });
  if (auto* animator = kyara.GetComponent<engine::Animator>()) animator->SetBool("non_animation", true);

  LoadUseList(save_keys::interior_use_number, interiors.size());
  // Change_Sort redraws whatever category_s names, so the category is set before the first draw
  // below.
  category_s = kInterior;
  FirstVisit(save_keys::moyougaestart);
  Change_Sort(menu_list::kNewest);
}

void MoyougaeStart::Update() {
  // The back key is read only when the gesture step ran to its end.
  if (!GestureStep()) return;
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

bool MoyougaeStart::TapBlocked() const {
  return fav_w && fav_w->activeInHierarchy();
}

// Objects rebuilt from a layout that the editor cannot account for (an id outside "interior_db") leave the
// room; the others get their hit shapes and their numbers.
void MoyougaeStart::PrepareRoom() {
  bool dropped = false;
  // Placed returns a list of its own, so destroying an object does not disturb this loop.
  for (engine::GameObject* object : Placed()) {
    auto* tag = object->GetComponent<ItemData>();
    if (!tag || !KnownItem(interiors, tag->id)) {
      dropped = true;
      engine::Destroy(object);
      continue;
    }
    if (object->GetComponent<engine::SpriteRenderer>()) AddHitShape(*object);
  }
  if (dropped) engine::Log::Warning("room layout: objects with an id outside interior_db were left out");
  Renumber();
}

// Lists the room in sibling order, back to front. A destroyed object can still be among the
// children, so it is skipped here; that lets callers destroy an object and renumber or count at
// once.
std::vector<engine::GameObject*> MoyougaeStart::Placed() const {
  std::vector<engine::GameObject*> placed;
  if (!Inteior_h) return placed;
  for (engine::Transform* child : Inteior_h->transform().children())
    if (!child->gameObject()->destroyed()) placed.push_back(child->gameObject());
  return placed;
}

// Numbers run from 0 without gaps: the third object gets PlacedName(2) and sorting order 2 +
// kLowestOrder. A later sibling is therefore drawn in front of an earlier one.
void MoyougaeStart::Renumber() {
  int k = 0;
  for (engine::GameObject* object : Placed()) {
    object->name = PlacedName(k);
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
      sprite->sortingOrder = k + kLowestOrder;
    ++k;
  }
}

// ---- palette

void MoyougaeStart::Change_Sort(const std::string& sort) {
  sort_s = sort;
  menu_list::ColourTabs({menu_list::kNewest, menu_list::kCatalogue}, sort, menu_list::kShownSort);
  Display_Category(category_s);
}

void MoyougaeStart::Update_page(int) {
  Change_Sort(menu_list::kNewest);
}

// Loads the table, owned ids, newest ids and sprite folder of the category, then sorts and draws
// them. A category that is neither of the two leaves these as they were, so the previous rows are
// drawn again.
void MoyougaeStart::Display_Category(const std::string& category) {
  category_s = category;
  menu_list::ColourTabs({kInterior, kKabegami}, category, menu_list::kShownCategory);
  if (category == kInterior) {
    item_list = Item_l.Interior_list();
    have_list = SaveData::GetList<int>(save_keys::interior_number, {});
    sintyaku_list = NewestIds(save_keys::sintyaku_interior);
    fo_name = "interior/";
  } else if (category == kKabegami) {
    item_list = Item_l.Kabegami_list();
    have_list = SaveData::GetList<int>(save_keys::kabegami_number, {});
    sintyaku_list = NewestIds(save_keys::sintyaku_kabegami);
    fo_name = "kabegami/";
  }
  sort_list = menu_list::SortRows(item_list, sintyaku_list, sort_s);
  // Interiors show what is left beside the room; wallpapers are never used up.
  const bool interior = fo_name == "interior/";
  DrawPalette(item_list, sort_list, have_list, interior, fo_name, interior ? kInterior : kKabegami,
              interior_obj);
}

void MoyougaeStart::Choose_Kabegami(int id) {
  // The name is column 2, so a row needs at least three columns. item_list is the wallpaper table
  // here because wallpaper rows are pressed while that category is displayed.
  const bool known = id >= 0 && static_cast<std::size_t>(id) < item_list.size() && item_list[id].size() >= 3;
  if (!scene_rules::Require(known, "room editor",
                            "wallpaper id " + std::to_string(id) + " is not in the table"))
    return;
  const std::string& name = item_list[id][2];
  if (engine::GameObject* haikei = engine::GameObject::Find("haikei"))
    if (auto* sprite = haikei->GetComponent<engine::SpriteRenderer>())
      sprite->sprite = engine::Resources::LoadSprite("kabegami/" + name);
  // Kept for Save_Interior, which stores this name with the layout; the sprite alone would not be
  // saved.
  kabegami = name;
}

void MoyougaeStart::Place(engine::GameObject& row, int id, const engine::Prefab& interior) {
  if (!scene_rules::Require(Contentinn && Inteior_h, "room editor", "no palette or room to place into"))
    return;
  // Counted before the new object exists, so n is also its index: with three objects in the room
  // the new one becomes number 3, just as Renumber would number it.
  const int n = static_cast<int>(Placed().size());
  // A press that only selects the row ends here, so the limit message appears only when a copy is
  // really asked for.
  if (!menu_list::SelectOrConfirm(row, Contentinn->transform())) return;
  if (n >= kMaxObjects) {
    SetActive(alert, true);
    ShowOkOnly(kLimit);
    return;
  }
  // Taken from the interior table directly, because item_list holds whichever category was
  // displayed last.
  const TableRows table = Item_l.Interior_list();
  if (!scene_rules::Require(KnownItem(table, id), "room editor",
                            "interior id " + std::to_string(id) + " is not in interior_db"))
    return;
  // Counted only after every check has passed, so a refused placement uses nothing up. The redraw
  // follows the count so that the palette shows the reduced remainder.
  CountUse(id, +1);
  Display_Category(kInterior);

  engine::GameObject* object = engine::Instantiate(interior);
  object->transform().SetPosition({0, 0, 0});
  object->transform().SetParent(&Inteior_h->transform(), true);
  object->name = PlacedName(n);
  object->transform().SetLocalScale({1, 1, 1});
  if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) {
    sprite->sprite = engine::Resources::LoadSprite("interior/" + table[id][2]);
    sprite->sortingOrder = n + kLowestOrder;
  }
  AddHitShape(*object);
  // The id is how the object is recognised later: saving, removing and recounting all read it from
  // this tag.
  if (auto* tag = object->GetComponent<ItemData>()) tag->id = id;
  Moving_o = object;
}

// ---- the edit bubble

// Every step acts and closes the bubble: at the first or the last place a step stays there.
bool MoyougaeStart::Reorder(Step step) {
  // True closes the bubble, also when there is no longer an object to move.
  if (!Move_o || Move_o->destroyed()) return true;
  engine::Transform& t = Move_o->transform();
  // With five objects last is 4: Forwards from 4 gives min(5, 4) = 4, and Backwards from 0 gives
  // max(-1, 0) = 0, so both ends hold.
  const int at = t.GetSiblingIndex(), last = static_cast<int>(Placed().size()) - 1;
  switch (step) {
    case Step::Forwards:
      t.SetSiblingIndex(std::min(at + 1, last));
      break;
    case Step::Backwards:
      t.SetSiblingIndex(std::max(at - 1, 0));
      break;
    case Step::Top:
      t.SetAsLastSibling();
      break;
    case Step::Bottom:
      t.SetAsFirstSibling();
      break;
  }
  // Moving a sibling does not change its sorting order by itself; the new numbers make the move
  // visible.
  Renumber();
  return true;
}

void MoyougaeStart::H_elase() {
  if (Move_o && !Move_o->destroyed()) {
    if (auto* tag = Move_o->GetComponent<ItemData>()) CountUse(tag->id, -1);
    engine::Destroy(Move_o);
    // Compared before Move_o is cleared, since both pointers may name the object just destroyed.
    if (Moving_o == Move_o) Moving_o = nullptr;
    Move_o = nullptr;
    // Shows the returned copy, switching the palette to interiors even if wallpapers were
    // displayed.
    Display_Category(kInterior);
    // Closes the gap: when number 1 of 0, 1, 2 goes, the former 2 becomes 1.
    Renumber();
  }
  CloseBubble();
}

void MoyougaeStart::Reset_Item() {
  // A copy still waiting to be placed is placed now, so that it is cleared with the rest and its
  // use is given back.
  FinishSteps();
  for (engine::GameObject* object : Placed()) {
    if (auto* tag = object->GetComponent<ItemData>()) CountUse(tag->id, -1);
    engine::Destroy(object);
  }
  Moving_o = Move_o = nullptr;
  CloseBubble();
  Display_Category(category_s);
  SetActive(alert, false);
}

// ---- saving and the favourites

void MoyougaeStart::Save_Interior(int i_id) {
  // The copies the player asked for before pressing are in the room before it is written.
  FinishSteps();
  // A negative i_id means the favourite in fav_id: with fav_id 3, -1 saves to slot 3, while 0
  // saves the room itself.
  const int slot = i_id < 0 ? fav_id : i_id;
  // The layout is set now and written after the picture; a layout the file does not take is taken back.
  auto change = std::make_unique<SaveData::Change>();
  std::vector<std::string> names;
  const TableRows table = Item_l.Interior_list();
  // Counts written objects only, so record k and names[k] describe the same object. If the second
  // of five has an unknown id, records 0 to 3 and four names are written.
  int k = 0;
  for (engine::GameObject* object : Placed()) {
    const auto* tag = object->GetComponent<ItemData>();
    const int id = tag ? tag->id : -1;
    if (!KnownItem(table, id)) continue;  // never written: it could not be read back
    SaveData::SetList(save_keys::interior(slot, k), PlacementRecord::Write(*object, true));
    names.push_back(table[id][2]);
    ++k;
  }
  SaveData::SetList(save_keys::interior_name_list(slot), names);
  SaveData::SetString(save_keys::kabegami(slot), kabegami);
  // The use counts belong to the room being lived in; saving a favourite must not replace them.
  if (slot == 0) SaveData::SetList(save_keys::interior_use_number, use_list);

  // The controls are hidden before the capture so that the picture shows the room alone.
  SetActive(fav_w, false);
  SetActive(alert, false);
  SetActive(ui_item, false);
  SetActive(hyouji, false);
  // Ownership of the open change passes to the coroutine, which keeps it alive until the commit in
  // a later step.
  StartCoroutine(Save_Capture(slot, std::move(change)));
}

// The picture is written before the save file, and carries the stamp of the layout it shows: a kill
// between the two leaves a picture that its tile does not show, never a tile showing another layout.
engine::Coroutine MoyougaeStart::Save_Capture(int i_id, std::unique_ptr<SaveData::Change> change) {
  // Lets the frame be drawn without the controls hidden by Save_Interior before the screen is
  // captured.
  co_await engine::EndOfFrame();
  std::string error;
  const bool pictured =
      room_screenshot::Write(*engine::images::ToTexture(engine::Screen::Capture()), i_id, error);
  if (!pictured) engine::Log::Warning("room screenshot " + std::to_string(i_id) + " not stored: " + error);
  // Committed even when the picture failed: the layout matters more, and the message then tells of
  // the missing picture.
  const bool saved = change->Commit();
  if (!saved) engine::Log::Error("room layout " + std::to_string(i_id) + " not saved");
  SetActive(ui_item, true);
  SetActive(alert, true);
  SetActive(hyouji, true);
  // A failed commit outranks the picture: the player reads kNotSaved even if the picture was
  // stored.
  ShowOkOnly(!saved     ? std::string(kNotSaved)
             : pictured ? std::string(kSaved)
                        : std::string(kSaved) + "\n" + kPictureNotSaved);
}

void MoyougaeStart::ShowAlertChild(const char* child, bool on) {
  SetActive(Child(alert, child), on);
}

// One message at a time: the questions that may still be open under the alert go.
void MoyougaeStart::ShowOkOnly(const std::string& text) {
  // The alert itself is not opened here; Place and Save_Capture activate it before calling.
  for (const char* question : {"save", "read", "reset_a"})
    ShowAlertChild(question, false);
  engine::GameObject* okonly = Child(alert, "okonly");
  SetActive(okonly, true);
  menu_list::SetText(okonly, text);
}

void MoyougaeStart::Add_Fav() {
  ToggleFav(false, "保存する場所を選んでください");
}

void MoyougaeStart::Read_Fav() {
  ToggleFav(true, "呼び出すセットを選んでください");
}

void MoyougaeStart::ToggleFav(bool read, const char* prompt) {
  // Either favourites button closes an open panel, whatever it was opened for: after opening it to
  // save, pressing the load button closes it, and a second press opens it for loading.
  if (fav_w && fav_w->activeSelf()) {
    fav_w->SetActive(false);
    return;
  }
  fav_read = read;
  Display_Fav();
  menu_list::SetText("fav_text", prompt);
}

void MoyougaeStart::Display_Fav() {
  SetActive(fav_w, true);
  if (!scene_rules::Require(fav_w, "room editor", "no favourites panel to show")) return;
  // Slots start at 1 because 0 is the room, while tile names start at 0: slot 1 is "favitems (0)".
  for (int s = 1; s <= kFavourites; ++s) {
    engine::Transform* tile = fav_w->transform().Find("favitems (" + std::to_string(s - 1) + ")");
    engine::Transform* icon = tile ? tile->Find("icon") : nullptr;
    auto* image = icon ? icon->gameObject()->GetComponent<engine::RawImage>() : nullptr;
    if (!image) continue;
    const std::filesystem::path file = room_screenshot::Path(s);
    std::error_code ec;
    // File time and layout stamp together identify what a tile shows; if neither has changed, the
    // picture is not read again.
    const TileShown now{std::filesystem::last_write_time(file, ec), room_screenshot::LayoutStamp(s)};
    auto shown = shown_.find(s);
    if (shown != shown_.end() && shown->second == now) continue;
    std::string error;
    auto texture = ec ? nullptr : room_screenshot::Read(s, kTileHeight, error);
    // The panel refreshes at each opening, so a failure is logged once per file and layout stamp,
    // not every time.
    if (!error.empty() && reported_.insert(file.string() + "\n" + now.stamp).second)
      engine::Log::Warning("favourite tile: " + error);
    if (texture) {
      // Remembers the tile's own colour once, before white replaces it; without the check a second
      // picture would record white as the blank colour.
      if (!blank_.contains(s)) blank_[s] = image->color;
      image->texture = std::move(texture);
      image->color = engine::Color::white();
      shown_[s] = now;
    } else if (shown != shown_.end() && shown->second.stamp != now.stamp) {
      // The slot holds another layout than the picture shown: the tile is blank again.
      image->texture = nullptr;
      image->color = blank_[s];
      // Forgetting the entry makes the next refresh try this slot's picture again. If only the
      // read failed and the stamp is unchanged, the old picture and its entry stay.
      shown_.erase(shown);
    }
  }
}

void MoyougaeStart::Attach_Fav() {
  FinishSteps();
  SetActive(fav_w, false);
  // A favourite whose object list cannot be read changes nothing.
  try {
    // The list is read only to see whether it throws, before any object, count or pointer has
    // changed.
    SaveData::GetList<std::string>(save_keys::interior_name_list(fav_id), {});
  } catch (const std::exception& e) {
    engine::Log::Warning("favourite " + std::to_string(fav_id) + " not loaded: " + e.what());
    ShowOkOnly(kNotLoaded);
    return;
  }
  // Cleared before the rebuild, so that neither pointer still names an object of the old layout.
  Moving_o = Move_o = nullptr;
  CloseBubble();
  if (auto* attach = GetComponent<Set_Attach>())
    scene_rules::Rebuild("room editor: favourite " + std::to_string(fav_id),
                         [&] { attach->Set_Interior(fav_id); });
  // Drops unknown ids before the recount below, so they are not counted as used.
  PrepareRoom();
  // The use counts now describe the loaded layout: one per object it could build.
  use_list.assign(Item_l.Interior_list().size(), 0);
  // Two copies of id 5 in the loaded layout make use_list[5] equal 2.
  for (engine::GameObject* object : Placed())
    if (const auto* tag = object->GetComponent<ItemData>()) CountUse(tag->id, +1);
  kabegami = SaveData::GetString(save_keys::kabegami(fav_id), "");
  // Drawn after the recount, so the interior palette shows what the loaded layout leaves over.
  Display_Category(category_s);
  ShowOkOnly(kLoaded);
}
