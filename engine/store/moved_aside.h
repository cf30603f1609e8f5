#pragma once
// Names for files moved aside because they cannot be used: "<path>.corrupt" first, then
// "<path>.2.corrupt" and so on, so a second damage never replaces the first copy (often the
// player's own file, where the later ones are a broken seed). At most kMovedAsideCap copies are
// kept per file: past that, the newest copy replaces the last-numbered one and the older ones stay.
#include <string>

namespace engine {

constexpr int kMovedAsideCap = 5;

// The name of copy `number` (1-based) of path.
std::string MovedAsideName(const std::string& path, int number);
// The name the next copy of path takes: the first number not in use, else the last one.
std::string NextMovedAsideName(const std::string& path);

}  // namespace engine
