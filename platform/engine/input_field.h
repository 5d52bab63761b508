#pragma once

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/selectable.h"

namespace engine {

class Text;
class Graphic;

// A UI text field: a tap focuses it, typed text from the platform goes in, Return (single line) or a tap
// elsewhere ends the edit. The shown text is textComponent's; the placeholder shows while it is empty.
// A field that becomes active while its scene runs (its panel opened) takes the focus, so that typing
// right away goes in. While focused, a caret blinks at the end of the text, where typing goes.
class InputField : public Selectable {
 public:
  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;
  // Maximum number of characters (code points); 0 = no limit.
  int characterLimit = 0;
  bool multiLine = false;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  // Current text.
  const std::string& text() const { return text_; }
  // Sets the text (cut to characterLimit); onValueChanged runs when it changed.
  void SetText(std::string value);
  // Sets the text without calling onValueChanged.
  void SetTextWithoutNotify(std::string value);
  // True while the field takes typed text.
  bool isFocused() const { return focused_; }
  // Gives the field the focus.
  void ActivateInputField();
  // Takes the focus away and calls onEndEdit.
  void DeactivateInputField();
  // Types text as the keyboard would (only while focused): appended, cut to the limit.
  void Type(const std::string& utf8);
  // Removes the last character (only while focused).
  void Backspace();
  // Return key: ends the edit of a single-line field, adds a line break to a multi-line one.
  void Submit();
  // True while focused and in the shown half of the caret's blink (shown at once after a focus or an edit).
  bool caretVisible() const;

  // Seconds the caret is shown, then hidden, in turn.
  static constexpr double kCaretBlink = 0.53;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
  double caretFrom_ = 0;  // when the caret last came on (game time)
};

}  // namespace engine
