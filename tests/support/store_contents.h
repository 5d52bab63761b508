#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/save_data.h"

namespace testing_support {

// Every key of the live store with its text, in the store's order.
inline std::vector<std::pair<std::string, std::string>> StoreContents() {
  std::vector<std::pair<std::string, std::string>> contents;
  for (const std::string& key : SaveData::Keys())
    contents.emplace_back(key, SaveData::GetString(key, ""));
  return contents;
}

// What the save file holds, read back by a fresh store (the live store is dropped).
inline std::vector<std::pair<std::string, std::string>> SavedContents() {
  SaveData::Unload();
  return StoreContents();
}

}  // namespace testing_support
