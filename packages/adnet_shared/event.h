#pragma once
// A package event: handlers subscribe on the main thread, the package raises it on its own
// thread. Raising copies the handlers first, so a handler may unsubscribe while being called.
#include <functional>
#include <map>
#include <mutex>

namespace adnet {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace(++lastToken_, std::move(handler));
    return lastToken_;
  }
  void Unsubscribe(Token token) {
    std::lock_guard lock(mutex_);
    handlers_.erase(token);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  void Raise(Args... args) const {
    std::map<Token, Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const auto& [token, handler] : copy) handler(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::map<Token, Handler> handlers_;
  Token lastToken_ = 0;
};

}  // namespace adnet
