#pragma once
// A package event: handlers subscribe from any thread and are raised on the package's thread.
// Handlers run outside the lock, so one that was just unsubscribed may still be finishing a call.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace nimbra {

using SubscriptionId = std::uint64_t;

template <class Args>
class Event {
 public:
  using Handler = std::function<void(const Args&)>;

  SubscriptionId Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }

  void Unsubscribe(SubscriptionId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }

  std::size_t SubscriberCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

  void Raise(const Args& args) const {
    for (const Entry& e : Snapshot()) e.handler(args);
  }

  // Raises to one handler, if it is still subscribed.
  void RaiseTo(SubscriptionId id, const Args& args) const {
    for (const Entry& e : Snapshot())
      if (e.id == id) e.handler(args);
  }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
  };

  std::vector<Entry> Snapshot() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }

  mutable std::mutex mutex_;
  std::vector<Entry> handlers_;
  SubscriptionId lastId_ = 0;
};

}  // namespace nimbra
