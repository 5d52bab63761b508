/*
 * Runs the shop scene: it builds the rows of the chosen category, adjusts the quantity in the buy
 * dialog, takes purchases and pays out the stone of a rewarded video. A confirmed purchase passes
 * the special goods' checks in Shop_kounyu, waits in pending_ while Buy_Success plays its sound,
 * and is then paid and granted by CompleteBuy before the list is rebuilt. OnDestroy completes
 * whatever is still waiting. A video reward changes only the saved count and the wallet; Update
 * notices that the stone label is out of date and announces it. Start must fill that label before
 * the first Update.
 */
#include "collection/shop_start.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "collection/shop_config.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/image.h"
#include "platform/engine/log.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/text.h"
#include "platform/services/services.h"
#include "scenekit/list_geometry.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"

namespace {

// Depth of the preview fairy while hidden (behind the camera) and while shown.
constexpr float kHiddenDepth = -15000;
constexpr float kShownDepth = 0;

// Table columns.
constexpr int kSprite = 2;
// Sellable guarantees that these columns exist and that price and currency are numbers before a
// row is listed, so the list code can read them directly.
constexpr int kPrice = 4;
constexpr int kCurrency = 5;

// The special goods, by item id.
constexpr int kStorage = 1;
constexpr int kAccelerator = 2;
constexpr int kStopper = 3;
constexpr int kMegaphone = 4;
constexpr int kCoinExchange = 12;
constexpr int kExchangedCoins = 10000;

constexpr char kNotNow[] = "今は使えません";
constexpr char kFinalStage[] = "最終段階のフェアリーには\n使えません";
constexpr char kAlreadyUsed[] = "すでに使っています";
constexpr char kExchanged[] = "交換できました！";
constexpr char kStoneGot[] = "獲得したよ！";
constexpr char kVideoOffer[] = "動画を見て精晶石を一つ\n受け取りますか？";

// A damaged table of hundreds of thousands of rows must not build a row for each: the list shows its first
// places (a table of the game holds a few dozen goods).
constexpr int kMostPlaces = 1000;

// The detail labels that every rebuild clears, besides the food gains.
constexpr const char* kDetailLabels[] = {"setumei", "itemtitle", "syojisuu"};

// A missing parent or child is skipped without error, so a row template or dialog lacking the
// label still works.
void SetChildText(engine::GameObject* parent, std::string_view path, const std::string& text) {
  if (!parent) return;
  if (engine::Transform* child = parent->transform().Find(path))
    menu_list::SetText(child->gameObject(), text);
}

engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
  if (!parent) return nullptr;
  engine::Transform* child = parent->transform().Find(path);
  return child ? child->gameObject() : nullptr;
}

// A good is paid in stones when its currency column reads 1, in coins otherwise.
bool PaidInStones(const std::vector<std::string>& row) {
  return DataBase::Int(row.at(kCurrency)) == 1;
}

// The last column a good's row must hold: the food's gains, else its currency.
constexpr std::size_t kLastFoodGain = 15;

// True when a row of the category's table can be listed and bought: its id names this very row, its price
// is a number of at least 0 (a price below that would pay the buyer) and its currency a number. A damaged
// table's other rows are listed all the same.
bool Sellable(const TableRows& table, const std::vector<std::string>& row, bool food) {
  // Checked before any indexing: a food needs 16 columns because its gains run to column 15, while
  // other goods need 6.
  if (row.size() <= (food ? kLastFoodGain : static_cast<std::size_t>(kCurrency))) return false;
  try {
    const int id = DataBase::Int(row[0]);
    const int price = DataBase::Int(row[kPrice]);
    // Parsed only so that text which is no number throws and is rejected; the value is not used
    // here.
    DataBase::Int(row[kCurrency]);
    // The purchase later looks the good up as table.at(id), so a row whose id leads to another row
    // would sell a different good. If a row at index 7 carries id 3, it is compared with table[3]
    // and left out unless the two are identical. The range test has to come before table[id].
    return id >= 0 && static_cast<std::size_t>(id) < table.size() && table[id] == row && price >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Rewarded videos a day allows.
constexpr int kVideosADay = 3;

// The videos rewarded today, held to 0..kVideosADay: a count from an edited save neither offers more
// videos than a day allows nor wraps round at the int's end.
int VideosToday() {
  return std::clamp(SaveData::GetInt(save_keys::rewardmovie_count, 0), 0, kVideosADay);
}

// a + b held within the int's range: a count or a balance from an edited save never wraps round.
int Plus(int a, long long b) {
  // The sum is formed in 64 bits and clamped afterwards, so with a 32-bit int 2147483647 + 1 stays
  // 2147483647. b is 64 bits wide because a purchase total can exceed an int.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

const std::vector<ShopCategory>& ShopStart::Categories() {
  // Built once, on the first call, so references handed out by Category stay valid. The special
  // goods have empty keys rather than null ones, because callers test the first character of the
  // key.
  static const std::vector<ShopCategory> categories = {
      {kFood, &DataBase::Gohan_list, "gohan/", save_keys::gohan_number, save_keys::sintyaku_gohan},
      {kAccessories, &DataBase::Acce_list, "accessories/", save_keys::acce_number, save_keys::sintyaku_acce},
      {kInteriors, &DataBase::Interior_list, "interior/", save_keys::interior_number,
       save_keys::sintyaku_interior},
      {kWallpapers, &DataBase::Kabegami_list, "kabegami/", save_keys::kabegami_number,
       save_keys::sintyaku_kabegami},
      {kSpecial, &DataBase::Sonota_list, "sonota/", "", ""},
  };
  return categories;
}

const ShopCategory& ShopStart::Category(const std::string& label) {
  for (const ShopCategory& c : Categories())
    if (label == c.label) return c;
  throw std::invalid_argument("no shop category \"" + label + "\"");
}

void ShopStart::Start() {
  const int slot = SaveData::GetInt(save_keys::current_id, 0);
  // Set to a blank record first, so a failed read leaves no values of an earlier fairy. fairyRead_
  // keeps the result, and both the growth checks and the write in CompleteBuy depend on it.
  getCharacter = Character{};
  fairyRead_ = scene_rules::Rebuild("shop: the fairy being raised " + save_keys::fairy(slot), [&] {
    getCharacter = SaveData::GetClass<Character>(save_keys::fairy(slot), Character{});
  });
  if (Kyara) {
    if (auto* display = Kyara->GetComponent<Set_c>())
      scene_rules::Rebuild("shop: the fairy's look", [&] { display->Set_Character(slot); });
    if (auto* attach = Kyara->GetComponent<Set_Attach>())
      scene_rules::Rebuild("shop: the worn accessories", [&] { attach->Set_Accessory(slot); });
    ShowKyara(false);
  }
  requestRewardAd();
  if (RewardAlert && VideosToday() < kVideosADay) RewardAlert->SetActive(true);
  sound01 = GetComponent<engine::AudioSource>();
  Contentinn = engine::GameObject::Find("Contentinn");
  if (engine::GameObject* coin = engine::GameObject::Find("coin_w/coin"))
    coinLabel_ = coin->GetComponent<engine::Text>();
  if (engine::GameObject* stones = engine::GameObject::Find("seisyouseki")) {
    stoneLabel_ = stones->GetComponent<engine::Text>();
  }
  // Has to run before the first Update: WatchWallet takes any difference between the stone label
  // and the wallet for a reward and would announce one on entering the shop.
  ShowWallet();
  Display_Category(kFood);
}

void ShopStart::Update() {
  // Polled every frame because the reward callback changes the wallet without touching the screen.
  WatchWallet();
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void ShopStart::OnDestroy() {
  // The handlers capture this, and the video object belongs to the services, not to this scene.
  // Left in place, a late callback would reach a destroyed object.
  if (RewardAd) RewardAd->SetHandlers({});
  // The player heard the buy and left inside its wait: the good is bought all the same. A special good for
  // the home scene waits in the store for its next start.
  for (const PendingBuy& buy : std::exchange(pending_, {})) {
    // Each buy runs in its own Guard. A buy that is not made is only logged, since the scene that
    // would show the message is ending.
    engine::Guard("shop: a buy completed as the scene ends", [&] {
      const BuyOutcome outcome = CompleteBuy(buy);
      if (outcome.kind != BuyOutcome::Kind::Bought)
        engine::Log::Warning("shop: a buy completed as the scene ended was not made: " +
                             std::string(outcome.kind == BuyOutcome::Kind::Short ? "the wallet is short"
                                         : outcome.kind == BuyOutcome::Kind::Damaged
                                             ? "a list is damaged"
                                             : "the file was not written"));
    });
  }
}

void ShopStart::ShowWallet() {
  if (coinLabel_) coinLabel_->text = std::to_string(Money.Coin());
  // Also brings the label level with the wallet for WatchWallet; without this, a purchase paid in
  // stones would be announced as a reward on the next Update.
  if (stoneLabel_) stoneLabel_->text = std::to_string(Money.Seisyouseki());
}

void ShopStart::LogOnce(const std::string& cause) {
  // insert reports true only for a text not seen before. The list is rebuilt after every completed
  // buy, so the same damaged row would otherwise be logged each time.
  if (logged_.insert(cause).second) engine::Log::Warning("shop: " + cause);
}

std::optional<std::vector<int>> ShopStart::ReadList(const char* key) {
  try {
    return SaveData::GetList<int>(key, {});
  } catch (const std::exception& e) {
    LogOnce(std::string(key) + " is no list of counts (" + e.what() + "); it is kept as stored");
  }
  // Nothing is different from an empty list: the display treats both as owning nothing, but
  // CompleteBuy refuses the sale on nothing, so that the unreadable list is not overwritten.
  return std::nullopt;
}

void ShopStart::ShowKyara(bool shown) {
  if (!scene_rules::Require(Kyara, "shop", "no fairy \"kyara\" to show beside an accessory")) return;
  engine::Vector3 p = Kyara->transform().position();
  Kyara->transform().SetPosition({p.x, p.y, shown ? kShownDepth : kHiddenDepth});
}

// The panel's other children keep their state; Shop_kounyu has already put the buy dialog away
// when it shows a refusal here.
void ShopStart::ShowMessage(const std::string& text) {
  if (alert) alert->SetActive(true);
  if (!Tarinai) return;
  Tarinai->SetActive(true);
  if (auto* label = Tarinai->GetComponentInChildren<engine::Text>(true)) label->text = text;
}

// Rebuilds the whole list from the table and the save, so it also serves as the refresh after a
// purchase. It clears the details and sets the quantity back to 1, which is why Buy_Success
// restores the quantity of a dialog that is still open.
void ShopStart::Display_Category(const std::string& category) {
  item_v = 1;
  std::vector<std::string_view> tabs;
  for (const ShopCategory& c : Categories())
    tabs.push_back(c.label);
  menu_list::ColourTabs(tabs, "", menu_list::kTab);
  for (const char* path : kDetailLabels)
    menu_list::SetText(path, "");
  for (const menu_list::FoodGain& gain : menu_list::kFoodGains)
    menu_list::SetText(gain.path, "");
  if (!Contentinn) Contentinn = &engine::GameObject::FindOrThrow("Contentinn");
  menu_list::ClearContent(Contentinn->transform());

  // Throws for an unknown label; by then the old rows and details are already cleared.
  const ShopCategory& kind = Category(category);
  item_list = (Shop_l.*kind.table)();
  fo_name = kind.folder;
  // An owned list that cannot be read shows nothing owned; its goods are still listed.
  if (*kind.ownedKey) have_list = ReadList(kind.ownedKey).value_or(std::vector<int>{});

  const std::vector<int> owned = category == kWallpapers ? have_list : std::vector<int>{};
  // In the sorted result the index is the place in the list: index 0 is not a place, and a place
  // without a good is an empty row.
  const TableRows ordered = menu_list::SortRows(item_list, {}, menu_list::kCatalogue);
  // One more than the limit because index 0 is not listed. With 1201 entries, places is 1001, k
  // runs from 1 to 1000 and the log speaks of 1200 places.
  const int places = std::min(static_cast<int>(ordered.size()), kMostPlaces + 1);
  if (places < static_cast<int>(ordered.size())) {
    LogOnce(std::string(kind.label) + " has " + std::to_string(ordered.size() - 1) +
            " places; the list shows the first " + std::to_string(kMostPlaces));
  }
  for (int k = 1; k < places; ++k) {
    const std::vector<std::string>& row = ordered[k];
    if (row.empty()) continue;  // no good carries this place
    // Checked against item_list, not ordered, because the id is an index into the unsorted table.
    if (!Sellable(item_list, row, category == kFood)) {
      LogOnce(std::string(kind.label) + " place " + std::to_string(k) +
              ": the table row cannot be read (an id that is not its row, a price that is no number or below "
              "0, or a currency that is no number); it is left out");
      continue;
    }
    menu_list::RowContent content;
    content.number = k;
    // The height follows the place k, not the number of rows made, so a row left out above leaves
    // a gap and the others keep their positions.
    content.worldPosition = {list_geometry::kRowX, list_geometry::RowY(k), 0};
    content.sprite = fo_name + row.at(kSprite);
    content.id = DataBase::Int(row.at(0));
    content.category = category;
    content.object = &items;
    engine::GameObject* made = menu_list::MakeRow(items, Contentinn->transform(), content);
    SetChildText(made, "money", row.at(kPrice));
    // Marks an owned wallpaper. ShopSentaku reads whether this mark is active to keep a second tap
    // from opening the buy dialog.
    if (engine::GameObject* sumi = Child(made, "sumi"))
      sumi->SetActive(category == kWallpapers && menu_list::OwnedCount(owned, content.id) >= 1);
    if (engine::GameObject* icon = Child(made, "m_icon")) {
      if (auto* image = icon->GetComponent<engine::Image>())
        image->sprite = engine::Resources::LoadSprite(PaidInStones(row) ? "icons/seisyouseki" : "icons/coin");
    }
    // Done inside the loop, so a category that lists no good never gets the colour of the shown
    // tab.
    if (engine::GameObject* tab = engine::GameObject::Find(category)) {
      if (auto* image = tab->GetComponent<engine::Image>()) image->color = menu_list::kShownCategory;
    }
  }
}

// The page number is ignored: this always shows the food list.
void ShopStart::Update_page(int) {
  Display_Category(kFood);
}

void ShopStart::Move_value(int value) {
  if (static_cast<long long>(item_v) + menu_list::OwnedCount(have_list, buy_id) < 999)
    item_v = Plus(item_v, value);
  // The dialog's good, from its own table (the list behind may show another category by now).
  const TableRows table = (Shop_l.*Category(buy_category).table)();
  const std::vector<std::string>& row = table.at(buy_id);
  const int wallet = PaidInStones(row) ? Money.Seisyouseki() : Money.Coin();
  const int price = DataBase::Int(row.at(kPrice));
  // Lowers the quantity to what the wallet can pay: 1000 coins at a price of 300 with quantity 4
  // would need 1200, so it becomes 1000 / 300 = 3. The product is taken in 64 bits so that it
  // cannot overflow, and the test for a price above 0 keeps a free good from dividing by zero.
  if (price > 0 && static_cast<long long>(wallet) < static_cast<long long>(price) * item_v)
    item_v = wallet / price;
  // Holds the lower end after a negative step, and also when the wallet cannot pay for one: 200 /
  // 300 gives 0, which becomes 1. CompleteBuy then answers that the wallet is short.
  item_v = std::max(item_v, 1);
  SetChildText(Child(alert, "kounyuu"), "coin", std::to_string(static_cast<long long>(price) * item_v));
  if (Value_t) Value_t->text = std::to_string(item_v) + "こ";
}

void ShopStart::Shop_tarinaibatu() {
  if (alert) {
    alert->SetActive(false);
    if (Tarinai) Tarinai->SetActive(false);
    if (engine::GameObject* dialog = Child(alert, "kounyuu")) dialog->SetActive(false);
  }
  // The next dialog starts with the label "1こ", so the quantity has to match it.
  item_v = 1;
}

void ShopStart::Shop_kounyu() {
  if (alert) {
    alert->SetActive(false);
    if (engine::GameObject* dialog = Child(alert, "kounyuu")) dialog->SetActive(false);
  }
  // Copied now, because a tap on another row during the wait of Buy_Success can change buy_id and
  // buy_category.
  const int id = buy_id;
  const std::string category = buy_category;
  const int quantity = item_v;
  if (category == kSpecial) {
    const bool exploring = SaveData::GetInt(save_keys::tanken_flug, 0) == 1;
    const bool finalStage = getCharacter.fairy_growth > 2;
    const char* refusal = nullptr;
    // The order of these tests decides the message: with the flag at 1, an accelerator is refused
    // as unusable now, even for a fairy in its final stage. Storage, megaphone and coin exchange
    // are exempt from this first test.
    if (id != kStorage && id != kMegaphone && id != kCoinExchange && exploring) {
      refusal = kNotNow;
    } else if (id == kMegaphone && SaveData::GetInt(save_keys::tanken_flug, 0) == 0) {
      // The megaphone goes the other way from the rest: it is refused while the flag is 0.
      refusal = kNotNow;
    } else if ((id == kAccelerator || id == kStopper) && !fairyRead_) {
      refusal = scene_rules::kDataDamaged;  // its growth cannot be told
    } else if (id == kStopper) {
      // The final stage is tested before earlier use, so a fairy to which both apply gets the
      // final stage message. Growth counts as final from 3 on.
      if (finalStage)
        refusal = kFinalStage;
      else if (getCharacter.use_teisizai)
        refusal = kAlreadyUsed;
    } else if (id == kAccelerator && finalStage) {
      refusal = kFinalStage;
    }
    // A refusal returns before anything is queued, so nothing is paid.
    if (refusal) {
      ShowMessage(refusal);
      return;
    }
  }
  StartCoroutine(Buy_Success(id, category, quantity));
}

// The arguments are taken by value because the coroutine goes on after its caller has returned; a
// reference to the caller's category would dangle after the wait.
engine::Coroutine ShopStart::Buy_Success(int id, std::string category, int quantity) {
  const int ticket = ++lastTicket_;
  // Queued before the wait so that OnDestroy can find the purchase if the scene ends meanwhile.
  // The ticket identifies it afterwards, since other purchases may be added or removed and
  // positions in the vector shift.
  pending_.push_back({ticket, id, category, quantity});
  if (sound01) sound01->Play();
  co_await engine::Wait(0.6f);

  const auto mine = std::find_if(pending_.begin(), pending_.end(),
                                 [ticket](const PendingBuy& buy) { return buy.ticket == ticket; });
  // No entry means the purchase was already taken off the queue; completing it again would charge
  // twice.
  if (mine == pending_.end()) co_return;
  // Copied before the erase, which invalidates mine. The entry is gone before CompleteBuy runs, so
  // OnDestroy cannot complete the same purchase a second time.
  const PendingBuy buy = *mine;
  pending_.erase(mine);
  const BuyOutcome outcome = CompleteBuy(buy);

  // Keeps the quantity of a buy dialog opened during the wait: the rebuild below would set it back to 1.
  engine::GameObject* dialog = Child(alert, "kounyuu");
  const bool open = dialog && dialog->activeInHierarchy();
  const int shownQuantity = item_v;
  switch (outcome.kind) {
    case BuyOutcome::Kind::Short:
      ShowMessage(tarinai_message);
      break;
    case BuyOutcome::Kind::Damaged:
      ShowMessage(scene_rules::kDataDamaged);
      break;
    case BuyOutcome::Kind::NotSaved:
      // CompleteBuy changed the wallet before its commit failed, so both labels are read afresh.
      ShowWallet();
      ShowMessage(scene_rules::kNotSaved);
      break;
    case BuyOutcome::Kind::Bought:
      ShowWallet();
      if (!outcome.said.empty()) ShowMessage(outcome.said);
      // The home scene takes the good over; the scene changes at the end of this frame.
      if (outcome.toHome) engine::SceneManager::LoadScene(scene_names::kMainScene);
      break;
  }
  // Goes to the category of this purchase, whichever tab is showing, and so refreshes the owned
  // counts and the wallpaper marks.
  Display_Category(category);
  if (open) item_v = shownQuantity;
}

// Works in two halves: first the checks, which return without changing the save, then the payment
// and the grant inside one Change. A new check belongs in the first half, before the Change is
// opened.
ShopStart::BuyOutcome ShopStart::CompleteBuy(const PendingBuy& buy) {
  BuyOutcome outcome;
  const ShopCategory& kind = Category(buy.category);
  const TableRows table = (Shop_l.*kind.table)();
  const std::vector<std::string>& row = table.at(buy.id);
  // Computed in 64 bits: a price of 1000000 times 3000 is 3000000000, more than a 32-bit int
  // holds.
  const long long total = static_cast<long long>(DataBase::Int(row.at(kPrice))) * buy.quantity;
  const bool stones = PaidInStones(row);
  // Another buy confirmed during the wait may have spent the wallet since this one was asked for.
  if ((stones ? Money.Seisyouseki() : Money.Coin()) < total) {
    outcome.kind = BuyOutcome::Kind::Short;
    return outcome;
  }
  // Both lists are read before any payment, so an unreadable one refuses the purchase while the
  // wallet is still untouched.
  std::optional<std::vector<int>> owned, newest;
  if (*kind.ownedKey) {
    owned = ReadList(kind.ownedKey);
    newest = ReadList(kind.newestKey);
    if (!owned || !newest) {
      outcome.kind = BuyOutcome::Kind::Damaged;
      return outcome;
    }
  }
  // Paid and granted together: a buy the file did not take is neither paid nor granted.
  SaveData::Change change;
  if (stones) {
    Money.Seisyouseki(Plus(Money.Seisyouseki(), -total));
  } else {
    // The balance cannot fall below zero here, because a wallet smaller than total has already
    // returned Short.
    Money.Coin(Plus(Money.Coin(), -total));
  }

  if (buy.category == kSpecial) {
    switch (buy.id) {
      case kStorage: {
        const int old = SaveData::GetInt(save_keys::hozonko_size, 0);
        SaveData::SetInt(save_keys::hozonko_size, Plus(old, 1));
        outcome.said =
            "保存庫が拡張されました！\n" + std::to_string(old) + "→" + std::to_string(Plus(old, 1));
        break;
      }
      case kCoinExchange:
        // Read again after the payment above, so the coins are added to what remains once the
        // price is taken.
        Money.Coin(Plus(Money.Coin(), kExchangedCoins));
        outcome.said = kExchanged;
        break;
      default: {
        // These goods take effect in the home scene: the purchase only leaves a saved value for it
        // and asks for the scene change through toHome.
        const char* handOver = nullptr;
        int value = 1;
        if (buy.id == kAccelerator)
          handOver = save_keys::sokusinzai_flug;
        else if (buy.id == kStopper)
          handOver = save_keys::teisizai_flug;
        else if (buy.id == kMegaphone)
          handOver = save_keys::megahon_flug;
        else if ((buy.id >= 5 && buy.id <= 11) || buy.id == 13 || buy.id == 14) {
          // The liquids share one key, and the stored value tells which was bought: id 9 stores 9.
          // The other hand-over keys store a plain 1.
          handOver = save_keys::use_liquid;
          value = buy.id;
        }
        if (handOver) {
          SaveData::SetInt(handOver, value);
          outcome.toHome = true;
        }
        break;
      }
    }
    // A record that could not be read stays as stored.
    if (fairyRead_)
      SaveData::SetClass(save_keys::fairy(SaveData::GetInt(save_keys::current_id, 0)), getCharacter);
  } else {
    have_list = std::move(*owned);
    sintyaku_list = std::move(*newest);
    // The list is indexed by item id and may be shorter than the table: buying id 12 with 5
    // entries grows it to 13, the new ones 0.
    if (static_cast<int>(have_list.size()) <= buy.id) have_list.resize(buy.id + 1, 0);
    have_list[buy.id] = Plus(have_list[buy.id], buy.quantity);
    const int itemId = DataBase::Int(row.at(0));
    // Removed before being put in front, so an id appears once: buying 9 with 4, 9, 2 stored gives
    // 9, 4, 2.
    sintyaku_list.erase(std::remove(sintyaku_list.begin(), sintyaku_list.end(), itemId), sintyaku_list.end());
    sintyaku_list.insert(sintyaku_list.begin(), itemId);
    SaveData::SetList(kind.ownedKey, have_list);
    SaveData::SetList(kind.newestKey, sintyaku_list);
  }
  // toHome and said may already be set when the commit fails; Buy_Success reads them only for
  // Bought, so a failed write neither changes the scene nor reports success.
  if (!change.Commit()) outcome.kind = BuyOutcome::Kind::NotSaved;
  return outcome;
}

void ShopStart::UpScroll() {
  if (Contentinn && Contentinn->rectTransform()) menu_list::UpScroll(*Contentinn->rectTransform());
}

void ShopStart::DownScroll() {
  if (Contentinn && Contentinn->rectTransform()) menu_list::DownScroll(*Contentinn->rectTransform());
}

void ShopStart::MoveScene(const std::string& scene) {
  engine::SceneManager::LoadScene(scene);
}

// The daily rewarded video.

void ShopStart::requestRewardAd() {
  AdUnitID = BLOOMHOLLOW_AD_UNIT_ID;
  // A borrowed pointer, null when there is no video service; the other video methods test it
  // before use.
  RewardAd = services::Current().rewardedVideo.get();
  if (!RewardAd) return;
  services::RewardedVideo::Handlers handlers;
  handlers.loaded = [this] { OnAdLoaded(); };
  handlers.failedToLoad = [this](const std::string& message) { OnAdLoadFailed(message); };
  handlers.started = [this] { OnAdStarted(); };
  handlers.closed = [this] { OnAdClosed(); };
  handlers.rewarded = [this](const services::Reward& reward) { OnAdRewarded(&reward); };
  handlers.leftApplication = [this] { OnAdLeavingApp(); };
  RewardAd->SetHandlers(std::move(handlers));
}

void ShopStart::Show_rewardAlert() {
  // The buy dialog shares the alert panel, so it is hidden before the offer appears there.
  if (engine::GameObject* dialog = Child(alert, "kounyuu")) dialog->SetActive(false);
  if (alert) alert->SetActive(true);
  if (engine::GameObject* movie = Child(alert, "movie")) {
    movie->SetActive(true);
    if (auto* label = movie->GetComponentInChildren<engine::Text>(true)) label->text = kVideoOffer;
  }
}

void ShopStart::LoadStart() {
  // Only starts the load. OnAdLoaded shows the video as soon as it arrives, so one press leads to
  // both.
  if (RewardAd) RewardAd->Load(AdUnitID);
}

void ShopStart::OnAdLoaded() {
  engine::Log::Info("AdLoaded");
  if (RewardAd && RewardAd->IsLoaded()) RewardAd->Show();
}

void ShopStart::OnAdLoadFailed(const std::string& message) {
  engine::Log::Info(message.empty() ? "AdLoadFailed" : "AdLoadFailed: " + message);
}

void ShopStart::OnAdStarted() {
  engine::Log::Info("AdStarted");
}

void ShopStart::OnAdClosed() {
  engine::Log::Info("AdClosed");
}

void ShopStart::OnAdRewarded(const services::Reward* reward) {
  engine::Log::Info("AdRewarded!!!");
  if (!reward) return;
  // Counted before the stone is added, so WatchWallet already sees today's new total. A stored 3
  // would become 4, which VideosToday reads as 3 again.
  SaveData::SetInt(save_keys::rewardmovie_count, VideosToday() + 1);
  // The stone label is left alone on purpose: its difference from the wallet is what makes
  // WatchWallet announce the reward and save it.
  Money.Seisyouseki(Plus(Money.Seisyouseki(), 1));
}

void ShopStart::OnAdLeavingApp() {
  engine::Log::Info("AdLeavingApplication");
}

void ShopStart::WatchWallet() {
  // Without the label there is nothing to compare with, so no reward is announced or saved from
  // here.
  if (!stoneLabel_) return;
  const std::string stones = std::to_string(Money.Seisyouseki());
  if (stoneLabel_->text == stones) return;
  // After the third video the count reads 3 and the offer button goes away.
  if (RewardAlert && VideosToday() >= kVideosADay) RewardAlert->SetActive(false);
  // Brought up to date before the announcement, so the next frame finds no difference and the
  // message appears once per change.
  stoneLabel_->text = stones;
  if (alert) alert->SetActive(true);
  if (engine::GameObject* movie = Child(alert, "movie")) movie->SetActive(false);
  // Cleared before TrySave below, so the same save carries it along with the new stone and the
  // video count.
  SaveData::SetInt(save_keys::reward_get, 0);
  // The stone was earned: it stays, and the next save writes it.
  ShowMessage(SaveData::TrySave() ? std::string(kStoneGot)
                                  : std::string(kStoneGot) + "\n" + scene_rules::kNotSaved);
}
