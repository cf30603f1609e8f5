#pragma once
// A benchmark's own data folder with the preference store open on a running game, the log kept
// off stderr, and the art built once per process, outside the figures.
#include <filesystem>
#include <string>
#include <utility>

#include "app/art/art_library.h"
#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"

struct BenchData {
  explicit BenchData(std::string folder) : dir(std::move(folder)) {
    std::filesystem::create_directories(dir);
    engine::DataFolder::Set(dir);
    engine::Preferences::Open(dir + "/prefs.db");
    engine::Preferences::SetInt("StartRunGame", 1);
    engine::Log::SetStderr(false);
    app::GetArt();
  }
  ~BenchData() {
    engine::Log::SetStderr(true);
    engine::Preferences::Close();
    engine::Files::Flush();  // the saves still being written go into this folder
    engine::DataFolder::Set("");
    std::filesystem::remove_all(dir);
  }
  std::string dir;
};
