#include "model/set_c.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <stdexcept>
#include <string_view>

#include "model/notification_controller.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/shown_name.h"
#include "model/tanken_list.h"
#include "platform/engine/animator.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"

namespace {

using namespace std::chrono;

struct Egg {
  std::string_view name;
  std::string_view animatorBool;
};
constexpr std::array<Egg, 6> kEggs = {{{"うみあわたまご", "tamagokurione"},
                                       {"とげとげたまご", "tamagonido"},
                                       {"ぴよぴよたまご", "tamagopi"},
                                       {"ぽわわんたまご", "tamagopowan"},
                                       {"ぱかぱかたまご", "tamagoponi"},
                                       {"がおがおたまご", "tamagodoran"}}};

// Colour k reads "_Hue" from column 6 + k and "_Sat" from column 14 + k of the species row.
constexpr std::array<std::string_view, 8> kColours = {"赤", "青", "黄", "紫", "緑", "灰", "桃", "橙"};
constexpr size_t kTriggerColumn = 2;
constexpr size_t kHueColumn = 6;
constexpr size_t kSatColumn = 14;

constexpr std::string_view kAccessoryTag = "acce";

struct Reminder {
  const char* title;
  const char* textAfterName;
  NotificationController::Notifications kind;
};
constexpr Reminder kHunger = {"おなかすいたよー", "がごはんを欲しがっています",
                              NotificationController::NOTIFICATION_1};
constexpr Reminder kMood = {"あそんでー", "がごきげんななめです", NotificationController::NOTIFICATION_2};
constexpr Reminder kReturn = {"ただいまー", "が探検から帰ってきました！",
                              NotificationController::NOTIFICATION_3};

constexpr days kParked{1'000'000};

// The name as the name plate shows it: an edited save's name of any length still makes a reminder that the
// desktop can take as one argument.
void Queue(const Reminder& reminder, const Character& character, NotificationTime fire) {
  NotificationController::SendNotification(
      reminder.title,
      shown_name::ShownName(character.name, shown_name::kFairyNameLimit) + reminder.textAfterName, fire,
      reminder.kind);
}

// Quiet hours run from hour s up to, not including, hour e, across midnight when e < s; none when s = e.
bool InQuietHours(NotificationTime fire) {
  int h = notification_time::LocalHour(fire);
  int s = Set_c::QuietHour(save_keys::no_pushtime_start);
  int e = Set_c::QuietHour(save_keys::no_pushtime_end);
  if (s <= h && h < e) return true;
  return e < s && (h >= s || h < e);
}

// Queues a meter's reminder for the minute the meter is empty, unless switched off or in the quiet hours.
void PlanMeter(const Reminder& reminder, const char* switchKey, float meter, float decrease_quantity,
               const Character& character) {
  if (SaveData::GetFloat(switchKey, 0) < 1) return;
  // Single precision on purpose: a full meter gives 499 minutes, a minute before the decay empties it.
  float exact = meter / decrease_quantity;
  int m = static_cast<int>(exact);
  NotificationTime fire = notification_time::Now() + minutes{m};
  if (InQuietHours(fire)) return;
  Queue(reminder, character, fire);
}

const std::vector<std::string>& SpeciesRow(const TableRows& fairy_db, const Character& character) {
  size_t row = static_cast<size_t>(Character::Species_id(character.now_species, fairy_db) + 1);
  if (row >= fairy_db.size()) {
    throw std::out_of_range("zukan_db has no row " + std::to_string(row) + " for \"" + character.now_species +
                            "\"");
  }
  return fairy_db[row];
}

const std::string& Cell(const std::vector<std::string>& row, size_t column) {
  if (column >= row.size()) {
    throw std::out_of_range("zukan_db row " + (row.empty() ? std::string("?") : row[0]) + " has no column " +
                            std::to_string(column));
  }
  return row[column];
}

}  // namespace

void Set_c::Awake() {
  decrease_quantity = 0.002f;
}

void Set_c::Start() {
  // The species table is read when the scene starts; a display made later that has drawn its fairy by
  // now has just read it.
  if (fairy_db.empty()) fairy_db = Data_Base.Zukan_list();
}

void Set_c::Set_Character(int fairy_id) {
  fairy_db = Data_Base.Zukan_list();
  getCharacter = SaveData::GetClass(save_keys::fairy(fairy_id), Character());
  anim = GetComponent<engine::Animator>();
  if (anim == nullptr) throw std::runtime_error(gameObject()->name + " has no animator");

  for (const Egg& egg : kEggs) {
    if (getCharacter.now_species == egg.name) {
      anim->SetBool(egg.animatorBool, true);
      anim->SetBool("tamago", true);
      return;
    }
  }
  anim->SetTrigger(Cell(SpeciesRow(fairy_db, getCharacter), kTriggerColumn));

  for (engine::Transform* part : transform().children()) {
    Set_Color_col(*part->gameObject(), getCharacter.color);
    for (engine::Transform* piece : part->children())
      Set_Color_col(*piece->gameObject(), getCharacter.color);
  }
}

void Set_c::Set_Color_col(engine::GameObject& obj, const std::string& col) {
  if (obj.CompareTag(kAccessoryTag)) return;
  auto* renderer = obj.GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) throw std::runtime_error(obj.name + " has no sprite renderer to tint");
  for (size_t k = 0; k < kColours.size(); ++k) {
    if (col != kColours[k]) continue;
    const std::vector<std::string>& row = SpeciesRow(fairy_db, getCharacter);
    renderer->material().SetFloat("_Hue", DataBase::Float(Cell(row, kHueColumn + k)));
    renderer->material().SetFloat("_Sat", DataBase::Float(Cell(row, kSatColumn + k)));
    return;
  }
  renderer->material().SetFloat("_Hue", 0);
  renderer->material().SetFloat("_Sat", 1);
  renderer->color = engine::Color::white();
}

void Set_c::Set_Color(engine::GameObject& obj) {
  Set_Color_col(obj, getCharacter.color);
}

void Set_c::Reset_Push(const Character& character) {
  NotificationController::CancelAllNotification();

  NotificationTime parked = notification_time::Now() + kParked;
  Queue(kMood, character, parked);
  Queue(kHunger, character, parked);
  Queue(kReturn, character, parked);

  SetPush_Gohan(character);
  SetPush_Gokigen(character);

  if (SaveData::GetInt(save_keys::tanken_flug, 0) != 1) return;
  if (SaveData::GetString(save_keys::tanken_time, "").empty()) {
    SaveData::SetString(save_keys::tanken_time,
                        engine::Clock::FormatIso8601(engine::Clock::Current().UtcNow()));
    SaveData::TrySave();
  }
  std::string stamp = SaveData::GetString(save_keys::tanken_time, "");
  std::optional<engine::TimePoint> departed = engine::Clock::ParseIso8601(stamp);
  if (!departed) throw std::invalid_argument("tanken_time is not a time stamp: \"" + stamp + "\"");
  // In floating point: the stamp of an edited save may lie beyond the clock's range. A departure after now
  // (the clock set back since) counts from now, as the home scene counts the trip.
  using Minutes = duration<double, std::ratio<60>>;
  const int length = trip::StoredLength();
  const double remaining = length + Minutes(departed->time_since_epoch()).count() -
                           Minutes(engine::Clock::Current().UtcNow().time_since_epoch()).count();
  SetPush_Tanken(character, static_cast<int>(std::clamp(remaining, static_cast<double>(INT_MIN),
                                                        static_cast<double>(length))));
}

void Set_c::SetPush_Gohan(const Character& character) {
  PlanMeter(kHunger, save_keys::gohan_push, character.onaka, decrease_quantity, character);
}

void Set_c::SetPush_Gokigen(const Character& character) {
  PlanMeter(kMood, save_keys::gokigen_push, character.gokigen, decrease_quantity, character);
}

void Set_c::SetPush_Tanken(const Character& character, int t_time) {
  if (SaveData::GetFloat(save_keys::tanken_push, 0) < 1) return;
  NotificationTime fire = notification_time::Now() + minutes{t_time};
  if (InQuietHours(fire)) return;
  Queue(kReturn, character, fire);
}

int Set_c::QuietHour(const char* key) {
  return std::clamp(SaveData::GetInt(key, 0), 0, 23);
}
