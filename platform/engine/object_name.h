#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// A GameObject's name. It reads as the std::string it is; every change made through it counts as a change
// of its scene's tree (Scene::treeVersion), so that what was looked up by path once (an animator's parts)
// is looked up again. Characters are read only: change the name as a whole. A copy is a plain name that
// belongs to no scene.
class ObjectName : public std::string {
 public:
  ObjectName(std::string text, std::uint64_t* treeVersion)
      : std::string(std::move(text)), treeVersion_(treeVersion) {}
  ObjectName(const ObjectName& other) : std::string(other) {}
  ObjectName& operator=(const ObjectName& other) { return *this = static_cast<const std::string&>(other); }

  template <class T>
  requires std::is_assignable_v<std::string&, T&&> ObjectName& operator=(T&& text) {
    static_cast<std::string&>(*this) = std::forward<T>(text);
    Changed();
    return *this;
  }
  template <class T>
  ObjectName& operator+=(T&& text) {
    static_cast<std::string&>(*this) += std::forward<T>(text);
    Changed();
    return *this;
  }
  template <class... A>
  ObjectName& assign(A&&... args) {
    std::string::assign(std::forward<A>(args)...);
    Changed();
    return *this;
  }
  template <class... A>
  ObjectName& append(A&&... args) {
    std::string::append(std::forward<A>(args)...);
    Changed();
    return *this;
  }
  void push_back(char c) {
    std::string::push_back(c);
    Changed();
  }
  void clear() {
    std::string::clear();
    Changed();
  }
  // The other ways to change a string in place would pass the scene by.
  template <class... A>
  void insert(A&&...) = delete;
  template <class... A>
  void erase(A&&...) = delete;
  template <class... A>
  void replace(A&&...) = delete;
  template <class... A>
  void resize(A&&...) = delete;
  template <class... A>
  void swap(A&&...) = delete;
  void pop_back() = delete;

  const char& operator[](size_type i) const { return std::string::operator[](i); }
  const char& at(size_type i) const { return std::string::at(i); }
  const char& front() const { return std::string::front(); }
  const char& back() const { return std::string::back(); }
  const char* data() const { return std::string::data(); }
  const_iterator begin() const { return std::string::begin(); }
  const_iterator end() const { return std::string::end(); }
  const_reverse_iterator rbegin() const { return std::string::rbegin(); }
  const_reverse_iterator rend() const { return std::string::rend(); }

 private:
  void Changed() {
    if (treeVersion_ != nullptr) ++*treeVersion_;
  }
  std::uint64_t* treeVersion_ = nullptr;
};

}  // namespace engine
