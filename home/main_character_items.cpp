// Food from the feeding menu and the shop's growth items and colour liquids, applied and shown on the home
// scene.
#include <algorithm>
#include <cmath>
#include <limits>

#include "home/home_world.h"
#include "home/main_character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/audio.h"
#include "platform/engine/image.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "scenekit/colour_liquids.h"
#include "scenekit/scene_rules.h"

namespace {

// Carries out what happens when the fairy is handed a food, a growth item or a colour liquid. Each
// step method sets its item up once behind a flag, and later calls only move the animation on.
// Food and growth items take effect and are saved before they fall, then share EatingStep, which
// counts on speak_count and Gohan_o. A liquid works the other way round: the bottle is shaken
// first, and the colour is stored and the hand-over cleared only at the end.
engine::Image* ImageOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Image>() : nullptr;
}

// Gohan_o is a world picture: a sprite renderer, or a UI image on a world canvas.
void ShowPicture(engine::GameObject* object, const std::string& path) {
  if (!object) return;
  object->SetActive(true);
  if (auto* image = ImageOf(object)) {
    image->sprite = engine::Resources::LoadSprite(path);
    image->color = engine::Color::white();
  }
}

void PlayFairyEffect(engine::GameObject* kyara) {
  if (auto* audio = kyara->GetComponent<engine::AudioSource>()) audio->Play();
  if (auto* particles = kyara->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace

// Called once as each item is set up, before its picture is shown. Kyara must exist here, while
// Gohan_o may be missing throughout.
void MainCharacter::PlaceForHandOver() {
  Kyara->transform().SetPosition({home_world::kHandOverX, SpeciesY(), 0});
}

// One frame of the food falling onto the fairy and being eaten; true once it is eaten up.
bool MainCharacter::EatingStep() {
  // Without a picture there is nothing to animate, so the item counts as eaten and the caller can
  // finish.
  if (!Gohan_o) return true;
  engine::Transform& t = Gohan_o->transform();
  engine::Vector3 p = t.position();
  if (!(p.y < home_world::kFoodFloorY)) {
    // The line is spoken only at exactly 100. Speak_tokubetu sets the counter back to 100, so the
    // decrement has to follow it, or the line would start again on every falling frame.
    if (speak_count == 100) {
      Speak_tokubetu(4);
      if (anim) anim->SetTrigger("gohan");
    }
    speak_count -= 1;
    t.SetPosition({p.x, p.y - 0.1f, p.z});
    if (t.position().y < home_world::kFoodFloorY) HideBubble();
    return false;
  }
  engine::Image* image = ImageOf(Gohan_o);
  if (!image || image->fillAmount <= 0) return true;
  // A full picture shrinks by 0.001 for about ten frames, a short pause before the first bite,
  // then by 0.02 for about fifty more. The call after the fill reaches zero reports the end.
  image->fillAmount -= image->fillAmount > 0.99f ? 0.001f : 0.02f;
  return false;
}

void MainCharacter::FoodStep() {
  // The saved flag lets stock and stats change only once per serving; while it is set, calls go
  // straight to the animation.
  if (SaveData::GetInt(save_keys::gohan_reflection, 0) == 0) {
    const int foodId = SaveData::GetInt(save_keys::main_gohan_id, 0);
    // The sign is tested before the cast to an unsigned index. Sixteen columns are required
    // because the six stat gains are read from columns 10 to 15.
    if (foodId <= 0 || static_cast<std::size_t>(foodId) >= food_list.size() ||
        food_list[foodId].size() < 16) {
      // A food this build does not know: the hand-over is dropped once instead of failing every frame.
      engine::Log::Warning("food " + std::to_string(foodId) + " is not in the food table; nothing served");
      SaveData::SetInt(save_keys::main_gohan_flug, 0);
      gohan_reflection = false;
      SaveData::TrySave();
      return;
    }
    const auto& row = food_list[static_cast<std::size_t>(foodId)];
    PlaceForHandOver();
    ShowPicture(Gohan_o, "gohan/" + row.at(2));
    // EatingStep empties the fill, so without this reset the next food would count as eaten on
    // landing.
    if (auto* image = ImageOf(Gohan_o)) image->fillAmount = 1;

    std::vector<int> owned = SaveData::GetList<int>(save_keys::gohan_number, {});
    const std::size_t id = static_cast<std::size_t>(DataBase::Int(row.at(0)));
    // The stock is indexed by food id, so a list of 5 entries grows to 13 for id 12, with zeros in
    // between.
    if (owned.size() <= id) owned.resize(id + 1, 0);
    if (owned[id] > std::numeric_limits<int>::min()) owned[id] -= 1;

    getCharacter.Onaka(getCharacter.onaka + DataBase::Float(row.at(8)));
    ShowGauges();
    getCharacter.Gokigen(getCharacter.gokigen + DataBase::Float(row.at(9)));
    StoreCharacter();
    ShowGauges();
    if (getCharacter.status_list.size() < 6) getCharacter.status_list.resize(6, 0);
    // Summed wide: a stat or jewel count from an edited save may stand at the int's end.
    for (std::size_t k = 0; k < 6; ++k) {
      // Each stat stops at 999: 990 with a gain of 15 makes 1005 and is stored as 999.
      getCharacter.status_list[k] = static_cast<int>(std::min<long long>(
          999, static_cast<long long>(getCharacter.status_list[k]) + DataBase::Int(row.at(10 + k))));
    }
    if (row.at(7) == "宝石")
      getCharacter.jewelry =
          static_cast<int>(std::min<long long>(999, static_cast<long long>(getCharacter.jewelry) + 1));
    getCharacter.Love(getCharacter.love + 0.1f);

    StoreCharacter();
    SaveData::SetList(save_keys::gohan_number, owned);
    SaveData::SetInt(save_keys::main_gohan_flug, 0);
    SaveData::SetInt(save_keys::gohan_reflection, 1);
    SaveData::TrySave();
    if (Set_c* c = display()) c->Reset_Push(getCharacter);
  }

  if (!EatingStep()) return;
  if (Gohan_o) Gohan_o->SetActive(false);
  speak_count = 100;
  Speak_tokubetu(5);
  ShowGauges();
  SaveData::SetInt(save_keys::main_gohan_flug, 0);
  gohan_reflection = false;
  SaveData::TrySave();
}

void MainCharacter::GrowthItemStep(bool accelerator) {
  // A reference, so setting it below marks the member belonging to the chosen item.
  bool& applied = accelerator ? sokusinzai_reflection : teisizai_reflection;
  const char* handOver = accelerator ? save_keys::sokusinzai_flug : save_keys::teisizai_flug;
  if (!applied) {
    PlaceForHandOver();
    ShowPicture(Gohan_o, accelerator ? "sonota/sokusinzai" : "sonota/teisizai");
    if (accelerator) {
      // A value within 600 of the int's maximum stops at that maximum instead of overflowing.
      getCharacter.evolution_value = static_cast<int>(std::min<long long>(
          std::numeric_limits<int>::max(), static_cast<long long>(getCharacter.evolution_value) + 600));
    } else {
      getCharacter.use_teisizai = true;
    }
    StoreCharacter();
    // Used up in the same save that applies it, as food is: a scene left while the item falls does not
    // give it again on the next visit.
    SaveData::SetInt(handOver, 0);
    SaveData::TrySave();
    applied = true;
    // The saved hand-over is already 0, so this member is what still tells which item is falling,
    // until it is eaten.
    growthItemShown_ = accelerator ? GrowthItem::Accelerator : GrowthItem::Stopper;
  }

  if (!EatingStep()) return;
  if (Gohan_o) Gohan_o->SetActive(false);
  speak_count = 100;
  Speak_tokubetu(5);
  PlayFairyEffect(Kyara);
  growthItemShown_ = GrowthItem::None;
  SaveData::SetInt(handOver, 0);
  SaveData::TrySave();
}

void MainCharacter::LiquidStep() {
  const int liquidId = SaveData::GetInt(save_keys::use_liquid, 0);
  const colour_liquids::Liquid* liquid = colour_liquids::Find(liquidId);
  if (!liquid_reflection) {
    non_touch = true;
    PlaceForHandOver();
    if (Gohan_o) {
      // The start height equals the upper limit of the shake, and the 138 degree turn decides
      // which way the bottle moves.
      Gohan_o->transform().SetPosition({1.05f, -0.65f, 0});
      Gohan_o->transform().SetLocalEulerAngles({0, 0, 138});
      Gohan_o->SetActive(true);
      if (auto* image = ImageOf(Gohan_o)) {
        image->sprite =
            liquid ? engine::Resources::LoadSprite(std::string("sonota/") + liquid->sprite) : nullptr;
        image->color = engine::Color::white();
      }
    }
    liquid_reflection = true;
  }

  // Shaking moves the bottle along its own turned axes.
  auto shake = [this](float dx, float dy) {
    if (!Gohan_o) return;
    engine::Transform& t = Gohan_o->transform();
    const float a = t.eulerAngles().z * engine::Mathf::Deg2Rad;
    // Turned by 138 degrees, a step of (0.02, 0.1) becomes about (-0.08, -0.06) in the world, so
    // the bottle goes down although dy is positive. Four such steps take y from -0.65 to about
    // -0.89, past the -0.85 limit.
    const float wx = dx * std::cos(a) - dy * std::sin(a);
    const float wy = dx * std::sin(a) + dy * std::cos(a);
    engine::Vector3 p = t.position();
    t.SetPosition({p.x + wx, p.y + wy, p.z});
  };
  if (liquid_count == 0 || liquid_count == 2) {
    shake(0.02f, 0.1f);
    // Counts 0 and 2 move down, 1 and 3 back up, which makes two shakes. A missing picture passes
    // each phase in one call, so the liquid still gets applied.
    if (!Gohan_o || Gohan_o->transform().position().y < -0.85f) liquid_count += 1;
  } else if (liquid_count == 1 || liquid_count == 3) {
    shake(-0.02f, -0.1f);
    if (!Gohan_o || Gohan_o->transform().position().y > -0.65f) liquid_count += 1;
  } else if (liquid_count == 4) {
    if (Gohan_o) {
      if (auto* audio = Gohan_o->GetComponent<engine::AudioSource>()) audio->Play();
    }
    liquid_count = 5;
  } else if (liquid_count < 104) {
    // After the sound, 99 calls raise the count from 5 to 104, and the next one applies the
    // colour.
    liquid_count += 1;
  } else {
    if (Gohan_o) Gohan_o->SetActive(false);
    non_move_flug = true;
    PlayFairyEffect(Kyara);
    // An unknown id changes no colour, yet the hand-over is still cleared below, so it does not
    // come up again.
    if (liquid) {
      getCharacter.color = liquid->color;
      if (liquid->tintsParticles) {
        if (auto* particles = Kyara->GetComponent<engine::ParticleSystem>())
          particles->startColor = liquid->particles;
      }
    }
    StoreCharacter();
    SaveData::SetInt(save_keys::use_liquid, 0);
    SaveData::TrySave();
    if (Set_c* c = display())
      scene_rules::Rebuild("home: the recoloured fairy's look", [&] { c->Set_Character(CurrentSlot()); });
    non_touch = false;
  }
}
