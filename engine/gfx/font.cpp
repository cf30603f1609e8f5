/*
 * Holds one process-wide rasteriser pointer, null until Set, without owning it.
 */
#include "engine/gfx/font.h"

namespace engine {
namespace {
FontRasterizer* g_rasterizer = nullptr;
}

void FontRasterizer::Set(FontRasterizer* rasterizer) { g_rasterizer = rasterizer; }
FontRasterizer* FontRasterizer::Get() { return g_rasterizer; }

}  // namespace engine
