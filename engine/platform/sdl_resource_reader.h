#pragma once
// Reads resource files through SDL's file layer (SDL_RWops): plain files on the desktop, the APK's
// assets on Android, by the same code.
#include "engine/store/resources.h"

namespace engine {

class SdlResourceReader : public ResourceReader {
 public:
  bool Read(const std::string& file, std::string& out) override;
};

}  // namespace engine
