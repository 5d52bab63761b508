#pragma once

// The fairy's vocabulary: what the player taught it, and ten special phrases with their labels. Stored as
// the shared set under save_keys::Words, or as a fairy's own set under save_keys::Words_of(slot).

#include <string>
#include <vector>

#include "model/record_json.h"

class Words {
 public:
  std::vector<std::string> Words_food = {"もも"};
  std::vector<std::string> Words_surukoto = {"あそび"};
  std::vector<std::string> Words_place = {"雲の上"};
  // 0..2 greetings by time of day, 3 before eating, 4 after eating, 5 thanks, 6 tasty, 7 leaving,
  // 8 coming home, 9 welcome back.
  std::vector<std::string> Words_tokubetu = {"おはよう",     "こんにちは",    "こんばんは", "いただきます",
                                             "ごちそうさま", "ありがとう",    "おいしい",   "いってきます",
                                             "ただいま",     "おかえりなさい"};
  // The label shown before each phrase on the words screen.
  std::vector<std::string> Words_tokubetu_mae = {
      "あいさつ(朝)：", "あいさつ(昼)：", "あいさつ(夜)：", "たべるとき：", "たべおわった：",
      "おれい：",       "おいしい：",     "でかけるとき：", "帰ったとき：", "おかえり："};

  BH_RECORD_FIELDS(Words_food, Words_surukoto, Words_place, Words_tokubetu, Words_tokubetu_mae)

  // The key of the set the fairy of this slot speaks with: its own set when "tango_kobetu" + slot is
  // exactly 1, the shared set otherwise.
  static std::string Key_for(int slot);
};
