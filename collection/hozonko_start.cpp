/*
 * Runs the screen on which raised fairies are stored, exchanged and released. Methods that ask a
 * question only fill the confirmation panel; the answer methods check for themselves that the
 * operation is possible and then change the save inside Commit. Display_HozonFairy reloads the
 * stored slots from the save and rebuilds the places, so it also realigns the working list after a
 * failed write. Select keeps the chosen fairy, and waiting_ the place that has yet to show it.
 * Start must find the list content before the first drawing, because without it storedRead_ stays
 * false and storing and exchanging are refused.
 */
#include "collection/hozonko_start.h"

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "collection/hozon_sentaku.h"
#include "model/data_base.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "model/words.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/list_geometry.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"
#include "scenekit/ui_kit.h"
#include "scenekit/world_layout.h"

namespace {

// A fairy's name as the questions show it.
std::string Shown(const Character& fairy) {
  return ui_kit::ShownName(fairy.name, ui_kit::kFairyNameLimit);
}

// The five care stamps of the fairy being raised; an exchange empties them so that every timer starts
// again when the home scene next starts.
constexpr const char* kStamps[] = {save_keys::care_time, save_keys::onaka_time, save_keys::gokigen_time,
                                   save_keys::evolution_time, save_keys::tanken_time};

// Shown when the save file could not be written: the store, exchange or release did not happen.
constexpr char kNotSaved[] = "セーブデータを書きこめないため\nできませんでした";

// A capacity beyond this draws no more places: the list has no upper bound in the game, but a damaged
// save must not build millions of places.
constexpr int kMostPlaces = 1000;

bool Contains(const std::vector<int>& list, int slot) {
  return std::find(list.begin(), list.end(), slot) != list.end();
}

bool InUse(int slot) {
  return !SaveData::GetString(save_keys::fairy_id(slot), "").empty();
}

int CurrentSlot() {
  return SaveData::GetInt(save_keys::current_id, 0);
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// For the log: slots 3 and 7 give "[3,7]", no slots give "[]".
std::string Listed(const std::vector<int>& slots) {
  std::string out = "[";
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(slots[i]);
  }
  return out + "]";
}

}  // namespace

// The distance from the rig's origin to the feet shrinks with the rig, so it is scaled by the
// local scale over the room's scale. With a species y of -4 and half the room's scale, the origin
// is 0.5 above the feet in the room and is placed at floor + 0.25 here. The scale must be set
// before this call; x and z are kept.
void HozonStand::StandAs(const Character& fairy, const TableRows& species) {
  const float y = fairy_rig::SpeciesY(species, fairy.now_species);
  const engine::Vector3 p = transform().localPosition();
  // The looks put the feet at kFeet when the rig stands at its species' y at the scale of the room.
  transform().SetLocalPosition(
      {p.x, floor + (y - kFeet) * transform().localScale().y / world_layout::kRigScale, p.z});
}

void HozonkoStart::Start() {
  Contentinn = engine::GameObject::Find("Contentinn");
  sound01 = GetComponent<engine::AudioSource>();
  anim = GetComponent<engine::Animator>();
  ReadRaised();
  Display_HozonFairy();
}

// The record is blanked first, so a failed read leaves no trace of the fairy raised before;
// raisedRead_ then makes RaisedMovable refuse. It has to run again whenever current_id changes, as
// after an exchange.
void HozonkoStart::ReadRaised() {
  const std::string key = save_keys::fairy(CurrentSlot());
  getCharacter = Character();
  raisedRead_ = scene_rules::Rebuild("storage: the fairy being raised " + key,
                                     [&] { getCharacter = SaveData::GetClass(key, Character()); });
}

void HozonkoStart::Update() {
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

// insert reports true just for a new text, so the same message with other numbers in it counts as
// another cause and is logged too.
void HozonkoStart::LogOnce(const std::string& cause) {
  if (logged_.insert(cause).second) engine::Log::Warning("storage: " + cause);
}

// An unreadable list gives nullopt, which callers must keep apart from an empty list, meaning that
// no fairy is stored.
std::optional<std::vector<int>> HozonkoStart::ReadStored() {
  std::vector<int> listed;
  if (!scene_rules::Rebuild("storage: the stored slots fairyid_list",
                            [&] { listed = SaveData::GetList<int>(save_keys::fairyid_list, {}); }))
    return std::nullopt;
  // Each fairy is stored once, and only while its slot is in use and it is not the one raised.
  const int current = CurrentSlot();
  // Order is kept and the first mention of a slot wins. A list of 4, 4, 2, 7 with 2 being raised
  // and 7 free becomes just 4, logged as 3 of 4 left out.
  std::vector<int> stored;
  std::set<int> seen;
  for (int slot : listed)
    if (seen.insert(slot).second && slot != current && InUse(slot)) stored.push_back(slot);
  if (stored.size() != listed.size()) {
    LogOnce("fairyid_list left out " + std::to_string(listed.size() - stored.size()) + " of " +
            std::to_string(listed.size()) + " slots (listed twice, free or the one raised); stored " +
            Listed(stored));
  }
  return stored;
}

void HozonkoStart::Display_HozonFairy() {
  if (!Contentinn) {
    LogOnce("the scene has no list content \"Contentinn\"");
    return;
  }
  menu_list::ClearContent(Contentinn->transform());
  // The waiting place belongs to the rows just cleared, so the pointer must not outlive them.
  waiting_ = nullptr;
  std::optional<std::vector<int>> stored = ReadStored();
  // An unreadable list is drawn as empty places, but the flag stays false so that RaisedMovable
  // refuses to write that empty working list over the stored one.
  storedRead_ = stored.has_value();
  fairyId_list = stored.value_or(std::vector<int>{});
  hozonko_size = SaveData::GetInt(save_keys::hozonko_size, 0);
  if (hozonko_size > kMostPlaces) {
    LogOnce("capacity " + std::to_string(hozonko_size) + " is more than the list draws; drawing " +
            std::to_string(kMostPlaces) + " places");
  }
  // Only the drawing is capped: hozonko_size keeps the value read, and Save_fairy compares against
  // that. A negative capacity gives a negative count, and the loop below then draws nothing.
  const int places = std::min(hozonko_size, kMostPlaces);
  // Fairies beyond the last place are not drawn, but they stay in fairyId_list and so are written
  // back by the next store, exchange or release.
  if (static_cast<int>(fairyId_list.size()) > std::max(places, 0)) {
    LogOnce(std::to_string(fairyId_list.size()) + " stored fairies do not fit a capacity of " +
            std::to_string(hozonko_size));
  }
  for (int i = 0; i < places; ++i) {
    engine::GameObject* row = engine::Instantiate(hozon_fairies);
    row->transform().SetPosition({list_geometry::kStackX, list_geometry::RowY(0), 0});
    row->transform().SetParent(&Contentinn->transform(), true);
    row->name = "items (" + std::to_string(i) + ")";
    row->transform().SetLocalScale({1, 1, 1});
    auto* tag = row->GetComponent<ItemData>();
    // A place carries the slot of the fairy drawn there; an empty place, or one whose fairy cannot be
    // drawn, carries none and takes no tap.
    if (tag) tag->id = -1;
    // The slot is put on the tag only after the drawing succeeded. With three places and one
    // stored fairy, places 1 and 2 keep -1, and so does place 0 if its record is damaged.
    if (i < static_cast<int>(fairyId_list.size()) && DrawFairy(*row, fairyId_list[i]) && tag)
      tag->id = fairyId_list[i];
  }
}

bool HozonkoStart::DrawFairy(engine::GameObject& row, int slot) {
  engine::Transform* kyara = row.transform().Find("kyara");
  if (!kyara) {
    LogOnce("the list place has no fairy rig \"kyara\"");
    return false;
  }
  return scene_rules::Rebuild("storage: " + save_keys::fairy(slot) + " in " + row.name, [&] {
    auto* display = kyara->gameObject()->GetComponent<Set_c>();
    // Throwing inside Rebuild gives a rig without a display the same outcome as a damaged record:
    // this place stays without a fairy and the remaining places are still drawn.
    if (!display) throw std::runtime_error("the fairy rig of the list has no fairy display");
    display->Set_Character(slot);
    if (auto* animator = kyara->gameObject()->GetComponent<engine::Animator>())
      animator->SetBool("non_animation", true);
    // StandAs reads the record and the species table held by the display, so it must come after
    // Set_Character. A rig without a HozonStand keeps its height.
    if (auto* stand = kyara->gameObject()->GetComponent<HozonStand>())
      stand->StandAs(display->getCharacter, display->fairy_db);
  });
}

// All six buttons are set on each call, shown or hidden, so an answer left over from an earlier
// question cannot stay on the panel and start the wrong operation. Buttons are matched by pointer,
// and a null one is skipped by Show.
void HozonkoStart::Ask(const std::string& message, std::initializer_list<engine::GameObject*> shown) {
  Show(alert_o, true);
  for (engine::GameObject* button :
       {alert_b_ok, alert_b_ok_s, alert_b_ok_e, alert_b_ok_b, alert_b_ok_bb, alert_b_cancel_s})
    Show(button, std::find(shown.begin(), shown.end(), button) != shown.end());
  if (alert_o)
    if (engine::Transform* text = alert_o->transform().Find("alert_text"))
      menu_list::SetText(text->gameObject(), message);
}

void HozonkoStart::CannotComplete() {
  Ask(scene_rules::kDataDamaged, {alert_b_ok});
}

bool HozonkoStart::RaisedMovable() {
  const int current = CurrentSlot();
  // The slot must be in use because ReadStored leaves free slots out: a fairy stored under such a
  // slot would vanish from the list at the next drawing.
  if (!raisedRead_ || !storedRead_ || !InUse(current)) {
    LogOnce("the fairy being raised in slot " + std::to_string(current) +
            " cannot go into storage: its record, its slot or the stored slots cannot be used");
    return false;
  }
  return true;
}

// There is room while the stored count is below the capacity: with a capacity of 5, four stored
// fairies lead to the question and five to the message that storage is full. Add_fairy relies on
// this comparison and does not repeat it.
void HozonkoStart::Save_fairy() {
  if (!RaisedMovable()) {
    CannotComplete();
  } else if (static_cast<int>(fairyId_list.size()) < hozonko_size) {
    Ask(Shown(getCharacter) + "をここに移して\n新しいフェアリーを育てます。\nよろしいですか？",
        {alert_b_ok_s, alert_b_cancel_s});
  } else {
    Ask("保存庫がいっぱいです。\nフェアリーを巣立たせるか\nショップで拡張してください", {alert_b_ok});
  }
}

void HozonkoStart::Add_fairy() {
  if (!RaisedMovable()) {
    CannotComplete();
    return;
  }
  const bool saved = Commit([this] {
    fairyId_list.push_back(CurrentSlot());
    SaveData::SetList(save_keys::fairyid_list, fairyId_list);
    SaveData::SetInt(save_keys::start, 2);
  });
  // The scene is left without drawing the list again. current_id still names the slot just stored,
  // so ReadStored would leave it out as the one being raised.
  if (saved) engine::SceneManager::LoadScene(scene_names::kTamagoScene);
}

// fairy_id keeps its value after an exchange or a release, so an old selection can reach the
// answer methods. Passing this check also guarantees that their searches for fairy_id in
// fairyId_list find an entry.
bool HozonkoStart::SelectionStored() {
  const int current = CurrentSlot();
  if (!Contains(fairyId_list, fairy_id) || fairy_id == current || !InUse(fairy_id)) {
    LogOnce("the selected slot " + std::to_string(fairy_id) + " is not a stored fairy");
    return false;
  }
  return true;
}

// The record is copied, so the questions can name the fairy whatever happens to the place. A new
// selection takes over waiting_, and Showing turns false for the place that waited before.
void HozonkoStart::Select(HozonSentaku& place, int slot, const Character& fairy) {
  fairy_id = slot;
  getCharacter2 = fairy;
  waiting_ = &place;
}

void HozonkoStart::SelectNothing() {
  // Showing now returns false for the place that was waiting, and Settle has nothing left to show.
  waiting_ = nullptr;
  Show(fairy_info, false);
}

// The pointer is cleared before the call, so one selection is shown at most once from here, even
// if ShowSelection calls back into this class.
void HozonkoStart::Settle() {
  if (HozonSentaku* place = std::exchange(waiting_, nullptr)) place->ShowSelection();
}

// The comparison keeps the selection of another place alive when a place that is no longer waiting
// goes away.
void HozonkoStart::Forget(const HozonSentaku& place) {
  if (waiting_ == &place) waiting_ = nullptr;
}

// Settling first makes the information panel show the same fairy that the question is about to
// name.
void HozonkoStart::Exchange_a() {
  Settle();
  if (!RaisedMovable()) {
    CannotComplete();
    return;
  }
  Ask(Shown(getCharacter2) + "と\n" + Shown(getCharacter) + "を\n交換します。\nよろしいですか？",
      {alert_b_ok_e, alert_b_cancel_s});
}

void HozonkoStart::Exchange_fairy() {
  if (!SelectionStored() || !RaisedMovable()) {
    CannotComplete();
    return;
  }
  const bool saved = Commit([this] {
    // The old slot must be read before current_id is overwritten. With 2 being raised, 5 and 8
    // stored and 8 selected, the list becomes 5, 2 and current_id becomes 8, so the order in
    // storage is kept.
    const int current = CurrentSlot();
    for (const char* stamp : kStamps)
      SaveData::SetString(stamp, "");
    *std::find(fairyId_list.begin(), fairyId_list.end(), fairy_id) = current;
    SaveData::SetInt(save_keys::current_id, fairy_id);
    SaveData::SetList(save_keys::fairyid_list, fairyId_list);
  });
  if (!saved) return;

  // Both calls depend on the new current_id: the first reads the fairy now being raised, the
  // second leaves its slot out of the list.
  ReadRaised();
  Display_HozonFairy();
  Show(fairy_info, false);
  Show(alert_o, false);
}

// The fairy being raised is not touched by a release, so RaisedMovable is not asked; the selection
// itself is checked in ByeBye.
void HozonkoStart::ByeBye_a() {
  Settle();
  Ask(Shown(getCharacter2) + "を\n巣立たせます\nよろしいですか？", {alert_b_ok_b, alert_b_cancel_s});
}

// Builds on the panel ByeBye_a opened: it swaps the OK button and the text and leaves the cancel
// button as it is, and it does not open the panel itself.
void HozonkoStart::ByeBye_c_a() {
  Show(alert_b_ok_b, false);
  Show(alert_b_ok_bb, true);
  if (alert_o)
    if (engine::Transform* text = alert_o->transform().Find("alert_text"))
      menu_list::SetText(text->gameObject(), "巣立たせると" + Shown(getCharacter2) +
                                                 "とは\nもう会えません\n本当によろしいですか？");
}

// Works on a local copy of the counts, so a bad record halfway through leaves the store as it was.
// The variable reading follows the key in use, so the log can name the one that failed.
std::optional<std::vector<int>> HozonkoStart::ReturnedUseCounts() {
  std::string reading = save_keys::accessory_use_number;
  try {
    std::vector<int> use = SaveData::GetList<int>(reading, {});
    for (size_t n = 0; n < getCharacter2.accessory_name_list.size(); ++n) {
      const std::string key = reading = save_keys::accessory(fairy_id, static_cast<int>(n));
      const PlacementRecord record(key, SaveData::GetList<float>(key, {}));
      const int id = record.Whole(6);
      if (id < 0 || static_cast<size_t>(id) >= use.size())
        throw std::out_of_range("placement record " + key + " names no accessory of the use counts");
      // Each worn piece gives back one use: two pieces of accessory 3 take a count of 2 down to 0.
      // A count already at 0 stays there, is logged and does not stop the release.
      int& count = use[static_cast<size_t>(id)];
      if (count > 0) {
        --count;
      } else {
        LogOnce("the use count of accessory " + std::to_string(id) + " is already 0");
      }
    }
    return use;
  } catch (const std::exception& e) {
    LogOnce("cannot give back the accessories of " + save_keys::fairy(fairy_id) + " at " + reading + ": " +
            e.what());
    return std::nullopt;
  }
}

void HozonkoStart::ByeBye() {
  if (!SelectionStored()) {
    CannotComplete();
    return;
  }
  // The worn accessories go back to the dress-up palette; nothing is stored unless every record was read.
  std::optional<std::vector<int>> use = ReturnedUseCounts();
  if (!use) {
    CannotComplete();
    return;
  }
  // The list, the use counts, the slot and its records change in one Commit, so a failed write
  // cannot return the accessories while the fairy is still stored. InUse looks at the fairy_id
  // entry, so that entry is the one that frees the slot.
  const bool saved = Commit([this, &use] {
    fairyId_list.erase(std::find(fairyId_list.begin(), fairyId_list.end(), fairy_id));
    SaveData::SetList(save_keys::accessory_use_number, *use);
    SaveData::SetString(save_keys::fairy_id(fairy_id), "");
    SaveData::SetClass(save_keys::fairy(fairy_id), Character());
    SaveData::SetClass(save_keys::Words_of(fairy_id), Words());
    SaveData::SetList(save_keys::fairyid_list, fairyId_list);
  });
  if (!saved) return;

  Display_HozonFairy();
  Show(fairy_info, false);
  // The panel stays on the farewell until the player closes it.
  Ask(Shown(getCharacter2) + "を\n巣立たせました", {alert_b_ok});
}

// The Change has to exist before set runs so that it covers those writes. On failure the redraw
// reads the list again, which drops what set did to fairyId_list, and the message replaces the
// question still on the panel.
bool HozonkoStart::Commit(const std::function<void()>& set) {
  SaveData::Change change;
  set();
  if (change.Commit()) return true;
  Display_HozonFairy();
  Ask(kNotSaved, {alert_b_ok});
  return false;
}

void HozonkoStart::Rev_MainScene() {
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void HozonkoStart::Update_page(int) {
  Display_HozonFairy();
}
