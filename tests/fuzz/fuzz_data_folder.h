#pragma once
// A data folder of its own for a fuzz target, made on first use and removed when the process ends.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"

inline void UseFuzzDataFolder() {
  static char folder[] = "/tmp/brixel-fuzz-XXXXXX";  // no destructor: still there when atexit runs
  static const bool made = [] {
    if (!mkdtemp(folder)) std::abort();  // never fuzz the real data folder
    engine::DataFolder::Set(folder);
    engine::Log::SetStderr(false);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    return true;
  }();
  (void)made;
}

// Writes the input as the file `name` of the data folder.
inline void WriteFuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  UseFuzzDataFolder();
  std::ofstream(engine::DataFolder::Join(name), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
