#pragma once
// A stand-in's behaviour settings: a JSON object in a file of the data folder. A file that cannot
// be parsed is logged, moved aside and read as empty; a member of the wrong type or out of range
// is logged and its default kept.
#include <string>

#include "engine/store/json.h"

namespace stand_in {

// The JSON object in the file at `path`: empty when the file is missing, and when it cannot be
// read or is no JSON object (logged, a broken file moved aside). `tag` starts the log lines.
engine::Json ReadSettingsObject(const std::string& path, const std::string& tag);

class SettingsFile {
 public:
  // Reads <data folder>/<fileName>; a missing file reads as empty. `tag` starts the log lines.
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
