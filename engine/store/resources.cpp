/*
 * Finds an asset by listing the one folder its name points to and comparing names without
 * extension, then reads the match as text. Names are checked before the disk is touched. The lock
 * covers only the root string, which is copied out, so file work runs without it.
 */
#include "engine/store/resources.h"

#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct State {
  std::mutex mutex;
  std::string root = BRIXEL_ASSETS_DIR;
};

State& TheState() {
  static State state;
  return state;
}

bool StaysInsideRoot(const fs::path& name) {
  // Also refuses an empty name, which would point at the root itself.
  if (name.empty() || name.has_root_path()) return false;
  // Any ".." part is enough: "a/../b" is refused although it would end inside the root.
  for (const auto& part : name)
    if (part == "..") return false;
  return true;
}

bool Accept(const std::string& name) {
  if (StaysInsideRoot(name)) return true;
  Log::Error("resources: refused \"" + name + "\": not a path inside the assets folder");
  return false;
}

// The file named `name` with any extension, the first in name order when there are several.
std::optional<fs::path> Find(const std::string& name) {
  const fs::path wanted = fs::path(Resources::Root()) / name;
  // A folder that cannot be listed sets `ec`, which ends the loop with nothing found instead of
  // throwing.
  std::optional<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(wanted.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().stem() == wanted.filename() && it->is_regular_file(ec))
      if (!found || it->path() < *found) found = it->path();
  return found;
}

}  // namespace

void Resources::SetRoot(const std::string& path) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.root = path;
}

std::string Resources::Root() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.root;
}

std::string Resources::LoadText(const std::string& path) {
  if (!Accept(path)) return "";
  const auto file = Find(path);
  if (!file) {
    Log::Warning("resources: no resource \"" + path + "\" in " + Root());
    return "";
  }
  std::string text;
  Files::ReadAllText(file->string(), text);
  return text;
}

// A refused name is logged, a missing one is not.
bool Resources::Exists(const std::string& path) { return Accept(path) && Find(path); }

}  // namespace engine
