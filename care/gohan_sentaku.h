#pragma once

// Tap handler on every row of the feeding list. The first accepted tap on a food shows its name,
// description and six gains and lights the row; a second tap on the lit row writes the hand-over keys and
// goes home, where the fairy eats it.

#include <string>
#include <vector>

#include "model/data_base.h"
#include "scenekit/menu_row.h"

class GohanStart;

class GohanSentaku : public MenuRow {
 public:
  engine::GameObject* Itemtitle = nullptr;    // "itemtitle"
  engine::GameObject* Itemsetumei = nullptr;  // "setumei"
  TableRows food_list;
  DataBase Gohan_l;

  engine::Coroutine SentakuItem() override;

 protected:
  TapRule Rule() const override;
  void OnPressReleased() override;

 private:
  GohanStart* scriptD = nullptr;
  int id = 0;
};
