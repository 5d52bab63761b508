#pragma once

// Press handler on every row of the room editor's palette. A wallpaper row changes the room's wallpaper at
// the press itself; an interior row starts the selection step, which selects the row or, when it was
// selected already, places a copy in the room. There is no release test: a press that begins a scroll of
// the palette counts too.

#include <string>

#include "care/palette_row.h"
#include "platform/engine/scene.h"

class MoyougaeStart;

class MoyougaeSentaku : public PaletteRow {
 public:
  std::string category;
  int id = 0;
  engine::Prefab Interior;
  MoyougaeStart* t_script = nullptr;

  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  void Act() override;
};
