#pragma once

// Press handler on every row of the dress-up palette: the press starts the selection step, which selects
// the row or, when it was selected already, puts a copy on the fairy. There is no release test: a press
// that begins a scroll of the palette counts too.

#include "care/palette_row.h"
#include "platform/engine/scene.h"

class KisekaeStart;

class KisekaeSentaku : public PaletteRow {
 public:
  int id = 0;
  engine::Prefab Accessory;
  KisekaeStart* t_script = nullptr;

  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  void Act() override;
};
