// Lifetime tokens and weak references to engine objects.
//
// Every GameObject and Component owns a token that dies when the engine destroys it.
// A Ref<T> holds a raw pointer plus a weak view of that token, so a reference that outlives
// its target reads as empty instead of dangling: a destroyed instance counts as absent.
// Reaching through an empty one with -> or * asserts in debug builds.
#pragma once

#include <memory>

#include "engine/core/assert.h"

namespace engine {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  std::weak_ptr<char> Watch() const { return token_; }
  bool Alive() const { return token_ != nullptr; }
  void End() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = target->lifetime().Watch();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  // Reaching through an empty Ref is a programmer's error; get() and `if (ref)` are the way to
  // ask whether the object is still there.
  T* operator->() const {
    T* target = get();
    RR_ASSERT(target,
              "this Ref is empty or its object was destroyed: test it with `if (ref)` "
              "or use get() before reaching through it");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
