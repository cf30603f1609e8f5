// The promoted-game list arrives as text in the preference store: any text must parse without
// harm, every entry must be writable, and what is written must read back as the same list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/cloud/other_game_list.h"

namespace {

bool Clean(const std::string& field) { return !field.empty() && field.find_first_of(",;") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto list = sdk::ParseOtherGameList(text);
  for (const auto& game : list)
    if (!Clean(game.name) || !Clean(game.link) || !Clean(game.avatar)) __builtin_trap();
  const std::string written = sdk::OtherGameListText(list);
  if (written.size() > text.size()) __builtin_trap();
  const auto again = sdk::ParseOtherGameList(written);
  if (again.size() != list.size()) __builtin_trap();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (again[i].name != list[i].name || again[i].link != list[i].link || again[i].avatar != list[i].avatar) __builtin_trap();
  return 0;
}
