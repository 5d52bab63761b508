/*
 * Turns dialogue data into finished lines: Build goes through every species of a theme and
 * SlotValue supplies the text for each slot in a line. The slot fields must be set before a
 * builder is called, and a later change to them shows only after building again.
 */
#include "home/talks.h"

Talks::Talks() : lines_(&DialogueData::Game()) {}

const std::string& Talks::SlotValue(DialogueData::Slot slot) const {
  using S = DialogueData::Slot;
  switch (slot) {
    case S::food:
      return food;
    case S::surukoto:
      return surukoto;
    case S::place:
      return place;
    case S::master:
      return master;
    case S::fairy:
      return fairy;
    case S::aisatu:
      return aisatu;
    case S::itadaki:
      return itadaki;
    case S::gotisou:
      return gotisou;
    case S::itteki:
      return itteki;
    case S::tadaima:
      return tadaima;
    case S::okaeri:
      return okaeri;
    case S::arigatou:
      return arigatou;
    case S::oisii:
      return oisii;
  }
  // The function returns a reference, so the empty fallback has to be static; a local string would
  // be gone on return.
  static const std::string none;
  return none;
}

Talks::Table Talks::Build(DialogueData::Theme theme) const {
  Table table;
  table.reserve(DialogueData::kSpecies);
  for (int sp = 0; sp < DialogueData::kSpecies; ++sp) {
    std::vector<std::string>& entry = table.emplace_back();
    for (const DialogueData::Line& line : lines_->Entry(theme, sp)) {
      std::string& text = entry.emplace_back();
      // A part is either a slot or fixed text. With food set to "りんご", a food slot followed by the
      // text "だいすき" becomes "りんごだいすき".
      for (const DialogueData::Part& part : line)
        text += part.slot ? SlotValue(*part.slot) : part.text;
    }
  }
  return table;
}

using Theme = DialogueData::Theme;

Talks::Table Talks::Ftalk_l() {
  // The assignment fills the field, and returning by value hands out a copy, so a caller that
  // edits the result leaves the field as it was. The builders below work alike.
  return Ftalk = Build(Theme::Ftalk);
}
Talks::Table Talks::Ftalk_food_l() {
  return Ftalk_food = Build(Theme::Ftalk_food);
}
Talks::Table Talks::Ftalk_surukoto_l() {
  return Ftalk_surukoto = Build(Theme::Ftalk_surukoto);
}
Talks::Table Talks::Ftalk_place_l() {
  return Ftalk_place = Build(Theme::Ftalk_place);
}
Talks::Table Talks::Ftalk_foodsurukoto_l() {
  return Ftalk_foodsurukoto = Build(Theme::Ftalk_foodsurukoto);
}
Talks::Table Talks::Ftalk_surukotoplace_l() {
  return Ftalk_surukotoplace = Build(Theme::Ftalk_surukotoplace);
}
Talks::Table Talks::Ftalk_placefood_l() {
  return Ftalk_placefood = Build(Theme::Ftalk_placefood);
}
Talks::Table Talks::Ftalk_morning_l() {
  return Ftalk_morning = Build(Theme::Ftalk_morning);
}
Talks::Table Talks::Ftalk_daytime_l() {
  return Ftalk_daytime = Build(Theme::Ftalk_daytime);
}
Talks::Table Talks::Ftalk_night_l() {
  return Ftalk_night = Build(Theme::Ftalk_night);
}
Talks::Table Talks::Ftalk_nadenade_l() {
  return Ftalk_nadenade = Build(Theme::Ftalk_nadenade);
}
Talks::Table Talks::Ftalk_tokubetu_l() {
  return Ftalk_tokubetu = Build(Theme::Ftalk_tokubetu);
}
