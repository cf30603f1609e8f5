/*
 * Passes whole-file requests to engine::Files and turns its false results into exceptions that
 * name the path, except in isExist, where false is simply the answer.
 */
#include "sdk/device/file_handler.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace sdk {

void FileHandler::writeBytes(const std::string& path, std::span<const std::uint8_t> data) {
  engine::Log::Info("mysdk: writeBytes path=" + path);
  if (!engine::Files::WriteAllBytes(path, data)) throw std::runtime_error("cannot write " + path);
}

std::vector<std::uint8_t> FileHandler::readBytes(const std::string& path) {
  engine::Log::Info("mysdk: readBytes path=" + path);
  std::vector<std::uint8_t> data;
  // Throwing instead of returning the empty vector lets a caller tell a failed read from a file
  // without bytes.
  if (!engine::Files::ReadAllBytes(path, data)) throw std::runtime_error("cannot read " + path);
  return data;
}

bool FileHandler::isExist(const std::string& path) { return engine::Files::Exists(path); }

void FileHandler::deleteFile(const std::string& path) {
  if (!engine::Files::Remove(path)) throw std::runtime_error("cannot delete " + path);
}

}  // namespace sdk
