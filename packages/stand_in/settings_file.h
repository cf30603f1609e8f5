#pragma once
// A stand-in's behaviour settings: a JSON object in a file of the stand-ins' folder (the data
// folder unless --stand-ins names another). A file that cannot be parsed is logged and read as
// empty (moved aside when it is in the data folder: a scenario folder is the maker's and is left
// as it is); a member of the wrong type or out of range is logged and its default kept.
#include <string>

#include "engine/store/json.h"

namespace stand_in {

// Where the stand-ins read their settings from now on; empty: the data folder.
void SetSettingsFolder(const std::string& folder);
// The path of a settings file in that folder.
std::string SettingsPath(const std::string& fileName);
// Whether a broken file at `path` is moved aside: only in the data folder.
bool MovesAsideBrokenFile(const std::string& path);

// The JSON object in the file at `path`: empty when the file is missing, and when it cannot be
// read or is no JSON object (logged, a broken file moved aside). `tag` starts the log lines.
engine::Json ReadSettingsObject(const std::string& path, const std::string& tag);

class SettingsFile {
 public:
  // Reads SettingsPath(fileName); a missing file reads as empty. `tag` starts the log lines.
  SettingsFile(const std::string& fileName, std::string tag);

  std::string String(const char* key, std::string fallback) const;
  bool Bool(const char* key, bool fallback) const;
  int Int(const char* key, int fallback, int min, int max) const;

 private:
  const engine::Json* Member(const char* key) const;
  void Reject(const char* key, const std::string& expected) const;

  std::string path_;
  std::string tag_;
  engine::Json values_ = engine::Json::object();
};

}  // namespace stand_in
