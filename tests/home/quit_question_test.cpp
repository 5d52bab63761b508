// The quit question as the player meets it: drawn in the game's window with the game's own text, over the
// home scene, which takes no press and no back key while it is open.
#include "scenekit/question_panel.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

using stand_ins::QuestionPanel;

class QuitQuestionTest : public HomeTest {
 protected:
  QuitQuestionTest() {
    services::Current().yesNoDialog = std::make_unique<QuestionPanel>();
    RaiseFairy("うみあわっこ", 1);
    OpenHome();
    driver.ClearLog();
  }
  bool Open() { return engine::GameObject::Find(QuestionPanel::kRoot) != nullptr; }
};

TEST_F(QuitQuestionTest, TheQuestionIsDrawnOnTopInTheGamesOwnText) {
  driver.PressBack();
  driver.Step();
  const std::vector<std::string> drawn = driver.DrawnTexts();
  ASSERT_GE(drawn.size(), 3u);
  // The last texts drawn, so nothing of the scene covers them.
  EXPECT_EQ(std::vector<std::string>(drawn.end() - 3, drawn.end()),
            (std::vector<std::string>{"アプリを終了しますか？", "はい", "いいえ"}));
  EXPECT_FALSE(driver.engine().quitRequested());
}

TEST_F(QuitQuestionTest, YesOrReturnQuitsAndNoOrTheBackKeyCloseIt) {
  struct Case {
    const char* name;
    std::function<void(testing_support::GameDriver&)> answer;
    bool quits;
  };
  const Case cases[] = {
      {"はい", [](testing_support::GameDriver& d) { d.ClickButton(QuestionPanel::kYes); }, true},
      {"Return",
       [](testing_support::GameDriver& d) {
         d.engine().Push(engine::InputEvent::Key(engine::KeyCode::Return));
         d.engine().Push(engine::InputEvent::Key(engine::KeyCode::Return, false));
         d.Step();
       },
       true},
      {"いいえ", [](testing_support::GameDriver& d) { d.ClickButton(QuestionPanel::kNo); }, false},
      {"back key", [](testing_support::GameDriver& d) { d.PressBack(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver.engine().RequestQuit(false);
    driver.ClearLog();
    driver.PressBack();
    ASSERT_TRUE(Open());
    c.answer(driver);
    driver.Step(2);
    EXPECT_EQ(driver.engine().quitRequested(), c.quits);
    EXPECT_EQ(driver.Logged(c.quits ? "result:Yes" : "result:No"), 1);
    // The key that closed the question did not reach the scene, which would have asked again.
    EXPECT_FALSE(Open());
    EXPECT_FALSE(driver.Drew("アプリを終了しますか？"));
  }
}

TEST_F(QuitQuestionTest, WhileOpenTheSceneTakesNoPressAndAsksNothingMore) {
  driver.PressBack();
  driver.ClickButton("gohan_b");  // the food button under the shade
  driver.StepSeconds(0.5f);
  EXPECT_EQ(driver.sceneName(), "MainScene");
  EXPECT_TRUE(Open());
  // A second question while one is open is answered no at once; the open one stays.
  bool second = true;
  services::Current().yesNoDialog->Ask("", "ほか？", "はい", "いいえ", [&](bool yes) { second = yes; });
  EXPECT_FALSE(second);
  driver.Step();
  EXPECT_TRUE(driver.Drew("アプリを終了しますか？"));
  EXPECT_FALSE(driver.Drew("ほか？"));
  EXPECT_EQ(driver.Logged("result:"), 0);
}

}  // namespace
}  // namespace home_test
