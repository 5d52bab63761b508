#include "care/kisekae_start.h"

#include <algorithm>

#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/image.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"

namespace {

constexpr char kAcce[] = "acce";
constexpr char kSpriteFolder[] = "accessories/";
constexpr engine::Color kShownLayer{1, 0.8f, 0.7f, 1};
constexpr int kSpriteColumn = 2;

int OrderOf(const engine::GameObject& g) {
  auto* sr = g.GetComponent<engine::SpriteRenderer>();
  return sr ? sr->sortingOrder : 0;
}

void SetOrder(engine::GameObject& g, int order) {
  if (auto* sr = g.GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
  g.name = PlacementRecord::ObjectName(order);
}

int IdOf(const engine::GameObject& g) {
  auto* tag = g.GetComponent<ItemData>();
  return tag ? tag->id : -1;
}

void AddHitShape(engine::GameObject& g, bool enabled) {
  auto* shape = g.GetComponent<engine::PolygonCollider2D>();
  if (!shape) {
    shape = g.AddComponent<engine::PolygonCollider2D>();
    shape->isTrigger = true;
  }
  shape->enabled = enabled;
}

}  // namespace

void KisekaeStart::Start() {
  TakeScreenSize();
  const int slot = SaveData::GetInt(save_keys::current_id, 0);
  // A record that cannot be read is shown undressed and never stored over (Save_Accessory refuses).
  getCharacter = Character();
  recordRead_ = scene_rules::Rebuild("dress-up: the fairy's record", [&] {
    getCharacter = SaveData::GetClass(save_keys::fairy(slot), Character());
  });
  if (!Contentinn) Contentinn = &engine::GameObject::FindOrThrow("Content");
  Kyara = &engine::GameObject::FindOrThrow("kyara");
  item_list = Item_l.Acce_list();

  if (auto* display = Kyara->GetComponent<Set_c>())
    scene_rules::Rebuild("dress-up: the fairy's look", [&] { display->Set_Character(slot); });
  std::vector<std::string> leftOut;
  if (auto* attach = GetComponent<Set_Attach>())
    scene_rules::Rebuild("dress-up: the worn accessories", [&] { leftOut = attach->Set_Accessory(slot); });

  sort_s = menu_list::kNewest;
  LoadUseList(save_keys::accessory_use_number, item_list.size());
  GiveBackUnreadable(leftOut);
  if (auto* animator = Kyara->GetComponent<engine::Animator>()) animator->SetBool("non_animation", true);

  Change_Layer(kFront);
  FirstVisit(save_keys::kisekaestart);
  Invoke([this] { Attach_Collider(); }, 0.2f, "Attach_Collider");
  Change_Sort(menu_list::kNewest);
}

void KisekaeStart::Update() {
  // The back key is read only when the gesture step ran to its end.
  if (!GestureStep()) return;
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

// Worn accessories that the rebuild left out, or built with an id outside "acce_db" that the editor could
// not save again, leave the fairy and go back to the palette: their use counts are released by sprite name,
// so that nothing the player owns is lost.
void KisekaeStart::GiveBackUnreadable(std::vector<std::string> leftOut) {
  for (engine::GameObject* g : Worn()) {
    if (KnownId(IdOf(*g))) continue;
    auto* sr = g->GetComponent<engine::SpriteRenderer>();
    const std::string path = sr && sr->sprite ? sr->sprite->path : "";
    leftOut.push_back(path.rfind(kSpriteFolder, 0) == 0 ? path.substr(std::size(kSpriteFolder) - 1) : path);
    engine::Destroy(g);
  }
  if (leftOut.empty()) return;
  int released = 0;
  for (const std::string& name : leftOut) {
    for (size_t id = 1; id < item_list.size(); ++id) {
      if (item_list[id].size() <= kSpriteColumn || item_list[id][kSpriteColumn] != name) continue;
      CountUse(static_cast<int>(id), -1);
      ++released;
      break;
    }
  }
  engine::Log::Warning("dress-up: " + std::to_string(leftOut.size()) +
                       " worn accessory(ies) could not be rebuilt; " + std::to_string(released) +
                       " went back to the palette");
}

std::vector<engine::GameObject*> KisekaeStart::Worn() const {
  std::vector<engine::GameObject*> out;
  if (!Kyara) return out;
  for (engine::Transform* child : Kyara->transform().children()) {
    if (child->gameObject()->CompareTag(kAcce)) out.push_back(child->gameObject());
    for (engine::Transform* hung : child->children())
      if (hung->gameObject()->CompareTag(kAcce)) out.push_back(hung->gameObject());
  }
  return out;
}

int KisekaeStart::LayerCount(const std::string& layer) const {
  int n = 0;
  for (engine::GameObject* g : Worn()) {
    int o = OrderOf(*g);
    if (layer == kFront ? o > 0 : o < 0) ++n;
  }
  return n;
}

void KisekaeStart::Attach_Collider() {
  if (!scene_rules::Require(Kyara, "dress-up", "no fairy to give hit shapes")) return;
  for (engine::Transform* child : Kyara->transform().children()) {
    engine::GameObject* part = child->gameObject();
    if (part->GetComponent<engine::SpriteRenderer>()) AddHitShape(*part, part->CompareTag(kAcce));
    for (engine::Transform* hung : child->children())
      AddHitShape(*hung->gameObject(), true);
  }
}

void KisekaeStart::Change_Layer(const std::string& layer) {
  acce_layer = layer;
  menu_list::ColourTabs({kFront, kBack}, layer, kShownLayer);
  Display_Category();
}

void KisekaeStart::Change_Sort(const std::string& sort) {
  sort_s = sort;
  menu_list::ColourTabs({menu_list::kNewest, menu_list::kCatalogue}, sort, menu_list::kShownSort);
  Display_Category();
}

void KisekaeStart::Update_page(int) {
  Change_Sort(menu_list::kNewest);
}

void KisekaeStart::Display_Category() {
  item_list = Item_l.Acce_list();
  have_list = SaveData::GetList<int>(save_keys::acce_number, {});
  sintyaku_list = NewestIds(save_keys::sintyaku_acce);
  sort_list = menu_list::SortRows(item_list, sintyaku_list, sort_s);
  DrawPalette(item_list, sort_list, have_list, true, "accessories/", "", accessory_obj);
}

void KisekaeStart::ShowOkOnly(const std::string& text) {
  if (!scene_rules::Require(alert, "dress-up", "no alert panel for \"" + text + "\"")) return;
  alert->SetActive(true);
  if (engine::Transform* reset = alert->transform().Find("reset_a")) reset->gameObject()->SetActive(false);
  if (engine::Transform* ok = alert->transform().Find("okonly")) {
    ok->gameObject()->SetActive(true);
    menu_list::SetText(ok->gameObject(), text);
  }
}

void KisekaeStart::Put_On(engine::GameObject& row, int id, const engine::Prefab& accessory) {
  if (!Contentinn || !menu_list::SelectOrConfirm(row, Contentinn->transform())) return;
  if (static_cast<int>(Worn().size()) >= kMaxWorn) {
    ShowOkOnly(kLimit);
    return;
  }
  if (!scene_rules::Require(Kyara && accessory, "dress-up", "no fairy or accessory template to put on") ||
      !scene_rules::Require(KnownId(id), "dress-up",
                            "accessory id " + std::to_string(id) + " is not in acce_db"))
    return;
  CountUse(id, 1);
  Display_Category();
  engine::GameObject* obj = engine::Instantiate(accessory, {0, 0, 0}, {0, 0, 0});
  obj->transform().SetParent(&Kyara->transform(), true);
  obj->transform().SetLocalScale({1, 1, 1});
  obj->tag = kAcce;
  if (auto* sr = obj->GetComponent<engine::SpriteRenderer>())
    sr->sprite = engine::Resources::LoadSprite("accessories/" + item_list[id][kSpriteColumn]);
  SetOrder(*obj, Lowest() + LayerCount(acce_layer));
  AddHitShape(*obj, true);
  if (auto* tag = obj->GetComponent<ItemData>()) tag->id = id;
  Moving_o = obj;
}

engine::GameObject* KisekaeStart::Named(int order) const {
  const std::string name = PlacementRecord::ObjectName(order);
  for (engine::GameObject* g : Worn())
    if (g->name == name) return g;
  return nullptr;
}

void KisekaeStart::Swap(engine::GameObject& a, engine::GameObject& b) {
  const int oa = OrderOf(a), ob = OrderOf(b);
  SetOrder(a, ob);
  SetOrder(b, oa);
}

// The order buttons work in the layer of the tab. On an object of the other layer, or where the neighbour
// they need does not exist, they do nothing and the bubble stays open.
bool KisekaeStart::InTabLayer() const {
  if (!Move_o) return false;
  const int o = OrderOf(*Move_o);
  return acce_layer == kFront ? o > 0 : o < 0;
}

// A step swaps Move_o with the accessory of the order it goes to; forwards and to the top need a place above
// it in the layer, backwards one below; to the bottom always acts.
bool KisekaeStart::Reorder(Step step) {
  if (!InTabLayer()) return false;
  const int o = OrderOf(*Move_o), lowest = Lowest(), top = lowest + LayerCount(acce_layer);
  int to = lowest;
  switch (step) {
    case Step::Forwards:
      if (!(o + 1 < top)) return false;
      to = o + 1;
      break;
    case Step::Backwards:
      if (!(o > lowest)) return false;
      to = o - 1;
      break;
    case Step::Top:
      if (!(o + 1 < top)) return false;
      to = top - 1;
      break;
    case Step::Bottom:
      break;
  }
  engine::GameObject* n = Named(to);
  // The layer is contiguous in what the editor builds; a neighbour missing means a layer it did not build.
  if (!scene_rules::Require(n, "dress-up", "no accessory at order " + std::to_string(to) + " to swap with"))
    return false;
  if (n != Move_o) Swap(*Move_o, *n);
  return true;
}

void KisekaeStart::H_elase() {
  if (!scene_rules::Require(Move_o, "dress-up", "the bubble names no accessory to remove")) return;
  engine::GameObject* gone = Move_o;
  const int o = OrderOf(*gone);
  engine::Destroy(gone);
  CountUse(IdOf(*gone), -1);
  Display_Category();
  // The layer stays contiguous: the accessories above it in its layer step down.
  for (engine::GameObject* g : Worn()) {
    const int og = OrderOf(*g);
    if ((og > 0) == (o > 0) && og > o) SetOrder(*g, og - 1);
  }
  CloseBubble();
}

void KisekaeStart::Reset_Item() {
  FinishSteps();
  for (engine::GameObject* g : Worn()) {
    engine::Destroy(g);
    CountUse(IdOf(*g), -1);
  }
  // A bubble left open would name an accessory that is gone.
  CloseBubble();
  Display_Category();
  if (alert) alert->SetActive(false);
}

void KisekaeStart::Save_Accessory() {
  // What the player put on before pressing is worn before the dress is written.
  FinishSteps();
  if (!recordRead_) {
    engine::Log::Warning("dress-up: not saved, the fairy's record cannot be read");
    ShowOkOnly(scene_rules::kDataDamaged);
    return;
  }
  SaveData::Change change;
  count = 0;
  std::vector<std::string> parents, names;
  const int slot = SaveData::GetInt(save_keys::current_id, 0);
  auto write = [&](engine::GameObject& x) {
    const int id = IdOf(x);
    if (!KnownId(id)) return;  // never a record that the rebuild could not read back
    SaveData::SetList<float>(save_keys::accessory(slot, count), PlacementRecord::Write(x, false));
    names.push_back(item_list[id][kSpriteColumn]);
    parents.push_back(x.transform().parent()->gameObject()->name);
    ++count;
  };
  if (Kyara) {
    for (engine::Transform* child : Kyara->transform().children()) {
      if (child->gameObject()->CompareTag(kAcce)) write(*child->gameObject());
      for (engine::Transform* hung : child->children())
        if (hung->gameObject()->CompareTag(kAcce)) write(*hung->gameObject());
    }
  }
  std::swap(getCharacter.accessory_parent_list, parents);
  std::swap(getCharacter.accessory_name_list, names);
  SaveData::SetList<int>(save_keys::accessory_use_number, use_list);
  SaveData::SetClass(save_keys::fairy(slot), getCharacter);
  const bool saved = change.Commit();
  // Not written: the record keeps the worn accessories the file holds, and the fairy stays dressed for
  // another try.
  if (!saved) {
    getCharacter.accessory_parent_list = std::move(parents);
    getCharacter.accessory_name_list = std::move(names);
  }
  if (ui_item) ui_item->SetActive(true);
  menu_list::SetText("hyoujitext", "UIを非表示");
  ShowOkOnly(saved ? kSaved : scene_rules::kNotSaved);
}
