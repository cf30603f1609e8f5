#include "packages/stand_in/settings_file.h"

#include <filesystem>
#include <mutex>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/read_limit.h"

namespace stand_in {
namespace {

std::mutex folderMutex;
std::string settingsFolder;  // under folderMutex

// A handful of test controls; a file far larger is not read.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

}  // namespace

void SetSettingsFolder(const std::string& folder) {
  std::lock_guard lock(folderMutex);
  settingsFolder = folder;
}

std::string SettingsPath(const std::string& fileName) {
  std::lock_guard lock(folderMutex);
  if (settingsFolder.empty()) return engine::DataFolder::Join(fileName);
  return (std::filesystem::path(settingsFolder) / fileName).string();
}

bool MovesAsideBrokenFile(const std::string& path) {
  std::lock_guard lock(folderMutex);
  return settingsFolder.empty() || std::filesystem::path(path).parent_path() != std::filesystem::path(settingsFolder);
}

engine::Json ReadSettingsObject(const std::string& path, const std::string& tag) {
  if (!engine::Files::Exists(path)) return engine::Json::object();
  std::string text;
  std::string error;
  engine::Json parsed;
  const engine::LimitedRead read = engine::ReadTextUpTo(path, kMaxSettingsBytes, text);
  if (read == engine::LimitedRead::Failed) {
    engine::Log::Warning(tag + ": settings " + path + " cannot be read; defaults used");
    return engine::Json::object();
  }
  if (read == engine::LimitedRead::TooLarge)
    error = "is over its size limit";
  else if (!engine::ParseJson(text, parsed, &error))
    error = "is not JSON (" + error + ")";
  else if (!parsed.is_object())
    error = "is not a JSON object";
  else
    return parsed;
  if (!MovesAsideBrokenFile(path)) {
    engine::Log::Warning(tag + ": settings " + path + " " + error + "; defaults used");
    return engine::Json::object();
  }
  engine::Log::Warning(tag + ": settings " + path + " " + error + "; moved aside, defaults used");
  engine::Files::MoveAside(path);
  return engine::Json::object();
}

SettingsFile::SettingsFile(const std::string& fileName, std::string tag)
    : path_(SettingsPath(fileName)), tag_(std::move(tag)), values_(ReadSettingsObject(path_, tag_)) {}

const engine::Json* SettingsFile::Member(const char* key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

void SettingsFile::Reject(const char* key, const std::string& expected) const {
  engine::Log::Warning(tag_ + ": setting \"" + key + "\" in " + path_ + " must be " + expected + "; default kept");
}

std::string SettingsFile::String(const char* key, std::string fallback) const {
  const engine::Json* v = Member(key);
  if (!v) return fallback;
  if (v->is_string()) return v->get<std::string>();
  Reject(key, "a string");
  return fallback;
}

bool SettingsFile::Bool(const char* key, bool fallback) const {
  const engine::Json* v = Member(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  Reject(key, "true or false");
  return fallback;
}

int SettingsFile::Int(const char* key, int fallback, int min, int max) const {
  const engine::Json* v = Member(key);
  if (!v) return fallback;
  if (v->is_number_integer()) {
    // Widened before the range check: 3000000000 is compared as it stands and refused, not cut to
    // an int first.
    const auto n = v->get<long long>();
    if (n >= min && n <= max) return static_cast<int>(n);
  }
  Reject(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return fallback;
}

}  // namespace stand_in
