#include "app/app_lifecycle.h"

#include <cstdio>
#include <string>

#include "app/back_key.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/font.h"
#include "engine/platform/platform.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "game/flow/game_controller.h"

namespace app {
namespace {

std::string Megabytes(std::size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
  return text;
}

}  // namespace

AppLifecycle::AppLifecycle(engine::Platform& platform, engine::World& world) : platform_(platform), world_(world) {
  platform_.onBackground = [this] {
    Save();
    engine::AudioDevice::Get().SetPaused(true);
  };
  platform_.onForeground = [] { engine::AudioDevice::Get().SetPaused(false); };
  platform_.onTerminate = [this] { Save(); };
  platform_.onLowMemory = [this] { FreeCaches(); };
  platform_.onBack = [this] { PressBack(world_); };
}

AppLifecycle::~AppLifecycle() {
  platform_.onBackground = nullptr;
  platform_.onForeground = nullptr;
  platform_.onTerminate = nullptr;
  platform_.onLowMemory = nullptr;
  platform_.onBack = nullptr;
}

void AppLifecycle::Save() {
  if (const game::GameController* game = world_.FindObject<game::GameController>(true)) game->SaveGame();
  engine::Preferences::Save();
  engine::Files::Flush();
}

void AppLifecycle::FreeCaches() {
  const std::size_t textures = platform_.Renderer().ForgetTextures();
  engine::FontRasterizer* fonts = engine::FontRasterizer::Get();
  const std::size_t closed = fonts ? fonts->ReleaseCaches() : 0;
  const std::size_t sounds = engine::AudioDevice::Get().ReleaseCaches();
  engine::Log::Info("low memory: freed " + Megabytes(textures) + " of textures, " + std::to_string(closed) + " open fonts and " +
                    Megabytes(sounds) + " of converted sounds");
}

}  // namespace app
