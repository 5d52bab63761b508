#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_mesh.h"

// One egg of the egg choice: a tap opens the confirm frame with this egg.
class TamagoSentaku : public engine::Behaviour {
 public:
  engine::GameObject* Tamago_name = nullptr;  // the object named as the egg
  engine::GameObject* Tamago = nullptr;       // carries the frame's name label
  engine::GameObject* TamagoWaku = nullptr;   // the confirm frame
  engine::TextMesh* targetText = nullptr;
  engine::SpriteRenderer* iconRenderer = nullptr;

  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  // Punches the egg and shows the frame with it half a second later.
  void OpenFrame();
};

// The same as an egg tap, also while the frame is open.
class Input_MasterName : public TamagoSentaku {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
};

class DecideTamago;

// The confirm frame's back button. Once pressed, the frame only closes: the decide button takes no press
// until the frame is shown again.
class Rev_TamagoSentaku : public engine::Behaviour {
 public:
  engine::SpriteRenderer* iconRenderer = nullptr;
  engine::TextMesh* targetText = nullptr;
  DecideTamago* decide = nullptr;  // the frame's decide button

  // The frame is on its way out.
  bool closing() const { return closing_; }

  void OnEnable() override { closing_ = false; }
  void OnPointerDown(engine::PointerEventData& e) override;

 private:
  bool closing_ = false;
};

// The decide button: the chosen egg becomes the fairy of the first free slot. Once it has decided, the
// home scene is on its way and nothing on the frame acts again.
class DecideTamago : public engine::Behaviour {
 public:
  engine::GameObject* gameobject = nullptr;
  engine::GameObject* notice = nullptr;  // the frame's line for a choice the save file did not take
  engine::SpriteRenderer* iconRenderer = nullptr;
  Rev_TamagoSentaku* back = nullptr;  // the frame's back button

  bool decided() const { return decided_; }

  void Tamagodecide();

 private:
  bool decided_ = false;
};
