// Event<Args...>: a static multicast list of handlers, each a (target, member function) pair.
//
// Add appends (the same pair twice is called twice), Remove takes out one entry (the last one
// added of that pair), Raise calls a snapshot of the list in order, so handlers may add or
// remove during a raise; raising an empty list does nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    handlers_.push_back(Make(target, method));
  }

  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    Handler key = Make(target, method);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->Same(key)) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  void Raise(Args... args) const {
    if (handlers_.empty()) return;
    std::vector<Handler> snapshot = handlers_;
    for (auto& h : snapshot) h.call(args...);
  }

  int Count() const { return static_cast<int>(handlers_.size()); }
  bool Empty() const { return handlers_.empty(); }
  void Clear() { handlers_.clear(); }

 private:
  struct Handler {
    const void* target;
    std::type_index type;
    std::array<unsigned char, 2 * sizeof(void*)> method;
    std::function<void(Args...)> call;
    bool Same(const Handler& o) const {
      return target == o.target && type == o.type && method == o.method;
    }
  };

  template <class T>
  static Handler Make(T* target, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= 2 * sizeof(void*), "unexpected member pointer size");
    Handler h{target, typeid(T), {}, [target, method](Args... a) { (target->*method)(a...); }};
    std::memcpy(h.method.data(), &method, sizeof(method));
    return h;
  }

  std::vector<Handler> handlers_;
};

}  // namespace engine
