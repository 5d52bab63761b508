#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "care/scenes.h"
#include "model/save_data.h"
#include "platform/engine/application.h"
#include "scenekit/page_scroll_rect.h"
#include "tests/support/fresh_state.h"
#include "tests/support/full_disk.h"
#include "tests/support/game_driver.h"
#include "tests/support/store_contents.h"

namespace care_test {

// Every case starts from an empty save store, with the drag flags down and a bare "MainScene" to go to.
class CareTest : public testing_support::FreshStateTest {
 protected:
  CareTest() {
    care_scenes::Register();
    driver.RegisterScene("MainScene", [](engine::Scene&) {});
  }

  float AlphaOf(std::string_view path) {
    return engine::GameObject::FindOrThrow(path).GetComponent<engine::Image>()->color.a;
  }
  // Names of the rows under the list content, in order.
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (engine::Transform* row : engine::GameObject::FindOrThrow("Contentinn").transform().children())
      if (!row->gameObject()->destroyed()) names.push_back(row->gameObject()->name);
    return names;
  }

  testing_support::GameDriver driver;
};

}  // namespace care_test
