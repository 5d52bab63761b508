#pragma once

#include <vector>

#include "model/data_base.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

// The boot scene's controller: prepares the save store for the current tables and opens the first scene.
class MoveStartScene : public engine::Behaviour {
 public:
  DataBase Data_Base;
  std::vector<int> have_numberlist;
  // Panel that says the save file could not be read (scene data); its label "message" gets the details.
  engine::GameObject* alert = nullptr;

  void Start() override;
  // The player read the unreadable-save message: the file is moved aside and the game starts afresh.
  void ConfirmUnreadableSave();

 private:
  void ExtendLists();
  void Route();
};
