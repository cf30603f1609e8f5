#pragma once
// A notification without argument: code raises it, the scene binds handlers to it.
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Signal {
 public:
  void Bind(std::function<void()> handler) { handlers_.push_back({{}, false, std::move(handler)}); }

  // Bound to a target object: skipped once the target has been destroyed, and dropped at the
  // next binding (a long-lived signal outlives many scenes' targets).
  void Bind(const Object* target, std::function<void()> handler) {
    std::erase_if(handlers_, [](const Entry& h) { return h.guarded && !IsAliveHandle(h.target); });
    handlers_.push_back({target->GetHandle(), true, std::move(handler)});
  }

  void Raise() const {
    const auto snapshot = handlers_;  // a handler may rebind or clear
    for (const auto& h : snapshot)
      if (!h.guarded || IsAliveHandle(h.target)) h.fn();
  }

  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }

 private:
  struct Entry {
    Handle target;
    bool guarded;
    std::function<void()> fn;
  };
  std::vector<Entry> handlers_;
};

}  // namespace engine
