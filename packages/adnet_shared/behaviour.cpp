#include "packages/adnet_shared/behaviour.h"

#include "engine/core/log.h"
#include "engine/store/json.h"
#include "packages/stand_in/settings_file.h"

namespace adnet {
namespace {

constexpr const char* kTag = "adnets";

class Section {
 public:
  Section(const engine::Json& values, std::string name) : values_(values), name_(std::move(name)) {}

  void Read(const char* key, int& value, int min, int max) const {
    const engine::Json* v = Member(key);
    if (!v) return;
    // Compared as long long before narrowing to int: 4294967297 is rejected here, where a plain
    // conversion to a 32-bit int would typically give 1 and pass many ranges.
    if (v->is_number_integer() && v->get<long long>() >= min && v->get<long long>() <= max)
      value = v->get<int>();
    else
      Reject(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  void Read(const char* key, bool& value) const {
    const engine::Json* v = Member(key);
    if (!v) return;
    if (v->is_boolean())
      value = v->get<bool>();
    else
      Reject(key, "true or false");
  }
  void Read(const char* key, RewardOutcome& value) const {
    const engine::Json* v = Member(key);
    if (!v) return;
    const std::string text = v->is_string() ? v->get<std::string>() : "";
    if (text == "player")
      value = RewardOutcome::Player;
    else if (text == "earned")
      value = RewardOutcome::Earned;
    else if (text == "skipped")
      value = RewardOutcome::Skipped;
    else
      Reject(key, "\"player\", \"earned\" or \"skipped\"");
  }

 private:
  const engine::Json* Member(const char* key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
  }
  void Reject(const char* key, const std::string& expected) const {
    engine::Log::Warning(std::string(kTag) + ": setting \"" + name_ + "." + key + "\" must be " + expected + "; default kept");
  }

  // A reference, so the parsed file has to outlive the section, as the local in Load does.
  const engine::Json& values_;
  std::string name_;
};

}  // namespace

Behaviour Behaviour::Load(const std::string& section) {
  Behaviour b;
  const engine::Json file = stand_in::ReadSettingsObject(stand_in::SettingsPath(kFileName), kTag);
  auto it = file.find(section);
  if (it == file.end()) return b;
  if (!it->is_object()) {
    engine::Log::Warning(std::string(kTag) + ": setting \"" + section + "\" must be an object; defaults used");
    return b;
  }
  const Section s(*it, section);
  s.Read("fill_percent", b.fillPercent, 0, 100);
  s.Read("latency_ms", b.latencyMs, 0, 60000);
  s.Read("load_answers", b.loadAnswers);
  s.Read("show_fails", b.showFails);
  s.Read("reward", b.reward);
  s.Read("ad_seconds", b.adSeconds, 1, 120);
  s.Read("synchronous", b.synchronous);
  return b;
}

}  // namespace adnet
