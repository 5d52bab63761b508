// Hatching and evolving: choosing the next species and the show that goes with it.

#include "home/evolution_tree.h"
#include "home/main_character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/scene_rules.h"

namespace {

// Takes only x and y from the target; the object keeps its own z.
void MoveTo(engine::GameObject* object, engine::Vector3 where) {
  if (!object) return;
  engine::Vector3 p = object->transform().position();
  object->transform().SetPosition({where.x, where.y, p.z});
}

void PlayEffect(engine::GameObject* object, bool withSound) {
  if (!object) return;
  if (auto* particles = object->GetComponent<engine::ParticleSystem>()) particles->Play();
  if (withSound) {
    if (auto* audio = object->GetComponent<engine::AudioSource>()) audio->Play();
  }
}

}  // namespace

// Looks for an existing object and host first, so later growth steps reuse them instead of adding
// more.
void MainCharacter::Evolution() {
  engine::GameObject* script = engine::GameObject::Find("startscript");
  if (!script) script = engine::GameObject::Create("startscript");
  auto* host = script->GetComponent<SequenceHost>();
  if (!host) host = script->AddComponent<SequenceHost>();
  host->StartCoroutine(EvolutionSequence());
}

bool MainCharacter::CanGrow() {
  // One failed check is final for this scene object: later calls return here, which also keeps the
  // warning from being logged again.
  if (cannotGrow_) return false;
  fairy_db = Data_Base.Zukan_list();
  int next = 0;
  switch (getCharacter.fairy_growth) {
    case 0:
      next = home::HatchSpecies(getCharacter.species);
      break;
    case 1:
    case 2:
      next = home::EvolvedSpecies(
          getCharacter.species, getCharacter.fairy_growth,
          {getCharacter.status_list, getCharacter.jewelry, getCharacter.odekake, getCharacter.love});
      break;
    default:
      break;
  }
  // Both lookups give 0 for an unknown egg or stage, and a stage past 2 leaves next at 0. The row
  // needs three columns because the sequence reads columns 1 and 2.
  if (next > 0 && static_cast<std::size_t>(next) < fairy_db.size() && fairy_db[next].size() >= 3) return true;
  // A record that names no step of the tree (an edited save): the fairy stays as it is, free to move, and
  // the scene goes on without trying again.
  cannotGrow_ = true;
  engine::Log::Warning("home: no species to grow into from \"" + getCharacter.species + "\" (now \"" +
                       getCharacter.now_species + "\") at stage " +
                       std::to_string(getCharacter.fairy_growth) + "; the fairy stays as it is");
  return false;
}

// Chooses and saves the new species before the first wait, then plays the show, so a game closed
// midway loses only the show and not the growth.
engine::Coroutine MainCharacter::EvolutionSequence() {
  if (!CanGrow()) co_return;
  // Decrease_States starts a growth step while this value is over the limit, so it goes back to
  // zero before anything else.
  getCharacter.evolution_value = 0;
  fairy_db = Data_Base.Zukan_list();

  home::GrowthRecord record{getCharacter.status_list, getCharacter.jewelry, getCharacter.odekake,
                            getCharacter.love};
  if (getCharacter.fairy_growth == 0) {
    evo_id = home::HatchSpecies(getCharacter.species);
    if (anim) {
      anim->SetBool("tamago", false);
      const std::string eggBool = home::EggBool(getCharacter.species);
      if (!eggBool.empty()) anim->SetBool(eggBool, false);
    }
  } else {
    evo_id = home::EvolvedSpecies(getCharacter.species, getCharacter.fairy_growth, record);
  }
  non_move_flug = true;
  evolving_ = true;  // a failure below leaves it set, and the fairy busy, as the sequence left it
  // Raised only after the species is chosen, since the lookup expects the stage being left. From
  // here on the value is the stage reached.
  getCharacter.fairy_growth += 1;

  engine::GameObject* build = engine::GameObject::Find("sinkapar");
  MoveTo(build, Kyara->transform().position());

  getCharacter.now_species = fairy_db[evo_id][1];
  // The list is indexed by species number and may be shorter than the new one: for species 9 an
  // empty list grows to 10 entries, with zeros in the gap.
  if (ZukanList.size() <= static_cast<std::size_t>(evo_id)) ZukanList.resize(evo_id + 1, 0);
  ZukanList[evo_id] = 1;
  SaveData::SetList(save_keys::zukan_list, ZukanList);
  StoreCharacter();
  SaveData::TrySave();

  // Stage 2 or more means an evolution; a hatch has just become stage 1 and skips the speech and
  // these four seconds.
  if (getCharacter.fairy_growth >= 2) {
    Speak_tokubetu(6);
    co_await engine::Wait(1.0f);
    HideBubble();
    PlayEffect(build, false);
    co_await engine::Wait(3.0f);
  }

  if (anim) anim->SetTrigger(fairy_db[evo_id][2]);
  engine::GameObject* change = engine::GameObject::Find("sinkapar2");
  MoveTo(change, Kyara->transform().position());

  for (engine::Transform* child : Kyara->transform().children()) {
    engine::GameObject* part = child->gameObject();
    // Worn accessories keep their sprite and pose; the other children are cleared before the new
    // look is set. The sorting order follows the sibling index, so child 0 gets -9 and child 9
    // gets 0.
    if (part->CompareTag("acce")) continue;
    if (auto* renderer = part->GetComponent<engine::SpriteRenderer>()) {
      renderer->sprite = nullptr;
      renderer->sortingOrder = child->GetSiblingIndex() - 9;
    }
    child->SetLocalEulerAngles({0, 0, 0});
    child->SetLocalScale({1, 1, 1});
  }
  Kyara->SetActive(false);
  Kyara->SetActive(true);
  PlayEffect(change, true);
  // A look that cannot be drawn must not leave the fairy busy for good.
  if (Set_c* c = display())
    scene_rules::Rebuild("home: the evolved fairy's look", [&] { c->Set_Character(CurrentSlot()); });
  {
    // now_species has already changed, so this is the new species' height; x and z stay as they
    // were.
    engine::Vector3 p = Kyara->transform().position();
    Kyara->transform().SetPosition({p.x, SpeciesY(), p.z});
  }

  co_await engine::Wait(1.0f);
  Speak_tokubetu(0);
  co_await engine::Wait(1.0f);
  HideBubble();
  // Until this is cleared, OnParticleSystemStopped leaves the fairy busy. A hatch reaches this
  // point after about 2 seconds, before the naming window that EggStep schedules at 2.5 seconds
  // makes the fairy busy again.
  evolving_ = false;
  non_move_flug = false;
  // Growth minutes count from the end of the show, so the time it took does not go toward the next
  // step.
  evolution_time = engine::Clock::Current().UtcNow();
}
