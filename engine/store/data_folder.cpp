#include "engine/store/data_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Picture downloads and other package threads may ask for the folder too.
struct State {
  std::mutex mutex;
  std::string path;  // empty until resolved
  bool readOnly = false;
};

State& TheState() {
  static State state;
  return state;
}

// Makes the folder exist; a folder that cannot be made is logged and kept, so every later write
// into it fails with its own log line rather than landing somewhere unexpected.
std::string Resolve(const std::string& requested) {
  std::error_code ec;
  fs::path folder = fs::absolute(requested, ec);
  if (ec) folder = requested;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder))
    Log::Error("data folder: cannot create " + folder.string() + ": " + (ec ? ec.message() : "not a directory"));
  return folder.string();
}

}  // namespace

void DataFolder::Set(const std::string& path) {
  const std::string resolved = path.empty() ? "" : Resolve(path);
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.path = resolved;
  s.readOnly = false;
}

void DataFolder::RemoveStaleTemporaries() {
  std::error_code ec;
  for (fs::directory_iterator it(Path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".tmp" || !it->is_regular_file(ec)) continue;
    if (fs::remove(it->path(), ec)) Log::Info("data folder: removed " + it->path().string() + ", left by a write cut short");
  }
}

bool DataFolder::CheckWritable() {
  const std::string probe = Join(".write-probe.tmp");
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  int error = file ? 0 : errno;
  if (file && (std::fputc('0', file) == EOF || std::fflush(file) != 0)) error = errno ? errno : EIO;
  if (file && std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
  if (file) std::remove(probe.c_str());
  {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.readOnly = error != 0;
  }
  if (error)
    Log::Error("data folder: " + Path() + " cannot be written (" + std::generic_category().message(error) +
               "); the game plays on, but nothing will be saved");
  return error == 0;
}

bool DataFolder::ReadOnly() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.readOnly;
}

std::string DataFolder::Path() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (s.path.empty()) s.path = Resolve(PlatformDefault());
  return s.path;
}

std::string DataFolder::Join(const std::string& name) { return (fs::path(Path()) / name).string(); }

std::string DataFolder::PlatformDefault() {
#if defined(__ANDROID__)
  // Android has no per-user folder to find from here: the platform layer (UsePlatformStorage)
  // passes the app's internal storage path to Set before the game starts.
  Log::Error("data folder: not set; the platform layer must call DataFolder::Set");
  return "brixel-data";
#else
  // XDG asks to ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "brixel").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "brixel").string();
  Log::Warning("data folder: neither XDG_DATA_HOME nor HOME is set; using ./brixel-data");
  return "brixel-data";
#endif
}

}  // namespace engine
