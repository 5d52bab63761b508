#pragma once

// The record of one fairy, stored under save_keys::fairy(slot). Its fields are stored as JSON in their
// declaration order; color_arr is not stored.

#include <string>
#include <vector>

#include "model/record_json.h"

class Character {
 public:
  float onaka = 0.5f;    // hunger meter 0 (starving) .. 1 (full); write through Onaka
  float gokigen = 0.5f;  // mood meter 0..1; write through Gokigen
  float love = 0;        // affection -999..999; write through Love
  int jewelry = 0;       // jewels eaten
  int odekake = 0;       // explorations finished
  int fairy_growth = 0;  // 0 egg, 1 and 2 intermediate, 3 final
  int care_days = 0;     // minutes raised
  std::string evolution_time;
  int evolution_value = 0;  // growth minutes toward the next evolution
  std::string name;
  std::string species;                             // the egg chosen
  std::string now_species;                         // the egg's name until it hatches, then the species name
  std::string color;                               // 赤 青 黄 紫 緑 灰 桃 橙, or empty for none
  std::vector<std::string> accessory_parent_list;  // per worn accessory: the body part it hangs on
  std::vector<std::string> accessory_name_list;    // per worn accessory: its sprite name
  std::vector<int> status_list = std::vector<int>(6, 0);  // fire, sky, forest, water, dark, light
  std::vector<float> Species_y = {-3.91f, -3.78f, -3.47f, -3.78f, -3.78f, -3.78f, -3.43f, -3.78f, -3.57f,
                                  -3.78f, -3.16f, -4.07f, -4.07f, -3.78f, -4.07f, -3.91f, -4.16f, -3.91f,
                                  -3.91f, -3.91f, -4.07f, -3.78f, -4.36f, -4.3f,  -4.03f, -3.91f, -3.31f,
                                  -4.1f,  -3.57f, -3.68f, -3.45f, -3.66f, -3.31f, -4.16f, -2.7f,  -4.03f,
                                  -3.31f, -3.68f, -3.68f, -3.02f, -3.02f, -3.02f, -4.32f, -4.32f, -3.02f,
                                  -3.02f, -3.02f, -3.02f, -3.02f, -3.02f, -3.02f, -3.02f, -3.94f};
  bool use_teisizai = false;  // the growth stopper was used
  std::vector<std::vector<float>> color_arr = std::vector<std::vector<float>>(5, std::vector<float>{200});

  BH_RECORD_FIELDS(onaka, gokigen, love, jewelry, odekake, fairy_growth, care_days, evolution_time,
                   evolution_value, name, species, now_species, color, accessory_parent_list,
                   accessory_name_list, status_list, Species_y, use_teisizai)

  float Onaka() const { return onaka; }
  void Onaka(float value) { onaka = Clamp(value, 0, 1, onaka); }
  float Gokigen() const { return gokigen; }
  void Gokigen(float value) { gokigen = Clamp(value, 0, 1, gokigen); }
  float Love() const { return love; }
  void Love(float value) { love = Clamp(value, -999, 999, love); }

  // Species index (species number - 1) of a species name: the first "zukan_db" row whose name is exactly
  // s_name; 1 when no row holds it. A damaged row (no name, or no species number in column 0) is passed
  // over with a log line. Reads the table on every call.
  static int Species_id(const std::string& s_name);
  // The same, in the rows of "zukan_db" the caller has just read.
  static int Species_id(const std::string& s_name, const std::vector<std::vector<std::string>>& zukan);

 private:
  // A value that is no number (a gain of "nan" in a damaged table) leaves the current one: stored, it would
  // make the whole record unreadable.
  static float Clamp(float value, float low, float high, float current) {
    if (value != value) return current;
    if (value > high) return high;
    if (value < low) return low;
    return value;
  }
};
