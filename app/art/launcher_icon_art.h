#pragma once
// The launcher icon: four jewel blocks, one in its star form, on the game's backdrop. It is drawn
// once large and scaled down to every screen density. The adaptive icon's two layers are 108 dp
// squares of which the launcher shows the middle 72 dp, cut to its own shape; the legacy icons
// (before Android 8) are that middle as a rounded square and as a circle.
#include <string>
#include <vector>

#include "engine/gfx/image.h"

namespace app::art {

struct LauncherIconFile {
  std::string path;  // in an Android res folder, e.g. "mipmap-hdpi/ic_launcher.png"
  engine::Image image;
};

// For each density (mdpi to xxxhdpi): ic_launcher and ic_launcher_round (48 dp), and the adaptive
// layers ic_launcher_foreground, ic_launcher_background and ic_launcher_monochrome (108 dp; the
// last is the shape alone, which Android 13's themed icons tint).
std::vector<LauncherIconFile> LauncherIconFiles();

}  // namespace app::art
