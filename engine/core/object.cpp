#include "engine/core/object.h"

#include <cassert>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Slots are reused with a higher generation, so a stale handle never names a new object.
struct HandleTable {
  std::vector<detail::HandleSlot>& slots = detail::g_handleSlots;
  std::vector<std::uint32_t> free;

  Handle Add() {
    if (slots.empty()) slots.push_back({});  // index 0 is never used
    std::uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.push_back({});
    }
    slots[index].alive = true;
    return {index, slots[index].generation};
  }
  void Remove(Handle h) {
    if (!IsAliveHandle(h)) return;
    slots[h.index].alive = false;
    ++slots[h.index].generation;
    free.push_back(h.index);
    ++detail::g_killed;
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() : handle_(Table().Add()) {}
Object::~Object() { Table().Remove(handle_); }
void Object::Kill() { Table().Remove(handle_); }

void ReportDeadRef(bool everSet) {
  Log::Error(everSet ? "Ref used after its object was destroyed" : "Ref used before it was set");
  assert(!"a Ref that reads as none was dereferenced");
}

}  // namespace engine
