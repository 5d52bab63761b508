#pragma once

// The storage of raised fairies "HozonkoScene" (controller on "startscript"): one place per unit of
// capacity, each stored fairy standing in its place. The player stores the fairy being raised and starts
// a new egg, exchanges a stored fairy with the one being raised, or lets a stored fairy go for good after
// two questions. A tap on a stored fairy (HozonSentaku) selects it at once and shows its name, its days and a
// preview wearing its accessories 0.2 s later; a question always names the selection and its answer acts on
// it.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/data_base.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
}  // namespace engine

class HozonSentaku;

class HozonkoStart : public engine::Behaviour {
 public:
  // Working copy of "fairyid_list": the stored slots, in storage order, as the list was last drawn; a slot
  // listed twice, the slot being raised and free slots are left out.
  std::vector<int> fairyId_list;
  int hozonko_size = 0;                      // the capacity read when the list was last drawn
  int fairy_id = 0;                          // slot of the stored fairy selected last
  Character getCharacter;                    // the fairy being raised
  Character getCharacter2;                   // the stored fairy selected last
  engine::GameObject* Contentinn = nullptr;  // the list content, found when the scene starts

  // Scene data.
  engine::Prefab hozon_fairies;                 // one place of the list, with its fairy rig "kyara"
  engine::Prefab attach_obj;                    // one accessory of the preview
  engine::GameObject* fairy_info = nullptr;     // the information panel "保存フェアリー情報"
  engine::GameObject* alert_o = nullptr;        // the confirmation panel, message on its child "alert_text"
  engine::GameObject* alert_b_ok = nullptr;     // plain OK
  engine::GameObject* alert_b_ok_s = nullptr;   // store
  engine::GameObject* alert_b_ok_e = nullptr;   // exchange
  engine::GameObject* alert_b_ok_b = nullptr;   // first release answer
  engine::GameObject* alert_b_ok_bb = nullptr;  // second release answer
  engine::GameObject* alert_b_cancel_s = nullptr;  // cancel

  void Start() override;
  void Update() override;

  // Asks whether to store the fairy being raised, or says the storage is full.
  void Save_fairy();
  // Stores the fairy being raised and goes to the egg choice.
  void Add_fairy();
  // Asks whether to exchange the selected stored fairy with the one being raised.
  void Exchange_a();
  // The selected stored fairy becomes the one raised; the one raised takes its place in storage.
  void Exchange_fairy();
  // The first and the second release question.
  void ByeBye_a();
  void ByeBye_c_a();
  // Lets the selected stored fairy go: its slot is freed for the next egg.
  void ByeBye();
  // Back button: home, without saving.
  void Rev_MainScene();
  // Page button: the list is not paged, it is only drawn again.
  void Update_page(int page);
  // Draws one place per unit of capacity and each stored fairy in its place.
  void Display_HozonFairy();

  // A tap on place chose the stored fairy of slot, whose record is fairy: it is the selection from now on
  // (fairy_id, getCharacter2), and the place shows it on the information panel when its wait ends or when
  // a question comes first.
  void Select(HozonSentaku& place, int slot, const Character& fairy);
  // A tap on a place that has no fairy to choose: the panel hides and the selection stays.
  void SelectNothing();
  // Whether place still waits to show the selection.
  bool Showing(const HozonSentaku& place) const { return waiting_ == &place; }
  // Shows the selection now if a place still waits to show it.
  void Settle();
  // The place is about to be freed.
  void Forget(const HozonSentaku& place);

  // Logs a fault of the stored data once per scene visit.
  void LogOnce(const std::string& cause);

 private:
  // Opens the panel on a message with these buttons shown and the other four hidden.
  void Ask(const std::string& message, std::initializer_list<engine::GameObject*> shown);
  // The stored slots of "fairyid_list", repaired; nothing when the list cannot be read.
  std::optional<std::vector<int>> ReadStored();
  // Draws a stored fairy on its place; false when its record cannot be drawn.
  bool DrawFairy(engine::GameObject& row, int slot);
  // Reads the record of the fairy being raised into getCharacter.
  void ReadRaised();
  // Whether the fairy being raised can go into storage: its record was read, its slot is in use, and the
  // stored slots were read.
  bool RaisedMovable();
  // Whether the selected fairy can be exchanged or let go: stored, in use and not the one raised.
  bool SelectionStored();
  // The use counts with the selected fairy's accessories given back; nothing when a record cannot be used.
  std::optional<std::vector<int>> ReturnedUseCounts();
  // Makes the changes of set and writes the save file. When the file cannot be written, the store is put
  // back as it was, so that no later save carries the operation out unseen, the list is drawn again and
  // the player is told; false then.
  bool Commit(const std::function<void()>& set);
  // Tells the player that the stored data did not allow what was asked.
  void CannotComplete();

  engine::AudioSource* sound01 = nullptr;  // fetched at start, not played here
  engine::Animator* anim = nullptr;        // fetched at start, not used here
  std::set<std::string> logged_;
  bool raisedRead_ = false;          // getCharacter holds the record of the fairy being raised
  bool storedRead_ = false;          // fairyId_list holds what "fairyid_list" lists
  HozonSentaku* waiting_ = nullptr;  // the place that still waits to show the selection
};

// On a fairy rig of this scene: stands the fairy drawn with its feet on a floor line of the rig's parent,
// whatever its species' height.
class HozonStand : public engine::Behaviour {
 public:
  float floor = 0;  // local y of the feet in the rig's parent

  // Moves the rig up or down for the look of this record; species is the species table the fairy was
  // drawn with.
  void StandAs(const Character& fairy, const TableRows& species);

 private:
  static constexpr float kFeet = -4.5f;  // world y of the feet in the room
};
