// make-icons RES_DIR: writes the launcher icon's PNGs for every screen density into an Android
// res folder (the APK build points it at a generated folder, so no picture is kept in the sources).
#include <filesystem>
#include <iostream>

#include "app/art/launcher_icon_art.h"
#include "engine/platform/png_codec.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: make-icons RES_DIR\n";
    return 2;
  }
  const std::filesystem::path res = argv[1];
  const std::vector<app::art::LauncherIconFile> files = app::art::LauncherIconFiles();
  for (const app::art::LauncherIconFile& f : files) {
    const std::filesystem::path path = res / f.path;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec || !engine::SavePng(f.image, path.string())) {
      std::cerr << "make-icons: cannot write " << path.string() << (ec ? ": " + ec.message() : "") << "\n";
      return 1;
    }
  }
  std::cout << "make-icons: " << files.size() << " launcher icon files in " << res.string() << "\n";
  return 0;
}
