// Brixel's entry point. SDL.h is included so that where SDL starts the app itself (Android),
// this main becomes the SDL_main it calls.
#include <SDL.h>

#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/command_line.h"
#include "app/runtime.h"
#include "engine/core/log.h"
#include "engine/platform/platform_storage.h"
#include "engine/store/data_folder.h"
#ifdef __ANDROID__
#include "sdk/device/android/jni_env.h"
#endif

int main(int argc, char* argv[]) {
#ifdef __ANDROID__
  // The device services speak to the plugin's Java classes through this thread's environment.
  sdk::android::AttachJni(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()));
#endif
#ifdef __GLIBC__
  // A handful of threads allocate little; an arena each would keep megabytes the main one reuses.
  mallopt(M_ARENA_MAX, 1);
#endif
  const app::ParsedCommandLine parsed = app::ParseCommandLine({argv + 1, argv + argc});
  if (!parsed.error.empty()) {
    std::cerr << "brixel: " << parsed.error << "\nRun 'brixel --help' for the list of flags." << std::endl;
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::CommandLineHelp();
    return 0;
  }
  if (parsed.options.version) {
    std::cout << "brixel " << BRIXEL_VERSION_NAME << " (version code " << BRIXEL_VERSION_CODE << ")" << std::endl;
    return 0;
  }
  engine::UsePlatformStorage();
  if (!parsed.options.dataDir.empty()) engine::DataFolder::Set(parsed.options.dataDir);
  engine::Log::SetFile(engine::DataFolder::Join("brixel.log"));
  engine::DataFolder::RemoveStaleTemporaries();
  engine::DataFolder::CheckWritable();
  const int code = app::RunGame(parsed.options);
  SDL_Quit();
  return code;
}
