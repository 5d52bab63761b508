#pragma once

#include <vector>

#include "model/character.h"
#include "model/data_base.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_field.h"
#include "platform/engine/text.h"

// The title scene's controller: a new game, the import of a save file and a typed save folder.
class TitleStart : public engine::Behaviour {
 public:
  engine::GameObject* canv_a = nullptr;  // the import panel
  engine::GameObject* alert = nullptr;   // the "not a save file" panel, with the folder input
  engine::Text* text = nullptr;          // the typed player name
  Character getCharacter;
  DataBase Data_Base;
  std::vector<int> have_numberlist;

  void Start() override;

  // Button handlers.
  void Move_Tamago();
  void LoadPath_Display();
  void Set_Path();

 private:
  engine::Coroutine ImportSequence();
  bool asking_ = false;  // the file browser is open: a second press opens no second one
};

// The same new game, with freshly made ownership lists.
class MoveTamagoScene : public engine::Behaviour {
 public:
  engine::Text* text = nullptr;
  engine::GameObject* alert = nullptr;  // the title's alert panel, where a new game not saved is told
  DataBase Data_Base;
  std::vector<int> have_numberlist;

  void Move_Tamago();
};

// Copies an input field's text into a label.
class input_text : public engine::Behaviour {
 public:
  engine::GameObject* inputField_o = nullptr;  // scene data
  engine::GameObject* text_o = nullptr;        // scene data
  engine::InputField* inputField = nullptr;
  engine::Text* text = nullptr;

  void Start() override;
  void InputText();
};
