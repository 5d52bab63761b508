#pragma once

// Tap handler on each of the ten tiles "favitems (k)" of the room editor's favourites panel (tile k stands
// for slot k + 1). A tap that did not move the panel sideways opens the alert with the question of the
// panel's mode: save the room into the slot, or load the slot into the room.

#include "platform/engine/behaviour.h"

namespace engine {
class GameObject;
}

class FavSentaku : public engine::Behaviour {
 public:
  float posX = 0;  // the tile's world x at the press
  int id = 0;      // the slot, from the tile's ItemData at the release
  engine::GameObject* alert = nullptr;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
};
