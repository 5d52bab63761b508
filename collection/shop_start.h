#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/data_base.h"
#include "model/moneys.h"
#include "platform/engine/audio.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace engine {
class Text;
}
namespace services {
class RewardedVideo;
struct Reward;
}  // namespace services

// One of the shop's five categories: its tab label, table, sprite folder and inventory keys (empty for the
// special goods, which act at once instead of going into the inventory).
struct ShopCategory {
  const char* label;
  TableRows (DataBase::*table)() const;
  const char* folder;
  const char* ownedKey;
  const char* newestKey;
};

// The shop: five lists of goods with their prices, the details of the selected good, the buy dialog, the
// special goods that act at once, and the daily rewarded video that grants a stone.
class ShopStart : public engine::Behaviour {
 public:
  static constexpr char kFood[] = "ごはん";
  static constexpr char kAccessories[] = "アクセサリー";
  static constexpr char kInteriors[] = "インテリア";
  static constexpr char kWallpapers[] = "かべがみ";
  static constexpr char kSpecial[] = "そのた";
  // The categories in tab order.
  static const std::vector<ShopCategory>& Categories();
  // The category of a tab label; throws std::invalid_argument for any other label.
  static const ShopCategory& Category(const std::string& label);

  int item_v = 1;  // quantity in the buy dialog, never below 1
  int buy_id = 0;  // the good in the buy dialog and its category
  std::string buy_category;
  TableRows item_list;             // table of the category shown
  std::vector<int> have_list;      // owned counts of the category shown, by item id
  std::vector<int> sintyaku_list;  // newest-first ids, as the last buy stored them
  std::string fo_name;             // sprite folder of the category shown
  Character getCharacter;          // the fairy being raised, as read when the scene started
  Moneys Money;
  DataBase Shop_l;
  engine::AudioSource* sound01 = nullptr;
  engine::GameObject* Contentinn = nullptr;

  // Scene data.
  engine::Prefab items;                       // the row template
  engine::GameObject* alert = nullptr;        // the panel of messages, the buy dialog and the video offer
  engine::GameObject* Tarinai = nullptr;      // its message child "tarinai"
  engine::Text* Value_t = nullptr;            // the quantity label of the buy dialog
  engine::GameObject* Kyara = nullptr;        // the preview fairy
  engine::GameObject* RewardAlert = nullptr;  // the video offer button
  std::string tarinai_message;                // shown when the wallet is short

  // Rewarded video.
  services::RewardedVideo* RewardAd = nullptr;
  std::string AdUnitID;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Button handlers.
  void Display_Category(const std::string& category);
  void Update_page(int pa_ge);
  void Move_value(int value);
  void Shop_tarinaibatu();
  void Shop_kounyu();
  void UpScroll();
  void DownScroll();
  void MoveScene(const std::string& scene);
  void Show_rewardAlert();
  void LoadStart();

  // The buy of a confirmed good: the sound, 600 ms, the payment and the good. A buy still waiting when the
  // scene ends is completed then, without its messages.
  engine::Coroutine Buy_Success(int id, std::string category, int quantity);

  // Shows "alert" with the message child "tarinai" saying text.
  void ShowMessage(const std::string& text);
  // Puts the preview fairy in view or out of it (its depth), keeping x and y.
  void ShowKyara(bool shown);
  // A save list of ints of the shop (owned counts, newest-first ids), or nothing when the stored text is
  // no list: the list is then left as stored and the reason logged once.
  std::optional<std::vector<int>> ReadList(const char* key);

  // Rewarded video.
  void requestRewardAd();
  void OnAdLoaded();
  void OnAdLoadFailed(const std::string& message);
  void OnAdStarted();
  void OnAdClosed();
  void OnAdRewarded(const services::Reward* reward);
  void OnAdLeavingApp();

 private:
  // A confirmed buy waiting for its completion.
  struct PendingBuy {
    int ticket;
    int id;
    std::string category;
    int quantity;
  };
  // What a completion did, for the scene to show.
  struct BuyOutcome {
    enum class Kind { Bought, Short, Damaged, NotSaved } kind = Kind::Bought;
    std::string said;     // the message of a special good that acts in the shop
    bool toHome = false;  // a special good the home scene takes over
  };
  // Pays for the buy and grants it, in one write of the save file.
  BuyOutcome CompleteBuy(const PendingBuy& buy);

  // Announces stones that the label does not show yet (a video reward).
  void WatchWallet();
  void ShowWallet();

  void LogOnce(const std::string& cause);

  engine::Text* coinLabel_ = nullptr;
  engine::Text* stoneLabel_ = nullptr;
  bool fairyRead_ = true;  // false when the fairy's record could not be read: it is then never written
  std::set<std::string> logged_;
  std::vector<PendingBuy> pending_;  // confirmed buys inside their wait, oldest first
  int lastTicket_ = 0;
};
