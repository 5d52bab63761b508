// The egg choice: the confirm frame and the decision into the first free slot.
#include "tests/home/home_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/store_contents.h"

namespace home_test {
namespace {

class TamagoTest : public HomeTest {
 protected:
  void TapEgg(const std::string& egg) {
    driver.TapWorld(engine::GameObject::FindOrThrow(egg).transform().position());
  }
  // The frame shows 0.5 s after the tap, and its buttons take presses once it has been shown 0.2 s.
  void OpenFrame(const std::string& egg) {
    TapEgg(egg);
    driver.StepSeconds(0.8f);
  }
};

TEST_F(TamagoTest, TheDecisionTakesTheFirstFreeSlot) {
  SaveData::SetString(save_keys::fairy_id(0), "とげとげたまご");
  SaveData::SetString(save_keys::fairy_id(2), "がおがおたまご");
  SaveData::SetString(save_keys::care_time, "2026-01-01T00:00:00Z");
  SaveData::SetString(save_keys::onaka_time, "2026-01-01T00:00:00Z");
  driver.LoadScene("TamagoScene");

  OpenFrame("ぴよぴよたまご");
  ASSERT_TRUE(driver.Shown("tamagowaku"));
  EXPECT_TRUE(driver.Drew("ぴよぴよたまご"));
  // A second egg is ignored while the frame is open.
  TapEgg("がおがおたまご");
  driver.StepSeconds(0.6f);
  EXPECT_EQ(
      engine::GameObject::FindOrThrow("sentakutamago").GetComponent<engine::SpriteRenderer>()->sprite->path,
      "icons/ぴよぴよたまご");

  driver.TapWorld(engine::GameObject::FindOrThrow("kettei_button").transform().position());
  SaveData::Unload();  // what the file holds, before the home scene starts
  EXPECT_EQ(SaveData::GetString(save_keys::care_time, "x"), "");
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(1), ""), "ぴよぴよたまご");
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::start, 0), 1);
  EXPECT_EQ(SaveData::GetString(save_keys::onaka_time, ""), "2026-01-01T00:00:00Z");
  Character egg = SaveData::GetClass<Character>(save_keys::fairy(1), Character());
  EXPECT_EQ(egg.species, "ぴよぴよたまご");
  EXPECT_EQ(egg.now_species, "ぴよぴよたまご");
  EXPECT_EQ(egg.fairy_growth, 0);
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
}

TEST_F(TamagoTest, AChoiceTheFileDoesNotTakeKeepsTheFrameOpenAndTakesNoEgg) {
  driver.LoadScene("TamagoScene");
  SaveData::Save();
  const auto before = testing_support::StoreContents();
  OpenFrame("ぴよぴよたまご");
  {
    testing_support::FullDisk full(0);
    driver.TapWorld(engine::GameObject::FindOrThrow("kettei_button").transform().position());
    driver.Step();
  }
  EXPECT_EQ(driver.sceneName(), "TamagoScene");
  EXPECT_TRUE(driver.Shown("tamagowaku/notice"));
  EXPECT_EQ(engine::GameObject::FindOrThrow("tamagowaku/notice").GetComponent<engine::TextMesh>()->text,
            "保存できませんでした");
  EXPECT_EQ(testing_support::StoreContents(), before);
  // Opened again, the frame asks afresh; the choice then goes through.
  driver.TapWorld(engine::GameObject::FindOrThrow("modoru").transform().position());
  driver.StepSeconds(0.6f);
  OpenFrame("ぴよぴよたまご");
  EXPECT_FALSE(driver.Shown("tamagowaku/notice"));
  driver.TapWorld(engine::GameObject::FindOrThrow("kettei_button").transform().position());
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(0), ""), "ぴよぴよたまご");
}

TEST_F(TamagoTest, TheBackButtonClosesTheFrameForAnotherChoice) {
  driver.LoadScene("TamagoScene");
  OpenFrame("うみあわたまご");
  driver.TapWorld(engine::GameObject::FindOrThrow("modoru").transform().position());
  driver.StepSeconds(0.6f);
  EXPECT_FALSE(driver.Shown("tamagowaku"));
  OpenFrame("ぽわわんたまご");
  EXPECT_TRUE(driver.Shown("tamagowaku"));
  EXPECT_EQ(
      engine::GameObject::FindOrThrow("sentakutamago").GetComponent<engine::SpriteRenderer>()->sprite->path,
      "icons/ぽわわんたまご");
}

// The frame's two buttons tapped in quick succession, in the same frame too (a slow frame gathers presses):
// the first that acts wins. Once "もどる" is pressed the frame only closes; once "けってい" has decided, the
// egg hatches once.
TEST_F(TamagoTest, TheFramesButtonsTappedInQuickSuccessionDecideAtMostOneEgg) {
  using engine::InputEvent;
  const struct {
    const char* what;
    std::vector<std::vector<const char*>> frames;  // per frame, the buttons tapped (pressed and released)
    bool decided;
  } cases[] = {
      {"back, then decide before the frame closed", {{"modoru"}, {}, {"kettei_button"}}, false},
      {"back and decide in one frame", {{"modoru", "kettei_button"}}, false},
      {"decide and back in one frame", {{"kettei_button", "modoru"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::SetString(save_keys::fairy_id(0), "");
    driver.LoadScene("TamagoScene");
    OpenFrame("ぴよぴよたまご");
    ASSERT_TRUE(driver.Shown("tamagowaku"));
    for (const auto& frame : c.frames) {
      for (const char* button : frame) {
        const engine::Vector2 at =
            driver.WorldToScreen(engine::GameObject::FindOrThrow(button).transform().position());
        driver.engine().Push(InputEvent::PointerDown(0, at));
        driver.engine().Push(InputEvent::PointerUp(0, at));
      }
      driver.Step();
    }
    driver.StepSeconds(0.6f);
    EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(0), ""), c.decided ? "ぴよぴよたまご" : "");
    EXPECT_EQ(driver.sceneName(), c.decided ? "MainScene" : "TamagoScene");
    if (!c.decided && driver.sceneName() == "TamagoScene") {
      EXPECT_FALSE(driver.Shown("tamagowaku"));
    }
  }
}

// The frame's buttons come up where the lower eggs were: a tap that goes on tapping the egg takes none of
// them until the frame has been shown a moment.
TEST_F(TamagoTest, AnEggTappedOnceMoreAsTheFrameOpensPressesNoneOfItsButtons) {
  for (const engine::Vector2 at : {engine::Vector2{0.5f, -2.0f}, engine::Vector2{-0.5f, -2.0f}}) {
    SCOPED_TRACE(at.x);
    SaveData::SetString(save_keys::fairy_id(0), "");
    driver.LoadScene("TamagoScene");
    driver.TapWorld(at);  // the lower part of "ぱかぱかたまご"
    while (!driver.Shown("tamagowaku"))
      driver.Step();
    driver.TapWorld(at);
    driver.StepSeconds(0.6f);
    EXPECT_EQ(driver.sceneName(), "TamagoScene");
    EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(0), ""), "");
    EXPECT_TRUE(driver.Shown("tamagowaku")) << "the frame still asks";
  }
  // Settled, the frame's buttons act.
  driver.TapWorld({0.5f, -2.0f});
  driver.Step();
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(0), ""), "ぱかぱかたまご");
}

// The first free slot still holds a record an edited save left unreadable: the egg takes the slot with a
// new record all the same.
TEST_F(TamagoTest, AnUnreadableRecordInTheFreeSlotGivesWayToTheEgg) {
  for (const char* record : {"abc", "{\"name\":", "[1]", "{\"status_list\":{}}"}) {
    SCOPED_TRACE(record);
    SaveData::SetString(save_keys::fairy_id(0), "とげとげたまご");
    SaveData::SetString(save_keys::fairy_id(1), "");
    SaveData::SetString(save_keys::fairy(1), record);
    driver.ClearLog();
    driver.LoadScene("TamagoScene");
    OpenFrame("ぴよぴよたまご");
    driver.TapWorld(engine::GameObject::FindOrThrow("kettei_button").transform().position());
    EXPECT_TRUE(driver.Errors().empty());
    EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(1), ""), "ぴよぴよたまご");
    EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 1);
    const Character egg = SaveData::GetClass<Character>(save_keys::fairy(1), Character());
    EXPECT_EQ(egg.now_species, "ぴよぴよたまご");
    EXPECT_EQ(egg.fairy_growth, 0);
    driver.Step();
    EXPECT_EQ(driver.sceneName(), "MainScene");
  }
}

}  // namespace
}  // namespace home_test
