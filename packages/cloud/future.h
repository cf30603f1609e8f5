#pragma once
// The outcome of an operation the package runs on its own thread. Continuations run on the thread
// that completes it, or at once on the attaching thread when it is already done.
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace nimbra {

enum class FutureStatus { Pending, Completed, Faulted, Cancelled };

template <class T>
class Future {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

 public:
  using Continuation = std::function<void(const Future&)>;

  Future() : state_(std::make_shared<State>()) {}

  FutureStatus Status() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
  }
  bool IsCompleted() const { return Status() == FutureStatus::Completed; }
  bool IsFaulted() const { return Status() == FutureStatus::Faulted; }
  bool IsCancelled() const { return Status() == FutureStatus::Cancelled; }

  // The result of a completed operation; throws the fault (or the cancellation) otherwise.
  Value Result() const requires(!std::is_void_v<T>) {
    std::lock_guard lock(state_->mutex);
    switch (state_->status) {
      case FutureStatus::Completed: return state_->value;
      case FutureStatus::Faulted: throw std::runtime_error(state_->error);
      case FutureStatus::Cancelled: throw std::runtime_error("the operation was cancelled");
      case FutureStatus::Pending: break;
    }
    throw std::logic_error("the operation has not finished");
  }
  std::string Error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
  }

  void OnCompletion(Continuation continuation) const {
    {
      std::lock_guard lock(state_->mutex);
      // The test and the push share one lock, so Finish cannot settle the future in between and
      // leave this continuation waiting forever.
      if (state_->status == FutureStatus::Pending) {
        state_->continuations.push_back(std::move(continuation));
        return;
      }
    }
    continuation(*this);
  }

  // Producer side (the package).
  void Complete(Value value = {}) const {
    Finish(FutureStatus::Completed, [&](State& s) { s.value = std::move(value); });
  }
  void Fault(std::string error) const {
    Finish(FutureStatus::Faulted, [&](State& s) { s.error = std::move(error); });
  }
  void Cancel() const {
    Finish(FutureStatus::Cancelled, [](State&) {});
  }

 private:
  struct State {
    std::mutex mutex;
    FutureStatus status = FutureStatus::Pending;
    Value value{};
    std::string error;
    std::vector<Continuation> continuations;
  };

  template <class Fill>
  void Finish(FutureStatus status, Fill fill) const {
    std::vector<Continuation> waiting;
    {
      std::lock_guard lock(state_->mutex);
      // Later outcomes are ignored: after Complete, a Fault changes neither the status nor the
      // error.
      if (state_->status != FutureStatus::Pending) return;
      fill(*state_);
      state_->status = status;
      // Taking the list out lets the continuations run unlocked in attachment order, free to call
      // Result or Status, and releases what they captured afterwards.
      waiting.swap(state_->continuations);
    }
    for (auto& c : waiting) c(*this);
  }

  std::shared_ptr<State> state_;
};

}  // namespace nimbra
