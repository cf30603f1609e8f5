#pragma once
// The read-only resource store over the assets folder. A resource is named by its path under the
// root without extension ("Brixel/Tut_1"), and is found whatever its extension (Tut_1.json,
// Tut_1.txt). Names that would leave the root (absolute, or with a ".." part) are refused.
#include <string>

namespace engine {

class Resources {
 public:
  // The assets folder; defaults to the source tree's assets/ (BRIXEL_ASSETS_DIR).
  static void SetRoot(const std::string& path);
  static std::string Root();

  // The text of the resource. A missing or refused resource reads as "" (and is logged).
  static std::string LoadText(const std::string& path);
  static bool Exists(const std::string& path);
};

}  // namespace engine
