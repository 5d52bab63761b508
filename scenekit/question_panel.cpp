#include "scenekit/question_panel.h"

#include <climits>
#include <utility>

#include "platform/engine/behaviour.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "scenekit/ui_kit.h"

namespace stand_ins {
namespace {

// Above every canvas of the scenes and of the other stand-ins.
constexpr int kCanvasOrder = 400;

// The open question: answers once, from a button or a key, and closes.
class Question : public engine::Behaviour {
 public:
  std::function<void(bool)> answer;

  Question() { executionOrder = INT_MIN; }  // takes the keys before any scene reads them

  void Update() override {
    // Like the phone's dialog the panel takes the keys: the scene under it does not see them.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
      engine::Input::UseKeyDown(engine::KeyCode::Escape);
      Answer(false);
    } else if (engine::Input::GetKeyDown(engine::KeyCode::Return)) {
      engine::Input::UseKeyDown(engine::KeyCode::Return);
      Answer(true);
    }
  }

  void Answer(bool yes) {
    if (answered_) return;
    answered_ = true;
    engine::Destroy(gameObject());
    if (auto done = std::move(answer)) engine::Guard("yes/no question", [&] { done(yes); });
  }

 private:
  bool answered_ = false;
};

Question* Open() {
  engine::GameObject* root = engine::GameObject::Find(QuestionPanel::kRoot);
  return root ? root->GetComponent<Question>() : nullptr;
}

}  // namespace

void QuestionPanel::Ask(const std::string& title, const std::string& message, const std::string& yesLabel,
                        const std::string& noLabel, std::function<void(bool yes)> answer) {
  if (Open()) {
    engine::Log::Warning("a question is already open: \"" + message + "\" is answered no");
    if (answer) answer(false);
    return;
  }
  engine::Canvas* canvas = ui_kit::MakeCanvas(kRoot, kCanvasOrder);
  auto* question = canvas->gameObject()->AddComponent<Question>();
  question->answer = std::move(answer);

  // The shade takes every press aimed at the scene.
  ui_kit::MakeImage(&canvas->transform(), "shade", {540, 960, 1080, 1920}, "", ui_kit::kShade);
  engine::Image* panel = ui_kit::MakePanel(&canvas->transform(), "panel", {540, 980, 920, 640});
  engine::Transform* p = &panel->transform();
  if (title.empty()) {
    ui_kit::MakeText(p, "message", {460, 390, 840, 400}, message, 52);
  } else {
    ui_kit::MakeText(p, "title", {460, 560, 840, 80}, title, 46);
    ui_kit::MakeText(p, "message", {460, 370, 840, 320}, message, 48);
  }
  // はい on the left and いいえ on the right, as in the game's own questions.
  ui_kit::MakeButton(
      p, "hai", {250, 120, 340, 120}, yesLabel, [question] { question->Answer(true); }, "ui/button_green");
  ui_kit::MakeButton(
      p, "iie", {670, 120, 340, 120}, noLabel, [question] { question->Answer(false); }, "ui/button");
}

}  // namespace stand_ins
