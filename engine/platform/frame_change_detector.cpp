#include "engine/platform/frame_change_detector.h"

#include <cstring>

namespace engine {
namespace {

// A word-at-a-time multiply-rotate mix: fast on a few thousand vertices, and a collision only
// costs one skipped frame until the next change.
class Hasher {
 public:
  void Word(std::uint64_t w) {
    h_ ^= w * 0x9E3779B97F4A7C15ull;
    h_ = ((h_ << 29) | (h_ >> 35)) * 0xBF58476D1CE4E5B9ull;
  }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    Word(tail ^ (static_cast<std::uint64_t>(size) << 56));
  }
  std::uint64_t Value() const { return h_; }

 private:
  std::uint64_t h_ = 0x84222325CBF29CE4ull;
};

// Vertices are hashed as raw bytes: there must be no padding in them.
static_assert(sizeof(Vertex) == 8 * sizeof(float));

}  // namespace

std::uint64_t HashDrawList(const DrawList& list) {
  Hasher h;
  h.Bytes(&list.clearColor, sizeof list.clearColor);
  const auto& vertices = list.Vertices();
  for (const DrawItem& item : list.Items()) {
    h.Word(item.texture ? item.texture->id : 0);
    h.Word(item.texture ? item.texture->version : 0);
    h.Word(item.vertexCount);
    h.Bytes(&vertices[item.firstVertex], item.vertexCount * sizeof(Vertex));
  }
  return h.Value();
}

bool FrameChangeDetector::Changed(const DrawList& list) {
  const std::uint64_t hash = HashDrawList(list);
  const bool changed = !valid_ || hash != last_;
  last_ = hash;
  valid_ = true;
  return changed;
}

}  // namespace engine
