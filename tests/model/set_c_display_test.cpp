/*
 * Checks how Set_c tints the parts of a fairy rig from the colour columns of the species table.
 * SetUp loads a new scene through BuildRig before each test. A typical test then stores a
 * Character in save slot 2, calls Set_Character(2) and reads hue, saturation and colour back from
 * the renderers. Since the rig starts with values that differ from the neutral ones, a part the
 * tint skipped can be told from one it reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/character.h"
#include "model/data_base.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using testing_support::GameDriver;

const Color kRed{1, 0, 0, 1};

// Reads the copy of decrease_quantity that a later component takes when it starts.
class DecayReader : public engine::Behaviour {
 public:
  Set_c* display = nullptr;
  // Stays at -1 if Start never runs, so the comparison with 0.002 would fail instead of passing by
  // chance.
  float seen = -1;
  void Start() override { seen = display->decrease_quantity; }
};

// A rig "kyara" with parts "body" (child "eye", grandchild "pupil") and "acce_part" tagged "acce" (child
// "ribbon"). Every renderer starts red with a non-neutral material, so what is tinted shows.
void BuildRig(engine::Scene& s) {
  GameObject* kyara = s.CreateGameObject("kyara");
  kyara->AddComponent<engine::Animator>();
  kyara->AddComponent<SpriteRenderer>();
  auto* display = kyara->AddComponent<Set_c>();
  // A wrong value on purpose: the display has to replace 5 with 0.002 before DecayReader starts,
  // or the reader would see the 5.
  display->decrease_quantity = 5;
  // The pointer is set while the scene is built because Start uses it without a null check.
  kyara->AddComponent<DecayReader>()->display = display;
  GameObject* body = s.CreateGameObject("body", &kyara->transform());
  GameObject* eye = s.CreateGameObject("eye", &body->transform());
  GameObject* pupil = s.CreateGameObject("pupil", &eye->transform());
  GameObject* acce = s.CreateGameObject("acce_part", &kyara->transform());
  acce->tag = "acce";
  GameObject* ribbon = s.CreateGameObject("ribbon", &acce->transform());
  for (GameObject* g : {kyara, body, eye, pupil, acce, ribbon}) {
    // The rig root already got a renderer above, so it is reused; the other objects get theirs
    // here.
    auto* r = g->GetComponent<SpriteRenderer>() ? g->GetComponent<SpriteRenderer>()
                                                : g->AddComponent<SpriteRenderer>();
    r->color = kRed;
    r->material().SetFloat("_Hue", 42);
    // The neutral values are hue 0, saturation 1 and white, so 42, 0.25 and red differ from all
    // three. 42 and 0.25 are also exact in binary, which lets the tests compare with EXPECT_EQ.
    r->material().SetFloat("_Sat", 0.25f);
  }
}

class SetCDisplayTest : public testing_support::FreshStateTest {
 protected:
  void SetUp() override { driver.LoadScene("rig", BuildRig); }

  // The path must name an object that has a renderer, because the component pointer is
  // dereferenced directly.
  static SpriteRenderer& Renderer(const char* path) {
    return *GameObject::FindOrThrow(path).GetComponent<SpriteRenderer>();
  }
  static engine::Animator& Animator() {
    return *GameObject::FindOrThrow("kyara").GetComponent<engine::Animator>();
  }
  static Set_c& Display() { return *GameObject::FindOrThrow("kyara").GetComponent<Set_c>(); }
  // Writes slot 2, so a test has to call Set_Character(2) afterwards for the display to pick the
  // fairy up.
  static void Store(const std::string& species, const std::string& color) {
    Character c;
    c.now_species = species;
    c.color = color;
    SaveData::SetClass(save_keys::fairy(2), c);
  }
  static void ExpectUntouched(const char* path) {
    SpriteRenderer& r = Renderer(path);
    EXPECT_EQ(r.material().GetFloat("_Hue"), 42) << path;
    EXPECT_EQ(r.material().GetFloat("_Sat"), 0.25f) << path;
    EXPECT_EQ(r.color, kRed) << path;
  }

  GameDriver driver;
};

TEST_F(SetCDisplayTest, DecayRateIsSetBeforeOtherComponentsStart) {
  EXPECT_EQ(Display().decrease_quantity, 0.002f);
  EXPECT_EQ(GameObject::FindOrThrow("kyara").GetComponent<DecayReader>()->seen, 0.002f);
  // The table the display keeps includes the header row, just like the list it is compared with.
  EXPECT_EQ(Display().fairy_db.size(), DataBase().Zukan_list().size());
}

TEST_F(SetCDisplayTest, EachColourReadsItsOwnColumnsAndKeepsTheTint) {
  const char* colours[] = {"赤", "青", "黄", "紫", "緑", "灰", "桃", "橙"};
  TableRows zukan = DataBase().Zukan_list();
  // Row 5: the fifth species.
  const std::vector<std::string>& row = zukan.at(5);
  // One display goes through all eight colours, so each call must also overwrite the values the
  // previous colour left.
  for (int k = 0; k < 8; ++k) {
    Store(row.at(1), colours[k]);
    Display().Set_Character(2);
    SpriteRenderer& eye = Renderer("kyara/body/eye");
    // Hues sit in columns 6 to 13 and saturations in columns 14 to 21, both in the order of the
    // colours array. For 黄, k is 2, so the hue comes from column 8 and the saturation from column
    // 16.
    EXPECT_EQ(eye.material().GetFloat("_Hue"), DataBase::Float(row.at(6 + k))) << colours[k];
    EXPECT_EQ(eye.material().GetFloat("_Sat"), DataBase::Float(row.at(14 + k))) << colours[k];
    // A named colour works through the material alone and leaves the renderer's red; only the
    // empty colour resets it to white.
    EXPECT_EQ(eye.color, kRed);
  }
}

TEST_F(SetCDisplayTest, NoColourGivesNeutralValuesToChildrenAndGrandchildrenOnly) {
  Store(DataBase().Zukan_list().at(3).at(1), "");
  Display().Set_Character(2);
  for (const char* path : {"kyara/body", "kyara/body/eye", "kyara/acce_part/ribbon"}) {
    SpriteRenderer& r = Renderer(path);
    EXPECT_EQ(r.material().GetFloat("_Hue", -1), 0) << path;
    EXPECT_EQ(r.material().GetFloat("_Sat", -1), 1) << path;
    EXPECT_EQ(r.color, Color::white()) << path;
  }
  // The accessory part itself, the rig and deeper levels are left alone.
  for (const char* path : {"kyara/acce_part", "kyara", "kyara/body/eye/pupil"})
    ExpectUntouched(path);
}

TEST_F(SetCDisplayTest, AnEggIsNotTinted) {
  // The colour 紫 would tint a hatched species, so the untouched parts show that the egg's name
  // decides. The character itself is still loaded into getCharacter.
  Store("ぴよぴよたまご", "紫");
  Display().Set_Character(2);
  EXPECT_EQ(Display().getCharacter.now_species, "ぴよぴよたまご");
  for (const char* path : {"kyara/body", "kyara/body/eye", "kyara/acce_part/ribbon"})
    ExpectUntouched(path);
}

TEST_F(SetCDisplayTest, AnEmptySlotDrawsTheDefaultFairy) {
  // Nothing is stored in slot 7, so the species comes back empty, yet the parts still get the
  // neutral look.
  Display().Set_Character(7);
  EXPECT_EQ(Display().getCharacter.now_species, "");
  EXPECT_EQ(Renderer("kyara/body").material().GetFloat("_Sat", -1), 1);
  EXPECT_EQ(Renderer("kyara/body").color, Color::white());
}

TEST_F(SetCDisplayTest, APartWithoutRendererEndsTheTintWithEarlierPartsDone) {
  // Added after body and acce_part, so the tint has already done body when it reaches the child
  // that has no renderer and throws.
  GameObject* bare = GameObject::Create("bare", &GameObject::FindOrThrow("kyara").transform());
  (void)bare;
  Store(DataBase().Zukan_list().at(1).at(1), "");
  EXPECT_THROW(Display().Set_Character(2), std::runtime_error);
  EXPECT_EQ(Renderer("kyara/body").color, Color::white());
}

TEST_F(SetCDisplayTest, SetColourTintsOneObjectWithTheLastFairysSpecies) {
  TableRows zukan = DataBase().Zukan_list();
  Store(zukan.at(4).at(1), "");
  Display().Set_Character(2);
  // The call passes no species: it relies on the one loaded by Set_Character(2) just before. The
  // pupil is a level Set_Character does not reach, so its tint can only come from this call.
  Display().Set_Color_col(GameObject::FindOrThrow("kyara/body/eye/pupil"), "緑");
  // 緑 has index 4 in the colour order, so its hue is in column 6 + 4 = 10.
  EXPECT_EQ(Renderer("kyara/body/eye/pupil").material().GetFloat("_Hue"),
            DataBase::Float(zukan.at(4).at(10)));
  // The part tagged "acce" keeps its starting values even when it is passed directly.
  Display().Set_Color_col(GameObject::FindOrThrow("kyara/acce_part"), "緑");
  ExpectUntouched("kyara/acce_part");
}

}  // namespace
