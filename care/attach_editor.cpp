/*
 * Moves, turns, resizes and reorders the objects placed in an editor, and draws the palette they
 * come from. A press stores the object in Moving_o, which GestureStep then turns or pinches; while
 * a drag runs, the shared flag moving holds those gestures back until the release. A tap stores
 * its object in Move_o instead and opens the edit bubble, whose buttons act on that pointer.
 * TakeScreenSize has to run before any gesture, because the turn reads hei and the pinch reads
 * diag.
 */
#include "care/attach_editor.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "care/palette_row.h"
#include "model/save_data.h"
#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/collider.h"
#include "platform/engine/event_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/physics.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "scenekit/list_geometry.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_rules.h"
#include "scenekit/tap_rule.h"

namespace {

constexpr char kAcce[] = "acce";
constexpr float kTapTolerance = 0.1f;     // world units an object may move between press and release of a tap
constexpr float kBubbleGap = 1.5f;        // world units between an object and its bubble
constexpr float kBubbleMargin = 24;       // canvas pixels kept between a bubble and the screen's edges
constexpr std::size_t kSpriteColumn = 2;  // the sprite name in the item tables

// An object without a sprite ranks at INT_MIN, so any part with a higher order wins over it in
// PartUnder.
int OrderOf(const engine::GameObject& g) {
  auto* sr = g.GetComponent<engine::SpriteRenderer>();
  return sr ? sr->sortingOrder : INT_MIN;
}

// Looks the bubble up by name under Canvas3 first; the field passed in is only the fallback and
// may be null, so callers check the result.
engine::GameObject* Bubble(engine::GameObject* field) {
  if (engine::GameObject* canvas = engine::GameObject::Find("Canvas3"))
    if (engine::Transform* b = canvas->transform().Find("o_fukidasi")) return b->gameObject();
  return field;
}

}  // namespace

void AttachEditor::TakeScreenSize() {
  wid = static_cast<float>(engine::Screen::width());
  hei = static_cast<float>(engine::Screen::height());
  // The diagonal is the pinch's unit of length, which makes the same finger spread count alike on
  // screens of different sizes.
  diag = std::sqrt(wid * wid + hei * hei);
  // Without a camera nothing can be dragged, turned or pinched; said once here, not every frame.
  scene_rules::Require(engine::Camera::main(), "editor", "no main camera: placed objects cannot be moved");
}

// Returns false when no object is held, when a locked one refuses gestures, or when touches come
// during a drag. Otherwise it returns true, even on a frame with no touch.
bool AttachEditor::GestureStep() {
  if (!Moving_o) return false;
  if (LockedTakesNoGestures())
    if (auto* drag = Moving_o->GetComponent<MouseDragAttach>(); drag && drag->cannot_drag) return false;
  const int touches = engine::Input::touchCount();
  if (touches == 1) {
    if (moving) return false;
    engine::Touch t = engine::Input::GetTouch(0);
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return true;
    // The touch mirrored vertically, against the centre of the turn.
    engine::Vector3 w = cam->ScreenToWorldPoint({t.position.x, hei - t.position.y, 0});
    engine::Vector3 c = transform().position();
    // Half a pixel's travel becomes one unit of angle. Sideways travel adds above the centre and
    // subtracts below it; vertical travel adds on the right and subtracts on the left. A move of 4
    // across and 2 up gives 2 + 1 = 3 at the upper right, but 1 - 2 = -1 at the lower right.
    float dx = t.deltaPosition.x * 0.05f * 10, dy = t.deltaPosition.y * 0.05f * 10;
    float angle;
    if (w.x >= c.x)
      angle = w.y >= c.y ? dx + dy : dy - dx;
    else
      angle = w.y >= c.y ? dx - dy : -dx - dy;
    Moving_o->transform().Rotate({0, 0, angle});
  } else if (touches >= 2) {
    if (moving) return false;
    engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    auto still = [](const engine::Touch& t) {
      return t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary;
    };
    if (b.phase == engine::TouchPhase::Began) {
      // The second finger's landing only sets the starting distance. Without it the first
      // difference would be taken from the previous pinch and the object would jump in size.
      sDist = engine::Vector2::Distance(a.position, b.position);
    } else if (still(a) && still(b)) {
      float d = engine::Vector2::Distance(a.position, b.position);
      // On a 600 x 800 screen the diagonal is 1000, so spreading the fingers from 200 to 300
      // pixels adds 0.1 to v. The test avoids dividing by zero before a size is known.
      if (diag > 0) v += (d - sDist) / diag;
      sDist = d;
      if (v > vMax) v = vMax;
      if (v < vMin) v = vMin;
      // The scale is set from initScale each time and not multiplied onto the current one, so
      // repeated frames do not compound.
      Moving_o->transform().SetLocalScale(initScale * v);
    }
  }
  return true;
}

// Switches the colliders of the fairy's direct children only. Accessories and children without a
// sprite are left as they are, so the accessories' own colliders keep working.
void AttachEditor::EnableBodyParts(engine::GameObject* kyara, bool enabled) {
  if (!kyara) return;
  for (engine::Transform* child : kyara->transform().children()) {
    engine::GameObject* part = child->gameObject();
    if (part->CompareTag(kAcce) || !part->GetComponent<engine::SpriteRenderer>()) continue;
    if (auto* shape = part->GetComponent<engine::Collider2D>()) shape->enabled = enabled;
  }
}

// The body parts' colliders are turned on here so that ReleaseAttach can find the part under the
// accessory; the release turns them off again.
void AttachEditor::PressAttach(MouseDragAttach& obj) {
  Moving_o = obj.gameObject();
  if (HangsOnBodyParts()) EnableBodyParts(obj.Kyara, true);
}

void AttachEditor::DragAttach(MouseDragAttach& obj, const engine::PointerEventData& e) {
  if (obj.cannot_drag) return;
  // With no touch present, as with a mouse, finger 0 stands in for the pointer check.
  int finger = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).fingerId : 0;
  if (engine::EventSystem::IsPointerOverGameObject(finger)) return;
  if (fukidasi && fukidasi->activeInHierarchy()) return;
  can_scroll = false;
  moving = true;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform& t = obj.transform();
  engine::Vector3 at = t.position();
  // The object's own depth goes into the conversion back to world space, and grab keeps the point
  // that was taken hold of under the finger. The z position stays unchanged.
  float depth = cam->WorldToScreenPoint(at).z;
  engine::Vector3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, depth});
  t.SetPosition({w.x + obj.grab.x, w.y + obj.grab.y, at.z});
}

// Picks the hit part with the highest sorting order, starting from the fairy herself. A part must
// be strictly higher to win: with hits of order 3, 7 and 7 the first 7 is kept, and if none beats
// the fairy's own order she is the parent.
engine::GameObject* AttachEditor::PartUnder(engine::GameObject& kyara, engine::Vector2 p) {
  engine::GameObject* parent = &kyara;
  for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(p, {0, 0}, 100)) {
    if (!hit.collider || hit.collider->destroyed()) continue;
    engine::GameObject* part = hit.collider->gameObject();
    if (part->CompareTag(kAcce) || !part->GetComponent<engine::SpriteRenderer>()) continue;
    if (OrderOf(*part) > OrderOf(*parent)) parent = part;
  }
  return parent;
}

void AttachEditor::ReleaseAttach(MouseDragAttach& obj) {
  can_scroll = true;
  moving = false;
  if (!HangsOnBodyParts()) return;
  engine::GameObject* kyara = obj.Kyara ? obj.Kyara : engine::GameObject::Find("kyara");
  if (!scene_rules::Require(kyara, "dress-up", "no fairy \"kyara\" to hang the accessory on")) return;
  engine::Vector3 p = obj.transform().position();
  // A drop where the ray meets no collider at all leaves the accessory under its present parent.
  if (!engine::Physics2D::RaycastAll({p.x, p.y}, {0, 0}, 100).empty()) {
    engine::GameObject* parent = PartUnder(*kyara, {p.x, p.y});
    obj.transform().SetParent(&parent->transform(), true);
    if (engine::GameObject* shown = engine::GameObject::Find("attach_parts"))
      if (auto* sr = shown->GetComponent<engine::SpriteRenderer>())
        if (auto* from = parent->GetComponent<engine::SpriteRenderer>()) sr->sprite = from->sprite;
  }
  EnableBodyParts(kyara, false);
}

// A step that runs can redraw the palette: the rows it takes away end their waiting steps with them, as they
// would have without the hurry.
void AttachEditor::FinishSteps() {
  if (!Contentinn) return;
  // Tickets are gathered before any is run, since a running step may change the children being
  // walked.
  std::vector<std::pair<int, PaletteRow*>> waiting;
  for (engine::Transform* child : Contentinn->transform().children())
    if (auto* row = child->gameObject()->GetComponent<PaletteRow>())
      for (int ticket : row->waiting())
        waiting.emplace_back(ticket, row);
  // Sorting by ticket puts the steps of different rows into one sequence: a row waiting on 1 and 4
  // and another on 2 finish as 1, 2, 4.
  std::sort(waiting.begin(), waiting.end());
  for (auto [ticket, row] : waiting)
    if (!row->destroyed()) row->Finish(ticket);
}

std::vector<int> AttachEditor::NewestIds(const std::string& key) {
  return menu_list::ReadNewestIds(key, newestFailure_).ids;
}

void AttachEditor::CloseBubble() {
  if (fukidasi) fukidasi->SetActive(false);
}

// As with the other three order buttons, the bubble stays open when Reorder returns false.
void AttachEditor::H_1up() {
  if (Reorder(Step::Forwards)) CloseBubble();
}

void AttachEditor::H_1down() {
  if (Reorder(Step::Backwards)) CloseBubble();
}

void AttachEditor::H_allup() {
  if (Reorder(Step::Top)) CloseBubble();
}

void AttachEditor::H_alldown() {
  if (Reorder(Step::Bottom)) CloseBubble();
}

// Makes the list at least rows long and free of negative counts, which DrawPalette relies on. A
// saved {2, -1} with rows 4 becomes {2, 0, 0, 0}; a longer saved list keeps its length.
void AttachEditor::LoadUseList(std::string_view key, std::size_t rows) {
  use_list = SaveData::GetList<int>(std::string(key), {});
  if (use_list.size() < rows) use_list.resize(rows, 0);
  for (int& n : use_list)
    n = std::max(n, 0);
}

// An id past the end grows the list, so id 7 on five entries makes eight. Negative ids are
// ignored, and a count stops at 0 however much is taken off.
void AttachEditor::CountUse(int id, int delta) {
  if (id < 0) return;
  if (static_cast<std::size_t>(id) >= use_list.size()) use_list.resize(id + 1, 0);
  use_list[id] = std::max(0, use_list[id] + delta);
}

// The key is set even when there is no StartInfo to show, so a later visit will not open it
// either.
void AttachEditor::FirstVisit(std::string_view key) {
  if (SaveData::GetInt(std::string(key), 0) != 0) return;
  if (StartInfo) StartInfo->SetActive(true);
  SaveData::SetInt(std::string(key), 1);
}

// Ids index the table directly and row 0 is never an item. The row needs at least three columns
// for the sprite name to be readable.
bool AttachEditor::KnownItem(const TableRows& table, int id) {
  return id >= 1 && static_cast<std::size_t>(id) < table.size() && table[id].size() > kSpriteColumn;
}

void AttachEditor::DrawPalette(const TableRows& table, const TableRows& sorted, const std::vector<int>& have,
                               bool lessInUse, const std::string& folder, const std::string& category,
                               const engine::Prefab& object) {
  if (!scene_rules::Require(Contentinn, "editor", "the palette has no content to draw into")) return;
  menu_list::ClearContent(Contentinn->transform());
  i_count = 0;
  for (std::size_t k = 1; k < sorted.size(); ++k) {
    const std::vector<std::string>& row = sorted[k];
    int id = 0;
    if (row.size() <= kSpriteColumn || !menu_list::RowId(row, id) || !KnownItem(table, id)) continue;
    // Counted wide: an owned count an edited save left at the int's lower end less the copies in use would
    // wrap round to a great many to put on.
    long long shown = menu_list::OwnedCount(have, id);
    // Three owned with one in use shows 2; with all in use the row is left out.
    if (lessInUse && static_cast<std::size_t>(id) < use_list.size()) shown -= use_list[id];
    if (shown <= 0) continue;
    menu_list::RowContent content;
    // The number counts only the rows shown, while the height comes from the place k in sorted. If
    // row 1 is skipped, row 2 gets number 1 but the height of place 2.
    content.number = ++i_count;
    content.worldPosition = {list_geometry::kRowX, list_geometry::RowY(static_cast<int>(k)), 0};
    content.sprite = folder + row[kSpriteColumn];
    content.count = static_cast<int>(shown);  // use_list holds no count below 0
    content.id = id;
    content.category = category;
    content.object = &object;
    menu_list::MakeRow(items, Contentinn->transform(), content);
  }
}

void AttachEditor::H_mirror() {
  if (scene_rules::Require(Move_o && !Move_o->destroyed(), "editor",
                           "the bubble names no object to mirror")) {
    engine::Vector3 s = Move_o->transform().localScale();
    Move_o->transform().SetLocalScale({-s.x, s.y, s.z});
  }
  CloseBubble();
}

// Flips the flag that DragAttach obeys and that OpenBubble reads for its label.
void AttachEditor::H_lock() {
  if (scene_rules::Require(Move_o && !Move_o->destroyed(), "editor", "the bubble names no object to lock"))
    if (auto* drag = Move_o->GetComponent<MouseDragAttach>()) drag->cannot_drag = !drag->cannot_drag;
  CloseBubble();
}

void AttachEditor::Change_Display() {
  if (!scene_rules::Require(ui_item, "editor", "no editing controls to show or hide")) return;
  const bool shown = ui_item->activeSelf();
  // Hidden, the palette's waiting steps would end unseen: the copies asked for come first.
  if (shown) FinishSteps();
  ui_item->SetActive(!shown);
  // The label names what the next press will do, so it is chosen from the state before the switch.
  menu_list::SetText("hyoujitext", shown ? "UIを表示" : "UIを非表示");
}

void AttachEditor::ReleaseSentaku(AttachSentaku& obj) {
  // Only a bubble placed by this tap is in world units; one left open stays where it is.
  if (OpenBubble(obj)) BubbleToCanvas(obj);
}

// Returns true only when this tap has opened and placed the bubble in world units. A drag beyond
// the tolerance, a blocked tap or a left swipe ends it early; a tap while the bubble is open
// closes it, whichever object was tapped.
bool AttachEditor::OpenBubble(AttachSentaku& obj) {
  engine::Vector3 p = obj.transform().position();
  if (std::fabs(p.x - obj.posX) > kTapTolerance || std::fabs(p.y - obj.posY) > kTapTolerance) return false;
  if (TapBlocked()) return false;
  if (!tap_rule::NotSwipingLeft()) return false;
  tap_rule::Punch(obj.transform());
  engine::GameObject* bubble = Bubble(fukidasi);
  if (!scene_rules::Require(bubble, "editor", "no edit bubble \"Canvas3/o_fukidasi\" to open")) return false;
  if (bubble->activeSelf()) {
    bubble->SetActive(false);
    return false;
  }
  bubble->SetActive(true);
  auto* drag = obj.GetComponent<MouseDragAttach>();
  if (engine::Transform* label = bubble->transform().Find("hanten/kotei/Text"))
    if (auto* text = label->gameObject()->GetComponent<engine::Text>())
      text->text = drag && drag->cannot_drag ? "位置固定解除" : "位置の固定";
  Move_o = obj.gameObject();
  // Objects at or above the middle get the bubble below them with its graphic flipped, the others
  // above: y = 2 puts it at 0.5, y = -2 at -0.5.
  bool upper = p.y >= 0;
  if (engine::Transform* graphic = bubble->transform().Find("fukidasi"))
    graphic->SetLocalScale({1, upper ? -1.0f : 1.0f, 1});
  bubble->transform().SetPosition({p.x, upper ? p.y - kBubbleGap : p.y + kBubbleGap, p.z});
  return true;
}

// Converts the world position set by OpenBubble into canvas coordinates, which an overlay canvas
// needs. For other render modes, or without a camera, the world position stands.
void AttachEditor::BubbleToCanvas(AttachSentaku& obj) {
  engine::GameObject* bubble = fukidasi;
  if (!bubble || !bubble->activeSelf() || Move_o != obj.gameObject()) return;
  auto* canvas = bubble->GetComponentInParent<engine::Canvas>();
  engine::Camera* cam = engine::Camera::main();
  if (!canvas || !cam || canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay) return;
  const engine::Vector3 world = bubble->transform().position();
  const engine::Vector3 screen = cam->WorldToScreenPoint(world);
  engine::Vector2 at = canvas->ScreenToCanvas({screen.x, screen.y});
  if (KeepsBubbleOnScreen())
    if (auto* rt = bubble->rectTransform()) {
      const engine::Vector2 size = canvas->canvasSize();
      const engine::Vector2 half = rt->sizeDelta * 0.5f + engine::Vector2{kBubbleMargin, kBubbleMargin};
      // A bubble 300 wide keeps its centre 174 from each edge, so 174 to 906 on a canvas of 1080.
      // The inner max keeps the upper bound from falling below the lower one on a narrow canvas,
      // where std::clamp would be undefined.
      at.x = std::clamp(at.x, half.x, std::max(half.x, size.x - half.x));
      at.y = std::clamp(at.y, half.y, std::max(half.y, size.y - half.y));
    }
  bubble->transform().SetPosition({at.x, at.y, 0});
}

// Drops the raw pointers to an object that is going away. GestureStep checks Moving_o only for
// null, so this has to happen before the object is gone.
void AttachEditor::Forget(engine::GameObject& obj) {
  if (Moving_o == &obj) Moving_o = nullptr;
  if (Move_o == &obj) Move_o = nullptr;
}
