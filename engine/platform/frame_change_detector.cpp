#include "engine/platform/frame_change_detector.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/dirty_tiles.h"

namespace engine {
namespace {

// A word-at-a-time multiply-rotate mix: fast on a few thousand vertices, and a collision only
// costs a stale patch until the next change there.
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

std::uint64_t HashItem(const DrawList& list, const DrawItem& item) {
  Hasher h;
  h.Word(item.texture ? item.texture->id : 0);
  h.Word(item.texture ? item.texture->version : 0);
  h.Word(item.vertexCount);
  h.Bytes(&list.Vertices()[item.firstVertex], item.vertexCount * sizeof(Vertex));
  return h.Value();
}

std::uint64_t HashClear(const DrawList& list) {
  Hasher h;
  h.Bytes(&list.clearColor, sizeof list.clearColor);
  return h.Value();
}

// The positions in `seq` of a longest strictly increasing subsequence of it.
std::vector<bool> LongestIncreasing(const std::vector<int>& seq) {
  std::vector<int> tails, tailAt, previous(seq.size(), -1);
  for (int i = 0; i < static_cast<int>(seq.size()); ++i) {
    const auto it = std::lower_bound(tails.begin(), tails.end(), seq[i]);
    const auto k = static_cast<std::size_t>(it - tails.begin());
    if (k > 0) previous[static_cast<std::size_t>(i)] = tailAt[k - 1];
    if (it == tails.end()) {
      tails.push_back(seq[i]);
      tailAt.push_back(i);
    } else {
      *it = seq[i];
      tailAt[k] = i;
    }
  }
  std::vector<bool> in(seq.size(), false);
  for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = previous[static_cast<std::size_t>(i)])
    in[static_cast<std::size_t>(i)] = true;
  return in;
}

}  // namespace

std::vector<PixelRect> FrameChangeDetector::Compare(const DrawList& list, int width, int height) {
  const PixelRect screen{0, 0, std::max(0, width), std::max(0, height)};
  std::vector<Signature>& now = now_;  // last frame's buffer, reused
  now.clear();
  for (const DrawItem& item : list.Items())
    now.push_back({HashItem(list, item), list.Bounds(item, screen), item.opaque.Clipped(screen)});
  const std::uint64_t clear = HashClear(list);

  std::vector<PixelRect> changed;
  unchangedBelow_ = 0;
  if (!valid_ || clear != lastClear_ || !(screen == lastScreen_)) {
    changed = {screen};
  } else {
    changed = ChangedRects(now, screen);
    const auto differ = std::mismatch(now.begin(), now.end(), last_.begin(), last_.end(),
                                      [](const Signature& a, const Signature& b) { return a.hash == b.hash; });
    unchangedBelow_ = static_cast<std::size_t>(differ.first - now.begin());
  }
  if (screen.Empty()) changed.clear();
  std::swap(last_, now_);
  lastClear_ = clear, lastScreen_ = screen, valid_ = true;
  return changed;
}

std::vector<PixelRect> FrameChangeDetector::ChangedRects(const std::vector<Signature>& now, const PixelRect& screen) {
  // Most frames change nothing, or only what is drawn at fixed places in the list.
  const auto same = [](const Signature& a, const Signature& b) { return a.hash == b.hash; };
  if (std::equal(now.begin(), now.end(), last_.begin(), last_.end(), same)) return {};

  // Each item now takes the first unclaimed item of the last frame with its hash; of those
  // matches, the longest run in the last frame's order stays, every other item has changed. The
  // last frame's items are looked up sorted by hash, then place: each run of one hash is claimed
  // from its front, and the number claimed is kept at the run's first entry.
  std::vector<Keyed>& byHash = byHash_;
  byHash.clear();
  for (int i = 0; i < static_cast<int>(last_.size()); ++i) byHash.push_back({last_[static_cast<std::size_t>(i)].hash, i});
  std::sort(byHash.begin(), byHash.end(),
            [](const Keyed& a, const Keyed& b) { return a.hash != b.hash ? a.hash < b.hash : a.index < b.index; });
  claimed_.assign(byHash.size(), 0);
  std::vector<int> matchedNow, matchedLast;
  std::vector<bool> lastKept(last_.size(), false);
  DirtyTiles tiles(screen);
  for (int i = 0; i < static_cast<int>(now.size()); ++i) {
    const std::uint64_t hash = now[static_cast<std::size_t>(i)].hash;
    const auto run = std::lower_bound(byHash.begin(), byHash.end(), hash, [](const Keyed& k, std::uint64_t h) { return k.hash < h; });
    const auto first = static_cast<std::size_t>(run - byHash.begin());
    const std::size_t next = first + (run == byHash.end() ? 0 : claimed_[first]);
    if (next >= byHash.size() || byHash[next].hash != hash) {  // no item of that hash, or all claimed
      tiles.Add(now[static_cast<std::size_t>(i)].bounds, i);
      continue;
    }
    ++claimed_[first];
    matchedNow.push_back(i);
    matchedLast.push_back(byHash[next].index);
  }
  const std::vector<bool> kept = LongestIncreasing(matchedLast);
  for (std::size_t k = 0; k < matchedNow.size(); ++k) {
    if (kept[k]) {
      lastKept[static_cast<std::size_t>(matchedLast[k])] = true;
    } else {
      tiles.Add(now[static_cast<std::size_t>(matchedNow[k])].bounds, matchedNow[k]);
    }
  }
  for (std::size_t i = 0; i < last_.size(); ++i)
    if (!lastKept[i]) tiles.Add(last_[i].bounds, -1, static_cast<int>(i));
  // What an item left alone paints opaque in both frames shows no change under it.
  for (std::size_t k = 0; k < matchedNow.size(); ++k) {
    const Signature& item = now[static_cast<std::size_t>(matchedNow[k])];
    if (kept[k] && !item.opaque.Empty()) tiles.Hide(item.opaque, matchedNow[k], matchedLast[k]);
  }
  return tiles.Rects();
}

}  // namespace engine
