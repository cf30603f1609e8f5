#include "engine/store/files.h"

#include <cerrno>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/file_system.h"
#include "engine/store/file_writer.h"
#include "engine/store/data_folder.h"
#include "engine/store/moved_aside.h"

namespace engine {
namespace {

bool Read(const std::string& path, std::string& out) {
  if (FileWriter::Pending(path, out)) return true;
  const int error = FileSystem::Current().Read(path, out);
  return error == 0 || Files::ReportFailure("read", path, error);
}

}  // namespace

bool Files::ReportFailure(const char* what, const std::string& path, int error) {
  // A folder found read-only at start was logged then, once: its writes all fail alike.
  if (std::string_view(what) != "read" && DataFolder::ReadOnly()) return false;
  Log::Error(std::string("files: cannot ") + what + " " + path + ": " + std::generic_category().message(error));
  return false;
}

bool Files::Exists(const std::string& path) {
  std::string pending;
  return FileWriter::Pending(path, pending) || FileSystem::Current().Exists(path);
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
  std::string text;
  if (!Read(path, text)) return false;
  out = std::move(text);
  return true;
}

bool Files::ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out) {
  std::string bytes;
  if (!Read(path, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

void Files::Save(const std::string& path, std::string text) { FileWriter::Submit(path, std::move(text)); }

bool Files::WriteAllText(const std::string& path, std::string_view text) { return FileWriter::WriteNow(path, std::string(text)); }

bool Files::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  return FileWriter::WriteNow(path, std::string(bytes.begin(), bytes.end()));
}

bool Files::Flush(std::chrono::milliseconds limit) { return FileWriter::Flush(limit); }

bool Files::Remove(const std::string& path) {
  FileWriter::Forget(path);
  const int error = FileSystem::Current().Remove(path);
  return error == 0 || error == ENOENT || ReportFailure("remove", path, error);
}

bool Files::MoveAside(const std::string& path, std::string* movedTo) {
  FileWriter::Forget(path);
  const std::string aside = NextMovedAsideName(path);
  if (Exists(aside))
    Log::Warning("files: " + path + " has " + std::to_string(kMovedAsideCap) + " copies set aside already; the newest replaces " +
                 aside);
  if (const int error = FileSystem::Current().Rename(path, aside); error != 0) return ReportFailure("move aside", path, error);
  Log::Warning("files: moved " + path + " aside to " + aside);
  if (movedTo) *movedTo = aside;
  return true;
}

}  // namespace engine
