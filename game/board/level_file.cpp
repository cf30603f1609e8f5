#include "game/board/level_file.h"

#include "engine/core/log.h"
#include "engine/store/json.h"

namespace game {
namespace {

// The record is saved after every move: its compact text is written straight into one string.
void AppendArray(std::string& out, const char* name, const std::optional<std::vector<std::int32_t>>& member) {
  out += '"';
  out += name;
  out += "\":[";
  if (member)
    for (std::size_t i = 0; i < member->size(); ++i) {
      if (i) out += ',';
      out += std::to_string((*member)[i]);
    }
  out += ']';
}

void AppendNumber(std::string& out, const char* name, const std::optional<std::int32_t>& member) {
  if (!member) return;
  out += ",\"";
  out += name;
  out += "\":";
  out += std::to_string(*member);
}

bool ReadMember(const engine::Json& object, const char* name, std::optional<std::vector<std::int32_t>>& out, std::string& error) {
  auto it = object.find(name);
  if (it == object.end()) return true;  // absent stays absent
  if (!it->is_array()) {
    error = std::string("\"") + name + "\" is not an array";
    return false;
  }
  std::vector<std::int32_t> values;
  for (const auto& v : *it) {
    if (!engine::IsInt32(v)) {
      error = std::string("\"") + name + "\" holds a value that is not a 32-bit integer";
      return false;
    }
    values.push_back(static_cast<std::int32_t>(v.get<std::int64_t>()));
  }
  out = std::move(values);
  return true;
}

// A score is extra to the board: a bad one is logged and read as absent, and the board still loads.
void ReadScore(const engine::Json& object, const char* name, std::optional<std::int32_t>& out) {
  auto it = object.find(name);
  if (it == object.end()) return;
  if (engine::IsInt32(*it) && it->get<std::int64_t>() >= 0) {
    out = static_cast<std::int32_t>(it->get<std::int64_t>());
    return;
  }
  const std::string value = it->is_number() ? it->dump() : it->type_name();
  engine::Log::Warning(std::string("level record: \"") + name + "\" is not a score of 0 or more (" + value + "); ignored");
}

bool HasLength(const std::optional<std::vector<std::int32_t>>& member, std::size_t n) { return member && member->size() == n; }

}  // namespace

DataJs DataJs::Empty(bool withStarDraws) {
  DataJs d;
  d.Level = std::vector<std::int32_t>(kLevelCells, 0);
  d.BlockPrepare = std::vector<std::int32_t>(kTraySlots, -1);
  if (withStarDraws) d.ListStarActive = std::vector<std::int32_t>(kTraySlots, -1);
  return d;
}

std::string WriteLevelText(const DataJs& data) {
  std::string out;
  out.reserve(512);
  out += '{';
  AppendArray(out, "Level", data.Level);
  out += ',';
  AppendArray(out, "BlockPrepare", data.BlockPrepare);
  out += ',';
  AppendArray(out, "ListStarActive", data.ListStarActive);
  AppendNumber(out, "Score", data.Score);
  AppendNumber(out, "HightScore", data.HightScore);
  out += '}';
  return out;
}

bool ParseLevelText(const std::string& text, DataJs& out, std::string& error) {
  engine::Json j;
  if (!engine::ParseJson(text, j, &error)) return false;
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  DataJs d;
  if (!ReadMember(j, "Level", d.Level, error) || !ReadMember(j, "BlockPrepare", d.BlockPrepare, error) ||
      !ReadMember(j, "ListStarActive", d.ListStarActive, error))
    return false;
  if (!HasLength(d.Level, kLevelCells)) {
    error = "\"Level\" does not have 64 entries";
    return false;
  }
  // ListStarActive gets no such length test, so code that reads it must check for absence and size
  // itself.
  if (!HasLength(d.BlockPrepare, kTraySlots)) {
    error = "\"BlockPrepare\" does not have 3 entries";
    return false;
  }
  ReadScore(j, "Score", d.Score);
  ReadScore(j, "HightScore", d.HightScore);
  // Keeps the best score at or above the score: a record with Score 120 and HightScore 90 loads
  // with both at 120.
  if (d.Score && d.HightScore && *d.HightScore < *d.Score) {
    engine::Log::Warning("level record: best score " + std::to_string(*d.HightScore) + " below the score " +
                         std::to_string(*d.Score) + "; read as the score");
    d.HightScore = d.Score;
  }
  out = std::move(d);
  return true;
}

std::string CellCodesError(const DataJs& data, bool markers) {
  if (!data.Level) return {};
  for (std::size_t i = 0; i < data.Level->size(); ++i) {
    const std::int32_t v = (*data.Level)[i];
    if (v > kMaxCellCode || (v < 0 && !markers))
      return "cell code " + std::to_string(v) + " at entry " + std::to_string(i) + " is not one a board holds";
  }
  return {};
}

}  // namespace game
