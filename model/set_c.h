#pragma once

#include <string>

#include "model/character.h"
#include "model/data_base.h"
#include "platform/engine/behaviour.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The fairy display on every fairy rig: draws a fairy by slot (its species' animation and colours), owns
// the per-minute decay of hunger and mood, and plans the three care reminders.
class Set_c : public engine::Behaviour {
 public:
  // How much hunger and mood fall per real minute. Set when the scene starts, before any other component
  // of the scene starts and copies it.
  float decrease_quantity = 0.002f;
  engine::Animator* anim = nullptr;
  // The fairy record last drawn; the colour operations use its species and colour.
  Character getCharacter;
  DataBase Data_Base;
  // The rows of "zukan_db", header included.
  TableRows fairy_db;

  void Awake() override;
  void Start() override;

  // Reads the record "fairy" + fairy_id and puts the rig into its animation state and colours: an egg
  // switches on its egg bool and "tamago"; a hatched fairy sets its species' trigger and tints every child
  // and grandchild of the rig.
  void Set_Character(int fairy_id);
  // Tints one object by a colour name through its material's "_Hue" and "_Sat" (species of getCharacter);
  // any other name gives the neutral values and a white tint. Objects tagged "acce" are left alone.
  void Set_Color_col(engine::GameObject& obj, const std::string& col);
  void Set_Color(engine::GameObject& obj);

  // Cancels what the OS holds, parks the three reminders a million days ahead and plans them again.
  void Reset_Push(const Character& character);
  // Queues the hunger reminder for the moment the hunger meter is empty.
  void SetPush_Gohan(const Character& character);
  // Queues the mood reminder for the moment the mood meter is empty.
  void SetPush_Gokigen(const Character& character);
  // Queues the return reminder t_time minutes from now.
  void SetPush_Tanken(const Character& character, int t_time);

  // A quiet-hours key ("no_pushtime_start", "no_pushtime_end") as the game holds it: an hour an edited save
  // stores outside 0 to 23 counts as the nearest hour, for the plan and for the settings that show it.
  static int QuietHour(const char* key);
};
