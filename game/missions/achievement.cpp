#include "game/missions/achievement.h"

#include <charconv>

#include "engine/store/json.h"

namespace game {
namespace {

constexpr const char* kId = "Id";
constexpr const char* kName = "Name";
constexpr const char* kInfo = "Info";
constexpr const char* kGift = "Gift";
constexpr const char* kIsComplete = "IsComplete";
constexpr const char* kIsUserBlock = "IsUserBlock";
constexpr const char* kIsGet = "IsGet";

template <class T>
engine::OrderedJson ArrayOf(const std::vector<T>& values) {
  engine::OrderedJson a = engine::OrderedJson::array();
  // Elements of a vector<bool> are proxy objects; the cast turns them into plain bool values that
  // JSON can store.
  for (const auto& v : values) a.push_back(static_cast<T>(v));
  return a;
}

// Reads one member into `out`; is(v) tells whether an element has the member's type.
template <class T, class Is>
bool ReadArray(const engine::Json& object, const char* name, std::vector<T>& out, Is is, std::string& error) {
  // Values are appended as they are checked, so a failure can leave `out` partly filled; the
  // caller discards its record then.
  auto it = object.find(name);
  if (it == object.end() || !it->is_array()) {
    error = std::string("\"") + name + "\" is missing or not an array";
    return false;
  }
  for (const auto& v : *it) {
    if (!is(v)) {
      error = std::string("\"") + name + "\" holds a value of the wrong type";
      return false;
    }
    out.push_back(v.get<T>());
  }
  return true;
}

// The view points into `info`, which must outlive it. "Reach 500|500|x" gives "500"; text without
// a bar gives an empty view.
std::string_view ThresholdText(const std::string& info) {
  const auto bar = info.find('|');
  if (bar == std::string::npos) return {};
  std::string_view rest = std::string_view(info).substr(bar + 1);
  return rest.substr(0, rest.find('|'));
}

}  // namespace

// Extending all the arrays together keeps them parallel; i must be below from.Count().
void Achievement::Append(const Achievement& from, std::size_t i) {
  Id.push_back(from.Id[i]);
  Name.push_back(from.Name[i]);
  Info.push_back(from.Info[i]);
  Gift.push_back(from.Gift[i]);
  IsComplete.push_back(from.IsComplete[i]);
  IsUserBlock.push_back(from.IsUserBlock[i]);
  IsGet.push_back(from.IsGet[i]);
}

std::string WriteAchievementText(const Achievement& data) {
  // The ordered object keeps insertion order, so the order of these assignments is the member
  // order in the file.
  engine::OrderedJson j = engine::OrderedJson::object();
  j[kId] = ArrayOf(data.Id);
  j[kName] = ArrayOf(data.Name);
  j[kInfo] = ArrayOf(data.Info);
  j[kGift] = ArrayOf(data.Gift);
  j[kIsComplete] = ArrayOf(data.IsComplete);
  j[kIsUserBlock] = ArrayOf(data.IsUserBlock);
  j[kIsGet] = ArrayOf(data.IsGet);
  return engine::WriteCompact(j);
}

bool ParseAchievementText(const std::string& text, Achievement& out, std::string& error) {
  engine::Json j;
  if (!engine::ParseJson(text, j, &error)) return false;
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  const auto isString = [](const engine::Json& v) { return v.is_string(); };
  const auto isBool = [](const engine::Json& v) { return v.is_boolean(); };
  Achievement d;
  if (!ReadArray(j, kId, d.Id, engine::IsInt32, error) || !ReadArray(j, kName, d.Name, isString, error) ||
      !ReadArray(j, kInfo, d.Info, isString, error) || !ReadArray(j, kGift, d.Gift, isString, error) ||
      !ReadArray(j, kIsComplete, d.IsComplete, isBool, error) || !ReadArray(j, kIsUserBlock, d.IsUserBlock, isBool, error) ||
      !ReadArray(j, kIsGet, d.IsGet, isBool, error))
    return false;
  const std::size_t n = d.Id.size();
  if (d.Name.size() != n || d.Info.size() != n || d.Gift.size() != n || d.IsComplete.size() != n || d.IsUserBlock.size() != n ||
      d.IsGet.size() != n) {
    error = "the seven arrays differ in length";
    return false;
  }
  out = std::move(d);
  return true;
}

std::map<std::string, MissionFlags> SalvageMissionFlags(const std::string& text) {
  std::map<std::string, MissionFlags> out;
  engine::Json j;
  if (!engine::ParseJson(text, j) || !j.is_object() || !j.contains(kName) || !j[kName].is_array()) return out;
  const engine::Json& names = j[kName];
  const auto flag = [&](const char* member, std::size_t i) -> std::optional<bool> {
    const auto it = j.find(member);
    if (it == j.end() || !it->is_array() || i >= it->size() || !(*it)[i].is_boolean()) return std::nullopt;
    return (*it)[i].get<bool>();
  };
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].is_string()) out[names[i].get<std::string>()] = {flag(kIsUserBlock, i), flag(kIsGet, i)};
  return out;
}

// Without a bar, find returns npos and substr yields the whole text.
std::string MissionDescription(const std::string& info) { return info.substr(0, info.find('|')); }

std::optional<int> MissionThreshold(const std::string& info) {
  const std::string_view t = ThresholdText(info);
  int value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole text must be consumed: "500" passes, while "500 pts", " 500" and a number too large
  // for int give none.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

}  // namespace game
