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
// record does not know are ignored, a number outside its field's range is held at the field's ends, and a
// member of the wrong JSON type throws the JSON library's error (a std::exception; nlohmann::json::exception
// for those who include the library).
// Floats are written through their shortest float form, so 0.1f is written as 0.1. Fields may be numbers,
// bools, strings, other records and std::vector of any of these.

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The JSON library stays in record_json.cpp: headers the scenes include see only the Writer and Node below.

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

// A type that declared its fields with BH_RECORD_FIELDS.
template <class T>
concept Record = requires(T& value) {
  value.VisitFields([](const char*, auto&) {});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Builds one JSON document from the outside in and gives its text.
class Writer {
 public:
  Writer();
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void BeginObject();
  // The name of the next value inside an object.
  void Key(const char* name);
  void EndObject();
  void BeginArray();
  void EndArray();
  void Value(bool value);
  void Value(int value);
  void Value(long value);
  void Value(long long value);
  void Value(unsigned value);
  void Value(unsigned long value);
  void Value(unsigned long long value);
  // Written through the float's shortest form, so 0.1f is written as 0.1.
  void Value(float value);
  void Value(double value);
  void Value(std::string_view value);
  // The document's text: compact (indent < 0) or indented; bad UTF-8 in strings becomes U+FFFD.
  std::string Text(int indent = -1) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One value of a parsed Document (valid while the document lives).
class Node {
 public:
  bool IsObject() const;
  bool IsArray() const;
  // The member called name of an object, or nothing (nothing for a value that is no object).
  std::optional<Node> Find(const char* name) const;
  // The elements of an array.
  std::vector<Node> Elements() const;
  // The value as a C++ value; throws the library's type error when the JSON type does not fit. A number
  // outside the range of a number type is held at its ends (1e30 reads as the int's largest value), and an
  // integer type drops a fraction toward zero.
  void Get(bool& out) const;
  void Get(int& out) const;
  void Get(long& out) const;
  void Get(long long& out) const;
  void Get(unsigned& out) const;
  void Get(unsigned long& out) const;
  void Get(unsigned long long& out) const;
  void Get(float& out) const;
  void Get(double& out) const;
  void Get(std::string& out) const;
  // Throws the library's type error: "<what> must be a JSON <wanted>, not <this value's type>".
  [[noreturn]] void WrongType(const char* what, const char* wanted) const;

 private:
  friend class Document;
  explicit Node(const void* json) : json_(json) {}
  const void* json_;
};

// The text with every byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD, as
// the writer replaces them, so that one stray byte does not make a whole text unreadable.
std::string ValidUtf8(std::string_view text);

// A parsed JSON text (bytes that are not UTF-8 read as U+FFFD); throws the library's parse error when the
// text is no JSON.
class Document {
 public:
  explicit Document(std::string_view text);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  Node Root() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

template <class T>
void Write(Writer& writer, const T& value) {
  if constexpr (Record<T>) {
    writer.BeginObject();
    value.VisitFields([&writer](const char* name, const auto& field) {
      writer.Key(name);
      Write(writer, field);
    });
    writer.EndObject();
  } else if constexpr (IsVector<T>::value) {
    writer.BeginArray();
    for (const auto& element : value)
      Write(writer, static_cast<const typename T::value_type&>(element));
    writer.EndArray();
  } else {
    writer.Value(value);
  }
}

template <class T>
void Read(const Node& json, T& value) {
  if constexpr (Record<T>) {
    if (!json.IsObject()) json.WrongType("a record", "object");
    value.VisitFields([&json](const char* name, auto& field) {
      if (std::optional<Node> member = json.Find(name)) Read(*member, field);
    });
  } else if constexpr (IsVector<T>::value) {
    if (!json.IsArray()) json.WrongType("a list", "array");
    std::vector<Node> elements = json.Elements();
    T list;
    list.reserve(elements.size());
    for (const Node& element : elements) {
      typename T::value_type item{};
      Read(element, item);
      list.push_back(std::move(item));
    }
    value = std::move(list);
  } else {
    json.Get(value);
  }
}

// The record's JSON text: compact, or indented by indent spaces.
template <class T>
std::string Dump(const T& value, int indent = -1) {
  Writer writer;
  Write(writer, value);
  return writer.Text(indent);
}

// A new record: its constructor defaults, then every field the text holds. Throws the library's error
// when the text is not JSON of the record's shape.
template <class T>
T Parse(std::string_view text) {
  T value{};
  Document document(text);
  Read(document.Root(), value);
  return value;
}

}  // namespace record_json
