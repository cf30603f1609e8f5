#include "tools/simulate/sim_progress.h"

#include <cstdio>
#include <string>

namespace sim {
namespace {

constexpr int kWidth = 30;

std::string Duration(double seconds) {
  const auto s = static_cast<long>(seconds + 0.5);
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%ldh%02ldm", s / 3600, s / 60 % 60);
  else
    std::snprintf(buf, sizeof buf, "%ldm%02lds", s / 60, s % 60);
  return buf;
}

}  // namespace

Progress::Progress(int total, bool shown) : total_(total), shown_(shown) {}

void Progress::Done(int count) {
  done_ += count;
  const auto now = std::chrono::steady_clock::now();
  if (now - drawn_ < std::chrono::milliseconds(200) && done_ < total_) return;
  drawn_ = now;
  Draw();
}

void Progress::Draw() {
  if (!shown_ || total_ <= 0) return;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const int filled = done_ * kWidth / total_;
  const double rate = elapsed > 0 ? done_ / elapsed : 0;
  const std::string left = done_ > 0 ? Duration(elapsed / done_ * (total_ - done_)) + " left" : "";
  std::fprintf(stderr, "\r[%s%s] %d/%d sessions, %.1f/s, %s   ", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), done_, total_, rate, left.c_str());
  std::fflush(stderr);
}

void Progress::Finish() {
  if (!shown_) return;
  Draw();
  std::fprintf(stderr, "\n");
}

}  // namespace sim
