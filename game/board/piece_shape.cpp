#include "game/board/piece_shape.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/store/json.h"

namespace game {
namespace {

// A missing key succeeds with the fallback; a key with the wrong type or range fails. The range is
// tested on the 64-bit value, before narrowing could wrap it into range.
bool IntIn(const engine::Json& o, const char* key, int lo, int hi, int fallback, int& out) {
  auto it = o.find(key);
  if (it == o.end()) return (out = fallback), true;
  if (!it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

bool BoolOf(const engine::Json& o, const char* key, bool& out) {
  auto it = o.find(key);
  if (it == o.end()) return (out = false), true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

}  // namespace

float PieceShape::CentreX() const {
  // The start values are the opposite ends of the 0..7 offset range, so the first block replaces
  // them. Blocks at x 0, 1 and 2 give 1; blocks at 0 and 1 give 0.5.
  int lo = 7, hi = 0;
  for (const auto& b : blocks) lo = std::min(lo, b.x), hi = std::max(hi, b.x);
  return blocks.empty() ? 0 : (lo + hi) * 0.5f;
}

float PieceShape::CentreY() const {
  int lo = 7, hi = 0;
  for (const auto& b : blocks) lo = std::min(lo, b.y), hi = std::max(hi, b.y);
  return blocks.empty() ? 0 : (lo + hi) * 0.5f;
}

bool ParsePieceShape(const std::string& text, PieceShape& out, std::string& error) {
  engine::Json j;
  if (!engine::ParseJson(text, j, &error)) return false;
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("blocks") || !j["blocks"].is_array() ||
      j["blocks"].empty()) {
    error = "a piece needs a name and a list of blocks";
    return false;
  }
  PieceShape shape;
  shape.name = j["name"].get<std::string>();
  int bomb = 0;
  if (!IntIn(j, "bombState", 0, 1, 0, bomb)) {
    error = "bombState must be 0 or 1";
    return false;
  }
  shape.bombState = static_cast<BombState>(bomb);
  std::set<std::pair<int, int>> taken;
  for (const auto& b : j["blocks"]) {
    PieceBlock pb;
    if (!b.is_object() || !IntIn(b, "x", 0, 7, -1, pb.x) || !IntIn(b, "y", 0, 7, -1, pb.y) || pb.x < 0 || pb.y < 0 ||
        !IntIn(b, "color", 0, 9, 0, pb.color) || !IntIn(b, "effect", 0, 7, 0, pb.effect) || !BoolOf(b, "star", pb.star) ||
        !BoolOf(b, "isStar", pb.isStar)) {
      error = "a block needs x and y in 0..7, a colour in 0..9 and an effect in 0..7";
      return false;
    }
    if (!taken.insert({pb.x, pb.y}).second) {
      error = "two blocks on one cell";
      return false;
    }
    shape.blocks.push_back(pb);
  }
  out = std::move(shape);
  return true;
}

}  // namespace game
