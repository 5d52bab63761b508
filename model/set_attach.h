#pragma once

#include "model/character.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"

// Rebuilds saved placements as scene objects: the current fairy's worn accessories on "kyara", and a room
// layout (wallpaper on "haikei", objects under "interiors").
class Set_Attach : public engine::Behaviour {
 public:
  // Every rebuilt object is an instance of it: a sprite renderer, an ItemData and normally a
  // MouseDragAttach.
  engine::Prefab attach_obj;
  // The record read by Set_Accessory.
  Character getCharacter;

  // Adds the worn accessories of the fairy "current_id" to "kyara", placed by the records
  // "accessory" + id + "_" + n. Only adds: a second call shows every accessory twice.
  void Set_Accessory(int id);
  // Replaces the children of "interiors" (they leave at once and are freed at the end of the frame) and the
  // wallpaper of "haikei" by layout id (0 the current room, 1 to 10 the favourites).
  void Set_Interior(int id);
};
