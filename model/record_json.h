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

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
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

// A JSON number as the field's type, held inside the type's range (1e30 in an int field reads as its largest
// value) and cut toward zero for an integer field.
template <class T>
T ClampedNumber(const Json& json) {
  if constexpr (std::is_integral_v<T>) {
    constexpr T lowest = std::numeric_limits<T>::min(), highest = std::numeric_limits<T>::max();
    if (json.is_number_unsigned()) {
      const auto n = json.get<std::uint64_t>();
      return n > static_cast<std::uint64_t>(highest) ? highest : static_cast<T>(n);
    }
    if (json.is_number_integer()) {
      const auto n = json.get<std::int64_t>();
      if (n < 0) return n < static_cast<std::int64_t>(lowest) ? lowest : static_cast<T>(n);
      return static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(highest) ? highest
                                                                                 : static_cast<T>(n);
    }
    const double d = json.get<double>();
    if (!(d > static_cast<double>(lowest))) return lowest;  // NaN too
    if (d >= static_cast<double>(highest)) return highest;
    return static_cast<T>(d);
  } else {
    const double d = json.get<double>();
    constexpr double highest = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::clamp(d, -highest, highest));
  }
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
  } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (json.is_number()) {
      value = ClampedNumber<T>(json);
    } else {
      json.get_to(value);  // nlohmann's own rules for the other types
    }
  } else {
    json.get_to(value);
  }
}

// The text with every byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD, as
// the writer replaces them, so that one stray byte does not make a whole text unreadable.
inline std::string ValidUtf8(std::string_view text) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (b < 0x80) {
      length = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;   // no overlong forms
      if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    }
    bool ok = length > 0 && i + length <= text.size();
    for (size_t k = 1; ok && k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
    }
    if (ok) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out.append(kReplacement);
      ++i;
    }
  }
  return out;
}

// The record's compact JSON text.
template <class T>
std::string Dump(const T& value) {
  return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A new record: its constructor defaults, then every field the text holds (bytes that are not UTF-8 read as
// U+FFFD). Throws nlohmann::json's error when the text is not JSON of the record's shape.
template <class T>
T Parse(std::string_view text) {
  T value{};
  FromJson(Json::parse(ValidUtf8(text)), value);
  return value;
}

}  // namespace record_json
