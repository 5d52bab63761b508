/*
 * Runs the camera scene from the first-visit help through the shutter to a preview that can be
 * shared or dismissed. A pressed button waits 0.1 s, then calls the controller, which changes
 * state by switching the shutter, the fairy and the panels on and off. A photo goes from the
 * captured frame into the gallery; the preview is loaded back from the album's file, and sharing
 * uses the same path. Two smaller behaviours run on their own every frame: one fits the live
 * camera picture to the view, the other holds a label's drawn size.
 */
#include "settings/camera_start.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game_links.h"
#include "model/data_base.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/application.h"
#include "platform/engine/audio.h"
#include "platform/engine/camera.h"
#include "platform/engine/images.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tween.h"
#include "platform/services/gallery.h"
#include "platform/services/services.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"

namespace {

constexpr engine::Vector3 kQuadPosition{0, 0, -6.59f};
// The share hands the photo's folder to the desktop's browser or file manager.
constexpr char kNoBrowser[] = "ブラウザをひらけませんでした";
constexpr float kNoticeSeconds = 3;

}  // namespace

std::string GetSavePath2(const std::string& album, const std::string& filenameFormatted) {
  const std::filesystem::path dir = services::Current().gallery->GetAlbumPath(album);
  if (filenameFormatted.find("{0}") == std::string::npos) return (dir / filenameFormatted).string();
  // With photos 1 to 3 on disk the loop stops at n = 4 and photo 3 is returned. The error_code
  // overload does not throw; a failed check counts as "not there" and ends the run.
  int n = 1;
  std::error_code ec;
  while (std::filesystem::exists(dir / services::NumberedName(filenameFormatted, n), ec))
    ++n;
  return (dir / services::NumberedName(filenameFormatted, n - 1)).string();
}

void CameraStart::Start() {
  if (SaveData::GetInt(save_keys::camerastart, 0) == 1) {
    if (screenShotButton) screenShotButton->SetActive(true);
    DrawFairy(true);
  } else {
    // The fairy is not drawn on this path: DisposeStart draws it when the information closes. The
    // flag is stored on opening, so leaving without closing the panel still counts as the first
    // visit.
    if (StartInfo) StartInfo->SetActive(true);
    if (screenShotButton) screenShotButton->SetActive(false);
    SaveData::SetInt(save_keys::camerastart, 1);
  }
}

void CameraStart::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
    engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void CameraStart::DrawFairy(bool accessories) {
  if (!scene_rules::Require(Kyara, "camera", "no fairy \"kyara\" to draw")) return;
  const int slot = SaveData::GetInt(save_keys::current_id, 0);
  if (auto* display = Kyara->GetComponent<Set_c>()) {
    scene_rules::Rebuild("camera: the fairy's look", [&] { display->Set_Character(slot); });
    // Stand the fairy on the floor as the home scene does: by its species' height.
    const float y = fairy_rig::SpeciesY(DataBase().Zukan_list(), display->getCharacter.now_species);
    // The height is set from the species, not added to the current y, so repeated draws do not
    // lift the fairy step by step.
    const engine::Vector3 p = Kyara->transform().position();
    Kyara->transform().SetPosition({p.x, y + stand_offset, p.z});
  }
  // Start and DisposeStart ask for the accessories; Rev_Camera does not, as the rig was only
  // hidden during the preview.
  if (!accessories) return;
  if (auto* attach = Kyara->GetComponent<Set_Attach>())
    scene_rules::Rebuild("camera: the worn accessories", [&] { attach->Set_Accessory(slot); });
}

bool CameraStart::Previewing() const {
  return Share && Share->activeSelf();
}

// The buttons call 0.1 s after their press, so a quick second press arrives after the state it was meant
// for has gone: each call acts only in the state its button belongs to.
void CameraStart::DisposeStart() {
  if (StartInfo && !StartInfo->activeSelf()) return;
  if (StartInfo) StartInfo->SetActive(false);
  if (screenShotButton) screenShotButton->SetActive(true);
  if (Kyara) Kyara->SetActive(true);
  DrawFairy(true);
}

void CameraStart::OnScreenShot() {
  // capturing_ covers the frames between the shutter and the preview, while Share is still hidden
  // and Previewing() is false. The hidden shutter button also rules out the information state.
  if (capturing_ || Previewing() || (screenShotButton && !screenShotButton->activeSelf())) return;
  capturing_ = true;
  // The photo is of the fairy, not of the game's messages.
  CancelInvoke("HideNotice");
  if (notice) notice->SetActive(false);
  if (auto* shutter = GetComponent<engine::AudioSource>()) shutter->Play();
  StartCoroutine(OperationUI());
}

engine::Coroutine CameraStart::OperationUI() {
  if (screenShotButton) screenShotButton->SetActive(false);
  // The shutter was hidden just above; waiting for the end of the frame lets a frame without it be
  // drawn before the capture.
  co_await engine::EndOfFrame();
  std::shared_ptr<engine::Texture> shot = engine::images::ToTexture(engine::Screen::Capture());
  const std::string stored =
      services::Current().gallery->SaveImageToGallery(*shot, camera_photos::kAlbum, camera_photos::kPattern);
  if (hozon_text) {
    hozon_text->text =
        stored.empty() ? "しゃしんを ほぞんできませんでした" : "ピクチャの「BloomHollow」に ほぞんしたよ！";
  }
  path = GetSavePath2(camera_photos::kAlbum, camera_photos::kPattern);
  // The preview opens only once the gallery is no longer busy.
  while (services::Current().gallery->IsMediaPickerBusy())
    co_await engine::NextFrame();
  // Share goes on before capturing_ is cleared, so one of the two conditions in OnScreenShot holds
  // throughout and no second capture starts in between.
  if (Share) Share->SetActive(true);
  if (Kyara) Kyara->SetActive(false);
  capturing_ = false;
  PickImage(camera_photos::kPreviewSize);
  shot.reset();
}

void CameraStart::PickImage(int maxSize) {
  path = GetSavePath2(camera_photos::kAlbum, camera_photos::kPattern);
  std::shared_ptr<engine::Texture> picture = services::Current().gallery->LoadImageAtPath(path, maxSize);
  // On a failed load the previous texture and quad stay untouched, and the panel opened by
  // OperationUI remains usable without a new picture.
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    engine::Log::Warning("Couldn't load texture from " + path);
    return;
  }
  // Two shutters in quick succession preview twice: only the newest quad stays.
  if (quad) engine::Destroy(quad);
  texture = std::move(picture);
  quad = engine::CreateQuad();
  quad->transform().SetPosition(kQuadPosition);
  quad->transform().SetEulerAngles({0, 0, 0});  // faces the camera, which looks along +z
  // One unit wide, with the height following the picture: 1080 x 1920 gives about 1.78. Without
  // the cast the integer division would give 1.
  quad->transform().SetLocalScale({1, static_cast<float>(texture->height) / texture->width, 1});
  quad->GetComponent<engine::MeshRenderer>()->material().mainTexture = texture;
}

void CameraStart::DropPreview() {
  // The delayed call holds the old pointer itself, and the member is cleared at once. A quad made
  // within that 0.01 s is therefore not the one destroyed, and PickImage cannot destroy the old
  // one a second time.
  if (engine::GameObject* old = quad) Invoke([old] { engine::Destroy(old); }, 0.01f);
  quad = nullptr;
  texture.reset();  // the quad's material lets it go with the quad
}

void CameraStart::Rev_Camera() {
  if (!Previewing()) return;
  DropPreview();
  if (Share) Share->SetActive(false);
  if (screenShotButton) screenShotButton->SetActive(true);
  if (Kyara) Kyara->SetActive(true);
  DrawFairy(false);
}

void CameraStart::Share_SS() {
  if (!Previewing()) return;
  // The scene returns to shooting before the share starts, so a failure message appears over the
  // shooting view. DropPreview leaves path alone, which Share still needs.
  DropPreview();
  if (Share) Share->SetActive(false);
  if (screenShotButton) screenShotButton->SetActive(true);
  if (Kyara) Kyara->SetActive(true);
  if (!services::Current().shareSheet->Share(share_text, game_links::kStorePage, path)) {
    engine::Log::Warning("the photo could not be shared");
    Tell(kNoBrowser);
  }
}

void CameraStart::Tell(const std::string& line) {
  if (!notice) return;
  if (auto* text = notice->GetComponentInChildren<engine::TextMesh>(true)) text->text = line;
  notice->SetActive(true);
  // Cancels the hide of an earlier message so that the new one gets its full time: lines told at 0
  // s and 2 s disappear at 5 s, not at 3 s.
  CancelInvoke("HideNotice");
  Invoke([this] { notice->SetActive(false); }, kNoticeSeconds, "HideNotice");
}

void CameraStart::MoveMainScene() {
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void CameraButton::OnPointerDown(engine::PointerEventData&) {
  engine::Tween::PunchScale(transform(), {0.3f, 0.3f}, 0.2f);
  Invoke(
      [this] {
        // Looked up when the delay ends, not at the press; if there is no controller then, the
        // press does nothing.
        engine::GameObject* script = engine::GameObject::Find("scriptstart");
        CameraStart* camera = script ? script->GetComponent<CameraStart>() : nullptr;
        if (camera) Call(*camera);
      },
      0.1f);
}

void BackgroundCamera::Start() {
  // The desktop window is always portrait: there is no orientation to set.
  auto& cameras = *services::Current().cameras;
  const auto devices = cameras.Devices();
  // With no device, or when opening fails, camera_ stays null and Update returns at once.
  if (devices.empty()) return;
  services::CameraError error = services::CameraError::None;
  camera_ = cameras.Open(devices.front(), error);
  if (!camera_) {
    engine::Log::Warning("camera " + devices.front().name + ": " + services::CameraErrorText(error));
    return;
  }
  if (auto* renderer = GetComponent<engine::MeshRenderer>())
    renderer->material().mainTexture = camera_->texture();
}

void BackgroundCamera::Update() {
  if (!camera_) return;
  camera_->Update();
  const auto& picture = *camera_->texture();
  if (picture.width <= 0 || picture.height <= 0) return;
  // The quad is rescaled only when the picture's size differs from the last one shown; a picture
  // still without a size was skipped above.
  if (picture.width == shownWidth_ && picture.height == shownHeight_) return;
  shownWidth_ = picture.width;
  shownHeight_ = picture.height;
  // Cover the view, keeping the camera's shape: the sides or the top and bottom are cut off.
  const engine::Camera* view = engine::Camera::main();
  const float viewH = view ? view->orthographicSize * 2 : 10;
  const float viewW =
      engine::Screen::height() > 0 ? viewH * engine::Screen::width() / engine::Screen::height() : viewH;
  const float aspect = static_cast<float>(picture.width) / picture.height;
  // In a 1080 x 1920 window with a view 5 high and 2.81 wide, a 4:3 picture gets h = max(5, 2.11)
  // = 5 and is 6.67 wide, so its sides are cut. A 1:2 picture gets h = 5.63 and loses top and
  // bottom.
  const float h = std::max(viewH, viewW / aspect);
  transform().SetLocalScale({h * aspect, h, 1});
}

void BackgroundCamera::OnDestroy() {
  camera_.reset();
}

void FontScalable::Start() {
  tetxMesh = GetComponent<engine::TextMesh>();
}

void FontScalable::Update() {
  if (!tetxMesh) return;
  const float scale = std::clamp(fontScale, kMinScale, kMaxScale);
  tetxMesh->fontSize = std::max(12, tetxMesh->fontSize);
  // Font size times character size stays 12.8 x scale: at scale 1, font size 64 gives 0.2 and font
  // size 32 gives 0.4.
  tetxMesh->characterSize = 12.8f / tetxMesh->fontSize * scale;
}
