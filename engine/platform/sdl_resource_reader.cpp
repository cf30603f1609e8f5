#include "engine/platform/sdl_resource_reader.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

bool SdlResourceReader::Read(const std::string& file, std::string& out) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return false;  // no such file (SDL does not tell the reasons apart)
  std::string text;
  // A stream that does not know its size (-1) is read to its end; one that does must give it all.
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) text.reserve(static_cast<std::size_t>(size));
  char chunk[16384];
  for (std::size_t got; (got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0;) text.append(chunk, got);
  const bool closed = SDL_RWclose(rw) == 0;
  if (!closed || (size >= 0 && text.size() != static_cast<std::size_t>(size))) {
    Log::Error("resources: cannot read " + file + ": " + SDL_GetError());
    return false;
  }
  out = std::move(text);
  return true;
}

}  // namespace engine
