/*
 * Puts a small reader and writer in front of nlohmann's ordered JSON, keeping the library's types
 * behind Impl pointers and an untyped node pointer. Writer builds a tree from a run of calls and
 * turns it into text at the end; Document parses text into a tree that it owns, and nodes point
 * into that tree. A Document must therefore outlive its nodes. Writer calls must nest: a Key
 * before each object member, and an End for each Begin.
 */
#include "model/record_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace record_json {

namespace {

using Json = nlohmann::ordered_json;

const Json& J(const void* json) {
  // Correct only for pointers to this exact ordered_json type, since the void pointer carries no
  // check.
  return *static_cast<const Json*>(json);
}

// The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1 rather than
// 0.100000001490116.
double ShortestFloat(float value) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double wide = 0;
  auto read = std::from_chars(text, written.ptr, wide);
  // Falls back to plain widening when the text does not read back as the same float. A NaN also
  // ends here, as it differs from itself.
  if (read.ec != std::errc() || static_cast<float>(wide) != value) return static_cast<double>(value);
  return wide;
}

// A JSON number as a number type, held inside the type's range and, for an integer type, cut toward zero.
// Any other JSON value goes through the library's own rules (and type errors).
template <class T>
void GetNumber(const Json& json, T& out) {
  if (!json.is_number()) {
    json.get_to(out);
    return;
  }
  if constexpr (std::is_integral_v<T>) {
    constexpr T lowest = std::numeric_limits<T>::min(), highest = std::numeric_limits<T>::max();
    // The library keeps unsigned and signed integers apart, so each is compared in its own 64-bit
    // type, without a detour through double that would lose digits.
    if (json.is_number_unsigned()) {
      const auto n = json.get<std::uint64_t>();
      // 3000000000 read into an int gives 2147483647.
      out = n > static_cast<std::uint64_t>(highest) ? highest : static_cast<T>(n);
    } else if (json.is_number_integer()) {
      const auto n = json.get<std::int64_t>();
      if (n < 0) {
        // For an unsigned T the lowest value is 0, so -5 reads as 0.
        out = n < static_cast<std::int64_t>(lowest) ? lowest : static_cast<T>(n);
      } else {
        out =
            static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(highest) ? highest : static_cast<T>(n);
      }
    } else {
      const double d = json.get<double>();
      // Negated so that a NaN, which fails every comparison, would take the lowest value instead
      // of reaching the cast.
      if (!(d > static_cast<double>(lowest))) {
        out = lowest;
      } else if (d >= static_cast<double>(highest)) {
        // The test uses >= because the highest 64-bit value rounds up as a double, to 2^63 for a
        // signed type, which the cast could not hold.
        out = highest;
      } else {
        out = static_cast<T>(d);
      }
    }
  } else {
    constexpr double highest = static_cast<double>(std::numeric_limits<T>::max());
    // 1e39 read into a float gives the largest float, not infinity.
    out = static_cast<T>(std::clamp(json.get<double>(), -highest, highest));
  }
}

}  // namespace

// Copies well-formed sequences whole and writes U+FFFD for a byte that does not begin one, then
// moves on by that single byte so the text after it survives: bytes 41 E3 42 give "A", the
// replacement and "B".
std::string ValidUtf8(std::string_view text) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Stays 0 for a byte that cannot begin a character: a stray continuation byte, C0, C1, or F5
    // and above.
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
    // The length test keeps the loop inside the text; a sequence cut off at the end is replaced
    // byte by byte.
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

// ---- Writer

struct Writer::Impl {
  Json root;
  // The pointers hold because only the innermost container grows. Growth may move its earlier
  // elements, but those are closed and popped by then.
  std::vector<Json*> open;  // the objects and arrays being filled, innermost last
  std::string key;          // the name of the next member of the innermost object

  // Puts value where the next value goes and returns where it went.
  Json* Put(Json value) {
    if (open.empty()) {
      root = std::move(value);
      return &root;
    }
    Json& into = *open.back();
    if (into.is_array()) {
      into.push_back(std::move(value));
      return &into.back();
    }
    // A new key goes to the end, so members keep the order of writing; a repeated key replaces the
    // value in its old place.
    Json& member = into[key];
    member = std::move(value);
    return &member;
  }
};

Writer::Writer() : impl_(std::make_unique<Impl>()) {}
Writer::~Writer() = default;

void Writer::BeginObject() {
  // Put runs while the parent is still innermost and returns the object's place in the tree; from
  // then on, values go into the new object.
  impl_->open.push_back(impl_->Put(Json::object()));
}
void Writer::Key(const char* name) {
  // Nested objects may overwrite this name, since the outer member is placed before they are
  // filled. Arrays ignore it.
  impl_->key = name;
}
void Writer::EndObject() {
  impl_->open.pop_back();
}
void Writer::BeginArray() {
  impl_->open.push_back(impl_->Put(Json::array()));
}
void Writer::EndArray() {
  impl_->open.pop_back();
}
void Writer::Value(bool value) {
  impl_->Put(Json(value));
}
void Writer::Value(int value) {
  impl_->Put(Json(value));
}
void Writer::Value(long value) {
  impl_->Put(Json(value));
}
void Writer::Value(long long value) {
  impl_->Put(Json(value));
}
void Writer::Value(unsigned value) {
  impl_->Put(Json(value));
}
void Writer::Value(unsigned long value) {
  impl_->Put(Json(value));
}
void Writer::Value(unsigned long long value) {
  impl_->Put(Json(value));
}
void Writer::Value(float value) {
  impl_->Put(Json(ShortestFloat(value)));
}
void Writer::Value(double value) {
  impl_->Put(Json(value));
}
void Writer::Value(std::string_view value) {
  impl_->Put(Json(value));
}

std::string Writer::Text(int indent) const {
  // A negative indent gives one compact line. Invalid UTF-8 in a string is replaced here, where
  // dump would otherwise throw.
  return impl_->root.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// ---- Node and Document

bool Node::IsObject() const {
  return J(json_).is_object();
}
bool Node::IsArray() const {
  return J(json_).is_array();
}

// A missing member and a value that is not an object both give nullopt; a member holding null is
// found.
std::optional<Node> Node::Find(const char* name) const {
  const Json& json = J(json_);
  if (!json.is_object()) return std::nullopt;
  auto member = json.find(name);
  if (member == json.end()) return std::nullopt;
  return Node(&*member);
}

std::vector<Node> Node::Elements() const {
  std::vector<Node> out;
  const Json& json = J(json_);
  // Anything but an array reads as empty, so a caller that must tell the two apart asks IsArray.
  if (!json.is_array()) return out;
  out.reserve(json.size());
  for (const Json& element : json)
    out.push_back(Node(&element));
  return out;
}

void Node::Get(bool& out) const {
  // Takes only a JSON true or false; the library throws its type error for a number such as 1.
  J(json_).get_to(out);
}
void Node::Get(int& out) const {
  GetNumber(J(json_), out);
}
void Node::Get(long& out) const {
  GetNumber(J(json_), out);
}
void Node::Get(long long& out) const {
  GetNumber(J(json_), out);
}
void Node::Get(unsigned& out) const {
  GetNumber(J(json_), out);
}
void Node::Get(unsigned long& out) const {
  GetNumber(J(json_), out);
}
void Node::Get(unsigned long long& out) const {
  GetNumber(J(json_), out);
}
void Node::Get(float& out) const {
  GetNumber(J(json_), out);
}
void Node::Get(double& out) const {
  GetNumber(J(json_), out);
}
void Node::Get(std::string& out) const {
  J(json_).get_to(out);
}

void Node::WrongType(const char* what, const char* wanted) const {
  const Json& json = J(json_);
  // 302 is the library's own id for a type mismatch, so callers can catch this together with the
  // errors Get throws.
  throw Json::type_error::create(
      302, std::string(what) + " must be a JSON " + wanted + ", not " + std::string(json.type_name()), &json);
}

struct Document::Impl {
  Json root;
};

Document::Document(std::string_view text) : impl_(std::make_unique<Impl>()) {
  // Repaired first, because the parser refuses invalid UTF-8 inside strings. Malformed JSON still
  // throws the library's parse error.
  impl_->root = Json::parse(ValidUtf8(text));
}
Document::~Document() = default;

Node Document::Root() const {
  return Node(&impl_->root);
}

}  // namespace record_json
