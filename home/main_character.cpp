// Set-up of the home scene, the real-time decay and the daily stone.
#include "home/main_character.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "home/evolution_tree.h"
#include "home/home_world.h"
#include "home/meter_decay.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/log.h"
#include "platform/engine/text.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/scene_rules.h"
#include "scenekit/ui_kit.h"

namespace {

using home::MinutesBetween;

// What the scene tells the player, on its information page, when the raised fairy's record cannot be read.
constexpr char kUnreadableHeading[] = "フェアリーのデータ";
constexpr char kUnreadableText[] =
    "フェアリーのデータが正しくないため\n読み込めませんでした。\n\nデータはそのまま残してあります。";

// count + the whole minutes (the fraction dropped toward zero), held inside the int's range.
int AddWholeMinutes(int count, double minutes) {
  const double sum = static_cast<double>(count) + std::trunc(minutes);
  return static_cast<int>(std::clamp(sum, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

engine::TimePoint UtcNow() {
  return engine::Clock::Current().UtcNow();
}

// The date key of an instant: year * 10000 + month * 100 + day of its UTC calendar date.
int DateKey(engine::TimePoint t) {
  engine::DateTime d = engine::Clock::Breakdown(t, 0);
  return d.year * 10000 + d.month * 100 + d.day;
}

void SetLabel(engine::GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->GetComponentInChildren<engine::Text>(true)) label->text = text;
}

void SetFill(engine::GameObject* gauge, float amount) {
  if (!gauge) return;
  if (auto* image = gauge->GetComponent<engine::Image>()) image->fillAmount = amount;
}

}  // namespace

Set_c* MainCharacter::display() {
  return GetComponent<Set_c>();
}
Set_Attach* MainCharacter::attach() {
  return GetComponent<Set_Attach>();
}

int MainCharacter::CurrentSlot() const {
  return SaveData::GetInt(save_keys::current_id, 0);
}

void MainCharacter::StoreCharacter() {
  // A record this scene could not read is kept as it was stored: writing the stand-in over it would
  // replace the player's fairy with a new one.
  if (unreadableRecord_) return;
  SaveData::SetClass(save_keys::fairy(CurrentSlot()), getCharacter);
}

void MainCharacter::ShowGauges() {
  SetFill(Onaka_o, getCharacter.onaka);
  SetFill(Gokigen_o, getCharacter.gokigen);
}

float MainCharacter::SpeciesY() {
  return fairy_rig::SpeciesY(Data_Base.Zukan_list(), getCharacter.now_species);
}

void MainCharacter::LoadStamp(const char* key, engine::TimePoint& stamp) {
  std::string text = SaveData::GetString(key, "");
  if (text.empty()) {
    text = engine::Clock::FormatIso8601(now_time);
    SaveData::SetString(key, text);
    SaveData::TrySave();
  }
  const auto parsed = engine::Clock::ParseIso8601(text);
  if (parsed && *parsed <= now_time) {
    stamp = *parsed;
    return;
  }
  // A stamp this game cannot read back counts as empty: the timer starts over from now. So does one after
  // now (the clock was set back since, or the save edited): its timer would stand still until the clock
  // passed it, a fairy of a stamp a century ahead would never grow.
  engine::Log::Warning(std::string(parsed ? "time stamp after now \"" : "unreadable time stamp \"") + key +
                       "\" (" + text + "), restarted from now");
  SaveData::SetString(key, engine::Clock::FormatIso8601(now_time));
  SaveData::TrySave();
  stamp = now_time;
}

void MainCharacter::Start() {
  // The set-up saves after each step it takes (stamps, meters, rewards); on the way in, the file is written
  // once, when it is done, and synced on another thread while the scene's first frame is drawn.
  SaveData::SaveBatch saves;
  const int slot = CurrentSlot();
  Money = Moneys();
  // Damaged records cost only what they describe: the stamps below are read whatever they held. A word
  // set that cannot be read leaves the fairy with the default words; the stored one is not written here.
  scene_rules::Rebuild("home: the fairy's words", [&] {
    const bool own = SaveData::GetFloat(save_keys::tango_kobetu(slot), 0) == 1.0f;
    Words = SaveData::GetClass<::Words>(own ? save_keys::Words_of(slot) : save_keys::Words, ::Words());
  });
  food_list = Data_Base.Gohan_list();
  if (Set_c* c = display()) decrease_quantity = c->decrease_quantity;

  getCharacter = Character();
  unreadableRecord_ = !scene_rules::Rebuild("home: the fairy's record", [&] {
    getCharacter = SaveData::GetClass<Character>(save_keys::fairy(slot), Character());
  });
  ZukanList = SaveData::GetList<int>(save_keys::zukan_list, {});
  if (!Kyara) Kyara = gameObject();
  anim = Kyara->GetComponent<engine::Animator>();

  if (Set_c* c = display()) scene_rules::Rebuild("home: the fairy's look", [&] { c->Set_Character(slot); });
  if (Set_Attach* a = attach()) {
    scene_rules::Rebuild("home: the room", [&] { a->Set_Interior(0); });
    scene_rules::Rebuild("home: the worn accessories", [&] { a->Set_Accessory(slot); });
  }

  if (fukidasi_text) serifu = fukidasi_text->GetComponent<engine::TextMesh>();
  Set_Words();

  f_name = engine::GameObject::Find("なまえふぇありー");
  SetLabel(f_name, ui_kit::ShownName(getCharacter.name, ui_kit::kFairyNameLimit));
  namingDue_ = SaveData::GetInt(save_keys::fname_flug, 0) == 1 && getCharacter.fairy_growth >= 1;
  Onaka_o = engine::GameObject::Find("onaka");
  Gokigen_o = engine::GameObject::Find("gokigen");

  now_time = UtcNow();
  LoadStamp(save_keys::onaka_time, onaka_time);
  LoadStamp(save_keys::gokigen_time, gokigen_time);
  LoadStamp(save_keys::evolution_time, evolution_time);
  LoadStamp(save_keys::care_time, care_time);
  LoadStamp(save_keys::tanken_time, tanken_time);

  // Welcome back, once per launch, to a hatched fairy that is neither due to evolve nor away.
  if (SaveData::GetInt(save_keys::okaeri, 0) == 1 && getCharacter.fairy_growth != 0) {
    if ((getCharacter.evolution_value <= home::kEvolutionMinutes || getCharacter.fairy_growth >= 3) &&
        SaveData::GetInt(save_keys::tanken_flug, 0) == 0) {
      Speak_tokubetu(1);
    }
    SaveData::SetInt(save_keys::okaeri, 0);
  }

  Decrease_States();

  engine::Transform& t = Kyara->transform();
  engine::Vector3 p = t.position();
  t.SetPosition({p.x, SpeciesY(), p.z});

  if (SaveData::GetInt(save_keys::main_gohan_flug, 0) == 1) gohan_reflection = true;

  DailyReward();

  if (auto* flash = engine::GameObject::Find("flash")) img = flash->GetComponent<engine::Image>();
  if (img) img->color = engine::Color::clear();
  arr.clear();

  bool away = false;
  if (SaveData::GetInt(save_keys::tanken_start_flug, 0) == 1) {
    SaveData::SetInt(save_keys::tanken_starting_flug, 1);
    SaveData::SetInt(save_keys::tanken_start_flug, 0);
  } else if (SaveData::GetInt(save_keys::tanken_starting_flug, 0) == 1) {
    // A walk-out cut short by a scene change: the fairy is already away.
    SaveData::SetInt(save_keys::tanken_flug, 1);
    SaveData::SetInt(save_keys::tanken_starting_flug, 0);
    away = true;
  } else if (SaveData::GetInt(save_keys::tanken_flug, 0) == 1) {
    away = true;
  }
  if (away) {
    if (Tankentyu) Tankentyu->SetActive(true);
    engine::Vector3 q = t.position();
    t.SetPosition({home_world::kAwayX, SpeciesY(), q.z});
  }

  ShowGauges();
  if (unreadableRecord_) ShowUnreadableRecord();
  saves.CommitInBackground();
}

void MainCharacter::ShowUnreadableRecord() {
  if (!StartInfo) return;
  if (engine::Transform* heading = StartInfo->transform().Find("midasi"))
    SetLabel(heading->gameObject(), kUnreadableHeading);
  if (engine::Transform* text = StartInfo->transform().Find("setumei")) {
    if (auto* label = text->gameObject()->GetComponent<engine::Text>()) {
      label->text = kUnreadableText;
      label->alignment = engine::TextAnchor::MiddleCenter;  // a few lines, not the page of how-to
    }
  }
  StartInfo->SetActive(true);
}

void MainCharacter::Decrease_States() {
  now_time = UtcNow();
  // No time passes for a record this scene could not read: its stamps stay where they were, so the fairy
  // gets the decay of these minutes once its record can be read again.
  if (unreadableRecord_) return;
  // The stamp text of now, written only when a meter is due: most frames none is.
  const engine::TimePoint now = now_time;
  std::string nowTextOnce;
  auto nowText = [&]() -> const std::string& {
    if (nowTextOnce.empty()) nowTextOnce = engine::Clock::FormatIso8601(now);
    return nowTextOnce;
  };

  double m = MinutesBetween(onaka_time, now_time);
  if (m >= 1) {
    const home::MeterDecay d = home::DecayMeter(getCharacter.onaka, getCharacter.love, decrease_quantity, m);
    getCharacter.Love(d.love);
    getCharacter.Onaka(d.meter);
    SaveData::SetString(save_keys::onaka_time, nowText());
    StoreCharacter();
    onaka_time = UtcNow();
    SaveData::TrySave();
    SetFill(Onaka_o, getCharacter.onaka);
  }

  m = MinutesBetween(gokigen_time, now_time);
  if (m >= 1) {
    const home::MeterDecay d =
        home::DecayMeter(getCharacter.gokigen, getCharacter.love, decrease_quantity, m);
    getCharacter.Love(d.love);
    getCharacter.Gokigen(d.meter);
    SaveData::SetString(save_keys::gokigen_time, nowText());
    StoreCharacter();
    gokigen_time = UtcNow();
    SaveData::TrySave();
    SetFill(Gokigen_o, getCharacter.gokigen);
  }

  m = MinutesBetween(evolution_time, now_time);
  const bool due = getCharacter.evolution_value > home::kEvolutionMinutes && !cannotGrow_;
  if ((m >= 1 || due) && getCharacter.fairy_growth <= 2) {
    if (!getCharacter.use_teisizai)
      getCharacter.evolution_value = AddWholeMinutes(getCharacter.evolution_value, m);
    evolution_time = UtcNow();
    SaveData::SetString(save_keys::evolution_time, nowText());
    StoreCharacter();
    SaveData::TrySave();
    if (getCharacter.evolution_value > home::kEvolutionMinutes &&
        SaveData::GetInt(save_keys::tanken_flug, 0) == 0 && CanGrow())
      Evolution();
  }

  m = MinutesBetween(care_time, now_time);
  if (m >= 1) {
    getCharacter.care_days = AddWholeMinutes(getCharacter.care_days, m);
    care_time = UtcNow();
    SaveData::SetString(save_keys::care_time, nowText());
    StoreCharacter();
    SaveData::TrySave();
  }
}

void MainCharacter::ShowRewardPanel() {
  if (anim) anim->SetBool("tamago", false);
  non_move_flug = true;
  if (RewardGet) RewardGet->SetActive(true);
}

void MainCharacter::DailyReward() {
  const int today = DateKey(now_time);
  // Compared wide: a date key an edited save left at the int's end does not wrap the difference round.
  if (static_cast<long long>(today) - SaveData::GetInt(save_keys::reward_time, 0) >= 1) {
    SaveData::SetInt(save_keys::rewardmovie_count, 0);
    ShowRewardPanel();
    Money.AddSeisyouseki(1);
    SaveData::SetInt(save_keys::reward_time, today);
    SaveData::TrySave();
  } else if (SaveData::GetInt(save_keys::specialget_count, 0) <= 1) {
    SaveData::SetInt(save_keys::specialget_count, 2);
    ShowRewardPanel();
    if (RewardGet) {
      if (engine::Transform* note = RewardGet->transform().Find("あしたもきてね")) {
        SetLabel(note->gameObject(), "一定期間動画広告が表示されなかったお詫びです");
      }
    }
    Money.AddSeisyouseki(20);
    SaveData::TrySave();
  }
}
