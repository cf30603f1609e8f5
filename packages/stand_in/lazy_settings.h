#pragma once
// A stand-in's settings, read on first use and again after Forget, changed by tests and tools;
// safe from any thread.
#include <functional>
#include <mutex>
#include <optional>

namespace stand_in {

template <class T>
class LazySettings {
 public:
  explicit LazySettings(T (*read)()) : read_(read) {}

  T Get() {
    std::lock_guard lock(mutex_);
    return Loaded();
  }
  void Change(const std::function<void(T&)>& change) {
    std::lock_guard lock(mutex_);
    change(Loaded());
  }
  void Forget() {
    std::lock_guard lock(mutex_);
    value_.reset();
  }

 private:
  T& Loaded() {  // with mutex_ held
    if (!value_) value_ = read_();
    return *value_;
  }

  T (*read_)();
  std::mutex mutex_;
  std::optional<T> value_;
};

}  // namespace stand_in
