#pragma once

// The fairy's dialogue record on the home scene: twelve tables of lines (one entry per species index, an
// entry being the alternative lines) and the thirteen text slots that the lines read. Every builder joins
// the lines' fragments with the slot values of that moment; nothing is kept between builds.

#include <string>
#include <vector>

#include "home/dialogue_data.h"

class Talks {
 public:
  using Table = std::vector<std::vector<std::string>>;

  Table Ftalk;
  Table Ftalk_food;
  Table Ftalk_surukoto;
  Table Ftalk_place;
  Table Ftalk_foodsurukoto;
  Table Ftalk_surukotoplace;
  Table Ftalk_placefood;
  Table Ftalk_morning;
  Table Ftalk_daytime;
  Table Ftalk_night;
  Table Ftalk_nadenade;
  Table Ftalk_tokubetu;
  Table Ftalk_itadaki;  // no builder fills it

  std::string food;
  std::string surukoto;
  std::string place;
  std::string master;
  std::string fairy;
  std::string aisatu;
  std::string itadaki;
  std::string gotisou;
  std::string itteki;
  std::string tadaima;
  std::string okaeri;
  std::string arigatou;
  std::string oisii;

  // Speaks the game's lines.
  Talks();
  // Speaks the given lines (which must outlive the record).
  explicit Talks(const DialogueData& lines) : lines_(&lines) {}

  // Each builds its table for all 82 species indexes, stores it in its field and returns it.
  Table Ftalk_l();
  Table Ftalk_food_l();
  Table Ftalk_surukoto_l();
  Table Ftalk_place_l();
  Table Ftalk_foodsurukoto_l();
  Table Ftalk_surukotoplace_l();
  Table Ftalk_placefood_l();
  Table Ftalk_morning_l();
  Table Ftalk_daytime_l();
  Table Ftalk_night_l();
  Table Ftalk_nadenade_l();
  Table Ftalk_tokubetu_l();

 private:
  Table Build(DialogueData::Theme theme) const;
  const std::string& SlotValue(DialogueData::Slot slot) const;

  const DialogueData* lines_;
};
