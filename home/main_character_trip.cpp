// The exploration trip on the home scene: walk-out, countdown, return and loot.
#include <algorithm>
#include <chrono>
#include <limits>

#include "home/home_world.h"
#include "home/main_character.h"
#include "home/meter_decay.h"
#include "home/trip_rules.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "model/tanken_list.h"
#include "platform/engine/audio.h"
#include "platform/engine/image.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/text.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_rules.h"

namespace {

bool Shown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

void MoveX(engine::Transform& t, float dx) {
  engine::Vector3 p = t.position();
  t.SetPosition({p.x + dx, p.y, p.z});
}

const std::vector<std::array<int, 2>>& TableFor(const Tanken_List& lists, const std::string& place) {
  if (place == "海") return lists.Umi_l;
  if (place == "草原") return lists.Sougen_l;
  if (place == "街") return lists.Mati_l;
  if (place == "森") return lists.Mori_l;
  return lists.Kazan_l;
}

}  // namespace

void MainCharacter::WalkOutStep() {
  if (speak_count == 100) Speak_tokubetu(2);
  if (speak_count >= 1) {
    speak_count -= 1;
    return;
  }
  HideBubble();
  engine::Transform& t = Kyara->transform();
  if (t.position().x > home_world::kOffScreenX) {
    if (anim) anim->SetBool("move", true);
    MoveX(t, -0.1f);
    return;
  }
  SaveData::SetInt(save_keys::tanken_starting_flug, 0);
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::TrySave();
  if (Set_c* c = display()) c->SetPush_Tanken(getCharacter, trip::StoredLength());
}

// Returns false when the frame ends before the back-key test (the loot panel was already open).
bool MainCharacter::ReturnStep() {
  now_time = engine::Clock::Current().UtcNow();
  const int length = trip::StoredLength();
  if (tanken_time > now_time) {
    // A departure after now: the clock was set back since (or a save was edited). The trip counts from
    // now, so that it lasts no longer than its length, instead of until the clock passes that instant.
    tanken_time = now_time;
    SaveData::SetString(save_keys::tanken_time, engine::Clock::FormatIso8601(now_time));
    SaveData::TrySave();
  }
  // Worked out in floating point: a stamp from an edited save may lie beyond the clock's range.
  const double elapsedMinutes = home::MinutesBetween(tanken_time, now_time);
  const double secondsLeft = (static_cast<double>(length) - elapsedMinutes) * 60.0;

  if (Tankentyu) {
    Tankentyu->SetActive(true);
    if (engine::Transform* label = Tankentyu->transform().Find("tankentime")) {
      if (auto* text = label->gameObject()->GetComponent<engine::Text>()) {
        text->text = home::CountdownText(secondsLeft);
      }
    }
  }
  if (elapsedMinutes < length && SaveData::GetInt(save_keys::megahon_flug, 0) != 1) return true;

  if (Tankentyu) Tankentyu->SetActive(false);
  engine::Transform& t = Kyara->transform();
  engine::Vector3 p = t.position();
  if (p.x < home_world::kOffScreenX) {
    speak_count = 100;
    SaveData::SetInt(save_keys::tanken_result, 0);
    t.SetPosition({home_world::kReturnX, SpeciesY(), p.z});
    return true;
  }
  if (p.x >= 1) {
    if (anim) anim->SetBool("move", true);
    MoveX(t, -0.1f);
    return true;
  }
  if (anim) anim->SetBool("move", false);
  if (speak_count == 100) Speak_tokubetu(3);
  if (speak_count >= 1) {
    speak_count -= 1;
    return true;
  }
  if (SaveData::GetInt(save_keys::tanken_result, 0) != 0) return true;
  SaveData::SetInt(save_keys::tanken_result, 1);
  if (Shown(Tanken_a)) return false;
  GiveLoot();
  return true;
}

void MainCharacter::GiveLoot() {
  HideBubble();
  if (getCharacter.odekake < std::numeric_limits<int>::max()) getCharacter.odekake += 1;

  const Tanken_List lists;
  const auto& table = TableFor(lists, SaveData::GetString(save_keys::tanken_place, ""));
  const home::TripYield yield = home::YieldForLength(trip::StoredLength());
  const int coins = engine::Random::Range(yield.coinsMin, yield.coinsMax + 1);
  const int draws = engine::Random::Range(yield.drawsMin, yield.drawsMax + 1);
  std::vector<int> drawn;
  const int total = home::TotalWeight(table);
  for (int i = 0; i < draws; ++i)
    drawn.push_back(home::PickFood(table, engine::Random::Range(1, total + 1)));

  if (Tanken_a) {
    Tanken_a->SetActive(true);
    if (auto* audio = Tanken_a->GetComponent<engine::AudioSource>()) audio->Play();
  }

  engine::GameObject* content = engine::GameObject::Find("Contentinn");
  // Damaged records cost only themselves: the trip ends and the coins come home whatever they hold. Foods
  // are added only to a stock that could be read, and the newest-first list is written only when it could.
  std::vector<int> owned;
  const bool ownedRead = scene_rules::Rebuild("home: the food stock for the loot", [&] {
    owned = SaveData::GetList<int>(save_keys::gohan_number, {});
  });
  menu_list::NewestIds newest = menu_list::ReadNewestIds(save_keys::sintyaku_gohan, newestFailure_);
  std::vector<int>& recent = newest.ids;
  for (int id : drawn) {
    if (tanken_row && content) {
      engine::GameObject* row = engine::Instantiate(tanken_row, &content->transform());
      row->transform().SetLocalScale({1, 1, 1});
      if (engine::Transform* icon = row->transform().Find("icon")) {
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
          if (static_cast<std::size_t>(id) < food_list.size() && food_list[id].size() > 2) {
            image->sprite = engine::Resources::LoadSprite("gohan/" + food_list[id][2]);
          }
        }
      }
    }
    if (!ownedRead) continue;
    if (owned.size() <= static_cast<std::size_t>(id)) owned.resize(id + 1, 0);
    if (owned[id] < std::numeric_limits<int>::max()) owned[id] += 1;
    recent.erase(std::remove(recent.begin(), recent.end(), id), recent.end());
    recent.insert(recent.begin(), id);
    SaveData::SetList(save_keys::gohan_number, owned);
    if (newest.readable) SaveData::SetList(save_keys::sintyaku_gohan, recent);
  }

  Money.AddCoin(coins);
  if (auto* label = engine::GameObject::Find("coin_v")) {
    if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(coins);
  }

  SaveData::SetInt(save_keys::megahon_flug, 0);
  SaveData::SetInt(save_keys::tanken_flug, 0);
  SaveData::TrySave();
  if (Set_c* c = display()) c->Reset_Push(getCharacter);
  ShowGauges();
}
