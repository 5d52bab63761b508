#pragma once

// Controller of the dress-up editor "KisekaeScene" (on "startscript", beside a Set_Attach): the fairy being
// raised standing still with what it wears, the palette of accessories owned beyond what all fairies wear,
// two layers (in front of the body "うえ", behind it "した"), the edit bubble's order, mirror, lock and
// remove buttons, and the save of the worn accessories as placement records.

#include <string>
#include <vector>

#include "care/attach_editor.h"
#include "model/character.h"
#include "model/data_base.h"
#include "model/set_attach.h"
#include "platform/engine/scene.h"

namespace engine {
class GameObject;
}

class KisekaeStart : public AttachEditor {
 public:
  static constexpr char kFront[] = "うえ";
  static constexpr char kBack[] = "した";
  static constexpr int kMaxWorn = Set_Attach::kMostWorn;
  static constexpr char kLimit[] = "つけられるアクセサリは\n50個までです";
  static constexpr char kSaved[] = "保存しました！";

  engine::GameObject* Kyara = nullptr;
  Character getCharacter;
  std::vector<int> have_list;
  std::vector<int> sintyaku_list;
  TableRows item_list;
  TableRows sort_list;
  std::string acce_layer = kFront;
  int min_up_l = 22;
  int min_back_l = -98;
  int count = 0;

  // Scene data (the alert's children: "okonly" and "reset_a").
  engine::Prefab accessory_obj;  // accessory template

  void Start() override;
  void Update() override;

  // Hit shapes on the fairy: body parts (switched off) and the accessories hung on them.
  void Attach_Collider();
  void Change_Layer(const std::string& layer);
  void Change_Sort(const std::string& sort);
  void Update_page(int pa_ge);
  void Display_Category();
  void H_elase();
  void Reset_Item();
  void Save_Accessory();

  // The palette's selection step: selects the row, or puts a copy of accessory id on when it was selected
  // already.
  void Put_On(engine::GameObject& row, int id, const engine::Prefab& accessory);
  // The worn accessories: objects tagged "acce" among the children and grandchildren of kyara.
  std::vector<engine::GameObject*> Worn() const;
  // Number of worn accessories in the layer (front: order above 0, back: below 0).
  int LayerCount(const std::string& layer) const;

 protected:
  bool HangsOnBodyParts() const override { return true; }
  bool Reorder(Step step) override;

 private:
  int Lowest() const { return acce_layer == kFront ? min_up_l : min_back_l; }
  bool InTabLayer() const;
  engine::GameObject* Named(int order) const;
  void Swap(engine::GameObject& a, engine::GameObject& b);
  void ShowOkOnly(const std::string& text);
  void GiveBackUnreadable(std::vector<std::string> leftOut);
  bool KnownId(int id) const { return KnownItem(item_list, id); }

  DataBase Item_l;
  bool recordRead_ = true;  // the fairy's record was read when the scene started
};
