#include "packages/cloud/analytics.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "engine/core/calendar.h"
#include "engine/core/log.h"
#include "engine/core/run_clock.h"
#include "engine/store/data_folder.h"
#include "engine/store/json.h"

namespace nimbra {
namespace {

std::string UtcNow() {
  const engine::CalendarTime utc = engine::UtcCalendar(engine::RunClock::Get().CalendarMs());
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.year, utc.month, utc.day, utc.hour, utc.minute,
                utc.second, utc.millisecond);
  return text;
}

// The file stays open between events; each line is handed to the system at once, so an event
// survives the process being killed.
void Append(const std::string& path, const std::string& line) {
  static std::mutex mutex;
  static std::string openPath;
  static std::ofstream out;
  std::lock_guard lock(mutex);
  // Reopens when the path has changed or an earlier failure closed the file.
  if (openPath != path || !out.is_open()) {
    out.close();
    out.clear();
    out.open(path, std::ios::app | std::ios::binary);
    openPath = path;
  }
  out << line << '\n';
  out.flush();
  if (!out) {
    engine::Log::Error("nimbra: analytics: cannot append to " + path);
    // Closing makes the next event open the file afresh; the line that failed is not written
    // again.
    out.close();
  }
}

}  // namespace

void Analytics::LogEvent(const std::string& name) {
  engine::OrderedJson event;
  event["time"] = UtcNow();
  event["name"] = name;
  Append(engine::DataFolder::Join(kFileName), engine::WriteCompact(event));
}

}  // namespace nimbra
