// The home scene's frame step: hatching, wandering, the naming window, the quit dialog, touch and the
// scene buttons.
#include <array>
#include <string_view>

#include "home/evolution_tree.h"
#include "home/main_character.h"
#include "model/android_notification_controller.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/input_field.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"
#include "platform/services/services.h"
#include "scenekit/menu_list.h"
#include "scenekit/panel_watch.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"
#include "scenekit/ui_kit.h"
#include "scenekit/world_layout.h"

namespace {

bool Shown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

// Scenes that need the fairy at home.
constexpr std::array<std::string_view, 5> kRefusedWhileAway{
    scene_names::kGohanScene, scene_names::kTankenScene, scene_names::kKisekaeScene,
    scene_names::kHozonkoScene, scene_names::kCamera};

}  // namespace

void MainCharacter::Update() {
  bool endsWithoutBackKey = false;
  const bool backKey = engine::Input::GetKeyDown(engine::KeyCode::Escape);

  // Flash: each frame removes the frame time's fraction of what is left. The white stays white while it
  // fades, so the flash does not turn grey. Once it is fainter than half a step of the screen's 8-bit alpha
  // it can no longer be seen, and the fade ends: a flash left at a trace would be drawn over the whole
  // screen every frame.
  if (img && img->color.a > 0) {
    constexpr float kInvisible = 0.5f / 255;
    const float f = engine::Mathf::Clamp01(engine::Time::deltaTime());
    img->color.a -= img->color.a * f;
    if (img->color.a < kInvisible) img->color.a = 0;
  }

  if (anim && anim->GetBool("tamago") && !Shown(RewardGet)) {
    EggStep();
  } else if (namingDue_ && !Shown(RewardGet) && !evolving_) {
    namingDue_ = false;
    Display_nameW();
  } else if (non_move_flug) {
  } else if (CurrentStepFlags().walkingOut) {
    WalkOutStep();
  } else if (CurrentStepFlags().away) {
    endsWithoutBackKey = !ReturnStep();
  } else if (unreadableRecord_) {
    // Food and items wait in the bag: given to the stand-in, they would be spent on nobody.
    IdleStep();
  } else if (gohan_reflection) {
    FoodStep();
  } else if (growthItemShown_ == GrowthItem::Accelerator || CurrentStepFlags().accelerator) {
    GrowthItemStep(true);
  } else if (growthItemShown_ == GrowthItem::Stopper || CurrentStepFlags().stopper) {
    GrowthItemStep(false);
  } else if (CurrentStepFlags().liquid) {
    LiquidStep();
  } else {
    IdleStep();
  }

  if (!endsWithoutBackKey && backKey) dialogOpen();
}

const MainCharacter::StepFlags& MainCharacter::CurrentStepFlags() {
  if (stepFlags_.readAt != SaveData::Changes()) {
    StepFlags read;
    read.walkingOut = SaveData::GetInt(save_keys::tanken_starting_flug, 0) == 1;
    read.away = SaveData::GetInt(save_keys::tanken_flug, 0) == 1;
    read.accelerator = SaveData::GetInt(save_keys::sokusinzai_flug, 0) == 1;
    read.stopper = SaveData::GetInt(save_keys::teisizai_flug, 0) == 1;
    read.liquid = SaveData::GetInt(save_keys::use_liquid, 0) >= 1;
    read.readAt = SaveData::Changes();
    stepFlags_ = read;
  }
  return stepFlags_;
}

void MainCharacter::EggStep() {
  if (!CanGrow()) {
    // An egg that cannot hatch stops waiting, so that the scene buttons stay open.
    anim->SetBool("tamago", false);
    non_move_flug = false;
    return;
  }
  non_move_flug = true;
  const float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  if (t > move_count + 1) {
    move_count = 0;
  } else if (move_count > 0) {
    return;
  }
  // Until the naming, a restart brings the naming window back; the evolution saves the mark with the hatch.
  SaveData::SetInt(save_keys::fname_flug, 1);
  Evolution();
  if (img) img->color = engine::Color::white();
  move_count = engine::Random::Range(2, 10);
  non_move_flug = true;
  Invoke([this] { Display_nameW(); }, 2.5f, "Display_nameW");
}

void MainCharacter::SetFacing(bool right) {
  anim->SetBool("turn", right);
  Kyara->transform().SetLocalScale(
      {right ? -world_layout::kRigScale : world_layout::kRigScale, world_layout::kRigScale, 1.0f});
}

void MainCharacter::IdleStep() {
  if (!anim) return;
  engine::Transform& tr = Kyara->transform();
  const float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  const bool right = anim->GetBool("turn");
  bool walking = anim->GetBool("move");
  engine::Vector3 p = tr.position();

  if (t > move_count + 1) {
    move_count = 0;
    if (walking && ((!right && p.x <= -1) || (right && p.x >= 1))) {
      anim->SetBool("move", false);
      walking = false;
    }
  }

  if (move_count < 1) {
    if (walking) {
      anim->SetBool("move", false);
    } else {
      anim->SetBool("move", true);
      bool toRight;
      if (!right && p.x < -1) {
        toRight = true;
      } else if (right && p.x > 1) {
        toRight = false;
      } else {
        toRight = engine::Random::Range(0, 6) < 2;
      }
      if (!right && toRight) p.x -= 1;
      if (right && !toRight) p.x += 1;
      tr.SetPosition(p);
      SetFacing(toRight);
    }
    move_count = engine::Random::Range(2, 10);
    animend_count = 0;
    return;
  }

  if (walking) {
    if (!right && p.x > -1) {
      p.x -= 0.01f;
      tr.SetPosition(p);
    } else if (right && p.x < 1) {
      p.x += 0.01f;
      tr.SetPosition(p);
    } else if (t - animend_count > 1) {
      animend_count += 1;
      anim->SetBool("move", false);
    }
  }
  if (t - animend_count > 1) animend_count += 1;

  speak_count -= 1;
  if (Shown(Fukidasi)) Move_Fukidasi();
  if (speak_count < 1) Speak();

  if (!Shown(Tanken_a) && !Shown(RewardGet)) Decrease_States();
}

void MainCharacter::Display_nameW() {
  if (Fname_o) Fname_o->SetActive(true);
  non_move_flug = true;
}

void MainCharacter::Set_Fname() {
  const std::string before = getCharacter.name;
  if (auto* field = engine::GameObject::Find("フェアリーのなまえ_Text")) {
    if (auto* label = field->GetComponent<engine::Text>()) getCharacter.name = label->text;
  }
  SaveData::Change change;
  StoreCharacter();
  SaveData::SetInt(save_keys::fname_flug, 0);
  if (!change.Commit()) {
    // The fairy keeps no name the file does not hold; the window stays for another try.
    getCharacter.name = before;
    if (Fname_o)
      if (engine::Transform* heading = Fname_o->transform().Find("midasi"))
        menu_list::SetText(heading->gameObject(), scene_rules::kNotSaved);
    return;
  }
  if (f_name) {
    if (auto* label = f_name->GetComponentInChildren<engine::Text>(true))
      label->text = ui_kit::ShownName(getCharacter.name, ui_kit::kFairyNameLimit);
  }
  if (Set_c* c = display()) c->Reset_Push(getCharacter);
  if (Fname_o) Fname_o->SetActive(false);
  if (SaveData::GetInt(save_keys::startstart, 0) == 0) {
    if (StartInfo) StartInfo->SetActive(true);
    SaveData::SetInt(save_keys::startstart, 1);
  }
  Invoke([this] { Non_move_Active(); }, 1.5f, "Non_move_Active");
}

void MainCharacter::Non_move_Active() {
  non_move_flug = false;
}

void MainCharacter::dialogOpen() {
  services::Current().yesNoDialog->Ask("", "アプリを終了しますか？", "はい", "いいえ", [](bool yes) {
    engine::Log::Info(std::string("result:") + (yes ? "Yes" : "No"));
    if (yes) engine::Application::Quit();
  });
}

void MainCharacter::OnApplicationPause(bool paused) {
  if (paused) {
    AndroidNotificationController::PauseAndroidNotificationAction();
  } else {
    AndroidNotificationController::ResumeAndroidNotificationAction();
  }
}

void MainCharacter::OnParticleSystemStopped() {
  // An item's sparkle can end inside the evolution it set off (the accelerator's minutes); the sequence
  // keeps the fairy until its own end.
  if (!evolving_) non_move_flug = false;
}

bool MainCharacter::Covered() const {
  for (const engine::GameObject* panel : {Tanken_a, RewardGet, Fname_o, StartInfo})
    if (PanelWatch::Covers(panel)) return true;
  return false;
}

void MainCharacter::MoveScene(const std::string& scene) {
  if (non_move_flug || non_touch || Covered()) return;
  if (SaveData::GetInt(save_keys::tanken_flug, 0) == 1) {
    for (std::string_view refused : kRefusedWhileAway) {
      if (scene == refused) return;
    }
  }
  StoreCharacter();
  // Not written now, the record still reaches the next scene through the store, and the file with the
  // next save.
  SaveData::TrySave();
  if (!engine::SceneManager::IsRegistered(scene)) {
    engine::Log::Warning("scene \"" + scene + "\" is not in this build yet");
    return;
  }
  engine::SceneManager::LoadScene(scene);
}

void MainCharacter::Hide_Getseisyouseki() {
  if (anim && home::IsEggName(getCharacter.now_species)) anim->SetBool("tamago", true);
  non_move_flug = false;
}

void MainCharacter::OnPointerDown(engine::PointerEventData& e) {
  if (non_move_flug || Covered()) return;
  n_posX = e.position.x;
  n_posY = e.position.y;
  getCharacter.Love(getCharacter.love + 0.1f);
  getCharacter.Gokigen(getCharacter.gokigen + 0.01f);
  ShowGauges();
  if (Set_c* c = display()) c->Reset_Push(getCharacter);
  n_Speak();
}

void MainCharacter::OnPointerDrag(engine::PointerEventData& e) {
  if (non_move_flug || Covered()) return;
  if (e.position.x == n_posX && e.position.y == n_posY) return;
  n_posX = e.position.x;
  n_posY = e.position.y;
  getCharacter.Love(getCharacter.love + 0.05f);
  getCharacter.Gokigen(getCharacter.gokigen + 0.005f);
  ShowGauges();
  if (!Shown(Fukidasi)) n_Speak();
}

void MainCharacter::OnPointerUp(engine::PointerEventData&) {
  if (Set_c* c = display()) c->Reset_Push(getCharacter);
}

void MainCharacter::HideBubble() {
  if (Fukidasi) Fukidasi->SetActive(false);
  if (serifu) serifu->enabled = false;
}
