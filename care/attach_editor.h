#pragma once

// What the dress-up and room editor controllers share: the selected object, the open edit bubble, the
// drag state that keeps the palette from scrolling, the one- and two-finger gestures, and what a placed
// object's press, drag, release and tap do. Each editor's controller derives from it and sits on
// "startscript"; the placed objects' components find it there.

#include <string>
#include <string_view>
#include <vector>

#include "model/data_base.h"
#include "model/placed_object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"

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

  // The palette: its content "Content", the order of its rows ("新着" or "番号") and the rows made.
  engine::GameObject* Contentinn = nullptr;
  std::string sort_s;
  int i_count = 0;
  // Per item id, the copies in use (worn by all fairies, placed in the room); changed in memory by placing,
  // removing and resetting, written only by a save.
  std::vector<int> use_list;

  // Scene data.
  engine::Prefab items;                     // palette row template
  engine::GameObject* alert = nullptr;      // message panel with its child "okonly" and the questions
  engine::GameObject* StartInfo = nullptr;  // first-visit information panel

  // The pinch: the factor v (shared by every object of the scene) stays within vMin..vMax.
  float vMin = PlacementRecord::kMinScale, vMax = PlacementRecord::kMaxScale, v = 1;
  engine::Vector3 initScale{1, 1, 1};
  float sDist = 0;                   // finger distance at the last pinch step, pixels
  float wid = 0, hei = 0, diag = 0;  // the screen in pixels, set when the editor starts

  // The bubble's order buttons: Move_o one step forwards or backwards, to the top or to the bottom. A
  // button that acts closes the bubble; one that does nothing leaves it open. The order is each editor's:
  // the dress-up editor's accessories keep contiguous sorting orders within the layer of the tab, and a
  // button swaps Move_o with the accessory of the order it goes to; the room editor's objects are drawn in
  // their order among the children of "interiors", and a button moves Move_o there and numbers them again.
  void H_1up();
  void H_1down();
  void H_allup();
  void H_alldown();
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

  // The ticket of a palette row's selection step that begins now: later steps get higher ones.
  int NextStep() { return ++steps_; }
  // Runs now, in the order they began, the palette's selection steps still waiting, so that a save, a
  // reset, a loaded favourite or the hidden controls act on every copy asked for before them.
  void FinishSteps();

 protected:
  enum class Step { Forwards, Backwards, Top, Bottom };
  // Moves Move_o as an order button asks; false when the move does not apply (the bubble then stays open).
  virtual bool Reorder(Step step) = 0;
  void CloseBubble();
  // The newest-first ids of the palette stored under key (none when unreadable, logged once).
  std::vector<int> NewestIds(const std::string& key);

  // use_list from the store under key, with an entry for each of rows ids and none below 0.
  void LoadUseList(std::string_view key, std::size_t rows);
  // use_list at id changed by delta, never below 0.
  void CountUse(int id, int delta);
  // On the first visit (the store's int key still 0) shows StartInfo and marks the visit, which the next
  // save writes.
  void FirstVisit(std::string_view key);
  // Whether id names a row of table with a sprite name (column 2), as every placed item needs.
  static bool KnownItem(const TableRows& table, int id);
  // Draws the palette: the rows of table in the order of sorted whose shown count is above 0, the count
  // being what have owns of the id, less use_list when lessInUse; icons from folder, each row's item tag
  // carrying category and the template object.
  void DrawPalette(const TableRows& table, const TableRows& sorted, const std::vector<int>& have,
                   bool lessInUse, const std::string& folder, const std::string& category,
                   const engine::Prefab& object);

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

  std::string newestFailure_;  // the last unreadable newest-first list logged
  int steps_ = 0;              // the palette's selection steps begun
};
