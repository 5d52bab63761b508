#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "care/scenes.h"
#include "model/save_data.h"
#include "platform/engine/application.h"
#include "platform/engine/resources.h"
#include "scenekit/page_scroll_rect.h"
#include "tests/support/fresh_state.h"
#include "tests/support/full_disk.h"
#include "tests/support/game_driver.h"
#include "tests/support/resource_root.h"
#include "tests/support/store_contents.h"

namespace care_test {

// A stored list of n copies of one id, as an edited save may hold it.
inline std::string Copies(int id, int n) {
  std::string text = "{\"target\":[";
  for (int i = 0; i < n; ++i)
    text += (i ? "," : "") + std::to_string(id);
  return text + "]}";
}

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

  // A resource root of the packaged tables but one, which holds text, while it lives (sprites are missing).
  std::unique_ptr<ResourceRoot> TablesWith(const std::string& table, const std::string& text) {
    std::vector<std::pair<std::string, std::string>> tables;
    for (const char* name : {"acce_db", "gohan_db", "interior_db", "kabegami_db", "sonota_db", "zukan_db"})
      tables.emplace_back(
          name, name == table ? text : engine::Resources::LoadTextOrThrow("database/" + std::string(name)));
    auto root = std::make_unique<ResourceRoot>();
    for (const auto& [name, t] : tables)
      root->Write("database/" + name + ".csv", t);
    engine::Resources::ClearCache();
    return root;
  }

  testing_support::GameDriver driver;
};

}  // namespace care_test
