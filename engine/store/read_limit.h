#pragma once
// Reads of files that the game does not control (its data folder, downloads) with a ceiling on
// their size, far above what the game itself writes: a file grown or padded past it is never read
// whole, so a tampered or damaged file cannot exhaust memory at start-up.
#include <cstddef>
#include <string>

namespace engine {

enum class LimitedRead {
  Read,      // `out` holds the whole file
  Failed,    // missing or unreadable (logged by Files); `out` as it was
  TooLarge,  // over the limit, logged: treat the file as corrupt; `out` as it was
};

LimitedRead ReadTextUpTo(const std::string& path, std::size_t limit, std::string& out);

}  // namespace engine
