/*
 * Keeps at most one entry per owner, first as a bare request and later with its card, all behind
 * one mutex. A request replaces the owner's entry and hands out a number, and a fill must bring
 * that number back to put its card up. The version moves when a filled card comes or goes, so a
 * request that is only waiting causes no redraw.
 */
#include "packages/device_plugin/native_ad_cards.h"

#include <algorithm>
#include <mutex>

namespace device_plugin {
namespace {

struct Entry {
  int owner;
  std::uint64_t request;
  bool filled;
  NativeAdCard card;
};

// Find and Erase take no lock themselves; call them with the mutex held.
struct Board {
  std::mutex mutex;
  std::vector<Entry> entries;
  std::uint64_t lastRequest = 0;
  std::uint64_t version = 0;

  std::vector<Entry>::iterator Find(int owner) {
    return std::find_if(entries.begin(), entries.end(), [owner](const Entry& e) { return e.owner == owner; });
  }
  void Erase(int owner) {
    auto it = Find(owner);
    if (it == entries.end()) return;
    if (it->filled) ++version;
    entries.erase(it);
  }
};

Board& TheBoard() {
  static Board board;
  return board;
}

}  // namespace

std::vector<NativeAdCard> NativeAdCards::Shown() {
  Board& b = TheBoard();
  std::lock_guard lock(b.mutex);
  std::vector<NativeAdCard> out;
  for (const Entry& e : b.entries)
    if (e.filled) out.push_back(e.card);
  return out;
}

std::uint64_t NativeAdCards::Version() {
  Board& b = TheBoard();
  std::lock_guard lock(b.mutex);
  return b.version;
}

std::uint64_t NativeAdCards::Request(int owner) {
  Board& b = TheBoard();
  std::lock_guard lock(b.mutex);
  b.Erase(owner);
  // The entry joins at the end, so drawing order follows the requests and not the order in which
  // the ads loaded.
  b.entries.push_back({owner, ++b.lastRequest, false, {}});
  return b.lastRequest;
}

void NativeAdCards::Fill(std::uint64_t request, NativeAdCard card) {
  Board& b = TheBoard();
  std::lock_guard lock(b.mutex);
  auto it = b.Find(card.owner);
  // If owner 1 made request 4 and then 5, the answer to 4 finds 5 stored here and is dropped.
  if (it == b.entries.end() || it->request != request) return;
  it->card = std::move(card);
  it->filled = true;
  ++b.version;
}

void NativeAdCards::Remove(int owner) {
  Board& b = TheBoard();
  std::lock_guard lock(b.mutex);
  b.Erase(owner);
}

}  // namespace device_plugin
