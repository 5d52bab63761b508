#pragma once

// Tap handler on every place of the storage list. A press and release without the list moving, while
// the confirmation panel is closed, selects the stored fairy of the place at once: 0.2 s later, or as
// soon as a question names it, the information panel shows its name, its days and a preview wearing its
// accessories. A tap on a place without a fairy to select hides the panel.

#include <string>

#include "model/character.h"
#include "scenekit/menu_row.h"

class HozonkoStart;

class HozonSentaku : public MenuRow {
 public:
  int id = 0;              // the place's slot, taken at the release
  Character getCharacter;  // record of the tapped fairy

  engine::Coroutine SentakuItem() override;
  void OnDestroy() override;

  // The information panel and its preview show the fairy of this place.
  void ShowSelection();
  // Hangs the stored fairy's accessories of slot on the preview rig, after removing the ones there. An
  // accessory whose record cannot be applied is left out and the rest are hung; one log line says so.
  void Set_Accessory(int slot);

 protected:
  TapRule Rule() const override;
  const engine::GameObject* OpenPanel() override;

 private:
  HozonkoStart* Controller() const;
  // The tap itself: false when there is no stored fairy to select (the panel is hidden then).
  bool Choose(HozonkoStart& start);
};
