#pragma once

// The words screen "TangoScene" (controller on "startscript"): the player teaches the fairy foods, things
// to do and places, and rewords its ten special phrases. A switch picks whether the current fairy speaks
// with the shared set "Words" or with its own set "Words" + slot.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/save_data.h"
#include "model/words.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"
#include "scenekit/menu_row.h"

namespace engine {
class AudioSource;
class GameObject;
class InputField;
}  // namespace engine

class TangoStart : public engine::Behaviour {
 public:
  // The category tabs; each label also names its tab object and is carried by the rows it lists.
  static constexpr char kFood[] = "食べ物";
  static constexpr char kSurukoto[] = "すること";
  static constexpr char kPlace[] = "場所";
  static constexpr char kTokubetu[] = "特別なことば";
  static inline const std::vector<std::string_view> kTabs{kFood, kSurukoto, kPlace, kTokubetu};

  int fairy_id = 0;
  ::Words Wordskyoutuu;  // the shared set
  ::Words Wordskobetu;   // the own set of fairy_id
  ::Words Words;         // the set in use
  std::vector<std::string> tango_list;
  std::string a_category = kFood;
  int e_word_id = 0;  // the special phrase opened for rewording
  engine::GameObject* Contentinn = nullptr;

  // Scene data.
  engine::Prefab tango_items;                      // word row template
  engine::Prefab tango_add_o;                      // add row template
  engine::GameObject* tango_addinput_o = nullptr;  // the input panel, with its text field on itself
  engine::GameObject* Alert = nullptr;             // while open, word rows ignore taps
  engine::GameObject* notice = nullptr;            // the message panel, with a text and its close button

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Rebuilds the list with the words of a category (a tab, and after every change).
  void Display_Category(const std::string& category);
  // Confirm button of the input panel: adds the typed word to the category shown, or rewords the phrase.
  void AddWord();
  // The own-set switch "kobetu/Slider" changed.
  void Update_kobetu();
  // Copies the shared set into the fairy's own set.
  void Copy_kobetu();
  // Page button: the list is not paged, it shows the foods.
  void Update_page(int page);

  // The key the set in use is stored under, by the switch.
  std::string WordsKey() const;
  // Ends a change of the word sets: true when the file took it. Otherwise the sets are read back as the
  // store holds them again and the message panel says so.
  bool Commit(SaveData::Change& change);
  // False when the set stored under key could not be read: it is kept as stored, and a change that would
  // write it is refused with the message panel saying so.
  bool Readable(const std::string& key) const;
  // Says in the message panel that a change was refused.
  void Tell(const std::string& message);
  // A word row's delete: the word at index id of a category's list, in the own set or the shared one as the
  // switch stood at the tap. It is made kDeleteDelay later, or as the scene ends when the player leaves
  // inside that moment (the row punched: the word goes).
  void DeleteSoon(const std::string& category, int id, bool ownSet);
  static constexpr float kDeleteDelay = 0.2f;

  // A category shows at most this many rows: a damaged save must not build a list of a hundred thousand.
  static constexpr std::size_t kMostRows = 1000;
  // The most characters a row shows of a word, on its two lines; a longer word is shown cut with "…" and
  // kept whole.
  static constexpr int kShownWordLength = 34;

 private:
  struct PendingDelete {
    int ticket = 0;
    std::string category;
    int id = 0;
    std::string word;  // what the row showed: a delete whose place holds another word by then is not made
    bool ownSet = false;
  };
  engine::Coroutine DeleteAfterWait(int ticket);
  // Makes a delete and writes it; true when the file took it. As the scene ends nothing is shown, and what
  // is not made is logged.
  bool Delete(const PendingDelete& pending, bool sceneEnding);

  // Reads both sets again (constructor defaults for a set that cannot be read) and the set in use.
  void ReadSets();
  void LogOnce(const std::string& cause);
  engine::InputField* Field() const;
  engine::AudioSource* sound01 = nullptr;  // taken at start, not played here
  bool sharedRead_ = true;
  bool ownRead_ = true;
  std::set<std::string> logged_;
  std::vector<PendingDelete> pending_;  // in the order of the taps
  int lastTicket_ = 0;
};

// Tap handler of a word row: a special phrase opens for rewording, any other word is deleted at once.
class TangoTrush : public MenuRow {
 public:
  int id = 0;
  std::string category;
  int fairy_id = 0;
  TangoStart* t_script = nullptr;
  ::Words* Words = nullptr;  // the controller's set in use, taken at release

  engine::Coroutine SentakuItem() override;

 protected:
  TapRule Rule() const override;
  void OnPressReleased() override;
  const engine::GameObject* OpenPanel() override;
};

// Tap handler of the add row: any release opens the input panel.
class TangoInput : public MenuRow {
 public:
  engine::GameObject* obj = nullptr;  // the input panel

  engine::Coroutine SentakuItem() override;

 protected:
  TapRule Rule() const override;
};
