#pragma once

#include <functional>
#include <string>

#include "model/data_base.h"
#include "model/save_data.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

// The boot scene's controller: prepares the save store for the current tables and opens the first scene.
class MoveStartScene : public engine::Behaviour {
 public:
  DataBase Data_Base;
  // Panel that says the save file could not be read (scene data); its label "message" gets the details.
  engine::GameObject* alert = nullptr;

  void Start() override;
  // The player read the unreadable-save message: the file is moved aside and the game starts afresh.
  void ConfirmUnreadableSave();
  // The panel's one button: what the message shown offers (start afresh, or quit).
  void OnAlertButton();

 private:
  // The save's checks, the lists and the route; or the panel that says why the game cannot go on.
  void Prepare();
  void ShowUnreadableSave(const SaveFileError& failure);
  // Shows the panel with its title, the message and one button.
  void ShowMessage(const std::string& title, const std::string& message, const std::string& buttonText,
                   std::function<void()> onClick);
  void Route();

  std::function<void()> alertAction;
};
