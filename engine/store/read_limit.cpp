#include "engine/store/read_limit.h"

#include <filesystem>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace engine {
namespace {

LimitedRead TooLarge(const std::string& path, std::uintmax_t size, std::size_t limit) {
  Log::Error("files: " + path + " is " + std::to_string(size) + " bytes, over its limit of " + std::to_string(limit) +
             "; treated as corrupt");
  return LimitedRead::TooLarge;
}

}  // namespace

LimitedRead ReadTextUpTo(const std::string& path, std::size_t limit, std::string& out) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > limit) return TooLarge(path, size, limit);
  std::string text;
  if (!Files::ReadAllText(path, text)) return LimitedRead::Failed;
  // It grew between the two looks.
  if (text.size() > limit) return TooLarge(path, text.size(), limit);
  out = std::move(text);
  return LimitedRead::Read;
}

}  // namespace engine
