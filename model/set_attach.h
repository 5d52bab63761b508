#pragma once

#include <string>
#include <vector>

#include "model/character.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"

// Rebuilds saved placements as scene objects: the current fairy's worn accessories on "kyara", and a room
// layout (wallpaper on "haikei", objects under "interiors").
//
// Records are outside data. A record that cannot be read (missing, too short, not a list of numbers, or
// naming a body part the rig does not have) is left out, the rest is built, numbers are held to what the
// editors can make, and one log line tells what was left out or held. Nothing half-built stays behind.
class Set_Attach : public engine::Behaviour {
 public:
  // The most a fairy wears and a room holds, as the editors let a player make them. A record listing more
  // (an edited save) has the rest left out.
  static constexpr int kMostWorn = 50;
  static constexpr int kMostPlaced = 100;

  // Every rebuilt object is an instance of it: a sprite renderer, an ItemData and normally a
  // MouseDragAttach.
  engine::Prefab attach_obj;
  // The record read by Set_Accessory.
  Character getCharacter;

  // Adds the worn accessories of the fairy "current_id" to "kyara", placed by the records
  // "accessory" + id + "_" + n. Only adds: a second call shows every accessory twice. Returns the sprite
  // names of the accessories left out.
  std::vector<std::string> Set_Accessory(int id);
  // Replaces the children of "interiors" (they leave at once and are freed at the end of the frame) and the
  // wallpaper of "haikei" by layout id (0 the current room, 1 to 10 the favourites).
  void Set_Interior(int id);

  // Hangs the accessories worn by fairy (its parent and name lists) on rig, placed by the records
  // "accessory" + slot + "_" + n, each an instance of prefab. Returns the sprite names of those left out.
  static std::vector<std::string> HangAccessories(const Character& fairy, int slot, engine::GameObject& rig,
                                                  const engine::Prefab& prefab);
};
