#pragma once

// Tap handler on every row of the item bag. The first accepted tap on an item shows its name and
// description (for food also its six gains) and lights the row; a second tap on the lit row opens the
// sale panel: with the question and the quantity for food, with the cannot-sell note for the rest.

#include <string>
#include <vector>

#include "model/data_base.h"
#include "platform/engine/scene.h"
#include "scenekit/menu_row.h"

class ItemStart;

class ItemSentaku : public MenuRow {
 public:
  engine::GameObject* Itemtitle = nullptr;    // "itemtitle"
  engine::GameObject* Itemsetumei = nullptr;  // "setumei"

  engine::Coroutine SentakuItem() override;

 protected:
  TapRule Rule() const override;
  void OnPressReleased() override;
  const engine::GameObject* OpenPanel() override;

 private:
  DataBase Item_l;
  TableRows item_list;
  int id = 0;
  std::string category;
  engine::Prefab obj;
  ItemStart* s_script = nullptr;
  std::vector<int> have_list;
  engine::GameObject* alert = nullptr;  // child "alert" of "Canvas2"
};
