#pragma once
// Whole-file IO. A write goes to "<path>.tmp" in the same folder, which is then renamed over the
// target: a crash at any point leaves either the old file or the new one, never half of either.
// Failures log one line naming the file and the reason, and return false.
//
// One writer per file at a time (the temporary name is fixed, so a write left behind by a crash is
// simply overwritten by the next one).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  // True when path names a file (a folder is not one).
  static bool Exists(const std::string& path);

  // On failure `out` is left as it was.
  static bool ReadAllText(const std::string& path, std::string& out);
  static bool ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out);

  static bool WriteAllText(const std::string& path, std::string_view text);
  static bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);

  // True when the file is gone afterwards, including when it never existed.
  static bool Remove(const std::string& path);
  // Renames a file that cannot be parsed to the next free moved-aside name (moved_aside.h), so it
  // is kept for inspection and the caller can treat the file as missing; `aside` gets that name.
  static bool MoveAside(const std::string& path, std::string* aside = nullptr);
};

}  // namespace engine
