// The yardstick of bench/window_cost: an SDL window that does nothing but clear and present at
// 60 frames a second, with the renderer the game would pick (an accelerated one with vsync, else
// software; SDL_RENDER_DRIVER=software forces it). Runs until closed or killed. With --copy it
// also copies one window-sized texture a frame: the least any frame kept off screen costs.
//   bare_window [--copy] [WxH]
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  int w = 540, h = 960;
  const bool copy = argc > 1 && std::strcmp(argv[1], "--copy") == 0;
  const int size = copy ? 2 : 1;
  if (argc > size && std::sscanf(argv[size], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: bare_window [--copy] [WxH]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare_window: no window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "bare_window: %s renderer\n", info.name);

  SDL_Texture* kept = copy ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
  if (copy && !kept) kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (kept) SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);

  const Uint64 frequency = SDL_GetPerformanceFrequency(), step = frequency / 60;
  Uint64 next = SDL_GetPerformanceCounter();
  for (bool quit = false; !quit;) {
    for (SDL_Event e; SDL_PollEvent(&e);) quit = quit || e.type == SDL_QUIT;
    SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
    SDL_RenderClear(renderer);
    if (kept) SDL_RenderCopy(renderer, kept, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    next += step;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next > now)
      SDL_Delay(static_cast<Uint32>(((next - now) * 1000 + frequency - 1) / frequency));
    else
      next = now;  // fell behind: no catching up
  }
  if (kept) SDL_DestroyTexture(kept);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
