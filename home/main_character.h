#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "home/talks.h"
#include "model/character.h"
#include "model/data_base.h"
#include "model/moneys.h"
#include "model/words.h"
#include "platform/engine/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/clock.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/text_mesh.h"

class Set_c;
class Set_Attach;

// Runs the driver's timed sequences on an object of its own ("startscript"), so that switching the fairy
// off and on during an evolution does not end the sequence.
class SequenceHost : public engine::Behaviour {};

// The home scene's driver on the fairy "kyara": sets the scene up, turns real minutes into lost hunger and
// mood, grows and evolves the fairy, plays the exploration trip, applies food and shop items handed over by
// other scenes, wanders, reacts to touch and talks.
class MainCharacter : public engine::Behaviour {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  engine::Animator* anim = nullptr;
  engine::Image* img = nullptr;
  engine::GameObject* Kyara = nullptr;
  engine::GameObject* Fukidasi = nullptr;
  engine::GameObject* fukidasi_text = nullptr;
  engine::GameObject* Gohan_o = nullptr;
  engine::GameObject* Fname_o = nullptr;
  engine::Prefab tanken_row;  // one row of the loot panel, with a child "icon"
  engine::GameObject* Tanken_a = nullptr;
  engine::GameObject* Tankentyu = nullptr;
  int letter_size = 0;
  std::vector<std::string> arr;
  engine::TimePoint gokigen_time, onaka_time, evolution_time, tanken_time, care_time;
  engine::TimePoint now_time;
  Character getCharacter;
  Moneys Money;
  Rows food_list;
  DataBase Data_Base;
  float decrease_quantity = 0.002f;
  float n_posX = 0, n_posY = 0;
  std::vector<int> ZukanList;
  Rows t_list_time;
  engine::GameObject* Onaka_o = nullptr;
  engine::GameObject* Gokigen_o = nullptr;
  engine::GameObject* f_name = nullptr;
  ::Words Words;
  Talks Ftalk;  // the dialogue tables and their slots
  engine::TextMesh* serifu = nullptr;
  int liquid_count = 0;
  Rows fairy_db;
  int evo_id = 0;
  int speak_count = 100;
  int move_count = 2;
  int animend_count = 0;
  std::string day_time;
  bool non_move_flug = false;
  bool gohan_reflection = false;
  bool sokusinzai_reflection = false, teisizai_reflection = false, liquid_reflection = false;
  bool non_touch = false;
  // Scene data: where it can, the bubble keeps within x from -fukidasi_room to fukidasi_room (the room
  // between the side menus, which draw over it); 0: only within the screen.
  float fukidasi_room = 0;
  engine::GameObject* StartInfo = nullptr;
  engine::GameObject* RewardGet = nullptr;

  // The scene's set-up.
  void Start() override;
  // The frame step.
  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnApplicationPause(bool paused) override;
  // The particle effect on the fairy ended: the fairy is free again, unless an evolution is running.
  void OnParticleSystemStopped() override;

  // Applies the real minutes since the stamps: hunger, mood, growth and care.
  void Decrease_States();
  // Starts one growth step (hatching or evolving) as a timed sequence.
  void Evolution();

  // Button handlers of the scene.
  void Display_nameW();
  void Set_Fname();
  void Non_move_Active();
  void dialogOpen();
  void DecreaseSpeakCount() {}
  void MoveScene(const std::string& scene);
  void Hide_Getseisyouseki();

  // Speech (the bubble and the dialogue tables).
  void Set_Words();
  void Speak();
  void n_Speak();
  void Speak_tokubetu(int id);
  void c_ScaleFukidasi(const std::string& text);
  void Move_Fukidasi();

  // The species y of the current fairy (column 5 of its "zukan_db" row).
  float SpeciesY();
  // True while one of the scene's panels covers the fairy and the menu, and for a moment after it closed:
  // a quick second tap on a panel's button must not reach what the panel covered.
  bool Covered() const;

 private:
  Set_c* display();
  Set_Attach* attach();
  int CurrentSlot() const;
  void StoreCharacter();
  void StoreWhileSpeaking();
  void ShowGauges();
  void DailyReward();
  void ShowRewardPanel();
  // Tells the player, on the information page, that the raised fairy's record could not be read.
  void ShowUnreadableRecord();
  void LoadStamp(const char* key, engine::TimePoint& stamp);
  void SetFacing(bool right);
  void HideBubble();
  void PlaceForHandOver();

  void EggStep();
  void IdleStep();
  void WalkOutStep();
  void TripStep();
  bool ReturnStep();
  void GiveLoot();
  void FoodStep();
  void GrowthItemStep(bool accelerator);
  void LiquidStep();
  bool EatingStep();

  engine::Coroutine EvolutionSequence();
  // Whether the fairy's record names a species to hatch or evolve into; logs once when it does not.
  bool CanGrow();

  // The save's flags that choose the frame's step, read again only when the save has changed.
  struct StepFlags {
    std::uint64_t readAt = ~std::uint64_t{0};  // SaveData::Changes() when read
    bool walkingOut = false, away = false, accelerator = false, stopper = false, liquid = false;
  };
  const StepFlags& CurrentStepFlags();
  StepFlags stepFlags_;

  // The growth item being shown: its hand-over flag is cleared when it is applied, before it has fallen.
  enum class GrowthItem { None, Accelerator, Stopper };
  GrowthItem growthItemShown_ = GrowthItem::None;
  // An evolution sequence is running: only its end frees the fairy.
  bool evolving_ = false;
  bool cannotGrow_ = false;  // the record names no species to grow into
  // The fairy hatched here and the game ended before it was named: the naming window opens again.
  bool namingDue_ = false;
  // The raised fairy's record could not be read: it is never stored over (see StoreCharacter).
  bool unreadableRecord_ = false;
  std::string newestFailure_;  // the last unreadable newest-first food list logged
};
