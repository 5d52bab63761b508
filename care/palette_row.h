#pragma once

// What the rows of the dress-up and room editors' palettes share: a press starts the selection step
// "SentakuItem", which waits 0.2 s and then selects the row or, when it was selected already, puts a copy
// into the scene. A save, a reset, a loaded favourite or hiding the controls first finishes the steps still
// waiting (AttachEditor::FinishSteps): what they act on holds every copy the player asked for before.

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine.h"

class AttachEditor;

class PaletteRow : public engine::Behaviour {
 public:
  static constexpr float kStepSeconds = 0.2f;

  // The tickets of this row's steps still waiting, oldest first.
  const std::vector<int>& waiting() const { return waiting_; }
  // Runs the step of ticket now, when it is still waiting; a step runs once.
  void Finish(int ticket);
  // Switched off, the row's steps end unrun.
  void OnDisable() override;

 protected:
  // Starts a selection step, with a ticket of editor that orders it among the steps of all rows.
  void BeginStep(AttachEditor& editor);
  // What the step does once its wait is over.
  virtual void Act() = 0;

 private:
  engine::Coroutine SentakuItem(int ticket);
  std::vector<int> waiting_;
};
