// The fairy's speech on the home scene: filling the dialogue slots, choosing a line, and the bubble.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "home/home_world.h"
#include "home/main_character.h"
#include "home/sjis_width.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/ui_kit.h"
#include "scenekit/world_layout.h"

namespace {

// The species index of the fairy as it is now.
std::size_t SpeciesIndex(const MainCharacter& m) {
  return static_cast<std::size_t>(Character::Species_id(m.getCharacter.now_species));
}

// One of the lines, uniformly; the neutral line when there is none.
std::string Pick(const std::vector<std::string>& lines) {
  if (lines.empty()) return std::string(DialogueData::kNeutralLine);
  return lines[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
}

void Append(std::vector<std::string>& pool, const Talks::Table& table, std::size_t species) {
  const std::vector<std::string>& entry = table.at(species);
  pool.insert(pool.end(), entry.begin(), entry.end());
}

// The bubble keeps this far from the screen's sides; its tail keeps off the frame's rounded corners.
constexpr float kScreenMargin = 0.08f;
constexpr float kCorner = 0.46f;
// How far from the bubble's middle the tail may hang: where it hangs in the open (0.3), or as far as the
// straight part of a wider bubble's lower edge.
float TailReach(float width) {
  return std::max(0.3f, width / 2 - kCorner);
}

// The world x range the main camera shows (the reference screen without one).
void VisibleX(float& left, float& right) {
  left = -2.8125f;
  right = 2.8125f;
  if (const engine::Camera* camera = engine::Camera::main()) {
    left = camera->ScreenToWorldPoint({0, 0, 0}).x;
    right = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()), 0, 0}).x;
  }
}

// The bubble's x, beside the fairy where it can be: it keeps between the side menus, which draw over it
// (from -room to room, when the scene has them and the bubble fits), as far as its tail can still hang
// within 0.2 of the middle of the fairy at fairyX, and always inside the screen.
float BubbleX(float x, float width, float room, float fairyX) {
  float left = 0, right = 0;
  VisibleX(left, right);
  const float half = width / 2 + kScreenMargin;
  if (room > 0 && half <= room) x = std::clamp(x, -room + half, room - half);
  const float reach = TailReach(width) + 0.2f;
  x = std::clamp(x, fairyX - reach, fairyX + reach);
  return left + half <= right - half ? std::clamp(x, left + half, right - half) : (left + right) / 2;
}

// Hangs the bubble's tail from its lower edge at the world x toward, as near as the straight part of the
// edge allows, leaning toward the fairy at fairyX.
void PlaceTail(engine::GameObject& bubble, float toward, float fairyX) {
  engine::Transform* tail = bubble.transform().Find("tail");
  const auto* frame = bubble.GetComponent<engine::SpriteRenderer>();
  if (!tail || !frame) return;
  const float reach = TailReach(frame->size.x);
  const float local = std::clamp(toward - bubble.transform().position().x, -reach, reach);
  tail->SetLocalPosition({local, -frame->size.y / 2 + 0.04f, 0});
  const bool fairyToTheLeft = fairyX <= bubble.transform().position().x + local;
  tail->SetLocalScale({fairyToTheLeft ? 1.0f : -1.0f, 1, 1});  // the art leans left
}

// Taught words and phrases are taken at any length; a line shows each on one line and at most this many
// characters, so that the bubble keeps within the screen. The word record keeps them as taught.
constexpr int kShownWordLimit = 10;

std::string ShownWord(std::string_view word) {
  return ui_kit::ShownName(word, kShownWordLimit);
}

// The special phrase of the word record as a line shows it, or nothing when an old record lacks it.
std::string Phrase(const Words& words, std::size_t i) {
  return i < words.Words_tokubetu.size() ? ShownWord(words.Words_tokubetu[i]) : std::string();
}

}  // namespace

void MainCharacter::Set_Words() {
  Ftalk.master = ui_kit::ShownName(SaveData::GetString(save_keys::master_name, ""), ui_kit::kPlayerNameLimit);
  Ftalk.fairy = ui_kit::ShownName(getCharacter.name, ui_kit::kFairyNameLimit);
  Ftalk.itteki = Phrase(Words, 7);
  Ftalk.tadaima = Phrase(Words, 8);
  Ftalk.okaeri = Phrase(Words, 9);
  Ftalk.itadaki = Phrase(Words, 3);
  Ftalk.gotisou = Phrase(Words, 4);
  Ftalk.arigatou = Phrase(Words, 5);
  Ftalk.oisii = Phrase(Words, 6);

  const int h = engine::Clock::Current().LocalDateTime().hour;
  if (h <= 2 || h >= 18) {
    day_time = "夜";
    Ftalk.aisatu = Phrase(Words, 2);
  } else if (h >= 10) {
    day_time = "昼";
    Ftalk.aisatu = Phrase(Words, 1);
  } else {
    day_time = "朝";
    Ftalk.aisatu = Phrase(Words, 0);
  }
}

// The fairy is stored before each line it says; the file is written and synced on another thread, so that
// the room does not stop while the disk works.
void MainCharacter::StoreWhileSpeaking() {
  SaveData::SaveBatch saves;
  StoreCharacter();
  SaveData::Save();
  saves.CommitInBackground();
}

void MainCharacter::Speak() {
  StoreWhileSpeaking();
  speak_count = 200;

  // The talk frequency: f chances in 10, f the setting truncated (0 never, 10 or more always).
  const int r = engine::Random::Range(0, 10);
  const float f = std::trunc(SaveData::GetFloat(save_keys::serifu_fre, 0));
  if (!(static_cast<float>(r) < f)) {
    HideBubble();
    return;
  }

  const std::size_t sp = SpeciesIndex(*this);
  std::vector<std::string> pool = Ftalk.Ftalk_l().at(sp);
  if (day_time == "朝") {
    t_list_time = Ftalk.Ftalk_morning_l();
  } else if (day_time == "昼") {
    t_list_time = Ftalk.Ftalk_daytime_l();
  } else if (day_time == "夜") {
    t_list_time = Ftalk.Ftalk_night_l();
  }
  if (sp < t_list_time.size()) Append(pool, t_list_time, sp);

  const bool food = !Words.Words_food.empty();
  const bool surukoto = !Words.Words_surukoto.empty();
  const bool place = !Words.Words_place.empty();
  if (food) {
    Ftalk.food = ShownWord(Pick(Words.Words_food));
    Append(pool, Ftalk.Ftalk_food_l(), sp);
  }
  if (surukoto) {
    Ftalk.surukoto = ShownWord(Pick(Words.Words_surukoto));
    Append(pool, Ftalk.Ftalk_surukoto_l(), sp);
  }
  if (place) {
    Ftalk.place = ShownWord(Pick(Words.Words_place));
    Append(pool, Ftalk.Ftalk_place_l(), sp);
  }
  if (food && surukoto) Append(pool, Ftalk.Ftalk_foodsurukoto_l(), sp);
  if (surukoto && place) Append(pool, Ftalk.Ftalk_surukotoplace_l(), sp);
  if (place && food) Append(pool, Ftalk.Ftalk_placefood_l(), sp);

  const std::string line = Pick(pool);
  if (serifu) serifu->text = line;
  c_ScaleFukidasi(line);
}

void MainCharacter::n_Speak() {
  StoreWhileSpeaking();
  speak_count = 200;
  const std::string line = Pick(Ftalk.Ftalk_nadenade_l().at(SpeciesIndex(*this)));
  if (serifu) serifu->text = line;
  c_ScaleFukidasi(line);
}

void MainCharacter::Speak_tokubetu(int id) {
  speak_count = 100;
  const std::vector<std::string> lines = Ftalk.Ftalk_tokubetu_l().at(SpeciesIndex(*this));
  const std::string line = lines.at(static_cast<std::size_t>(id));
  if (serifu) serifu->text = line;
  c_ScaleFukidasi(line);
}

void MainCharacter::c_ScaleFukidasi(const std::string& text) {
  arr.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    arr.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  letter_size = 0;
  for (const std::string& row : arr) {
    const int bytes = SjisByteCount(row);
    if (bytes > letter_size) letter_size = bytes;
  }
  if (Fukidasi) {
    if (auto* bubble = Fukidasi->GetComponent<engine::SpriteRenderer>()) {
      bubble->size = {1.0f + 0.1f * static_cast<float>(letter_size),
                      0.7f + 0.25f * static_cast<float>(arr.size())};
    }
  }
  Move_Fukidasi();
  if (Fukidasi) Fukidasi->SetActive(true);
  if (serifu) serifu->enabled = true;
}

void MainCharacter::Move_Fukidasi() {
  if (!Fukidasi || !Kyara) return;
  const engine::Vector3 p = Kyara->transform().position();
  // The bubble sits to the side the fairy faces.
  const bool right = Kyara->transform().localScale().x == -world_layout::kRigScale;
  const float side = right ? 1.0f : -1.0f;
  // The tail hangs where it does beside a bubble in the open, 0.2 from the fairy's middle.
  const float toward = p.x + 0.2f * side;
  float x = p.x + home_world::kBubbleSide * side;
  const float y = p.y + home_world::kBubbleAbove;
  if (const auto* frame = Fukidasi->GetComponent<engine::SpriteRenderer>())
    x = BubbleX(x, frame->size.x, fukidasi_room, p.x);
  const engine::Vector3 b = Fukidasi->transform().position();
  Fukidasi->transform().SetPosition({x, y, b.z});
  if (fukidasi_text) {
    const engine::Vector3 t = fukidasi_text->transform().position();
    fukidasi_text->transform().SetPosition({x, y + 0.1f, t.z});
  }
  PlaceTail(*Fukidasi, toward, p.x);
}
