#pragma once

// Controller of the room editor "MoyougaeScene" (on "startscript"): the room of layout slot 0 with its
// wallpaper and up to 100 placed interiors, the palette of owned interiors and wallpapers, the edit bubble's
// order, mirror, lock and remove buttons, the save with its screenshot, and the ten favourite layouts.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "care/attach_editor.h"
#include "model/data_base.h"
#include "model/save_data.h"
#include "model/set_attach.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"

namespace engine {
class GameObject;
}

class MoyougaeStart : public AttachEditor {
 public:
  static constexpr char kInterior[] = "インテリア";
  static constexpr char kKabegami[] = "かべがみ";
  static constexpr int kMaxObjects = Set_Attach::kMostPlaced;
  static constexpr int kFavourites = 10;
  static constexpr int kLowestOrder = -150;  // sorting order of the first placed object
  static constexpr char kSaved[] = "保存しました！";
  static constexpr char kPictureNotSaved[] = "画像は保存できませんでした";
  static constexpr char kLimit[] = "インテリアの配置上限は\n100個までです";
  static constexpr char kLoaded[] = "データを読み込みました！";
  static constexpr char kNotSaved[] = "保存できませんでした";
  static constexpr char kNotLoaded[] = "データを読み込めませんでした";

  engine::GameObject* Inteior_h = nullptr;  // the room container "interiors"
  std::string kabegami;                     // wallpaper sprite name of the room as edited
  std::string category_s = kInterior;
  int count = 0;

  int fav_id = 0;         // the slot chosen on the favourites panel
  bool fav_read = false;  // the panel's mode: false saves into a slot, true loads one
  engine::GameObject* fav_w = nullptr;

  // Scene data (the alert's children: "okonly", "save", "read", "reset_a").
  engine::Prefab interior_obj;  // room object template
  engine::GameObject* hyouji = nullptr;

  void Start() override;
  void Update() override;

  void Display_Category(const std::string& category);
  void Change_Sort(const std::string& sort);
  void Update_page(int pa_ge);
  void H_elase();
  // Removes every placed object (the wallpaper stays, nothing is saved).
  void Reset_Item();
  // Saves the room as layout slot i_id (a negative i_id: the favourite slot fav_id), then the screenshot.
  void Save_Interior(int i_id);
  void Display_Fav();
  void Add_Fav();
  void Read_Fav();
  // Loads the favourite fav_id into the room (nothing is saved).
  void Attach_Fav();

  // The palette's selection step for an interior row: selects the row, or places a copy when it was
  // selected already.
  void Place(engine::GameObject& row, int id, const engine::Prefab& interior);
  // A wallpaper row, at its press: the room's wallpaper becomes the row's.
  void Choose_Kabegami(int id);
  // Names and sorting orders of the placed objects by their place among the children of "interiors".
  void Renumber();

  // The screenshot of slot i_id, after the controls were hidden.
  engine::Coroutine Save_Capture(int i_id, std::unique_ptr<SaveData::Change> change);

 protected:
  bool LockedTakesNoGestures() const override { return true; }
  bool KeepsBubbleOnScreen() const override { return true; }
  bool TapBlocked() const override;
  bool Reorder(Step step) override;

 private:
  std::vector<engine::GameObject*> Placed() const;
  void ShowAlertChild(const char* child, bool on);
  // Closes the open favourites panel, or opens it in the mode read with the prompt.
  void ToggleFav(bool read, const char* prompt);
  void ShowOkOnly(const std::string& text);
  void PrepareRoom();

  DataBase Item_l;
  TableRows item_list;
  TableRows interiors;  // "interior_db", for the names the save writes
  std::vector<int> have_list;
  std::vector<int> sintyaku_list;
  TableRows sort_list;
  std::string fo_name;
  // What a tile shows: the picture file of that change time, for the layout of that stamp.
  struct TileShown {
    std::filesystem::file_time_type changed;
    std::string stamp;
    bool operator==(const TileShown&) const = default;
  };
  // Per slot, what its tile shows, the tile's look without a picture, and the pictures reported unreadable.
  std::map<int, TileShown> shown_;
  std::map<int, engine::Color> blank_;
  std::set<std::string> reported_;
};
