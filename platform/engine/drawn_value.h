#pragma once

#include <type_traits>
#include <utility>

namespace engine {

class Component;

// Counts a change to what the frame draws (still_frames.h) at the component's object, or without a place
// when there is none (nullptr, or not on an object yet); nothing without a running engine.
void CountDrawChange(const Component* at);

// What a DrawnValue reads through (a sprite) or counts on (an order).
template <class T>
concept DrawnPointer = requires(const T& t) {
  t.get();
};
template <class T>
concept DrawnNumber = std::is_arithmetic_v<T>;

// A public field of what draws (a sprite renderer's sprite and sorting order). It reads as the T it holds,
// and a write that changes it counts a change to what the frame draws at its component's object, as the
// setters of the transform do, so that an animator resting on the values it set learns when someone else
// wrote one. A copy is a plain value that belongs to nothing.
template <class T>
class DrawnValue {
 public:
  DrawnValue() = default;
  // A field of this component.
  explicit DrawnValue(const Component* owner) : owner_(owner) {}
  explicit DrawnValue(T value) : value_(std::move(value)) {}
  DrawnValue(const DrawnValue& other) : value_(other.value_) {}
  DrawnValue& operator=(const DrawnValue& other) { return *this = other.value_; }
  DrawnValue& operator=(T value) {
    if (!(value == value_)) {
      value_ = std::move(value);
      CountDrawChange(owner_);
    }
    return *this;
  }

  operator const T&() const { return value_; }
  const T& value() const { return value_; }
  bool operator==(const T& other) const { return value_ == other; }
  bool operator==(const DrawnValue& other) const { return value_ == other.value_; }

  // A number: the compound writes go through the assignment.
  DrawnValue& operator+=(T by) requires DrawnNumber<T> { return *this = static_cast<T>(value_ + by); }
  DrawnValue& operator-=(T by) requires DrawnNumber<T> { return *this = static_cast<T>(value_ - by); }
  DrawnValue& operator++() requires DrawnNumber<T> { return *this += 1; }
  DrawnValue& operator--() requires DrawnNumber<T> { return *this -= 1; }

  // A shared pointer: read through as the pointer itself.
  auto get() const requires DrawnPointer<T> { return value_.get(); }
  auto operator->() const requires DrawnPointer<T> { return value_.get(); }
  decltype(auto) operator*() const requires DrawnPointer<T> { return *value_; }
  explicit operator bool() const requires DrawnPointer<T> { return static_cast<bool>(value_); }

 private:
  T value_{};
  const Component* owner_ = nullptr;
};

}  // namespace engine
