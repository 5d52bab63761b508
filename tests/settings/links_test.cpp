// The review request, the contact form's address, what a desktop that cannot open them shows, and the
// how-to pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game_links.h"
#include "platform/engine/image.h"
#include "platform/services/desktop_browser.h"
#include "platform/services/desktop_device.h"
#include "settings/contact_form.h"
#include "tests/settings/settei_fixture.h"
#include "tests/support/fake_programs.h"

namespace settei_test {
namespace {

TEST(ContactForm, ValuesAreEncodedSoThatTheyCannotChangeTheAddress) {
  // The values cover spaces and "&", the marks "=", "?" and "#", a character of three UTF-8 bytes
  // next to "/" and "+", and the marks "-", ".", "_" and "~", which stay as they are.
  const std::string values[4] = {"14 & more", "a=b?c#d", "ぴ/x+y", "1.0-rc_2~"};
  EXPECT_EQ(contact_form::Fill("https://example.com/c?os={0}&d={1}&m={2}&v={3}&again={0}", values),
            "https://example.com/c?os=14%20%26%20more&d=a%3Db%3Fc%23d&m=%E3%81%B4%2Fx%2By&v=1.0-rc_2~"
            "&again=14%20%26%20more");
  // Four values fill {0} to {3}, so {4} has none and stays as written, as does a brace that is
  // never closed.
  EXPECT_EQ(contact_form::Fill("https://example.com/c?x={4}&y={", values), "https://example.com/c?x={4}&y={");
}

TEST(ContactForm, OnlyTheIosPrefixIsRemovedFromTheSystemName) {
  EXPECT_EQ(contact_form::OsText("iOS 17.2"), "17.2");
  EXPECT_EQ(contact_form::OsText("Android OS 14 / API-34"), "Android OS 14 / API-34");
  // "iOS " is taken out of the middle of a text as well, not just from its start.
  EXPECT_EQ(contact_form::OsText("iPadOS iOS 16"), "iPadOS 16");
}

TEST_F(SetteiTest, TheContactButtonOpensTheFormWithTheDevicesValues) {
  // The fixture has already loaded the scene, so these values reach the form because the device is
  // read when the button is pressed.
  device->os = "iOS 17.2";
  device->model = "iPhone15,2 & co";
  driver.ClickButton("contact_b");
  ASSERT_EQ(browser->opened.size(), 1u);
  // The system text fills both of the first two places; the model and the version follow.
  const std::string values[4] = {"17.2", "17.2", "iPhone15,2 & co", "1.2.0"};
  EXPECT_EQ(browser->opened[0], contact_form::Fill(game_links::kContactForm, values));
  // The expected address above comes from Fill itself, so this looks for the escaped text
  // literally.
  EXPECT_NE(browser->opened[0].find("iPhone15%2C2%20%26%20co"), std::string::npos);

  driver.ClickButton("adpolicy_b");
  EXPECT_EQ(browser->opened.back(), game_links::kAdOptOut);
}

TEST_F(SetteiTest, TheReviewFlowIsLaunchedOnlyWhenItsRequestWorked) {
  review->requestError = 3;
  driver.ClickButton("review_b");
  driver.Step(2);
  EXPECT_EQ(review->calls, std::vector<std::string>{"request"});
  EXPECT_TRUE(driver.Errors().empty());

  review->requestError = 0;
  driver.ClickButton("review_b");
  driver.Step(2);
  // The record is not cleared between the presses: the first "request" is the failed one, and no
  // launch follows it.
  EXPECT_EQ(review->calls, (std::vector<std::string>{"request", "request", "launch flow-7"}));
}

// The desktop's own browser service: an xdg-open that is missing, or present but finding no browser (it
// exits with an error), leaves the player one line.
TEST_F(SetteiTest, WhereNothingCanOpenAnAddressEachLinkSaysSoInOneLine) {
  testing_support::FakePrograms bin;
  const std::filesystem::path calls = bin.folder() / "calls.txt";
  // The missing program has to come first, because the fake stays in bin once it is added.
  for (const bool present : {false, true}) {
    // Each run appends its address as one line, so counting line breaks counts the runs.
    if (present) bin.Add("xdg-open", "printf '%s\\n' \"$1\" >> " + calls.string() + "\nexit 3\n");
    for (const char* button : {"contact_b", "adpolicy_b", "review_b"}) {
      SCOPED_TRACE(std::string(button) + (present ? " with xdg-open" : " without xdg-open"));
      // Otherwise lines from the previous button would be counted too. Where no program ran, the
      // file is absent and reads as empty.
      std::filesystem::remove(calls);
      services::Services s;
      s.webBrowser = services::MakeDesktopWebBrowser();
      s.storeReview = services::MakeDesktopStoreReview("https://store.example/bloomhollow");
      s.deviceInfo = std::make_unique<FakeDevice>();
      // From here the fixture's browser, review and device pointers no longer lead to the
      // installed services.
      services::Install(std::move(s));
      driver.LoadScene("SetteiScene");
      EXPECT_FALSE(driver.Drew("ブラウザをひらけませんでした"));
      driver.ClickButton(button);
      driver.Step(2);
      EXPECT_TRUE(driver.Drew("ブラウザをひらけませんでした"));
      std::ifstream in(calls);
      const std::string asked(std::istreambuf_iterator<char>(in), {});
      EXPECT_EQ(std::count(asked.begin(), asked.end(), '\n'), present ? 1 : 0) << asked;
    }
  }
}

TEST_F(SetteiTest, TheHowToPagesGoRound) {
  driver.ClickButton("asobikata_b");
  auto page = [&] { return driver.scene().Find("s_setumei")->GetComponent<engine::Image>()->sprite->path; };
  EXPECT_EQ(page(), "button/saisyosetumei");
  // Four presses: the three further pages, then the first one again.
  const char* forward[] = {"button/kisekaesetumei", "button/moyougaesetumei", "button/camerasetumei",
                           "button/saisyosetumei"};
  for (const char* expected : forward) {
    driver.ClickButton("tugi");
    EXPECT_EQ(page(), expected);
  }
  driver.ClickButton("mae");
  EXPECT_EQ(page(), "button/camerasetumei");
  driver.ClickButton("tugi");
  EXPECT_EQ(page(), "button/saisyosetumei");

  // A picture that is not a page is not paged.
  auto* image = driver.scene().Find("s_setumei")->GetComponent<engine::Image>();
  image->sprite = engine::Resources::LoadSprite("ui/panel");
  driver.ClickButton("tugi");
  EXPECT_EQ(page(), "ui/panel");
}

}  // namespace
}  // namespace settei_test
