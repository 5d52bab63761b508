#pragma once

// Controller of the encyclopedia "ZukanScene" (on "startscript"): lists every species, numbered, with
// the name of those the player has raised and question marks for the rest. A tapped species that was met
// shows its name, how to get it, its description and a preview; a button shows the fairy being raised
// with its days, its six element stats and its love.

#include "model/character.h"
#include "model/data_base.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
}  // namespace engine

class ZukanStart : public engine::Behaviour {
 public:
  TableRows zukan_z_list;         // the species table, header row included
  std::vector<int> fairyId_list;  // "zukan_list": non-zero once a species was met
  Character getCharacter;         // the fairy being raised
  DataBase Zukan_l;
  engine::GameObject* Contentinn = nullptr;  // the list content

  // Scene data.
  engine::Prefab zukan_fairies;              // the row template
  engine::GameObject* fairy_info = nullptr;  // the information panel
  engine::GameObject* f_status = nullptr;    // the current fairy's stats
  engine::GameObject* f_kyara = nullptr;     // the preview rig "kyara"

  void Start() override;
  void Update() override;

  // Shows species id: its texts and preview when it was met, else hides the information panel.
  void Display_fairy(int id);
  // Shows the fairy being raised: its species, name, days, stats, love, look and accessories.
  void Display_now_fairy();
  // Draws one row per species under the content (the rows already there stay), then shows species 1.
  void Draw_list();
  // Back button: home, without saving.
  void MoveMain();

  // Each tap on a row and each press of the fairy button asks for a view; a row's view, shown 0.2 s after
  // its tap, is left out when a newer one was asked for meanwhile. Returns the new request's number.
  int AskForView() { return ++views_; }
  bool LatestView(int request) const { return request == views_; }

 private:
  // Empties the rig's parts for a new look; natural also resets their colour floats.
  void ResetRig(bool natural);
  // Stands the rig at a species row's y, then lifts it into the preview.
  void PlaceRig(int row);
  // True when species number n was met; an entry the list does not hold reads as not met.
  bool Met(int n) const;

  engine::AudioSource* sound01 = nullptr;  // fetched at start, not played here
  engine::Animator* anim = nullptr;        // fetched at start, not used here
  int views_ = 0;
};
