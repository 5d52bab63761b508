// Evolution on the home scene: started by the growth minutes, saved at once, shown with its waits.
#include "model/data_base.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

class EvolutionTest : public HomeTest {};

TEST_F(EvolutionTest, GrowthMinutesPastTheThresholdEvolveTheFairy) {
  RaiseFairy("うみあわっこ", 1);
  fairy.evolution_value = 2900;
  fairy.status_list[1] = 30;
  fairy.love = 80;
  OpenHome();
  const Character evolved = Stored();  // saved before the show
  EXPECT_EQ(evolved.fairy_growth, 2);
  EXPECT_EQ(evolved.now_species, "そらクリオ");
  EXPECT_EQ(evolved.evolution_value, 0);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::zukan_list, {}).at(4), 1);
  EXPECT_TRUE(Driver().non_move_flug);
  driver.StepSeconds(6.5f);
  EXPECT_FALSE(Driver().non_move_flug);
  EXPECT_FALSE(driver.Shown("Fukidasi"));
  EXPECT_NEAR(Driver().Kyara->transform().position().y,  // the new species' height
              DataBase::Float(DataBase().Zukan_list().at(4).at(5)), 1e-4);
}

TEST_F(EvolutionTest, NoEvolutionStartsWhileTheFairyIsAway) {
  RaiseFairy("うみあわっこ", 1);
  fairy.evolution_value = 2900;
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::SetString(save_keys::tanken_time, Now());
  SaveData::SetInt(save_keys::tanken_time_v, 60);
  OpenHome();
  driver.Step(10);
  EXPECT_EQ(Stored().fairy_growth, 1);
  EXPECT_FALSE(Driver().non_move_flug);
}

// A record from an edited save that names no species to hatch or evolve into: the fairy stays as it is,
// free to move and leave the scene, its growth minutes kept, with one log line however long the scene runs.
TEST_F(EvolutionTest, ARecordWithNoSpeciesToGrowIntoLeavesTheFairyFree) {
  driver.RegisterScene("GohanScene", [](engine::Scene&) {});
  const struct {
    const char* egg;
    const char* now;
    int growth;
    int minutes;
  } cases[] = {
      {"うみあわたまご", "うみあわっこ", -1, 3000},
      {"うみあわたまご", "うみあわっこ", -2147483647 - 1, 3000},
      {"zz", "zz", 1, 3000},
      {"", "", 2, 3000},
      {"zz", "", 0, 3000},             // an egg that cannot hatch, by its minutes
      {"zz", "うみあわたまご", 0, 0},  // or by its wobble
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.egg) + " " + std::to_string(c.growth));
    RaiseFairy(c.now, c.growth, c.egg);
    fairy.evolution_value = c.minutes;
    driver.ClearLog();
    OpenHome();
    driver.StepSeconds(5);
    EXPECT_TRUE(driver.Errors().empty());
    EXPECT_FALSE(Driver().non_move_flug);
    EXPECT_EQ(driver.Logged("no species to grow into"), 1);
    EXPECT_EQ(Stored().fairy_growth, c.growth);
    EXPECT_EQ(Stored().evolution_value, c.minutes);
    Driver().MoveScene("GohanScene");
    driver.Step();
    EXPECT_EQ(driver.sceneName(), "GohanScene");
  }
}

}  // namespace
}  // namespace home_test
