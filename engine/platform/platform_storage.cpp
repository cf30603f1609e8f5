#include "engine/platform/platform_storage.h"

#include <SDL.h>
#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/sdl_resource_reader.h"
#include "engine/store/data_folder.h"
#include "engine/store/resources.h"

namespace engine {

void UsePlatformStorage() {
  static SdlResourceReader reader;
  Resources::SetReader(&reader);
#if defined(__ANDROID__)
  Resources::SetRoot("");
  if (const char* internal = SDL_AndroidGetInternalStoragePath())
    DataFolder::Set(internal);
  else
    Log::Error(std::string("data folder: no internal storage path: ") + SDL_GetError());
#endif
}

}  // namespace engine
