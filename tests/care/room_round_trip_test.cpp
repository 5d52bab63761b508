// The room editor played end to end from the home scene: place, move and lock, a wallpaper, a favourite
// saved, the room reset and the favourite loaded back, the room saved, and after a restart the same room at
// home.
#include "care/moyougae_start.h"
#include "care/scenes.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "tests/home/home_fixture.h"

namespace {

using engine::GameObject;

class RoomRoundTripTest : public home_test::HomeTest {
 protected:
  RoomRoundTripTest() { care_scenes::Register(); }

  struct Placed {
    int id;
    engine::Vector3 position;
    bool locked;
    bool operator==(const Placed&) const = default;
  };
  static std::vector<Placed> Room() {
    std::vector<Placed> room;
    for (engine::Transform* t : GameObject::FindOrThrow("interiors").transform().children()) {
      GameObject* o = t->gameObject();
      if (o->destroyed()) continue;
      room.push_back({o->GetComponent<ItemData>()->id, o->transform().position(),
                      o->GetComponent<MouseDragAttach>()->cannot_drag});
    }
    return room;
  }
  static std::string Wallpaper() {
    auto sprite = GameObject::FindOrThrow("haikei").GetComponent<engine::SpriteRenderer>()->sprite;
    return sprite ? sprite->path : "";
  }
  void PressRowTwice(const std::string& row) {
    for (int i = 0; i < 2; ++i) {
      driver.Tap("Content/" + row);
      driver.StepSeconds(0.3f);
    }
  }
  void Click(std::string_view button, int frames = 1) {
    driver.ClickButton(button);
    driver.Step(frames);
  }
};

TEST_F(RoomRoundTripTest, ARoomDecoratedSavedAsAFavouriteAndLoadedBackIsTheRoomAtHomeAfterARestart) {
  RaiseFairy("うみあわっこ", 1);
  std::vector<int> interiors(33, 0), wallpapers(11, 0);
  interiors[1] = interiors[2] = interiors[3] = 1;
  wallpapers[4] = 1;
  SaveData::SetList(save_keys::interior_number, interiors);
  SaveData::SetList(save_keys::kabegami_number, wallpapers);
  OpenHome();
  Click("moyougae_b", 3);
  ASSERT_EQ(driver.sceneName(), "MoyougaeScene");
  Click("StartInfo/tojiru");

  // Three objects, each the last copy of its row, so the next one is always the first row.
  for (int i = 0; i < 3; ++i)
    PressRowTwice("items (1)");
  ASSERT_EQ(Room().size(), 3u);
  EXPECT_TRUE(GameObject::FindOrThrow("Content").transform().children().empty() ||
              GameObject::FindOrThrow("Content").transform().GetChild(0).gameObject()->destroyed());

  // Drag the top one to the floor on the left, then lock it through its bubble.
  const engine::Vector2 floor{-1.5f, -2.5f};
  driver.Drag(driver.WorldToScreen({0, 0}), driver.WorldToScreen(floor), 8);
  driver.Step();
  std::vector<Placed> room = Room();
  ASSERT_NEAR(room[2].position.x, floor.x, 0.01f);
  ASSERT_NEAR(room[2].position.y, floor.y, 0.01f);
  driver.TapWorld(floor);
  ASSERT_TRUE(GameObject::FindOrThrow("Canvas3/o_fukidasi").activeSelf());
  Click("o_fukidasi/hanten/kotei");
  EXPECT_TRUE(Room()[2].locked);
  // Locked: a drag leaves it where it is.
  driver.Drag(driver.WorldToScreen(floor), driver.WorldToScreen({1, 1}), 5);
  EXPECT_NEAR(Room()[2].position.x, floor.x, 0.01f);

  Click("かべがみ");
  const std::string chosen = "kabegami/" + DataBase().Kabegami_list()[4][2];
  driver.PressAt(driver.ScreenPointOf("Content/items (1)"));
  driver.ReleaseAt(driver.ScreenPointOf("Content/items (1)"));
  EXPECT_EQ(Wallpaper(), chosen);
  const std::vector<Placed> decorated = Room();

  // Into favourite 2, then an empty room, then favourite 2 back.
  Click("okiniiri");
  driver.Tap("favitems (1)");
  Click("alert/save/hai", 2);
  EXPECT_TRUE(std::filesystem::exists(engine::Application::DataFolder() / "interior_ss2.PNG"));
  Click("alert/okonly/ok");
  Click("reset");
  Click("alert/reset_a/hai");
  EXPECT_TRUE(Room().empty());
  Click("yobidasi");
  driver.StepSeconds(0.2f);  // the tiles wait a moment after the alert closed
  driver.Tap("favitems (1)");
  Click("alert/read/hai");
  EXPECT_EQ(Room(), decorated);
  EXPECT_EQ(Wallpaper(), chosen);
  Click("alert/okonly/ok");

  // Objects loaded from a favourite take a drag at once.
  driver.Drag(driver.WorldToScreen({0, 0}), driver.WorldToScreen({1, -1}), 5);
  std::vector<Placed> saved = Room();
  EXPECT_NEAR(saved[1].position.x, 1, 0.01f);
  Click("hozon", 2);
  Click("alert/okonly/ok");
  Click("modoru");
  driver.StepSeconds(0.2f);
  ASSERT_EQ(driver.sceneName(), "MainScene");

  // A restart reads the file again.
  SaveData::Unload();
  driver.LoadScene("MainScene");
  driver.Step();
  EXPECT_EQ(Room(), saved);
  EXPECT_EQ(Wallpaper(), chosen);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::interior_use_number, {})[1], 1);
}

}  // namespace
