#pragma once

// Every key of the save store and of the platform preferences, named once. Code never types a key's text
// itself: it uses these constants, and the functions below for the keys that end in a slot number.
//
// Fairy slots number the fairies (0, 1, 2, ...; "current_id" is the one being raised). Layout slots number
// the rooms: 0 the current room, 1 to 10 the favourite layouts. Slot numbers are plain decimal.
// No key is ever removed; an absent key reads as the caller's default (0, "", an empty list, a new record).

#include <array>
#include <string>

namespace save_keys {

// Game state and new game.
inline constexpr char start[] = "start";                // int: 1 home scene, 2 egg choice, else title
inline constexpr char current_id[] = "current_id";      // int: fairy slot being raised
inline constexpr char fairyid_list[] = "fairyid_list";  // int list: fairy slots kept in the storage
inline constexpr char hozonko_size[] = "hozonko_size";  // int: storage capacity (3 in a new game)
inline constexpr char master_name[] = "master_name";    // string: the player's name
inline constexpr char coin[] = "coin";                  // int: coins, through Moneys 0..999999
inline constexpr char seisyouseki[] = "seisyouseki";    // int: stones, through Moneys 0..999999

// Encyclopedia and inventory: int lists indexed by species number or item id.
inline constexpr char zukan_list[] = "zukan_list";  // 1 once the species was raised
inline constexpr char gohan_number[] = "gohan_number";
inline constexpr char acce_number[] = "acce_number";
inline constexpr char interior_number[] = "interior_number";
inline constexpr char kabegami_number[] = "kabegami_number";
inline constexpr char sintyaku_gohan[] = "sintyaku_gohan";  // newest-first ids of recently gained goods
inline constexpr char sintyaku_acce[] = "sintyaku_acce";
inline constexpr char sintyaku_interior[] = "sintyaku_interior";
inline constexpr char sintyaku_kabegami[] = "sintyaku_kabegami";
inline constexpr char accessory_use_number[] = "accessory_use_number";  // worn by all fairies
inline constexpr char interior_use_number[] = "interior_use_number";    // placed in the current room
// The lists above that keep a count per row of a table: every start pads them to the tables, and a file
// where one of them is no list of numbers cannot be played.
inline constexpr std::array<const char*, 7> owned_lists{
    zukan_list,      gohan_number,         acce_number,        interior_number,
    kabegami_number, accessory_use_number, interior_use_number};

// Words: the shared vocabulary (record Words); a fairy's own set is Words_of(slot).
inline constexpr char Words[] = "Words";

// Care time stamps: UTC timestamp text, empty when not started.
inline constexpr char onaka_time[] = "onaka_time";
inline constexpr char gokigen_time[] = "gokigen_time";
inline constexpr char evolution_time[] = "evolution_time";
inline constexpr char care_time[] = "care_time";
inline constexpr char tanken_time[] = "tanken_time";  // departure of the exploration

// Exploration.
inline constexpr char tanken_time_v[] = "tanken_time_v";  // int: trip length in minutes
inline constexpr char tanken_place[] = "tanken_place";    // string: "火山" "海" "草原" "街" "森"
inline constexpr char tanken_start_flug[] = "tanken_start_flug";        // a departure was chosen
inline constexpr char tanken_starting_flug[] = "tanken_starting_flug";  // the walk-out is pending
inline constexpr char tanken_flug[] = "tanken_flug";                    // the fairy is away
inline constexpr char tanken_result[] = "tanken_result";                // the loot of the trip was drawn
inline constexpr char megahon_flug[] = "megahon_flug";                  // a megaphone calls the fairy back

// Hand-over from the other scenes to the home scene.
inline constexpr char main_gohan_flug[] = "main_gohan_flug";    // a food was chosen to be served
inline constexpr char main_gohan_id[] = "main_gohan_id";        // int: its food id
inline constexpr char gohan_reflection[] = "gohan_reflection";  // 0 chosen food not yet applied, 1 applied
inline constexpr char sokusinzai_flug[] = "sokusinzai_flug";    // growth accelerator bought
inline constexpr char teisizai_flug[] = "teisizai_flug";        // growth stopper bought
inline constexpr char use_liquid[] = "use_liquid";              // int: colour liquid id bought, 0 none
inline constexpr char okaeri[] = "okaeri";                      // say welcome back at the next home start

// Daily rewards.
inline constexpr char reward_time[] = "reward_time";              // int: date key of the last daily stone
inline constexpr char rewardmovie_count[] = "rewardmovie_count";  // int: reward videos watched today
inline constexpr char reward_get[] = "reward_get";                // a video reward waits to be announced
inline constexpr char specialget_count[] = "specialget_count";    // int: 2 once the one-time gift was given

// Settings and first visits.
inline constexpr char serifu_fre[] = "serifu_fre";                // float: talk frequency 0..10
inline constexpr char gohan_push[] = "gohan_push";                // float: hunger reminder on when 1 or more
inline constexpr char gokigen_push[] = "gokigen_push";            // float: mood reminder
inline constexpr char tanken_push[] = "tanken_push";              // float: exploration return reminder
inline constexpr char no_pushtime_start[] = "no_pushtime_start";  // int: first quiet hour 0..23
inline constexpr char no_pushtime_end[] = "no_pushtime_end";      // int: end of the quiet hours 0..23
inline constexpr char startstart[] = "startstart";                // first-visit notes shown: home naming
inline constexpr char fname_flug[] = "fname_flug";                // a hatched fairy waits for its name
inline constexpr char kisekaestart[] = "kisekaestart";            // dress-up editor
inline constexpr char moyougaestart[] = "moyougaestart";          // room editor
inline constexpr char camerastart[] = "camerastart";              // camera scene

// Per fairy slot.
inline std::string fairy(int slot) {
  return "fairy" + std::to_string(slot);
}  // record Character
inline std::string fairy_id(int slot) {  // string: the egg's name while the slot is in use, else empty
  return "fairy_id" + std::to_string(slot);
}
inline std::string Words_of(int slot) {
  return Words + std::to_string(slot);
}  // record Words
inline std::string tango_kobetu(int slot) {  // float: exactly 1 when the fairy uses its own words
  return "tango_kobetu" + std::to_string(slot);
}
inline std::string accessory(int slot, int n) {  // float list: placement of worn accessory n
  return "accessory" + std::to_string(slot) + "_" + std::to_string(n);
}

// Per layout slot.
inline std::string kabegami(int layout) {
  return "kabegami" + std::to_string(layout);
}  // wallpaper sprite
inline std::string interior_name_list(int layout) {  // string list: sprite names of the placed objects
  return "interior_name_list" + std::to_string(layout);
}
inline std::string interior(int layout, int n) {  // float list: placement of the layout's object n
  return "interior" + std::to_string(layout) + "_" + std::to_string(n);
}

}  // namespace save_keys

// Keys of the platform's own small preference store, outside the save file.
namespace pref_keys {

inline constexpr char save_flug[] = "save_flug";  // int: 0 or absent on the first run
inline constexpr char save_path[] = "save_path";  // string: the data folder chosen at the first run
inline constexpr char android_notification_prefs_key[] =
    "android_notification_prefs_key";  // string: the notification queue as {"Items":[...]}

}  // namespace pref_keys
