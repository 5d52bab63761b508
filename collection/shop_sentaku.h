#pragma once

// Tap handler on every row of the shop list. The first accepted tap on a good shows its name,
// description and details (owned count, a food's gains, a wallpaper on the background, a colour liquid on
// the preview fairy) and lights the row; a second tap on the lit row opens the buy dialog, or a message
// when the wallet is short. An owned wallpaper is only ever selected.

#include <string>
#include <vector>

#include "model/data_base.h"
#include "scenekit/menu_row.h"

class ShopStart;

class ShopSentaku : public MenuRow {
 public:
  int id = 0;
  std::string category;
  TableRows item_list;
  std::vector<int> have_list;
  ShopStart* s_script = nullptr;
  engine::GameObject* alert = nullptr;  // "Canvas2/alert" and its children, looked up at every release
  engine::GameObject* Kounyu = nullptr;
  engine::GameObject* Tarinai = nullptr;
  engine::GameObject* Movie = nullptr;

  engine::Coroutine SentakuItem() override { return SentakuShopItem(); }
  engine::Coroutine SentakuShopItem();

 protected:
  TapRule Rule() const override;
  void OnPressReleased() override;
  const engine::GameObject* OpenPanel() override { return alert; }
};
