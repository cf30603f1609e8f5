#pragma once
// Whole-file byte access for the SDK. Nothing here catches: a missing file or an unwritable path
// throws std::runtime_error to the caller.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sdk {

class FileHandler {
 public:
  // Creates or replaces the file; a crash leaves the old content or the new, never half.
  static void writeBytes(const std::string& path, std::span<const std::uint8_t> data);
  static std::vector<std::uint8_t> readBytes(const std::string& path);
  static bool isExist(const std::string& path);
  // Named so because `delete` is a keyword. A file already gone is no error.
  static void deleteFile(const std::string& path);
};

}  // namespace sdk
