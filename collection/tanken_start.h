#pragma once

#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

// The exploration departure screen: the player picks a place and a trip length; the home scene plays the
// trip.
class TankenStart : public engine::Behaviour {
 public:
  engine::GameObject* alert_o = nullptr;  // the confirmation panel (scene data)
  engine::AudioSource* sound01 = nullptr;

  void Start() override;
  void Update() override;

  // Button handlers.
  void Sentaku_Place(const std::string& place);
  void Shuppatu(int time);
};
