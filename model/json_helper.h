#pragma once

// Arrays as JSON of the form {"Items":[...]}, for what the game keeps outside the save store (the
// notification queue in the platform preferences).
//
//   std::string text = JsonHelper::ToJson(entries);              // {"Items":[{...},{...}]}
//   std::vector<Entry> back = JsonHelper::FromJson<Entry>(text);

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/record_json.h"

class JsonHelper {
 public:
  JsonHelper() = delete;

  template <class T>
  struct Wrapper {
    std::vector<T> Items;
    BH_RECORD_FIELDS(Items)
  };

  // Compact, or indented by four spaces when prettyPrint is set. T is anything record_json writes.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    Wrapper<T> wrapper{array};
    return record_json::Dump(wrapper, prettyPrint ? 4 : -1);
  }

  // The wrapper's Items; throws the JSON library's error when the text is not of that form.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    return std::move(record_json::Parse<Wrapper<T>>(json).Items);
  }
};
