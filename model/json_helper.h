#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/record_json.h"

// Arrays of records as the JSON object {"Items":[...]} (the notification queue's stored form).
class JsonHelper {
 public:
  template <class T>
  struct Wrapper {
    std::vector<T> Items;
    BH_RECORD_FIELDS(Items)
  };

  // {"Items":[...]} of the array, compact or indented.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    record_json::Json json = record_json::ToJson(Wrapper<T>{array});
    return prettyPrint ? json.dump(4, ' ', false, record_json::Json::error_handler_t::replace)
                       : json.dump(-1, ' ', false, record_json::Json::error_handler_t::replace);
  }

  // The Items of such a text; throws nlohmann::json's error when the text is not of that form.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    return record_json::Parse<Wrapper<T>>(json).Items;
  }
};
