#pragma once

// The tag on every row of the list screens and on every placed accessory and room object: which item it
// stands for, and the row template its list hands to the tap handler.

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"

class ItemData : public engine::Behaviour {
 public:
  int id = 1;               // column 0 of the item's table row, or the id in a placement record
  std::string category;     // the category of the list that made the row ("ごはん", "かべがみ", ...)
  engine::Prefab Object_o;  // the list's row template
};
