#pragma once

#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "scenekit/rev_main_scene.h"

// The exploration departure screen: the player picks a place and a trip length; the home scene plays the
// trip.
class TankenStart : public engine::Behaviour {
 public:
  engine::GameObject* alert_o = nullptr;  // the confirmation panel (scene data)
  engine::AudioSource* sound01 = nullptr;
  Rev_MainScene* modoru = nullptr;  // the way out (scene data): once pressed, nothing here acts

  // True once the way out was pressed or a departure was made: the scene is ending.
  bool Leaving() const;

  void Start() override;
  void Update() override;

  // Button handlers.
  void Sentaku_Place(const std::string& place);
  void Shuppatu(int time);

 private:
  bool departed_ = false;
};
