#pragma once
// Every scene object and component is an Object with a generational handle. A Ref<T> is a weak
// handle: it reads as none from the moment its object is destroyed, even before memory is freed.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }
  bool IsAlive() const;  // inline below

 protected:
  // Marks the object destroyed: every Ref to it reads as none from now on.
  void Kill();

 private:
  Handle handle_;
};

namespace detail {
struct HandleSlot {
  std::uint32_t generation = 1;
  bool alive = false;
};
// Every handle's slot, indexed by Handle::index. Read inline: a Ref is checked many times a frame.
inline std::vector<HandleSlot> g_handleSlots;
// Objects killed so far: the world reclaims only when it moved.
inline std::uint64_t g_killed = 0;
}  // namespace detail

// Is the object behind this handle still alive? Main thread only.
inline bool IsAliveHandle(Handle h) {
  const std::vector<detail::HandleSlot>& slots = detail::g_handleSlots;
  return h.index != 0 && h.index < slots.size() && slots[h.index].alive && slots[h.index].generation == h.generation;
}

// Objects killed so far in this process. Main thread only.
inline std::uint64_t KilledCount() { return detail::g_killed; }

inline bool Object::IsAlive() const { return IsAliveHandle(handle_); }

// A Ref that reads as none was dereferenced: logs it, and stops a debug build there.
void ReportDeadRef(bool everSet);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) handle_ = static_cast<const Object*>(object)->GetHandle();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return ptr_ && IsAliveHandle(handle_) ? ptr_ : nullptr; }
  // Dereferencing a Ref that reads as none is a fault of the caller: test it first (if (ref)).
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

 private:
  T* Checked() const {
    T* live = Get();
    if (!live) ReportDeadRef(ptr_ != nullptr);
    return live;
  }

  T* ptr_ = nullptr;
  Handle handle_;
};

}  // namespace engine
