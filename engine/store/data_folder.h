#pragma once
// The persistent data folder: level and mission files, the preference store, the log file and the
// picture cache live here. Set it once at start-up (from --data-dir, or on Android from the app's
// internal files dir) before anything reads it; otherwise the platform's per-user folder is used.
#include <string>

namespace engine {

class DataFolder {
 public:
  // Uses this folder from now on, creating it when missing. An empty path goes back to the
  // platform's default, resolved on next use.
  static void Set(const std::string& path);
  // The folder, resolved and created on first use.
  static std::string Path();
  // A file in the folder.
  static std::string Join(const std::string& name);

  // At start, before anything writes there: removes the "*.tmp" files of writes a kill cut short
  // (each names its file; none is ever read).
  static void RemoveStaleTemporaries();
  // At start: tries to make a file in the folder. When it cannot (a read-only or full storage),
  // logs once that nothing will be saved and answers false; from then on ReadOnly() is true.
  static bool CheckWritable();
  static bool ReadOnly();

  // The per-user folder of this platform: $XDG_DATA_HOME/brixel, else ~/.local/share/brixel.
  static std::string PlatformDefault();
};

}  // namespace engine
