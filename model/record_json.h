#pragma once

// Records of the save store (the fairy, its words, the notification queue, ...) declare their public fields
// once, in order, and get compact JSON out and in:
//
//   struct Moneys {
//     int coin = 1000;
//     float rate = 0.1f;
//     std::vector<std::string> names;
//     BH_RECORD_FIELDS(coin, rate, names)
//   };
//
//   std::string text = record_json::Dump(Moneys{});       // {"coin":1000,"rate":0.1,"names":[]}
//   Moneys m = record_json::Parse<Moneys>(R"({"coin":5})");  // coin 5; rate and names keep their defaults
//
// Members follow the declared order. A member the JSON lacks keeps its constructor default, members the
// record does not know are ignored, and a member of the wrong JSON type throws nlohmann::json's error.
// Floats are written through their shortest float form, so 0.1f is written as 0.1. Fields may be numbers,
// bools, strings, other records and std::vector of any of these.

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Expands to the member templates that list the record's fields; put it inside the record's body.
#define BH_RECORD_FIELDS(...)                        \
  template <class BhVisitor>                         \
  void VisitFields(BhVisitor&& bh_visit) {           \
    BH_RECORD_FOR_EACH(BH_RECORD_VISIT, __VA_ARGS__) \
  }                                                  \
  template <class BhVisitor>                         \
  void VisitFields(BhVisitor&& bh_visit) const {     \
    BH_RECORD_FOR_EACH(BH_RECORD_VISIT, __VA_ARGS__) \
  }

#define BH_RECORD_VISIT(field) bh_visit(#field, field);

// A preprocessor loop over up to 256 arguments.
#define BH_RECORD_PARENS ()
#define BH_RECORD_EXPAND(...) \
  BH_RECORD_EXPAND4(BH_RECORD_EXPAND4(BH_RECORD_EXPAND4(BH_RECORD_EXPAND4(__VA_ARGS__))))
#define BH_RECORD_EXPAND4(...) \
  BH_RECORD_EXPAND3(BH_RECORD_EXPAND3(BH_RECORD_EXPAND3(BH_RECORD_EXPAND3(__VA_ARGS__))))
#define BH_RECORD_EXPAND3(...) \
  BH_RECORD_EXPAND2(BH_RECORD_EXPAND2(BH_RECORD_EXPAND2(BH_RECORD_EXPAND2(__VA_ARGS__))))
#define BH_RECORD_EXPAND2(...) \
  BH_RECORD_EXPAND1(BH_RECORD_EXPAND1(BH_RECORD_EXPAND1(BH_RECORD_EXPAND1(__VA_ARGS__))))
#define BH_RECORD_EXPAND1(...) __VA_ARGS__
#define BH_RECORD_FOR_EACH(macro, ...) \
  __VA_OPT__(BH_RECORD_EXPAND(BH_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define BH_RECORD_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(BH_RECORD_FOR_EACH_AGAIN BH_RECORD_PARENS(macro, __VA_ARGS__))
#define BH_RECORD_FOR_EACH_AGAIN() BH_RECORD_FOR_EACH_STEP

namespace record_json {

using Json = nlohmann::ordered_json;

// A type that declared its fields with BH_RECORD_FIELDS.
template <class T>
concept Record = requires(T& value) {
  value.VisitFields([](const char*, auto&) {});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1 rather than
// 0.100000001490116.
inline double ShortestFloat(float value) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double wide = 0;
  auto read = std::from_chars(text, written.ptr, wide);
  if (read.ec != std::errc() || static_cast<float>(wide) != value) return static_cast<double>(value);
  return wide;
}

template <class T>
Json ToJson(const T& value) {
  if constexpr (Record<T>) {
    Json object = Json::object();
    value.VisitFields([&object](const char* name, const auto& field) { object[name] = ToJson(field); });
    return object;
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value)
      array.push_back(ToJson(static_cast<const typename T::value_type&>(element)));
    return array;
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(ShortestFloat(value));
  } else {
    return Json(value);
  }
}

template <class T>
void FromJson(const Json& json, T& value) {
  if constexpr (Record<T>) {
    if (!json.is_object()) {
      throw Json::type_error::create(
          302, "a record must be a JSON object, not " + std::string(json.type_name()), &json);
    }
    value.VisitFields([&json](const char* name, auto& field) {
      auto member = json.find(name);
      if (member != json.end()) FromJson(*member, field);
    });
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) {
      throw Json::type_error::create(302, "a list must be a JSON array, not " + std::string(json.type_name()),
                                     &json);
    }
    T list;
    list.reserve(json.size());
    for (const auto& element : json) {
      typename T::value_type item{};
      FromJson(element, item);
      list.push_back(std::move(item));
    }
    value = std::move(list);
  } else {
    json.get_to(value);
  }
}

// The record's compact JSON text.
template <class T>
std::string Dump(const T& value) {
  return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A new record: its constructor defaults, then every field the text holds. Throws nlohmann::json's error
// when the text is not JSON of the record's shape.
template <class T>
T Parse(std::string_view text) {
  T value{};
  FromJson(Json::parse(text), value);
  return value;
}

}  // namespace record_json
