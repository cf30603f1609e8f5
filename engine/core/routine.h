#pragma once
// Timed routines on C++20 coroutines. A routine is a member function (or free function taking its
// state as parameters) returning Routine; it suspends with co_await Wait(s), NextFrame() or
// EndOfFrame(). Lambdas with captures must not be routines: the captures dangle after the first
// suspension.
//
// A routine runs on an object: the one whose member it is (or, for a free function, its first
// parameter when that is an object). The scheduler stops it when that object is destroyed as well
// as when its owner is, so a routine one component starts on another never resumes on a dead one.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace engine {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitSeconds = 0;
    std::exception_ptr error;
    Handle subject;  // the object the routine runs on; none for a routine on no object

    promise_type() = default;
    template <class Self, class... Params>
    requires std::derived_from<std::remove_cvref_t<Self>, Object>
    explicit promise_type(Self& self, Params&...) : subject(self.GetHandle()) {}

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using CoHandle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  CoHandle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(CoHandle h) : handle_(h) {}
  CoHandle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept {
    h.promise().waitKind = kind;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first later frame whose time is at least now + seconds.
inline detail::WaitAwaiter Wait(double seconds) { return {WaitKind::Seconds, seconds}; }
// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
// Resumes after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

using RoutineId = std::uint64_t;

}  // namespace engine
