// Stand-in speech of the fairy until the dialogue tables are wired in: it keeps the talk counter and the
// bubble working so that the home scene's sequences are timed right.
#include "home/main_character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/sprite_renderer.h"

void MainCharacter::Set_Words() {
  const int h = engine::Clock::Current().LocalDateTime().hour;
  if (h <= 2 || h >= 18) {
    day_time = "夜";
  } else if (h >= 10) {
    day_time = "昼";
  } else {
    day_time = "朝";
  }
}

void MainCharacter::Speak() {
  StoreCharacter();
  SaveData::Save();
  speak_count = 200;
  HideBubble();
}

void MainCharacter::n_Speak() {
  StoreCharacter();
  SaveData::Save();
  speak_count = 200;
  c_ScaleFukidasi("♪");
}

void MainCharacter::Speak_tokubetu(int) {
  speak_count = 100;
  c_ScaleFukidasi("…");
}

void MainCharacter::c_ScaleFukidasi(const std::string& text) {
  if (serifu) serifu->text = text;
  if (Fukidasi) {
    if (auto* bubble = Fukidasi->GetComponent<engine::SpriteRenderer>()) bubble->size = {1.3f, 0.95f};
  }
  Move_Fukidasi();
  if (Fukidasi) Fukidasi->SetActive(true);
  if (serifu) serifu->enabled = true;
}

void MainCharacter::Move_Fukidasi() {
  if (!Fukidasi || !Kyara) return;
  const engine::Vector3 p = Kyara->transform().position();
  const float x = Kyara->transform().localScale().x == -128.0f ? p.x + 0.5f : p.x - 0.5f;
  const float y = p.y + 1.5f;
  engine::Vector3 b = Fukidasi->transform().position();
  Fukidasi->transform().SetPosition({x, y, b.z});
  if (fukidasi_text) {
    engine::Vector3 t = fukidasi_text->transform().position();
    fukidasi_text->transform().SetPosition({x, y + 0.1f, t.z});
  }
}
