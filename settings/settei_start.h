#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/character.h"
#include "model/data_base.h"
#include "model/save_data.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/slider.h"
#include "platform/services/dialogs.h"

// The settings scene's controller: names, reminder switches and quiet hours, talk frequency, backup export
// and import, the review request, the contact form and the how-to pages. Which button calls which handler,
// and which panel it opens, is the scene layout's.
class SetteiStart : public engine::Behaviour {
 public:
  Character getCharacter;                   // the fairy being raised, read when the scene starts
  engine::GameObject* slider = nullptr;     // the reminder panel: saving with it open plans the reminders
  engine::GameObject* save_o = nullptr;     // shown once the import's file dialog closed
  engine::GameObject* s_setumei = nullptr;  // shows the how-to page (an Image or a SpriteRenderer)
  engine::GameObject* notice = nullptr;     // a line under the menu that says what did not work
  DataBase Data_Base;

  void Start() override;
  void Update() override;

  // Names.
  void Display_Mname();
  // The renames and the save button: true when the file took it; otherwise the notice says so and the
  // panel stays for another try.
  bool Set_Mname();
  void Display_Fname();
  bool Set_Fname();
  // Reminders and quiet hours.
  void Display_Push();
  void Display_PushTime();
  void Set_PushTime_st(int value);
  void Set_PushTime_end(int value);
  // Talk frequency.
  void Display_Serifu();
  bool Save();
  void MoveMainScene();

  // Backup export, the folder route and the import.
  void Display_Path();
  void SaveBackup();
  void SavePath_Display();
  void Set_Path();
  void Display_LoadPath();
  void LoadPath_Display();

  // Review, contact form, the ad network's opt-out page and the how-to pages.
  void RequestReview();
  void OnClick_ErrorReport();
  void OnClick_Adpolicy();
  void next_asobikata();
  void prev_asobikata();

 private:
  // Ends a player's change: true when the file took it, otherwise the notice says so.
  bool Written(SaveData::Change& change);
  // The save file did not take what the player asked for: the open panel says so.
  void TellNotSaved();
  engine::Coroutine SavePath_Choice();
  engine::Coroutine LoadPath_Choice();
  engine::Coroutine RequestReviewAndroid();
  void ShowPage(bool next);
  void PlanReminders();
  void OpenAddress(const std::string& url);
  void Tell(const std::string& line);
  // Reads the fairy being raised into getCharacter; false (a new record, one log line) when its record
  // cannot be read.
  bool ReadFairy();

  // The callback to hand a file dialog: it gives the answer to this scene while it runs, and drops it with a
  // log line once the scene has gone. The dialog counts as open until it answers, across visits.
  std::function<void(const services::FileDialogResult&)> DialogCallback(
      std::function<void(const services::FileDialogResult&)> give);
  // False (a press opens nothing) while a file dialog or the review flow of this visit, or a file dialog of
  // an earlier visit, is open.
  bool MayOpenDialog() const;

  bool fairyRead_ = true;  // a record that could not be read is never written over by a rename
  bool asking_ = false;    // a file dialog or the review flow is open: a second press opens none
  std::shared_ptr<const bool> here_ = std::make_shared<const bool>(true);  // lives as long as the scene
};

// Keeps a reminder switch and its key in step: category 0 "gohan_push", 1 "gokigen_push", 2 "tanken_push";
// any other category binds no key.
class PushSlider : public engine::Behaviour {
 public:
  engine::Slider* slider = nullptr;
  float level = 0;
  int category = 0;  // scene data

  void Start() override;
  void Update() override;
};

// Keeps the talk-frequency slider and "serifu_fre" in step.
class SerifuSlider : public engine::Behaviour {
 public:
  engine::Slider* slider = nullptr;
  float level = 0;

  void Start() override;
  void Update() override;
};
