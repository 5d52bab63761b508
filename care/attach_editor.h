#pragma once

// What the dress-up and room editor controllers share: the selected object, the open edit bubble, the
// drag state that keeps the palette from scrolling, the one- and two-finger gestures, and what a placed
// object's press, drag, release and tap do. Each editor's controller derives from it and sits on
// "startscript"; the placed objects' components find it there.

#include "model/placed_object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

class AttachEditor : public engine::Behaviour, public PlacedObjectEditor {
 public:
  engine::GameObject* Moving_o = nullptr;  // the selected object: target of turning and pinching
  engine::GameObject* Move_o = nullptr;    // the object whose edit bubble is open: target of its buttons
  bool moving = false;                     // a drag is under way on the palette or on a placed object
  bool can_scroll = true;                  // the palette may scroll
  engine::GameObject* fukidasi = nullptr;  // the edit bubble ("o_fukidasi" under "Canvas3")
  engine::GameObject* ui_item = nullptr;   // the editing controls that the display button hides

  // The pinch: the factor v (shared by every object of the scene) stays within vMin..vMax.
  float vMin = PlacementRecord::kMinScale, vMax = PlacementRecord::kMaxScale, v = 1;
  engine::Vector3 initScale{1, 1, 1};
  float sDist = 0;                   // finger distance at the last pinch step, pixels
  float wid = 0, hei = 0, diag = 0;  // the screen in pixels, set when the editor starts

  // Bubble buttons shared by both editors: mirror Move_o, or switch its lock; each closes the bubble.
  void H_mirror();
  void H_lock();
  // The display button: hides or shows ui_item; "hyoujitext" names what the next press does.
  void Change_Display();

  // Takes wid, hei and diag from the screen.
  void TakeScreenSize();
  // One frame of gestures on the selected object: one finger turns it by quadrant around "startscript",
  // two fingers pinch it. Returns false when it stopped early (nothing selected, a locked object in the
  // room editor, or a touch while a drag is under way).
  bool GestureStep();

  void PressAttach(MouseDragAttach& obj) override;
  void DragAttach(MouseDragAttach& obj, const engine::PointerEventData& e) override;
  void ReleaseAttach(MouseDragAttach& obj) override;
  // A tap opens or closes the object's bubble. Where the bubble lives in a screen canvas, it then goes to
  // the canvas point over the world point chosen beside the object.
  void ReleaseSentaku(AttachSentaku& obj) override;
  void Forget(engine::GameObject& obj) override;

  // Where a released accessory hangs: among the hit shapes under world point p (accessories left out),
  // the first one whose sprite is drawn above the running choice, starting from kyara.
  static engine::GameObject* PartUnder(engine::GameObject& kyara, engine::Vector2 p);

 protected:
  // The dress-up editor hangs a released object on the body part under it.
  virtual bool HangsOnBodyParts() const { return false; }
  // The room editor neither turns nor pinches a locked object.
  virtual bool LockedTakesNoGestures() const { return false; }
  // The room editor opens no bubble while its favourite panel is open.
  virtual bool TapBlocked() const { return false; }
  // The room editor keeps the whole bubble on the screen.
  virtual bool KeepsBubbleOnScreen() const { return false; }

 private:
  // Opens the bubble beside the tapped object (true), or closes it or refuses the tap (false).
  bool OpenBubble(AttachSentaku& obj);
  void BubbleToCanvas(AttachSentaku& obj);
  // Switches the hit shapes of kyara's body parts (direct children with a sprite, not accessories).
  static void EnableBodyParts(engine::GameObject* kyara, bool enabled);
};
