#pragma once

// Tap handler on every row of the encyclopedia: a press and release without the list moving shows the
// row's species 0.2 s later.

#include "scenekit/menu_row.h"

class ZukanStart;

class ZukanSentaku : public MenuRow {
 public:
  int id = 0;  // the row's species number, taken at the release

  engine::Coroutine SentakuItem() override;

 protected:
  TapRule Rule() const override;
  void OnPressReleased() override;

 private:
  ZukanStart* start_ = nullptr;  // the controller, found at the release
};
