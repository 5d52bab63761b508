// Temporary bodies, replaced slice by slice.
#include "platform/engine/all.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/null_backends.h"

namespace engine {
// Gives the engine's input, drawing, resource, UI, physics and animation calls bodies with neutral
// results, so that code using them links and runs. Queries answer with empty, zero, false or null,
// and many of the actions do nothing; three resource loads throw instead. A few bodies keep state:
// the slider's value, the input field's text, the animator's controller, and the null backends'
// record of what was drawn and played. A frame's path is short: ProcessInput empties the event
// list, and RenderFrame hands the backend a black clear followed by an empty command list.
void ProcessInput(EngineState& s) {
  s.events.clear();
}
void DispatchPointers(EngineState&) {}
void RunTweens(EngineState&) {}
void LayoutPass(Scene&) {}
// BeginFrame comes before Draw: NullRenderBackend clears its record in the first and fills it in
// the second, so the reverse order would lose the commands.
void RenderFrame(EngineState& s) {
  s.render->BeginFrame(Color::black());
  s.render->Draw({});
}
void ForgetObject(EngineState&, GameObject*) {}

int Input::touchCount() {
  return 0;
}
Touch Input::GetTouch(int) {
  return {};
}
const std::vector<Touch>& Input::touches() {
  // Static because the function returns a reference: a local vector would be gone by the time the
  // caller reads it. All callers share this one object.
  static std::vector<Touch> none;
  return none;
}
bool Input::GetMouseButtonDown(int) {
  return false;
}
bool Input::GetMouseButton(int) {
  return false;
}
bool Input::GetMouseButtonUp(int) {
  return false;
}
Vector2 Input::mousePosition() {
  return {};
}
float Input::GetAxis(std::string_view) {
  return 0;
}
bool Input::GetKeyDown(KeyCode) {
  return false;
}
bool Input::GetKey(KeyCode) {
  return false;
}
const std::string& Input::inputString() {
  // Lives for the whole program for the same reason as the list in touches(): the result is a
  // reference.
  static std::string none;
  return none;
}

std::filesystem::path Resources::Root() {
  // A relative path, so it resolves against the process's working directory.
  return "resources";
}
void Resources::SetDefaultRoot(std::filesystem::path) {}
// An absent text is nullopt, which a caller can tell apart from a file that is present but empty.
std::optional<std::string> Resources::LoadText(std::string_view) {
  return std::nullopt;
}
std::string Resources::LoadTextOrThrow(std::string_view p) {
  // The error carries the requested path, copied into a string of its own since the view may not
  // outlive the throw.
  throw ResourceError(std::string(p));
}
SpritePtr Resources::LoadSprite(std::string_view) {
  return nullptr;
}
SpritePtr Resources::LoadSpriteOrThrow(std::string_view p) {
  throw ResourceError(std::string(p));
}
std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view) {
  return nullptr;
}
// Throws where LoadSprite and LoadAudioClip return null, so a caller needs a catch here, not a
// null test.
std::shared_ptr<const AnimatorController> Resources::LoadAnimatorController(std::string_view p) {
  throw ResourceError(std::string(p));
}
void Resources::ClearCache() {}

// path and file stay empty, which marks the sprite as a run-time one. ppu is stored unchecked and
// worldSize() divides by it, so it must not be zero: a 200 x 100 texture at 100 gives 2 x 1 world
// units.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> t, float ppu, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  // A null texture gives a 0 x 0 sprite, not a null result.
  s->width = t ? t->width : 0;
  s->height = t ? t->height : 0;
  s->pixelsPerUnit = ppu;
  s->pivot = pivot;
  // Moved last: the size is read through t above, and t is null after the move.
  s->texture = std::move(t);
  return s;
}

Vector2 SpriteRenderer::LocalSize() const {
  return {};
}
Rect SpriteRenderer::LocalBounds() const {
  return {};
}

Camera* Camera::main() {
  return nullptr;
}
// World and screen coordinates coincide here, so this and ScreenToWorldPoint undo each other, in
// step with WorldUnitsPerPixel() being 1.
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  return w;
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  return s;
}
Ray Camera::ScreenPointToRay(Vector2 s) const {
  return {Vector3(s), {0, 0, 1}};
}
float Camera::WorldUnitsPerPixel() const {
  return 1;
}

float Canvas::scaleFactor() const {
  return 1;
}
// Equal to the reference resolution because the scale factor is 1 and the canvas conversions
// return their point unchanged.
Vector2 Canvas::canvasSize() const {
  return referenceResolution;
}
Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  return p;
}
Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
  return p;
}
void Canvas::FitToScreen() {}

// Null when the object has no RectTransform, so test the result before use.
RectTransform* Graphic::rectTransform() const {
  return gameObject()->rectTransform();
}
// Searched again on each call, so a graphic moved under another canvas gets the new one.
Canvas* Graphic::canvas() const {
  return GetComponentInParent<Canvas>();
}
void Image::SetNativeSize() {}

std::vector<std::string> SplitCodePoints(std::string_view) {
  return {};
}
int CodePointCount(std::string_view) {
  return 0;
}
std::vector<std::string> WrapText(std::string_view t, float, float) {
  // The whole text comes back as one line whatever the width; an empty text gives one empty line,
  // not an empty list.
  return {std::string(t)};
}
float Text::preferredWidth() const {
  return 0;
}
float Text::preferredHeight() const {
  return 0;
}

// The same white in each state, so a press adds no difference to the looks record through the
// tint.
Color Selectable::StateTint() const {
  return Color::white();
}
void Button::Click() {}
void Button::OnPointerDown(PointerEventData&) {}
void Button::OnPointerUp(PointerEventData&) {}

void Slider::SetValue(float v) {
  value_ = v;
}
void Slider::SetValueWithoutNotify(float v) {
  value_ = v;
}
float Slider::normalizedValue() const {
  return 0;
}
void Slider::SetNormalizedValue(float) {}
void Slider::OnPointerDown(PointerEventData&) {}
void Slider::OnInitializePotentialDrag(PointerEventData&) {}
void Slider::OnBeginDrag(PointerEventData&) {}
void Slider::OnDrag(PointerEventData&) {}
void Slider::OnEndDrag(PointerEventData&) {}
void Slider::LateUpdate() {}

void InputField::SetText(std::string v) {
  // v is already the function's own copy, so moving it avoids a second one.
  text_ = std::move(v);
}
void InputField::SetTextWithoutNotify(std::string v) {
  text_ = std::move(v);
}
void InputField::ActivateInputField() {}
void InputField::DeactivateInputField() {}
void InputField::Type(const std::string&) {}
void InputField::Backspace() {}
void InputField::Submit() {}
void InputField::OnPointerUp(PointerEventData&) {}
void InputField::LateUpdate() {}

float ScrollRect::verticalNormalizedPosition() const {
  return 1;
}
void ScrollRect::SetVerticalNormalizedPosition(float) {}
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}
void ScrollRect::OnBeginDrag(PointerEventData&) {}
void ScrollRect::OnDrag(PointerEventData&) {}
void ScrollRect::OnEndDrag(PointerEventData&) {}
void ScrollRect::LateUpdate() {}
Vector2 ScrollRect::Overshoot(Vector2) const {
  return {};
}

int GridLayoutGroup::columnCount() const {
  // One, not zero, so a caller may divide a child index by it.
  return 1;
}
Vector2 GridLayoutGroup::CellPosition(int, Vector2) const {
  return {};
}
Vector2 GridLayoutGroup::PreferredSize() const {
  return {};
}
void GridLayoutGroup::Arrange() {}
void ContentSizeFitter::Fit() {}

bool EventSystem::IsPointerOverGameObject(int) {
  return false;
}
std::vector<GameObject*> EventSystem::RaycastAll(Vector2) {
  return {};
}
GameObject* EventSystem::RaycastTop(Vector2) {
  return nullptr;
}

void PolygonCollider2D::CreateFromSprite() {}
void PolygonCollider2D::Awake() {}
bool PolygonCollider2D::OverlapPoint(Vector2) const {
  return false;
}
Rect PolygonCollider2D::WorldBounds() const {
  return {};
}
std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
  return {};
}
bool BoxCollider2D::OverlapPoint(Vector2) const {
  return false;
}
Rect BoxCollider2D::WorldBounds() const {
  return {};
}
// Needs a hit whose collider is set: the pointer is followed without a test.
Transform& RaycastHit2D::transform() const {
  return collider->transform();
}
Transform& RaycastHit::transform() const {
  return collider->transform();
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2, Vector2, float) {
  return {};
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2) {
  return {};
}
Collider2D* Physics2D::OverlapPoint(Vector2) {
  return nullptr;
}
// The hit is left as the caller passed it, so read it only after a true result.
bool Physics::Raycast(const Ray&, RaycastHit&, float) {
  return false;
}

int AnimatorController::Layer::FindState(std::string_view) const {
  // -1 stands for no such state, as 0 is a valid index; test it before indexing.
  return -1;
}
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view, std::string) {
  return nullptr;
}
const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view) const {
  return nullptr;
}
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  // Shares ownership of the new controller and lets go of the old one; passing null just releases
  // it.
  controller_ = std::move(c);
}
void Animator::LoadController(std::string_view) {}
void Animator::SetBool(std::string_view, bool) {}
bool Animator::GetBool(std::string_view) const {
  return false;
}
void Animator::SetTrigger(std::string_view) {}
void Animator::ResetTrigger(std::string_view) {}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  return {};
}
void Animator::Play(std::string_view, int, float) {}
void Animator::Rebind() {}
void Animator::Advance(float) {}
void Animator::OnEnable() {}
void Animator::LateUpdate() {}
void Animator::Apply() {}

void ParticleSystem::Play() {}
void ParticleSystem::Stop() {}
void ParticleSystem::Simulate(float) {}
void ParticleSystem::Awake() {}
void ParticleSystem::LateUpdate() {}

void AudioSource::Play() {}
void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>&, float) {}
void AudioSource::Awake() {}

TweenId Tween::PunchScale(Transform&, Vector2, float, int, float) {
  // No tween is started, which agrees with IsTweening() answering false right after.
  return 0;
}
void Tween::Kill(Transform&, bool) {}
bool Tween::IsTweening(const Transform&) {
  return false;
}

void NullRenderBackend::BeginFrame(Color) {
  last_.clear();
}
void NullRenderBackend::Draw(const std::vector<DrawCommand>& c) {
  // Replaces instead of appending: after two Draw calls in one frame only the second list is kept.
  last_ = c;
}
float NullRenderBackend::MeasureText(const std::string&, float) {
  return 0;
}
RgbImage NullRenderBackend::CaptureFrame() {
  return {};
}
void NullAudioBackend::PlayOneShot(const AudioClip& c, float) {
  // Keeps the name, not the clip, so the record stays valid after the clip is freed. Names stand
  // in call order, and a clip played twice appears twice.
  played_.push_back(c.name);
}
}  // namespace engine
