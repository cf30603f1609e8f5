#pragma once
// The read-only resource store over the assets folder. A resource is named by its path under the
// root without extension ("Brixel/Tut_1"), and is found whatever its extension (Tut_1.json,
// Tut_1.txt). Names that would leave the root (absolute, or with a ".." part) are refused.
//
// Files are read by a reader the platform layer may install at start (on a phone, one that reads
// the app package's assets); plain files are read otherwise. Where the root cannot be listed (a
// package's assets), a name is looked up with each of kExtensions in turn.
#include <array>
#include <string>

namespace engine {

class ResourceReader {
 public:
  virtual ~ResourceReader() = default;
  // The whole file into `out`; false (and `out` as it was) when it cannot be read: silently when
  // there is no such file, with a log line for any other failure.
  virtual bool Read(const std::string& file, std::string& out) = 0;
};

class Resources {
 public:
  // In name order, as a listed folder would give them.
  static constexpr std::array<const char*, 3> kExtensions = {"", ".json", ".txt"};

  // The assets folder; defaults to the source tree's assets/ (BRIXEL_ASSETS_DIR).
  static void SetRoot(const std::string& path);
  static std::string Root();
  // The reader of resource files, or none for plain files. It must outlive its use.
  static void SetReader(ResourceReader* reader);

  // The text of the resource. A missing or refused resource reads as "" (and is logged).
  static std::string LoadText(const std::string& path);
  static bool Exists(const std::string& path);
};

}  // namespace engine
