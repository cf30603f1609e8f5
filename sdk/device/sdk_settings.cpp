#include "sdk/device/sdk_settings.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/json.h"
#include "engine/store/read_limit.h"
#include "engine/store/resources.h"

namespace sdk {
namespace {

struct Field {
  const char* key;
  std::string SdkSettings::*member;
};

constexpr Field kFields[] = {
    {"leaderboard_high_score_id", &SdkSettings::leaderboardHighScoreId},
    {"store_web_host", &SdkSettings::storeWebHost},
    {"social_page_base", &SdkSettings::socialPageBase},
    {"app_package_id", &SdkSettings::appPackageId},
    {"privacy_page_url", &SdkSettings::privacyPageUrl},
    {"child_directed", &SdkSettings::childDirected},
};

// The text as a JSON object, or an error saying why not.
bool ParseObject(const std::string& text, engine::Json& out, std::string& error) {
  // Valid JSON is not enough: [] parses but is refused, since Apply needs named members.
  if (!engine::ParseJson(text, out, &error)) return false;
  if (out.is_object()) return true;
  error = "not a JSON object";
  return false;
}

// Takes every known member that is a non-empty string; anything else is logged and left as it was.
void Apply(const engine::Json& json, const std::string& source, SdkSettings& settings) {
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    const engine::Json& value = item.value();
    const auto field = std::find_if(std::begin(kFields), std::end(kFields), [&](const Field& f) { return key == f.key; });
    if (field == std::end(kFields)) {
      engine::Log::Warning("mysdk: settings: unknown value \"" + key + "\" in " + source + " ignored");
    } else if (!value.is_string() || value.get<std::string>().empty()) {
      // For an override of {"store_web_host": ""} this logs the shipped host, which stays in
      // force.
      engine::Log::Warning("mysdk: settings: \"" + key + "\" in " + source + " must be a non-empty string; kept \"" +
                           settings.*field->member + "\"");
    } else {
      settings.*field->member = value.get<std::string>();
    }
  }
}

// If the shipped text is unusable the fields stay empty, and Load still goes on to the override.
void ApplyShipped(SdkSettings& settings) {
  engine::Json json;
  std::string error;
  if (ParseObject(engine::Resources::LoadText(SdkSettings::kResource), json, error))
    Apply(json, "the shipped settings", settings);
  else
    engine::Log::Error("mysdk: settings: the shipped settings cannot be read (" + error + ")");
}

// A handful of settings; a file far larger is not read.
constexpr std::size_t kMaxOverrideBytes = 64 * 1024;

void ApplyOverride(SdkSettings& settings) {
  const std::string path = engine::DataFolder::Join(SdkSettings::kFileName);
  if (!engine::Files::Exists(path)) return;
  std::string text;
  engine::Json json;
  std::string error = "cannot be read";
  const engine::LimitedRead read = engine::ReadTextUpTo(path, kMaxOverrideBytes, text);
  if (read == engine::LimitedRead::TooLarge) error = "over its size limit";
  if (read == engine::LimitedRead::Read && ParseObject(text, json, error)) return Apply(json, path, settings);
  engine::Log::Warning("mysdk: settings: " + path + " cannot be used (" + error + "); moved aside, shipped values kept");
  engine::Files::MoveAside(path);
}

}  // namespace

SdkSettings SdkSettings::Load() {
  SdkSettings settings;
  ApplyShipped(settings);
  ApplyOverride(settings);
  return settings;
}

}  // namespace sdk
