#pragma once

#include "platform/services/dialogs.h"

namespace stand_ins {

// The yes/no question drawn in the game's own window, with the game's font and panel art, over whatever scene
// is loaded: readable wherever the game runs, also where the desktop's message box cannot draw Japanese, and
// headless. Like a phone's dialog it answers frames later: はい or いいえ pressed, Return for yes, the back
// key (Escape) for no. While it is open the scene takes no press and does not see those keys. One question at
// a time: a question asked while another is open is answered no at once. When its scene ends first, the
// question goes with the scene unanswered, as its asker does.
class QuestionPanel : public services::YesNoDialog {
 public:
  void Ask(const std::string& title, const std::string& message, const std::string& yesLabel,
           const std::string& noLabel, std::function<void(bool yes)> answer) override;

  // The panel's object names, for the scenes' tests.
  static constexpr char kRoot[] = "yes_no_dialog";
  static constexpr char kYes[] = "yes_no_dialog/panel/hai";
  static constexpr char kNo[] = "yes_no_dialog/panel/iie";
};

}  // namespace stand_ins
