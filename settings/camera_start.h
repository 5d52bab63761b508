#pragma once

#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text_mesh.h"
#include "platform/services/device_cameras.h"

// The album and file names of the photos.
namespace camera_photos {
inline constexpr char kAlbum[] = "BloomHollow";
inline constexpr char kPattern[] = "BH_ss_{0}.png";
inline constexpr int kPreviewSize = 2000;
}  // namespace camera_photos

// The newest photo of an album: with "{0}" in the name, the last file of the unbroken run numbered from 1
// (the name with 0 when there is no photo 1); without it, the name itself. In the album's folder.
std::string GetSavePath2(const std::string& album, const std::string& filenameFormatted);

// The camera scene's controller: the first-visit information, the shutter, the preview of the newest photo
// and its sharing. States: information, shooting, preview.
class CameraStart : public engine::Behaviour {
 public:
  // Scene data.
  engine::GameObject* screenShotButton = nullptr;
  engine::GameObject* Share = nullptr;      // the preview panel
  engine::GameObject* StartInfo = nullptr;  // the first-visit information
  engine::GameObject* Kyara = nullptr;      // the fairy rig, with Set_c and Set_Attach
  engine::TextMesh* hozon_text = nullptr;   // the preview's line on where the photo went
  engine::GameObject* notice = nullptr;     // a line for the player while shooting, in its child "Text"
  std::string share_text;                   // the text shared with the store page and the photo
  float stand_offset = 0;                   // the fairy's height above its species' height in the home scene

  // The photo previewed and shared, its picture and the quad showing it.
  std::string path;
  std::shared_ptr<engine::Texture> texture;
  engine::GameObject* quad = nullptr;

  void Start() override;
  void Update() override;

  void OnScreenShot();
  void Share_SS();
  void Rev_Camera();
  void DisposeStart();
  void MoveMainScene();
  void PickImage(int maxSize);

 private:
  engine::Coroutine OperationUI();
  void DrawFairy(bool accessories);
  void DropPreview();
  // Shows line on the notice for a few seconds.
  void Tell(const std::string& line);
  // True while the preview panel is shown (its buttons act only then).
  bool Previewing() const;

  bool capturing_ = false;  // from the shutter until the preview shows
};

// The camera scene's buttons: a press punches the button and, 0.1 s later, calls the controller on
// "scriptstart".
class CameraButton : public engine::Behaviour {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  virtual void Call(CameraStart& camera) = 0;
};

class CameraShot : public CameraButton {
  void Call(CameraStart& camera) override { camera.OnScreenShot(); }
};
class CameraShare : public CameraButton {
  void Call(CameraStart& camera) override { camera.Share_SS(); }
};
class CameraRev : public CameraButton {
  void Call(CameraStart& camera) override { camera.Rev_Camera(); }
};
class CameraDisstart : public CameraButton {
  void Call(CameraStart& camera) override { camera.DisposeStart(); }
};

// Shows the first camera's live picture on this object's quad where the device has a camera, scaled to
// cover the screen; without one the quad keeps its own material. The camera closes with the scene.
class BackgroundCamera : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<services::LiveCamera> camera_;
  int shownWidth_ = 0, shownHeight_ = 0;
};

// Keeps a text mesh's drawn size at 12.8 x fontScale whatever font size it is given, never below font
// size 12.
class FontScalable : public engine::Behaviour {
 public:
  static constexpr float kMinScale = 0.1f, kMaxScale = 4.f;
  float fontScale = 1;  // scene data, kMinScale to kMaxScale

  void Start() override;
  void Update() override;

 private:
  engine::TextMesh* tetxMesh = nullptr;
};
