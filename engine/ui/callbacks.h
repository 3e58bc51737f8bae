// Callbacks: the handler list of a widget event (a button's click, press or release).
//
// Handlers run in the order they were added. Invoke calls a snapshot of the list, so a handler
// may add or clear handlers (or destroy the widget's scene objects) while it runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Callbacks {
 public:
  void AddListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  void RemoveAllListeners() { handlers_.clear(); }
  int Count() const { return static_cast<int>(handlers_.size()); }

  void Invoke() const {
    if (handlers_.empty()) return;
    std::vector<std::function<void()>> snapshot = handlers_;
    for (auto& h : snapshot) h();
  }

 private:
  std::vector<std::function<void()>> handlers_;
};

}  // namespace engine
