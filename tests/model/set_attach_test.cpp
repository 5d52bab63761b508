/*
 * Checks how saved placement records become scene objects: accessories hung on the parts of
 * "kyara" and objects placed in "interiors". A test writes name lists and float records to
 * SaveData, calls Set_Accessory or Set_Interior on the scene's component, then inspects children,
 * components and log lines. A record holds position (0 to 2), scale (3 to 5), id (6) and sorting
 * order (7), optionally followed by rotation (8 to 10) and a lock (11). The last test goes the
 * other way, from object to record and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/data_base.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_attach.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;
using testing_support::GameDriver;

// The rebuild's template: a sprite, an item tag and the editors' two components, placed at (7, 7).
GameObject* BuildTemplate(engine::Scene& s) {
  // Built objects are renamed to "i_items (...)", so one still found under this name would be a
  // half-built leftover. The position (7, 7) shows up in a test if a rebuild fails to overwrite
  // it.
  GameObject* obj = s.CreateGameObject("attach_template");
  obj->transform().SetLocalPosition({7, 7, 0});
  obj->AddComponent<SpriteRenderer>();
  obj->AddComponent<ItemData>();
  obj->AddComponent<MouseDragAttach>();
  obj->AddComponent<AttachSentaku>();
  return obj;
}

// "kyara" with the part "atama" (turned by 10 degrees) and below it "hoho"; the room "interiors" moved to
// (1, 1) with one old object; the wallpaper "haikei"; and "startscript" with the rebuild component.
void BuildScene(engine::Scene& s) {
  GameObject* kyara = s.CreateGameObject("kyara");
  // The large scale separates local from world values: an accessory at local x 0.25 sits at world
  // x 32.
  kyara->transform().SetLocalScale({128, 128, 1});
  GameObject* atama = s.CreateGameObject("atama", &kyara->transform());
  atama->transform().SetLocalEulerAngles({0, 0, 10});
  s.CreateGameObject("hoho", &atama->transform());
  GameObject* room = s.CreateGameObject("interiors");
  // The offset makes a room object's world position differ from its local one, so the tests can
  // tell which of them a record holds.
  room->transform().SetLocalPosition({1, 1, 0});
  s.CreateGameObject("old", &room->transform());
  s.CreateGameObject("haikei")->AddComponent<SpriteRenderer>();
  s.CreateGameObject("startscript")->AddComponent<Set_Attach>()->attach_obj = engine::Prefab(BuildTemplate);
}

// Compares each component within 1e-4, since transforms go through float arithmetic.
void Near(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

class SetAttachTest : public testing_support::FreshStateTest {
 protected:
  void SetUp() override {
    SaveData::SetInt(save_keys::current_id, 1);
    driver.LoadScene("room", BuildScene);
  }

  // Looks the component up on each call, so it still finds the right one after a test has loaded
  // the scene again.
  static Set_Attach& Rebuild() { return *GameObject::FindOrThrow("startscript").GetComponent<Set_Attach>(); }

  // Worn accessories of the fairy in slot 1: (parent, sprite name, record) each.
  struct Worn {
    std::string parent;
    std::vector<float> record;
  };
  // Saves the fairy in slot 1 with the given accessories. The parent list, the name list and the
  // record keys are matched by index alone; the names become "ribbon0", "ribbon1" and so on, which
  // lets a test tell from a returned name which entry was left out.
  static void Wear(const std::vector<Worn>& worn) {
    Character fairy;
    for (size_t n = 0; n < worn.size(); ++n) {
      fairy.accessory_parent_list.push_back(worn[n].parent);
      fairy.accessory_name_list.push_back("ribbon" + std::to_string(n));
      SaveData::SetList(save_keys::accessory(1, static_cast<int>(n)), worn[n].record);
    }
    SaveData::SetClass(save_keys::fairy(1), fairy);
  }
  // Returns the direct children in sibling order. Under "kyara" the part "atama" comes first, so
  // accessories start at index 1 and counts there are one higher than the number worn.
  static std::vector<GameObject*> ChildrenOf(const char* path) {
    std::vector<GameObject*> out;
    for (engine::Transform* t : GameObject::FindOrThrow(path).transform().children())
      out.push_back(t->gameObject());
    return out;
  }

  // The rebuilds' own log lines, up to the first ";" or the reason.
  std::vector<std::string> RebuildLines() const {
    std::vector<std::string> out;
    for (const std::string& line : driver.LogLines()) {
      if (line.find("accessories:") == std::string::npos && line.find("room layout") == std::string::npos)
        continue;
      // A "left out" line is cut before ", the first", other lines before ";", which drops the
      // detail that follows the count. Without the separator the position is npos and substr keeps
      // the whole line.
      const size_t at = line.find(line.find("left out") != std::string::npos ? ", the first" : ";");
      out.push_back(line.substr(0, at));
    }
    return out;
  }

  GameDriver driver;
};

TEST_F(SetAttachTest, AnEightFloatAccessoryIsUnrotatedUnlockedAndItsRecordKeepsItsLength) {
  // Eight floats are the shortest readable record: position, scale, id 4 and order 12, with no
  // rotation and no lock.
  Wear({{"kyara", {0.1f, 0.2f, 5, 1, 1, 1, 4, 12}}});
  Rebuild().Set_Accessory(1);

  std::vector<GameObject*> worn = ChildrenOf("kyara");
  ASSERT_EQ(worn.size(), 2u);
  GameObject& a = *worn[1];
  // An accessory is named after its sorting order, here element 7 of the record.
  EXPECT_EQ(a.name, "i_items (12)");
  // The record's z of 5 is dropped and a worn accessory lies at local z 0; a room object keeps its
  // z.
  Near(a.transform().localPosition(), {0.1f, 0.2f, 0}, "position");
  Near(a.transform().localScale(), {1, 1, 1}, "scale");
  Near(a.transform().eulerAngles(), {0, 0, 0}, "rotation");
  EXPECT_EQ(a.GetComponent<SpriteRenderer>()->sortingOrder, 12);
  EXPECT_EQ(a.GetComponent<ItemData>()->id, 4);
  EXPECT_FALSE(a.GetComponent<MouseDragAttach>()->cannot_drag);
  // The rebuild only reads: the record is not rewritten in the longer form with rotation and lock.
  EXPECT_EQ(SaveData::GetList<float>(save_keys::accessory(1, 0), {}).size(), 8u);
}

TEST_F(SetAttachTest, LockIdAndOrderReadAsWholeNumbers) {
  struct Case {
    std::vector<float> record;
    bool locked;
    int id, order;
  };
  // Only a lock of exactly 1 locks; 0.5 and 2 do not, and the last record, with eleven floats, has
  // no lock element at all. Id and order are cut toward zero: 3.9 gives 3 and -1.5 gives -1, where
  // rounding down would give -2.
  const Case cases[] = {
      {{0, 0, 0, 1, 1, 1, 2, 22, 0, 0, 0, 1}, true, 2, 22},
      {{0, 0, 0, 1, 1, 1, 2, 22, 0, 0, 0, 0.5f}, false, 2, 22},
      {{0, 0, 0, 1, 1, 1, 2, 22, 0, 0, 0, 2}, false, 2, 22},
      {{0, 0, 0, 1, 1, 1, 3.9f, -1.5f, 0, 0, 0}, false, 3, -1},
  };
  std::vector<Worn> worn;
  for (const Case& c : cases)
    worn.push_back({"kyara", c.record});
  Wear(worn);
  Rebuild().Set_Accessory(1);

  std::vector<GameObject*> built = ChildrenOf("kyara");
  ASSERT_EQ(built.size(), 1 + std::size(cases));
  for (size_t n = 0; n < std::size(cases); ++n) {
    GameObject& a = *built[n + 1];
    EXPECT_EQ(a.GetComponent<MouseDragAttach>()->cannot_drag, cases[n].locked) << n;
    EXPECT_EQ(a.GetComponent<ItemData>()->id, cases[n].id) << n;
    EXPECT_EQ(a.GetComponent<SpriteRenderer>()->sortingOrder, cases[n].order) << n;
    EXPECT_EQ(a.name, "i_items (" + std::to_string(cases[n].order) + ")") << n;
  }
  // Two accessories on the same order share their name.
  EXPECT_EQ(built[1]->name, built[2]->name);
}

TEST_F(SetAttachTest, AccessoriesHangOnTheirPartWithTheWorldRotationOfTheRecord) {
  // Parents other than "kyara" itself are paths below it, so "atama/hoho" means
  // "kyara/atama/hoho".
  Wear({{"atama", {0.5f, 0, 0, 2, 2, 1, 1, 30, 0, 0, 30, 0}}, {"atama/hoho", {0, 0, 0, 1, 1, 1, 1, 31}}});
  Rebuild().Set_Accessory(1);

  GameObject& onHead = *ChildrenOf("kyara/atama").back();
  EXPECT_EQ(onHead.name, "i_items (30)");
  Near(onHead.transform().localPosition(), {0.5f, 0, 0}, "position");
  Near(onHead.transform().localScale(), {2, 2, 1}, "scale");
  EXPECT_NEAR(onHead.transform().eulerAngles().z, 30, 1e-3);
  // The record's angle is in world space. The part is already turned by 10 degrees, so a world
  // angle of 30 leaves 20 as the local one, while position and scale are taken as local values.
  EXPECT_NEAR(onHead.transform().localEulerAngles().z, 20, 1e-3);
  EXPECT_EQ(ChildrenOf("kyara/atama/hoho").back()->name, "i_items (31)");
}

TEST_F(SetAttachTest, ASecondCallAddsEveryAccessoryAgain) {
  Wear({{"kyara", {0, 0, 0, 1, 1, 1, 1, 22}}});
  Rebuild().Set_Accessory(1);
  Rebuild().Set_Accessory(1);
  // "atama" and two copies of the accessory: Set_Accessory does not remove what an earlier call
  // built, whereas Set_Interior replaces the room's content.
  EXPECT_EQ(ChildrenOf("kyara").size(), 3u);
}

// A record that cannot be read costs that accessory alone: nothing half built stays, the rest is built, the
// rebuild names what it left out and logs one line.
TEST_F(SetAttachTest, AnAccessoryThatCannotBeReadIsLeftOutAndTheRestIsBuilt) {
  struct Case {
    Worn bad;
    const char* what;
  };
  // Nine and ten floats start a rotation without finishing it, so they are refused although
  // shorter and longer forms are read. The last two cases have a sound record but name a part that
  // is not in the scene.
  const Case cases[] = {
      {{"kyara", {}}, "empty record"},
      {{"kyara", {0, 0, 0, 1, 1}}, "five floats"},
      {{"kyara", {0, 0, 0, 1, 1, 1, 1}}, "seven floats"},
      {{"kyara", {0, 0, 0, 1, 1, 1, 1, 22, 0}}, "nine floats"},
      {{"kyara", {0, 0, 0, 1, 1, 1, 1, 22, 0, 0}}, "ten floats"},
      {{"mimi", {0, 0, 0, 1, 1, 1, 1, 22}}, "missing part"},
      {{"atama/mimi", {0, 0, 0, 1, 1, 1, 1, 22}}, "missing path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Clear();
    SaveData::SetInt(save_keys::current_id, 1);
    // Accessories add up from call to call, so each case needs a new scene as well as an empty
    // store.
    driver.LoadScene("room", BuildScene);
    // The bad entry sits between two good ones, which shows that the loop goes on after it and
    // that the earlier object stays.
    Wear({{"kyara", {0, 0, 0, 1, 1, 1, 1, 22}}, c.bad, {"kyara", {0, 0, 0, 1, 1, 1, 1, 24}}});
    driver.ClearLog();
    EXPECT_EQ(Rebuild().Set_Accessory(1), (std::vector<std::string>{"ribbon1"}));
    std::vector<GameObject*> kept = ChildrenOf("kyara");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1]->name, "i_items (22)");
    EXPECT_EQ(kept[2]->name, "i_items (24)");
    EXPECT_EQ(GameObject::Find("attach_template"), nullptr) << "nothing half built";
    EXPECT_EQ(RebuildLines(), (std::vector<std::string>{"fairy1's accessories: 1 object(s) left out"}));
  }
}

TEST_F(SetAttachTest, AnAccessoryRecordThatIsNoListOrHasNoPartNameIsLeftOut) {
  Wear({{"kyara", {0, 0, 0, 1, 1, 1, 1, 22}}, {"kyara", {0, 0, 0, 1, 1, 1, 1, 23}}});
  // This text is not JSON, so reading it as a list throws; the rebuild has to turn that into one
  // accessory left out.
  SaveData::SetString(save_keys::accessory(1, 1), "not a list");
  Character fairy = SaveData::GetClass(save_keys::fairy(1), Character());
  fairy.accessory_name_list.push_back("no_parent");  // a name list longer than the parent list
  SaveData::SetClass(save_keys::fairy(1), fairy);
  // The record for index 2 is sound, so the missing parent name is the only reason to leave
  // "no_parent" out.
  SaveData::SetList<float>(save_keys::accessory(1, 2), {0, 0, 0, 1, 1, 1, 1, 24});
  EXPECT_EQ(Rebuild().Set_Accessory(1), (std::vector<std::string>{"ribbon1", "no_parent"}));
  EXPECT_EQ(ChildrenOf("kyara").size(), 2u);
}

// Numbers that no editor makes are held to what they make: the pinch's scale limits (keeping a mirror),
// angles within one turn, positions within reach of the screen, and finite everywhere.
TEST_F(SetAttachTest, RecordNumbersAreHeldToWhatTheEditorsMake) {
  struct Case {
    const char* record;  // the list as a hand-edited save holds it
    Vector3 position, scale;
    float angle;
  };
  // Scale sizes are held between 0.3 and 3 with their sign kept: -2e6 becomes -3, and 0 and 0.01
  // become 0.3. Angles lose whole turns: 400 gives 40 and -725 gives -5. Positions stop at 10
  // either way, even for 1e39, which is beyond the range of a float. The changed numbers per row
  // are 2, 2, 4, 5 and 1, which make the 14 in the log line below.
  const Case cases[] = {
      {"0,0,0,2e6,2e6,1,1,5,0,0,30,0", {0, 0, 0}, {3, 3, 1}, 30},
      {"0.5,1,1,1,20000,5,1,5,0,0,0,0", {0.5f, 1, 1}, {1, 3, 3}, 0},
      {"0,0,0,-2e6,0,0.01,1,5,0,0,400,0", {0, 0, 0}, {-3, 0.3f, 0.3f}, 40},
      {"1e39,-1e39,0,1e39,-1e39,1,1,5,0,0,-725,0", {10, -10, 0}, {3, -3, 1}, -5},
      {"5,-7,0,-1,1,1,1,5,0,0,1e30,0", {5, -7, 0}, {-1, 1, 1}, 0},
  };
  std::vector<std::string> names;
  for (size_t n = 0; n < std::size(cases); ++n) {
    names.push_back("isu");
    // Written as raw text because a float vector could not hold 1e39 as a finite number.
    SaveData::SetString(save_keys::interior(0, static_cast<int>(n)),
                        std::string("{\"target\":[") + cases[n].record + "]}");
  }
  SaveData::SetList(save_keys::interior_name_list(0), names);
  SaveData::SetInt(save_keys::current_id, 1);
  // Five numbers are out of range here: the x position, the three scales and the angle. The record
  // has eleven floats, so its angle is the last element.
  Wear({{"kyara", {1e9f, 0, 0, 5, 5, 5, 1, 22, 0, 0, 1e30f}}});
  driver.ClearLog();
  Rebuild().Set_Interior(0);
  Rebuild().Set_Accessory(1);

  std::vector<GameObject*> room = ChildrenOf("interiors");
  ASSERT_EQ(room.size(), std::size(cases));
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(cases[n].record);
    Near(room[n]->transform().position(), cases[n].position, "position");
    Near(room[n]->transform().localScale(), cases[n].scale, "scale");
    const float z = room[n]->transform().eulerAngles().z;
    EXPECT_TRUE(std::isfinite(z));
    // The fifth angle, 1e30, is only checked for being finite: neighbouring floats of that size
    // lie far more than a turn apart, so no particular angle is meaningful.
    if (n < 4) {
      // The remainder folds the difference into half a turn either way, so 355 and -5 count as the
      // same angle.
      EXPECT_NEAR(std::remainder(z - cases[n].angle, 360.0f), 0, 1e-3);
    }
  }
  GameObject& worn = *ChildrenOf("kyara").back();
  Near(worn.transform().localPosition(), {PlacementRecord::kPositionLimit, 0, 0}, "accessory position");
  Near(worn.transform().localScale(), {3, 3, 3}, "accessory scale");
  EXPECT_TRUE(std::isfinite(worn.transform().eulerAngles().z));
  // One line for each rebuild.
  EXPECT_EQ(RebuildLines(),
            (std::vector<std::string>{"room layout 0: 14 number(s) held to what the editors make",
                                      "fairy1's accessories: 5 number(s) held to what the editors make"}));
}

TEST_F(SetAttachTest, TheRoomIsReplacedByTheLayoutAtTheEndOfTheFrame) {
  SaveData::SetString(save_keys::kabegami(3), "haikei1");
  SaveData::SetList<std::string>(save_keys::interior_name_list(3), {"isu", "tukue"});
  SaveData::SetList<float>(save_keys::interior(3, 0), {0.5f, -1, 2, 1, 1, 1, 6.7f, -150});
  SaveData::SetList<float>(save_keys::interior(3, 1), {-2, 3, 0, -1, 1, 1, 8, -149, 0, 0, 45, 1});
  // Fetched before the rebuild, because afterwards the old object can no longer be found by name.
  GameObject* old = GameObject::FindOrThrow("interiors").transform().GetChild(0).gameObject();
  Rebuild().Set_Interior(3);

  // The old object leaves the room at once and is freed when the frame ends.
  EXPECT_EQ(GameObject::FindOrThrow("interiors").transform().childCount(), 2);
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  // The pointer may be used only up to the next Step, which frees the object.
  EXPECT_EQ(old->name, "old");
  driver.Step();
  std::vector<GameObject*> room = ChildrenOf("interiors");
  ASSERT_EQ(room.size(), 2u);
  // Room objects are numbered by their index in the layout, not by sorting order as accessories
  // are.
  EXPECT_EQ(room[0]->name, "i_items (0)");
  // Room records hold world positions. With the room at (1, 1), this object's local position is
  // (-0.5, -2), and its z of 2 is kept.
  Near(room[0]->transform().position(), {0.5f, -1, 2}, "world position");
  // The id 6.7 is cut to 6, as for accessories.
  EXPECT_EQ(room[0]->GetComponent<ItemData>()->id, 6);
  EXPECT_EQ(room[0]->GetComponent<SpriteRenderer>()->sortingOrder, -150);
  EXPECT_FALSE(room[0]->GetComponent<MouseDragAttach>()->cannot_drag);
  EXPECT_EQ(room[1]->name, "i_items (1)");
  Near(room[1]->transform().position(), {-2, 3, 0}, "world position");
  Near(room[1]->transform().localScale(), {-1, 1, 1}, "scale");
  EXPECT_NEAR(room[1]->transform().eulerAngles().z, 45, 1e-3);
  EXPECT_TRUE(room[1]->GetComponent<MouseDragAttach>()->cannot_drag);
}

TEST_F(SetAttachTest, SpritesComeFromTheirFolders) {
  // Names taken from the game's own item lists, so that a sprite can be expected to exist for
  // them.
  std::string interior = DataBase().Interior_list().at(1).at(2);
  std::string accessory = DataBase().Acce_list().at(1).at(2);
  SaveData::SetString(save_keys::kabegami(0), "haikei1");
  // An unknown sprite name does not make a record unreadable: the object is still built, only
  // without a sprite.
  SaveData::SetList<std::string>(save_keys::interior_name_list(0), {interior, "no_such_thing"});
  SaveData::SetList<float>(save_keys::interior(0, 0), {0, 0, 0, 1, 1, 1, 1, -150});
  SaveData::SetList<float>(save_keys::interior(0, 1), {0, 0, 0, 1, 1, 1, 1, -149});
  Character fairy;
  fairy.accessory_parent_list = {"kyara"};
  fairy.accessory_name_list = {accessory};
  SaveData::SetClass(save_keys::fairy(1), fairy);
  SaveData::SetList<float>(save_keys::accessory(1, 0), {0, 0, 0, 1, 1, 1, 1, 22});

  Rebuild().Set_Interior(0);
  Rebuild().Set_Accessory(1);

  auto spriteOf = [](const char* path) {
    engine::SpritePtr sprite = GameObject::FindOrThrow(path).GetComponent<SpriteRenderer>()->sprite;
    // A renderer may have no sprite, so the null case gets a text of its own instead of being
    // dereferenced.
    return sprite ? sprite->path : std::string("(none)");
  };
  EXPECT_EQ(spriteOf("haikei"), "kabegami/haikei1");
  EXPECT_EQ(spriteOf("interiors/i_items (0)"), "interior/" + interior);
  EXPECT_EQ(spriteOf("interiors/i_items (1)"), "(none)");
  EXPECT_EQ(spriteOf("kyara/i_items (22)"), "accessories/" + accessory);
}

TEST_F(SetAttachTest, AnEmptyLayoutEmptiesTheRoom) {
  // Nothing was saved for layout 5, so its name list is empty and its wallpaper name is absent.
  // The old object must still go, and the call must not throw.
  Rebuild().Set_Interior(5);
  driver.Step();
  EXPECT_TRUE(ChildrenOf("interiors").empty());
  EXPECT_EQ(GameObject::FindOrThrow("haikei").GetComponent<SpriteRenderer>()->sprite, nullptr);
}

// An edited save can list more than the editors let a player make: a fairy wears its first 50 readable
// accessories and a room holds its first 100 objects, the rest left out in one log line (an unreadable record
// does not take a place). Building them all froze the scene for seconds at 100 000.
TEST_F(SetAttachTest, NoMoreIsBuiltThanTheEditorsLetAPlayerMake) {
  // With a limit of 50 this lists 62. Entry 3 is unreadable, so entries 0 to 50 without it fill
  // the 50 places; left out are entry 3 and entries 51 to 61, 12 in all.
  std::vector<Worn> worn(Set_Attach::kMostWorn + 12, Worn{"kyara", {0, 0, 0, 1, 1, 1, 1, 22}});
  worn[3].record = {0, 0};  // unreadable: the 51st readable one is still worn
  Wear(worn);
  driver.ClearLog();
  const std::vector<std::string> leftOut = Rebuild().Set_Accessory(1);
  EXPECT_EQ(ChildrenOf("kyara").size(), 1u + Set_Attach::kMostWorn);
  ASSERT_EQ(leftOut.size(), 12u);
  EXPECT_EQ(leftOut[0], "ribbon3");
  // The first one over the limit is "ribbon51", one later than it would be if the unreadable entry
  // had taken a place.
  EXPECT_EQ(leftOut[1], "ribbon" + std::to_string(Set_Attach::kMostWorn + 1));
  EXPECT_EQ(RebuildLines(), (std::vector<std::string>{"fairy1's accessories: 12 object(s) left out"}));

  // All of these records are readable, so exactly the 30 beyond the limit are left out.
  const int listed = Set_Attach::kMostPlaced + 30;
  SaveData::SetList<std::string>(save_keys::interior_name_list(2), std::vector<std::string>(listed, "isu"));
  for (int n = 0; n < listed; ++n)
    SaveData::SetList<float>(save_keys::interior(2, n), {1, 1, 0, 1, 1, 1, 1, -150.f + n});
  driver.ClearLog();
  Rebuild().Set_Interior(2);
  driver.Step();
  EXPECT_EQ(ChildrenOf("interiors").size(), static_cast<size_t>(Set_Attach::kMostPlaced));
  EXPECT_EQ(RebuildLines(), (std::vector<std::string>{"room layout 2: 30 object(s) left out"}));
}

TEST_F(SetAttachTest, ARoomLayoutLeavesOutTheRecordsItCannotReadAndBuildsTheRest) {
  SaveData::SetList<std::string>(save_keys::interior_name_list(2), {"isu", "tukue", "beddo", "hondana"});
  SaveData::SetList<float>(save_keys::interior(2, 0), {1, 1, 0, 1, 1, 1, 1, -150});
  SaveData::SetList<float>(save_keys::interior(2, 1), {1, 1, 0});                          // too short
  SaveData::SetList<float>(save_keys::interior(2, 2), {1, 1, 0, 1, 1, 1, 3, -148, 0, 0});  // 10 floats
  SaveData::SetList<float>(save_keys::interior(2, 3), {2, 2, 0, 1, 1, 1, 4, -147});
  driver.ClearLog();
  Rebuild().Set_Interior(2);
  driver.Step();
  std::vector<GameObject*> room = ChildrenOf("interiors");
  ASSERT_EQ(room.size(), 2u);
  EXPECT_EQ(room[0]->GetComponent<ItemData>()->id, 1);
  EXPECT_EQ(room[1]->GetComponent<ItemData>()->id, 4);
  // The number is the index in the saved list, so skipped entries leave gaps: the second object
  // built is still number 3.
  EXPECT_EQ(room[1]->name, "i_items (3)");
  int lines = 0;
  for (const std::string& line : driver.LogLines())
    lines += line.find("room layout 2: 2 object(s) left out") != std::string::npos;
  // Two records were left out, but they share a single log line.
  EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

TEST_F(SetAttachTest, AWrittenRecordReadsBackToTheSameAccessory) {
  // The copy keeps its template name; the setters below replace its transform values with ones a
  // float holds exactly, so the records can be compared with ==.
  GameObject* worn = engine::Instantiate(engine::Prefab(BuildTemplate),
                                         &GameObject::FindOrThrow("kyara").transform(), false);
  worn->transform().SetLocalPosition({0.25f, -0.5f, 0});
  worn->transform().SetLocalScale({-1.5f, 1.5f, 1});
  worn->transform().SetLocalEulerAngles({0, 0, 30});
  worn->GetComponent<ItemData>()->id = 7;
  worn->GetComponent<SpriteRenderer>()->sortingOrder = -97;
  worn->GetComponent<MouseDragAttach>()->cannot_drag = true;
  // With false the position is written in the parent's space: under the 128-fold scale of "kyara",
  // a world x would read 32 instead of 0.25.
  std::vector<float> r = PlacementRecord::Write(*worn, false);
  // Write gives the long form with rotation and lock; the id, the order and the lock flag are
  // stored as floats too.
  EXPECT_EQ(r, (std::vector<float>{0.25f, -0.5f, 0, -1.5f, 1.5f, 1, 7, -97, 0, 0, 30, 1}));

  Wear({{"kyara", r}});
  Rebuild().Set_Accessory(1);
  std::vector<GameObject*> hung = ChildrenOf("kyara");
  ASSERT_EQ(hung.size(), 3u);  // atama, the one written, the one read
  // Writing the rebuilt object again must give the identical record, so saving and loading
  // repeatedly does not make an accessory drift. The negative x scale, the negative order and the
  // lock all have to survive.
  EXPECT_EQ(PlacementRecord::Write(*hung[2], false), r);
  EXPECT_EQ(hung[2]->name, "i_items (-97)");
}

}  // namespace
