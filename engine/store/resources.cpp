#include "engine/store/resources.h"

#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlainReader : public ResourceReader {
 public:
  bool Read(const std::string& file, std::string& out) override { return Files::Exists(file) && Files::ReadAllText(file, out); }
};

struct State {
  std::mutex mutex;
  std::string root = BRIXEL_ASSETS_DIR;
  ResourceReader* reader = nullptr;
};

State& TheState() {
  static State state;
  return state;
}

ResourceReader& Reader() {
  static PlainReader plain;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.reader ? *s.reader : plain;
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

// The file named `name` with any extension, the first in name order when there are several; none
// also when its folder cannot be listed.
std::optional<fs::path> FindListed(const fs::path& wanted, std::error_code& ec) {
  std::optional<fs::path> found;
  for (fs::directory_iterator it(wanted.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().stem() == wanted.filename() && it->is_regular_file(ec))
      if (!found || it->path() < *found) found = it->path();
  return found;
}

// The resource's file and its text; none when there is no such file.
std::optional<std::pair<fs::path, std::string>> Open(const std::string& name) {
  const fs::path wanted = fs::path(Resources::Root()) / name;
  ResourceReader& reader = Reader();
  std::string text;
  std::error_code ec;
  if (const auto listed = FindListed(wanted, ec)) {
    if (reader.Read(listed->string(), text)) return std::pair{*listed, std::move(text)};
    return std::nullopt;
  }
  if (!ec) return std::nullopt;  // listed, and not there
  // A folder that cannot be listed (a package's assets, or none at all): each known extension.
  for (const char* extension : Resources::kExtensions) {
    fs::path file = wanted;
    file += extension;
    if (reader.Read(file.string(), text)) return std::pair{file, std::move(text)};
  }
  return std::nullopt;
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

void Resources::SetReader(ResourceReader* reader) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.reader = reader;
}

std::string Resources::LoadText(const std::string& path) {
  if (!Accept(path)) return "";
  auto opened = Open(path);
  if (!opened) {
    Log::Warning("resources: no resource \"" + path + "\" in " + Root());
    return "";
  }
  return std::move(opened->second);
}

bool Resources::Exists(const std::string& path) { return Accept(path) && Open(path); }

}  // namespace engine
