// The camera scene: first visit, the shutter and its photo numbering, the preview quad, going back,
// sharing, the live camera background and the text scaling.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_links.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/application.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/text_mesh.h"
#include "platform/services/desktop_browser.h"
#include "platform/services/desktop_share.h"
#include "platform/services/services.h"
#include "settings/camera_start.h"
#include "settings/scenes.h"
#include "tests/support/camera_services.h"
#include "tests/support/fake_programs.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"

namespace {

namespace fs = std::filesystem;
using test_support::FolderGallery;

// Fixture for the scene: the constructor installs test doubles for the gallery, the share sheet
// and the cameras and stores one dressed fairy, but loads nothing. A test prepares its doubles
// first and then calls Open, because the scene meets them as it loads.
class CameraSceneTest : public testing_support::FreshStateTest {
 protected:
  CameraSceneTest() {
    pictures = engine::Application::DataFolder() / "Pictures";
    album = pictures / "BloomHollow";
    services::Services s;
    // The unique_ptr owns the double and the raw pointer only looks at it, so gallery is good for
    // as long as this service stays installed. The same holds for share and cameras.
    s.gallery.reset(gallery = new FolderGallery(pictures));
    s.shareSheet.reset(share = new test_support::RecordingShareSheet);
    s.cameras.reset(cameras = new test_support::FakeCameras);
    services::Install(std::move(s));

    Character fairy;
    fairy.name = "ぴよ";
    fairy.species = "ぴよぴよたまご";
    fairy.now_species = "ぴよっこ";
    fairy.fairy_growth = 1;
    fairy.accessory_parent_list = {"kyara"};
    fairy.accessory_name_list = {"hanakanmuri"};
    SaveData::SetClass(save_keys::fairy(0), fairy);
    // The accessory's twelve numbers live under a key of their own, not in the fairy record stored
    // above.
    SaveData::SetList(save_keys::accessory(0, 0),
                      std::vector<float>{0, 0.01f, 0, 1, 1, 1, 2, 30, 0, 0, 0, 0});
    SaveData::SetInt(save_keys::current_id, 0);
    settings_scenes::Register();
    // An empty MainScene is enough to tell, by its name, that the camera scene was left.
    driver.RegisterScene("MainScene", [](engine::Scene&) {});
  }
  // The flag has to be stored before the load: 0 gives the first visit with its StartInfo panel, 1
  // goes straight to the shutter. Calling this again loads the scene afresh, while the save, the
  // album and the doubles carry over.
  void Open(int camerastart = 1) {
    SaveData::SetInt(save_keys::camerastart, camerastart);
    driver.LoadScene("Camera");
  }
  // The component belongs to the loaded scene, so fetch it again after each Open.
  CameraStart& Camera() {
    return *engine::GameObject::FindOrThrow("scriptstart").GetComponent<CameraStart>();
  }
  // Name of the fairy drawn on the rig ("" while it was never drawn).
  std::string Drawn() {
    return engine::GameObject::FindOrThrow("kyara").GetComponent<Set_c>()->getCharacter.name;
  }
  // Counts the rig's children whose names begin with "i_items". Those marked destroyed are
  // skipped, or a fairy that was dressed again could seem to wear the accessory twice.
  int Accessories() {
    int n = 0;
    for (engine::Transform* child : engine::GameObject::FindOrThrow("kyara").transform().children())
      n += child->gameObject()->name.rfind("i_items", 0) == 0 && !child->gameObject()->destroyed();
    return n;
  }
  // Taps a button and lets its 0.1 s wait and what it starts run.
  void Press(const char* name) {
    driver.Tap(name);
    driver.StepSeconds(0.3f);
  }
  engine::GameObject* Quad() { return engine::GameObject::Find("Quad"); }

  fs::path pictures, album;
  FolderGallery* gallery = nullptr;
  test_support::RecordingShareSheet* share = nullptr;
  test_support::FakeCameras* cameras = nullptr;
  testing_support::GameDriver driver;
};

TEST_F(CameraSceneTest, FirstVisitExplainsTheSceneBeforeTheShutter) {
  Open(0);
  EXPECT_TRUE(driver.Shown("StartInfo"));
  EXPECT_FALSE(driver.Shown("screenShotButton"));
  EXPECT_EQ(Drawn(), "");
  EXPECT_EQ(Accessories(), 0);
  // The visit is recorded as the scene opens, not when the panel is closed, so leaving with the
  // panel still up uses up the first visit.
  EXPECT_EQ(SaveData::GetInt(save_keys::camerastart, 0), 1);

  Press("StartInfo/tojiru");
  EXPECT_FALSE(driver.Shown("StartInfo"));
  EXPECT_TRUE(driver.Shown("screenShotButton"));
  EXPECT_TRUE(driver.Shown("kyara"));
  EXPECT_EQ(Drawn(), "ぴよ");
  EXPECT_EQ(Accessories(), 1);
}

TEST_F(CameraSceneTest, TheShutterStoresTheFirstFreeNumberAndPreviewsTheEndOfTheRun) {
  // Each case ends with photos 1, 2 and 3 in the album, so the preview path is BH_ss_3.png both
  // times. From {1, 2} the new photo is number 3 and is what the quad shows, 1080 x 1920. From {1,
  // 3} the new photo fills the gap at 2, and the quad shows the older number 3, 103 x 50.
  struct Case {
    std::vector<int> present;
    const char* stored;
    int shownWidth, shownHeight;  // photos already there are 100 + n wide
  };
  const Case cases[] = {{{1, 2}, "BH_ss_3.png", 1080, 1920}, {{1, 3}, "BH_ss_2.png", 103, 50}};
  for (const Case& c : cases) {
    // Both cases run on one fixture, so photos left by the first pass would change the numbering
    // of the second.
    fs::remove_all(album);
    fs::create_directories(album);
    for (int n : c.present)
      FolderGallery::WritePicture(album / ("BH_ss_" + std::to_string(n) + ".png"), 100 + n, 50);
    gallery->saved.clear();
    gallery->busyAnswers = 2;  // the media picker is busy for two frames
    gallery->busyQuestions = 0;
    Open();
    EXPECT_EQ(Drawn(), "ぴよ");
    // Drops whatever was played up to here, so the list checked below holds just the sounds of the
    // shutter press.
    driver.audio().ClearPlayed();

    Press("screenShotButton");
    EXPECT_EQ(driver.audio().played(), std::vector<std::string>{"sounds/shutter"});
    ASSERT_EQ(gallery->saved.size(), 1u);
    EXPECT_EQ(fs::path(gallery->saved[0]).filename(), c.stored);
    // Two busy answers and the free one that ends the wait. A fourth question would mean that the
    // waiting goes on after the picker is free.
    EXPECT_EQ(gallery->busyQuestions, 3);
    EXPECT_EQ(Camera().path, (album / "BH_ss_3.png").string());
    EXPECT_TRUE(driver.Shown("Share"));
    EXPECT_FALSE(driver.Shown("kyara"));
    EXPECT_FALSE(driver.Shown("screenShotButton"));
    ASSERT_NE(Quad(), nullptr);
    const auto& texture = Quad()->GetComponent<engine::MeshRenderer>()->material().mainTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, c.shownWidth);
    EXPECT_EQ(texture->height, c.shownHeight);
    EXPECT_EQ(gallery->loads.back(), std::make_pair(Camera().path, 2000));
    const engine::Vector3 at = Quad()->transform().position();
    EXPECT_EQ(at, (engine::Vector3{0, 0, -6.59f}));
    EXPECT_FLOAT_EQ(Quad()->transform().localScale().x, 1);
    // The quad is one unit wide and takes its height from the picture's shape: 1920 / 1080 is
    // about 1.78, 50 / 103 about 0.49.
    EXPECT_FLOAT_EQ(Quad()->transform().localScale().y, static_cast<float>(c.shownHeight) / c.shownWidth);
  }
}

TEST_F(CameraSceneTest, AFailedSaveInAnEmptyAlbumPreviewsNothingAndSaysSo) {
  gallery->failSaves = true;
  Open();
  Press("screenShotButton");
  // With nothing stored the number is 0, which names no photo, since the first one saved is
  // BH_ss_1.png. The load therefore fails, and the failure is logged instead of a quad being made.
  EXPECT_EQ(Camera().path, (album / "BH_ss_0.png").string());
  EXPECT_TRUE(driver.Logged("Couldn't load texture from " + (album / "BH_ss_0.png").string()));
  EXPECT_EQ(Quad(), nullptr);
  EXPECT_TRUE(driver.Shown("Share"));
  EXPECT_EQ(engine::GameObject::FindOrThrow("Share/hozon_text").GetComponent<engine::TextMesh>()->text,
            "しゃしんを ほぞんできませんでした");
  // The panel's buttons still work.
  Press("Share/rev_b");
  EXPECT_FALSE(driver.Shown("Share"));
  EXPECT_TRUE(driver.Shown("screenShotButton"));
}

TEST_F(CameraSceneTest, BackFromThePreviewShowsTheDressedFairyAgain) {
  Open();
  Press("screenShotButton");
  ASSERT_NE(Quad(), nullptr);
  Press("Share/rev_b");
  EXPECT_EQ(Quad(), nullptr);
  EXPECT_EQ(Camera().texture, nullptr);
  EXPECT_FALSE(driver.Shown("Share"));
  EXPECT_TRUE(driver.Shown("screenShotButton"));
  EXPECT_TRUE(driver.Shown("kyara"));
  EXPECT_EQ(Accessories(), 1);  // the same accessory, not hung twice
  // A second photo goes on to the next number.
  Press("screenShotButton");
  EXPECT_EQ(fs::path(Camera().path).filename(), "BH_ss_2.png");
}

TEST_F(CameraSceneTest, ShareHandsOverTheNewestPhotoAndReturnsToShooting) {
  Open();
  Press("screenShotButton");
  Press("Share/share_b");
  ASSERT_EQ(share->shared.size(), 1u);
  EXPECT_EQ(share->shared[0].text,
            "うちのフェアリーと撮ったよ！\nあなただけのフェアリーを育てよう！「BloomHollow」#"
            "フェアリー育成BloomHollow ");
  EXPECT_EQ(share->shared[0].url, game_links::kStorePage);
  EXPECT_EQ(share->shared[0].imagePath, (album / "BH_ss_1.png").string());
  EXPECT_EQ(Quad(), nullptr);
  EXPECT_FALSE(driver.Shown("Share"));
  EXPECT_TRUE(driver.Shown("screenShotButton"));
  EXPECT_TRUE(driver.Shown("kyara"));
}

// The desktop's share: an xdg-open that finds no file manager for the photo's folder exits with an error,
// and the player is told, above the shutter, until the next photo.
TEST_F(CameraSceneTest, AShareThatCannotOpenThePhotosFolderSaysSo) {
  testing_support::FakePrograms bin;
  bin.Add("xdg-open", "exit 3\n");
  // Replacing the installed service destroys the recording share sheet, so share must not be used
  // in this test from here on.
  services::Current().shareSheet = services::MakeDesktopShareSheet();
  services::Current().webBrowser = services::MakeDesktopWebBrowser();
  Open();
  Press("screenShotButton");
  EXPECT_FALSE(driver.Drew("ブラウザをひらけませんでした"));
  Press("Share/share_b");
  EXPECT_TRUE(driver.Shown("screenShotButton"));
  EXPECT_TRUE(driver.Shown("notice"));
  EXPECT_TRUE(driver.Drew("ブラウザをひらけませんでした"));
  Press("screenShotButton");  // not in the next photo
  EXPECT_FALSE(driver.Shown("notice"));

  // With a file manager the share says nothing.
  bin.Add("xdg-open", "exit 0\n");
  Press("Share/share_b");
  EXPECT_FALSE(driver.Shown("notice"));
  // A notice goes by itself after a few seconds.
  bin.Add("xdg-open", "exit 3\n");
  Press("screenShotButton");
  Press("Share/share_b");
  EXPECT_TRUE(driver.Shown("notice"));
  // Press already ran 0.3 s after the tap, so the notice has to be gone 3.8 s after it.
  driver.StepSeconds(3.5f);
  EXPECT_FALSE(driver.Shown("notice"));
}

// Covers three ways out: the key over the information panel, the key over the preview, and the
// button while shooting. Each is checked after a single Step, without the longer wait that Press
// gives.
TEST_F(CameraSceneTest, TheBackKeyLeavesFromAnyStateAndTheBackButtonWhileShooting) {
  Open(0);
  driver.PressBack();
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  Open();
  Press("screenShotButton");
  driver.PressBack();
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  Open();
  driver.Tap("modoru");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
}

// Two presses inside a button's 0.1 s: each action happens once, in the state its button belongs to.
TEST_F(CameraSceneTest, QuickSecondPressesActOnce) {
  struct Case {
    const char* what;
    int camerastart;
    std::vector<const char*> before, presses;
    // Totals for the whole pass, with the presses in before counted: the one photo in both share
    // cases is taken there.
    int photos, shares, accessories;  // accessories -1: the fairy is hidden by the preview
  };
  const Case cases[] = {
      {"the shutter twice", 1, {}, {"screenShotButton", "screenShotButton"}, 1, 0, -1},
      {"share twice", 1, {"screenShotButton"}, {"Share/share_b", "Share/share_b"}, 1, 1, 1},
      {"share, then back", 1, {"screenShotButton"}, {"Share/share_b", "Share/rev_b"}, 1, 1, 1},
      {"the information's close twice", 0, {}, {"StartInfo/tojiru", "StartInfo/tojiru"}, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(album);
    gallery->saved.clear();
    share->shared.clear();
    Open(c.camerastart);
    for (const char* name : c.before)
      Press(name);
    // Unlike Press, this steps no seconds between the taps, so the second lands while the first
    // button's delay is still running.
    for (const char* name : c.presses)
      driver.Tap(name);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(gallery->saved.size(), static_cast<size_t>(c.photos));
    EXPECT_EQ(share->shared.size(), static_cast<size_t>(c.shares));
    if (c.accessories >= 0) {
      EXPECT_EQ(Accessories(), c.accessories);
    }
    EXPECT_NE(driver.Shown("Share"), driver.Shown("screenShotButton"));  // one state, whole
  }
}

TEST_F(CameraSceneTest, TheLiveCameraShowsBehindTheFairyAndClosesWithTheScene) {
  engine::Texture frame;
  frame.width = 4;
  frame.height = 3;
  frame.channels = 3;
  frame.pixels.assign(4 * 3 * 3, 200);
  cameras->devices = {{"Test Camera", "/dev/video0"}};
  cameras->frames = {frame};
  Open();
  EXPECT_EQ(cameras->opened, std::vector<std::string>{"/dev/video0"});
  EXPECT_EQ(cameras->open(), 1);
  engine::GameObject& live = engine::GameObject::FindOrThrow("camera_haikei");
  const auto& shown = live.GetComponent<engine::MeshRenderer>()->material().mainTexture;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixels, frame.pixels);
  // Covers the 5-unit-high view with the camera's 4:3 shape.
  EXPECT_FLOAT_EQ(live.transform().localScale().y, 5);
  EXPECT_FLOAT_EQ(live.transform().localScale().x, 5 * 4.f / 3);
  // Leaving the scene is what closes the device: the number of open cameras falls from 1 to 0 with
  // no other call.
  driver.LoadScene("MainScene");
  EXPECT_EQ(cameras->open(), 0);
}

TEST_F(CameraSceneTest, AMinuteOfLivePictureLeavesTheShutterWorking) {
  engine::Texture frame;
  frame.width = 8;
  frame.height = 6;
  frame.channels = 3;
  cameras->devices = {{"Test Camera", "/dev/video0"}};
  for (int i = 0; i < 1800; ++i) {
    // 1800 frames over 60 s are 30 a second. The cast keeps the low byte, so the shade wraps every
    // 256 frames while neighbouring frames still differ. The last index, 1799, is 7 x 256 + 7, so
    // that frame is filled with 7.
    frame.pixels.assign(8 * 6 * 3, static_cast<std::uint8_t>(i));
    cameras->frames.push_back(frame);
  }
  Open();
  driver.StepSeconds(60);
  const auto& shown = engine::GameObject::FindOrThrow("camera_haikei")
                          .GetComponent<engine::MeshRenderer>()
                          ->material()
                          .mainTexture;
  EXPECT_EQ(shown->pixels[0], static_cast<std::uint8_t>(1799));
  EXPECT_TRUE(driver.Errors().empty());
  Press("screenShotButton");
  EXPECT_EQ(gallery->saved.size(), 1u);
  EXPECT_NE(Quad(), nullptr);
}

TEST_F(CameraSceneTest, WithoutACameraTheBackgroundKeepsItsOwnLook) {
  // This device is listed but refuses to open, which is another path than the empty list further
  // down: here the failure is logged, there no device is tried at all.
  cameras->devices = {{"Busy Camera", "/dev/video0"}};
  cameras->openError = services::CameraError::DeviceBusy;
  Open();
  EXPECT_EQ(engine::GameObject::FindOrThrow("camera_haikei")
                .GetComponent<engine::MeshRenderer>()
                ->material()
                .mainTexture,
            nullptr);
  EXPECT_TRUE(driver.Logged("in use"));
  cameras->devices.clear();
  // The record carries over from the first Open and would hide whether the second one tried a
  // device.
  cameras->opened.clear();
  Open();
  EXPECT_TRUE(cameras->opened.empty());
}

TEST(FontScalable, KeepsTheDrawnSizeAndAFloorOfTwelve) {
  testing_support::GameDriver driver;
  struct Case {
    int fontSize;
    float fontScale;
    int wantSize;
    float wantCharacterSize;
  };
  const Case cases[] = {{8, 1, 12, 12.8f / 12}, {64, 1, 64, 0.2f}, {64, 0.5f, 64, 0.1f}, {64, 100, 64, 0.8f}};
  for (const Case& c : cases) {
    engine::TextMesh* text = nullptr;
    driver.LoadScene("text", [&](engine::Scene& s) {
      engine::GameObject* o = s.CreateGameObject("label");
      text = o->AddComponent<engine::TextMesh>();
      text->text = "はい";
      text->fontSize = c.fontSize;
      o->AddComponent<FontScalable>()->fontScale = c.fontScale;
    });
    EXPECT_EQ(text->fontSize, c.wantSize) << c.fontSize;
    EXPECT_FLOAT_EQ(text->characterSize, c.wantCharacterSize) << c.fontSize << " x " << c.fontScale;
  }
}

}  // namespace
